// The level-entry tip: a banner with the level's pass rate that pops in, stays a moment and fades away.
#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace flow {

class UITipsDlg : public eng::Component {
public:
    static constexpr int STYLES = 3;
    static constexpr const char* TERM = "EnterTheLevelTips"; ///< followed by 1, 2 or 3
    static constexpr float IN_SECONDS = 0.3f;
    static constexpr float OUT_SECONDS = 0.2f;
    static constexpr float OUT_SCALE = 0.8f;
    static constexpr float STAY = 3.3f;           ///< unscaled seconds from the start to the fade out
    static constexpr float STAY_RESUMED = 1.0f;   ///< the same on a level resumed from its snapshot

    template <class V> void VisitFields(V& v) {
        v("bgList", bgList);
        v("lbList", lbList);
        v("tintGroupNode", tintGroupNode);
    }
    static void Register();

    /// Shows the tip of the loaded level, then runs afterDoFunc; at once, with nothing shown, when the level has
    /// no pass rate. Board taps are off while it shows.
    void PlayShowTint(std::function<void()> afterDoFunc, bool bFromSave);

    /// The tip's text for a level index and a pass rate.
    [[nodiscard]] static std::string TipText(int levelIndex, const std::string& passRate);
    [[nodiscard]] bool IsShowing() const { return static_cast<bool>(m_pending); }
    [[nodiscard]] eng::Node* Root() const;
    [[nodiscard]] const std::vector<eng::Ref<eng::Node>>& BgList() const { return bgList; }
    [[nodiscard]] const std::vector<eng::Ref<eng::Text>>& LbList() const { return lbList; }

protected:
    void OnDestroy() override;

private:
    void FadeOut();
    void Finish();

    std::vector<eng::Ref<eng::Node>> bgList;
    std::vector<eng::Ref<eng::Text>> lbList;
    eng::Ref<eng::CanvasGroup> tintGroupNode;

    std::function<void()> m_pending; ///< the caller's continuation while the tip shows
    eng::Tween m_stay;
    eng::Tween m_scale;
    eng::Tween m_fade;
};

} // namespace flow
