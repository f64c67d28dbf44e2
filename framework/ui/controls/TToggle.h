// TToggle: the framework toggle, with label colours and nodes shown while on and while off.
#pragma once

#include <string>

#include "engine/core/Vector.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace BrineFramework {

/// Its own listener on onValueChanged is added when it is made, so its look changes before the
/// listeners of views run. Setting a colour, the label or a node refreshes the look at once.
class TToggle : public eng::Toggle {
public:
    TToggle();
    /// Copies the settings; listeners stay with the original, the copy adds its own.
    TToggle(const TToggle& other);

    std::string AudioIdOne = "1058";  ///< stored, never played
    std::string AudioCancle = "2167"; ///< stored, never played
    bool musicPlayState = true;

    [[nodiscard]] eng::Color NoSelectColor() const { return m_noSelectColor; }
    void SetNoSelectColor(eng::Color color);
    [[nodiscard]] eng::Color SelectColor() const { return m_selectColor; }
    void SetSelectColor(eng::Color color);
    [[nodiscard]] eng::Text* ToggleLabel() const { return m_toggleLabel.Get(); }
    void SetToggleLabel(eng::Text* label);
    [[nodiscard]] eng::Node* NoSelectNode() const { return m_noSelectNode.Get(); }
    void SetNoSelectNode(eng::Node* node);
    [[nodiscard]] eng::Node* SelectNode() const { return m_selectNode.Get(); }
    void SetSelectNode(eng::Node* node);

    /// Colours the label when there is one.
    void SetLabelColor(eng::Color color);
    /// SelectNode active exactly when on, NoSelectNode exactly when off (each when set).
    void SetSelectShow();
    /// Replaces each id that is given non-empty.
    void SetAudioId(const std::string& audioId, const std::string& cancelAudioId);
    void CloseMusic() { musicPlayState = false; }
    void OpenMusic() { musicPlayState = true; }
    /// The label takes SelectColor when on, NoSelectColor when off; then SetSelectShow.
    void OnToggleClick();

    template <class V>
    void VisitFields(V& v) {
        eng::Toggle::VisitFields(v);
        v("AudioIdOne", AudioIdOne);
        v("AudioCancle", AudioCancle);
        v("musicPlayState", musicPlayState);
        v("NoSelectColor", m_noSelectColor);
        v("SelectColor", m_selectColor);
        v("ToggleLabel", m_toggleLabel);
        v("NoSelectNode", m_noSelectNode);
        v("SelectNode", m_selectNode);
    }

protected:
    void Start() override;

private:
    void ListenToOwnValue();
    [[nodiscard]] eng::Color StateColor() const { return isOn() ? m_selectColor : m_noSelectColor; }

    eng::Color m_noSelectColor{1.0f, 1.0f, 1.0f, 1.0f};
    eng::Color m_selectColor{0.0f, 0.0f, 0.0f, 1.0f};
    eng::Ref<eng::Text> m_toggleLabel;
    eng::Ref<eng::Node> m_noSelectNode;
    eng::Ref<eng::Node> m_selectNode;
};

} // namespace BrineFramework
