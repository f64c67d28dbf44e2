/*
 * Holds the behaviour of the settings buttons and of the button that opens the page.
 * SettingsButtonBase::Awake finds the node's parts, binds the click and then calls the virtual
 * Deselect and Init, so a derived class supplies only what differs. A sound switch treats the
 * audio controller as the source of truth: a tap writes volumes there, and the change event makes
 * the enabled switches concerned read their state back.
 */
#include "game/flow/UISettingsButtons.h"

#include "engine/core/Log.h"
#include "engine/data/ComponentFields.h"
#include "engine/platform/SystemServices.h"
#include "engine/scene/Node.h"
#include "engine/tween/NodeTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/UISettings.h"
#include "kit/audio/AudioController.h"
#include "kit/save/SaveStore.h"
#include "kit/ui/PageManager.h"

namespace flow {

namespace {

void PlaySpreadSound() {
    kit::AudioController::PlaySound(kit::AudioController::Sounds().buttonSoundSpread);
}

} // namespace

// Deselect is virtual and runs before Init, so an override must not rely on anything Init
// prepares. A node without a button gets a warning and still goes through both calls.
void SettingsButtonBase::Awake() {
    m_rect = node()->GetComponent<eng::RectTransform>();
    m_button = node()->GetComponent<eng::Button>();
    if (eng::Button* button = m_button.Get()) {
        m_click = button->onClick.Connect([this] { OnClick(); });
    } else {
        eng::Log::Warning("SettingsButtonBase: node '" + node()->Path() + "' has no button");
    }
    m_isSelected = false;
    Deselect();
    Init();
}

// With take false the focus is cleared whichever node held it, not just when it was this one.
void SettingsButtonBase::TakeFocus(bool take) const {
    eng::EventSystem& events = eng::EventSystem::Main();
    events.SetSelected(nullptr);
    if (take) {
        events.SetSelected(node());
    }
}

// True means only that there was an address to open; the result of the system call is dropped. The
// privacy and terms buttons use it to stay silent when no address is set.
bool SettingsButtonBase::OpenUrl(const std::string& url) {
    if (url.empty()) {
        return false;
    }
    (void)eng::SystemServices::OpenUrl(url); // refused schemes are logged by the host services
    return true;
}

void SettingsLinkButton::OnClick() {
    (void)OpenUrl(url);
    // Plays even when the address is empty, unlike the privacy and terms buttons.
    kit::AudioController::PlayButtonSound();
}

void SettingsPrivacyButton::Init() {
    node()->SetActive(false);
}

void SettingsPrivacyButton::OnClick() {
    if (OpenUrl(url)) {
        kit::AudioController::PlayButtonSound();
    }
}

void SettingsPrivacyButton::Select() {
    SetIsSelected(true);
    TakeFocus(true);
}

void SettingsPrivacyButton::Deselect() {
    SetIsSelected(false);
    TakeFocus(false);
}

void SettingsRestoreButton::Init() {
    node()->SetActive(false);
}

void SettingsRestoreButton::OnClick() {
    kit::AudioController::PlayButtonSound();
}

void SettingsRestoreButton::Select() {
    SetIsSelected(true);
    TakeFocus(true);
}

void SettingsRestoreButton::Deselect() {
    SetIsSelected(false);
    TakeFocus(false);
}

void SettingsTermsButton::Init() {
    node()->SetActive(false);
}

void SettingsTermsButton::OnClick() {
    if (OpenUrl(url)) {
        kit::AudioController::PlayButtonSound();
    }
}

void SettingsTermsButton::Select() {
    SetIsSelected(true);
    TakeFocus(true);
}

void SettingsTermsButton::Deselect() {
    SetIsSelected(false);
    TakeFocus(false);
}

// Copies just the configured fields, the same six that VisitFields lists, so a new one has to be
// added in both places. The audio type list, fade and volume connection belong to the living
// instance; Init, Select and OnEnable make them anew.
SettingsSoundToggleButton::SettingsSoundToggleButton(const SettingsSoundToggleButton& other)
    : SettingsButtonBase(other), universal(other.universal), type(other.type), imageRef(other.imageRef),
      selectionImage(other.selectionImage), activeSprite(other.activeSprite), disableSprite(other.disableSprite) {}

// The list is emptied first so that a repeated Init does not double its entries. A type out of
// range leaves it empty, after which State reports off and a tap changes no volume.
void SettingsSoundToggleButton::Init() {
    availableAudioTypes.clear();
    if (universal) {
        for (int t = 0; t < kit::AUDIO_TYPE_COUNT; ++t) {
            availableAudioTypes.push_back(static_cast<kit::AudioType>(t));
        }
    } else if (type >= 0 && type < kit::AUDIO_TYPE_COUNT) {
        availableAudioTypes.push_back(static_cast<kit::AudioType>(type));
    } else {
        eng::Log::Error("SettingsSoundToggleButton: node '" + node()->Path() + "' has no audio type " +
                        std::to_string(type));
    }
}

// Only a volume of exactly 1 counts as on, so 0.5 reads as off and the next tap raises it to 1. A
// universal switch needs every type at 1: with music at 1 and sound at 0 it is off, and a tap
// turns both on.
bool SettingsSoundToggleButton::State() const {
    if (availableAudioTypes.empty()) {
        return false;
    }
    for (kit::AudioType t : availableAudioTypes) {
        if (kit::AudioController::GetVolume(t) != 1.0f) {
            return false;
        }
    }
    return true;
}

void SettingsSoundToggleButton::OnEnable() {
    // Read again on each enable, because volume changes are not heard while the switch is
    // disabled.
    isActive = State();
    Redraw();
    m_volumeChanged = kit::AudioController::OnVolumeChanged.Connect(
        [this](kit::AudioType changed, float volume) { OnVolumeChanged(changed, volume); });
}

void SettingsSoundToggleButton::OnDisable() {
    m_volumeChanged.Disconnect();
}

void SettingsSoundToggleButton::OnDestroy() {
    m_volumeChanged.Disconnect();
    StopSelectionFade();
}

void SettingsSoundToggleButton::Redraw() const {
    if (eng::Image* image = imageRef.Get()) {
        image->SetSprite(isActive ? activeSprite : disableSprite);
    }
}

void SettingsSoundToggleButton::OnClick() {
    isActive = !isActive;
    // Fixed before the loop, since the listener rewrites isActive during it. When a universal
    // switch goes on from volumes 0 and 0, the first change still reads as off and only the last
    // one reads as on.
    const float volume = isActive ? 1.0f : 0.0f;
    // A copy: each change notifies listeners, this switch among them.
    const std::vector<kit::AudioType> types = availableAudioTypes;
    for (kit::AudioType t : types) {
        kit::AudioController::SetVolume(t, volume);
    }
    // Through the store's one background writer, so two saves never write the file at once.
    kit::SaveStore::Save(true, true);
    PlaySpreadSound();
}

// The state is worked out again from all the volumes and the passed one is ignored, because a
// universal switch depends on more than the type that changed.
void SettingsSoundToggleButton::OnVolumeChanged(kit::AudioType changed, float) {
    if (universal || static_cast<int>(changed) == type) {
        isActive = State();
        Redraw();
    }
}

// Select and Deselect call this before setting the alpha; a fade still running would keep
// overwriting their value.
void SettingsSoundToggleButton::StopSelectionFade() {
    if (selectionFadeCase.IsActive()) {
        selectionFadeCase.Kill();
    }
    selectionFadeCase = {};
}

void SettingsSoundToggleButton::Select() {
    SetIsSelected(true);
    StopSelectionFade();
    if (eng::Image* image = selectionImage.Get()) {
        image->node()->SetActive(true);
        eng::Color c = image->color();
        c.a = 0.0f;
        image->SetColor(c);
        // Fades the highlight from the alpha of 0 set above to 0.2 in 0.2 seconds.
        selectionFadeCase = eng::DOFade(image, SELECTION_ALPHA, SELECTION_SECONDS);
    }
}

// The highlight vanishes at once, with no fade out. Awake also comes through here, so the image
// starts hidden.
void SettingsSoundToggleButton::Deselect() {
    SetIsSelected(false);
    StopSelectionFade();
    if (eng::Image* image = selectionImage.Get()) {
        image->node()->SetActive(false);
        eng::Color c = image->color();
        c.a = 0.0f;
        image->SetColor(c);
    }
}

// Looks at the direct children's own flags, so the answer does not depend on whether the group or
// a parent is switched off. An empty group is inactive. RecalculatePanelSize uses this to count or
// skip the group's height.
bool SettingsElementsGroup::IsGroupActive() const {
    for (int i = 0; i < node()->childCount(); ++i) {
        if (node()->GetChild(i)->activeSelf()) {
            return true;
        }
    }
    return false;
}

void SettingsPanelButton::Awake() {
    m_button = node()->GetComponent<eng::Button>();
    // Without a button on the node the component does nothing, and unlike SettingsButtonBase it
    // logs no warning.
    if (eng::Button* button = m_button.Get()) {
        m_click = button->onClick.Connect([this] { OnClick(); });
    }
}

void SettingsPanelButton::OnClick() {
    kit::PageManager::ShowPage<UISettings>();
    kit::AudioController::PlayButtonSound();
}

namespace SettingsButtons {

// Each type listed here defines VisitFields, if only an empty one; a type added to the list should
// do the same.
void Register() {
    eng::RegisterWithFields<SettingsLinkButton>("SettingsLinkButton");
    eng::RegisterWithFields<SettingsPrivacyButton>("SettingsPrivacyButton");
    eng::RegisterWithFields<SettingsRestoreButton>("SettingsRestoreButton");
    eng::RegisterWithFields<SettingsTermsButton>("SettingsTermsButton");
    eng::RegisterWithFields<SettingsSoundToggleButton>("SettingsSoundToggleButton");
    eng::RegisterWithFields<SettingsElementsGroup>("SettingsElementsGroup");
    eng::RegisterWithFields<SettingsPanelButton>("SettingsPanelButton");
}

} // namespace SettingsButtons

} // namespace flow
