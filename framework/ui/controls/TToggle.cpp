/*
 * Keeps a label's colour and two nodes in step with the toggle's value. Value changes arrive
 * through a listener that the component registers on itself, Start applies the initial look, and
 * the setters repaint at once, all choosing by isOn.
 */
#include "framework/ui/controls/TToggle.h"

namespace BrineFramework {

TToggle::TToggle() { ListenToOwnValue(); }

TToggle::TToggle(const TToggle& other)
    : eng::Toggle(other), AudioIdOne(other.AudioIdOne), AudioCancle(other.AudioCancle),
      musicPlayState(other.musicPlayState), m_noSelectColor(other.m_noSelectColor),
      m_selectColor(other.m_selectColor), m_toggleLabel(other.m_toggleLabel), m_noSelectNode(other.m_noSelectNode),
      m_selectNode(other.m_selectNode) {
    // The listener captures this, so a copy needs its own to repaint itself and not the original.
    ListenToOwnValue();
}

void TToggle::ListenToOwnValue() {
    // The listener lives in this component's own event, so it goes with the component.
    onValueChanged += [this](bool) { OnToggleClick(); };
}

void TToggle::Start() {
    eng::Toggle::Start();
    // Applies the look for the starting value, which need not have raised a change event.
    OnToggleClick();
}

void TToggle::SetNoSelectColor(eng::Color color) {
    m_noSelectColor = color;
    // Repaints with the colour of the current state, so changing the off colour while on shows
    // nothing until the toggle goes off.
    SetLabelColor(StateColor());
}

void TToggle::SetSelectColor(eng::Color color) {
    m_selectColor = color;
    SetLabelColor(StateColor());
}

void TToggle::SetToggleLabel(eng::Text* label) {
    m_toggleLabel = label;
    SetLabelColor(StateColor());
}

void TToggle::SetNoSelectNode(eng::Node* node) {
    m_noSelectNode = node;
    SetSelectShow();
}

void TToggle::SetSelectNode(eng::Node* node) {
    m_selectNode = node;
    SetSelectShow();
}

// A colour passed in directly lasts only until the next refresh, which puts the state's colour
// back.
void TToggle::SetLabelColor(eng::Color color) {
    if (eng::Text* label = m_toggleLabel.Get()) {
        label->SetColor(color);
    }
}

void TToggle::SetSelectShow() {
    if (eng::Node* n = m_selectNode.Get()) {
        n->SetActive(isOn());
    }
    if (eng::Node* n = m_noSelectNode.Get()) {
        n->SetActive(!isOn());
    }
}

void TToggle::SetAudioId(const std::string& audioId, const std::string& cancelAudioId) {
    // An empty id leaves the stored one, so either can be changed alone.
    if (!audioId.empty()) {
        AudioIdOne = audioId;
    }
    if (!cancelAudioId.empty()) {
        AudioCancle = cancelAudioId;
    }
}

void TToggle::OnToggleClick() {
    SetLabelColor(StateColor());
    SetSelectShow();
}

} // namespace BrineFramework
