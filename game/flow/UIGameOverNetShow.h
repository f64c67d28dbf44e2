// The network notice of the level-end pages: a weak-network or lost-network mark with its text.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

namespace flow {

class UIGameOverNetShow : public eng::Component {
public:
    template <class V> void VisitFields(V& v) {
        v("leakNetObj", leakNetObj);
        v("noNetObj", noNetObj);
        v("hintLb", hintLb);
    }
    static void Register();

    /// Shows the weak mark when bLeakNet and the lost mark when bLoseNet; the text names the weak network when
    /// bLeakNet, else the lost one.
    void RefreshNetShow(bool bLoseNet, bool bLeakNet);

    [[nodiscard]] eng::Node* LeakNetObj() const { return leakNetObj.Get(); }
    [[nodiscard]] eng::Node* NoNetObj() const { return noNetObj.Get(); }
    [[nodiscard]] eng::Text* HintLb() const { return hintLb.Get(); }

private:
    eng::Ref<eng::Node> leakNetObj;
    eng::Ref<eng::Node> noNetObj;
    eng::Ref<eng::Text> hintLb;
};

} // namespace flow
