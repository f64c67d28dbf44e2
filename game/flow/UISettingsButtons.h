// The settings page's buttons: the button family (links, privacy, restore, terms, sound switches), the group of
// content rows and the button that opens the settings page from anywhere.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "kit/audio/AudioType.h"

namespace eng {
class Button;
class Image;
class RectTransform;
} // namespace eng

namespace flow {

/// A scene component on a button. Once at creation: the node's rectangle and button are taken, the click
/// is bound to OnClick, the button is deselected, then Init runs.
class SettingsButtonBase : public eng::Component {
public:
    SettingsButtonBase() = default;
    /// A copy binds its own click when it wakes.
    SettingsButtonBase(const SettingsButtonBase& other) : eng::Component(other) {}
    SettingsButtonBase& operator=(const SettingsButtonBase&) = delete;

    [[nodiscard]] eng::RectTransform* RectTransform() const { return m_rect.Get(); }
    [[nodiscard]] eng::Button* Button() const { return m_button.Get(); }
    [[nodiscard]] bool IsSelected() const { return m_isSelected; }

    virtual void Init() = 0;
    virtual void OnClick() = 0;
    virtual void Select() { m_isSelected = true; }
    virtual void Deselect() { m_isSelected = false; }

protected:
    void Awake() override;
    void SetIsSelected(bool selected) { m_isSelected = selected; }
    /// The toolkit's focus moves to this node (cleared first), or is cleared.
    void TakeFocus(bool take) const;
    /// Opens the address in the system browser; an empty one is skipped.
    static bool OpenUrl(const std::string& url);

private:
    eng::Ref<eng::RectTransform> m_rect;
    eng::Ref<eng::Button> m_button;
    eng::Connection m_click;
    bool m_isSelected = false;
};

/// Opens its address, then the button sound.
class SettingsLinkButton : public SettingsButtonBase {
public:
    std::string url;

    void Init() override {}
    void OnClick() override;
    template <class V> void VisitFields(V& v) { v("url", url); }
};

/// Hidden at creation; opens its address (when one is set) with the button sound; selection moves the focus.
class SettingsPrivacyButton : public SettingsButtonBase {
public:
    std::string url;

    void Init() override;
    void OnClick() override;
    void Select() override;
    void Deselect() override;
    template <class V> void VisitFields(V& v) { v("url", url); }
};

/// Hidden at creation; a click plays the button sound only.
class SettingsRestoreButton : public SettingsButtonBase {
public:
    void Init() override;
    void OnClick() override;
    void Select() override;
    void Deselect() override;
    template <class V> void VisitFields(V&) {}
};

/// As the privacy button; selection moves only the focus.
class SettingsTermsButton : public SettingsButtonBase {
public:
    std::string url;

    void Init() override;
    void OnClick() override;
    void Select() override;
    void Deselect() override;
    template <class V> void VisitFields(V& v) { v("url", url); }
};

/// A music or sound switch (or, universal, one for every type): on when the audio controller plays the type at
/// volume 1. A tap sets the volume to 1 or 0 and saves the store at once through its one background writer.
class SettingsSoundToggleButton : public SettingsButtonBase {
public:
    static constexpr float SELECTION_ALPHA = 0.2f;
    static constexpr float SELECTION_SECONDS = 0.2f; ///< scaled

    bool universal = false;
    int type = 0; ///< kit::AudioType used when not universal: 0 music, 1 sound
    eng::Ref<eng::Image> imageRef;
    eng::Ref<eng::Image> selectionImage;
    std::string activeSprite;
    std::string disableSprite;

    SettingsSoundToggleButton() = default;
    SettingsSoundToggleButton(const SettingsSoundToggleButton& other);

    [[nodiscard]] bool IsActive() const { return isActive; }
    [[nodiscard]] const std::vector<kit::AudioType>& AvailableAudioTypes() const { return availableAudioTypes; }
    /// The switch's state from the audio controller's volumes.
    [[nodiscard]] bool State() const;

    void Init() override;
    void OnClick() override;
    void Select() override;
    void Deselect() override;

    template <class V> void VisitFields(V& v) {
        v("universal", universal);
        v("audioType", type);
        v("imageRef", imageRef);
        v("selectionImage", selectionImage);
        v("activeSprite", activeSprite);
        v("disableSprite", disableSprite);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Redraw() const;
    void OnVolumeChanged(kit::AudioType changed, float volume);
    void StopSelectionFade();

    bool isActive = true;
    std::vector<kit::AudioType> availableAudioTypes;
    eng::Tween selectionFadeCase;
    eng::Connection m_volumeChanged;
};

/// On a node of the content column: the group counts when one of its direct children is active.
class SettingsElementsGroup : public eng::Component {
public:
    [[nodiscard]] bool IsGroupActive() const;
    template <class V> void VisitFields(V&) {}
};

/// On any button: a click shows the settings page and plays the button sound.
class SettingsPanelButton : public eng::Component {
public:
    SettingsPanelButton() = default;
    SettingsPanelButton(const SettingsPanelButton& other) : eng::Component(other) {}
    SettingsPanelButton& operator=(const SettingsPanelButton&) = delete;

    [[nodiscard]] eng::Button* Button() const { return m_button.Get(); }
    void OnClick();
    template <class V> void VisitFields(V&) {}

protected:
    void Awake() override;

private:
    eng::Ref<eng::Button> m_button;
    eng::Connection m_click;
};

namespace SettingsButtons {
/// Registers the button family's component types.
void Register();
} // namespace SettingsButtons

} // namespace flow
