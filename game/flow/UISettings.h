// The settings page: a pop-up page of the page manager with the music and sound switches, the policy, terms
// and consent buttons, the player's id, the device model, the version and the hidden entry to the debug tools.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "game/views/UISettingsViewBase.h"
#include "kit/ui/IPopupWindow.h"
#include "kit/ui/UIPage.h"

namespace eng {
class Image;
class RectTransform;
class Text;
} // namespace eng

namespace flow {

/// The page's content, built from its view asset under the page's node; clicks go to the page.
class UISettingsView : public UISettingsViewBase {
public:
    std::function<void(eng::Button*)> clicked;

    [[nodiscard]] eng::Image* BackgroundImage() const { return backgroundImage.Get(); }
    [[nodiscard]] eng::RectTransform* PanelNode() const { return panelNode.Get(); }
    [[nodiscard]] eng::RectTransform* ContentNode() const { return contentNode.Get(); }
    [[nodiscard]] eng::Text* AbTestLb() const { return abTestLb.Get(); }
    [[nodiscard]] eng::Text* UidTestLb() const { return uidTestLb.Get(); }
    [[nodiscard]] eng::Text* DeviceLb() const { return deviceLb.Get(); }
    [[nodiscard]] eng::Text* VersionLb() const { return versionLb.Get(); }
    [[nodiscard]] TButton* CloseButton() const { return closeButton.Get(); }
    [[nodiscard]] TButton* GmButton() const { return gmButton.Get(); }
    [[nodiscard]] TButton* CmpButton() const { return cmpButton.Get(); }
    [[nodiscard]] TButton* PrivacyButton() const { return privacyButton.Get(); }
    [[nodiscard]] TButton* ServiceButton() const { return serviceButton.Get(); }

protected:
    void OnClicked(eng::Button* button) override;
};

class UISettings : public kit::UIPage, public kit::IPopupWindow {
public:
    static constexpr const char* VIEW_ID = "UISettingsView";
    /// Taps on the hidden entry beyond which the debug tools open (debug mode on, full game only).
    static constexpr int GM_CLICK_THRESHOLD = 4;

    UISettings() = default;
    /// A copy builds its own view when it initialises.
    UISettings(const UISettings& other) : kit::UIPage(other) {}
    UISettings& operator=(const UISettings&) = delete;

    void Init() override;
    void PlayShowAnimation() override;
    void PlayHideAnimation() override;
    /// The back key hides the page (without a sound) and is taken.
    [[nodiscard]] bool OnEscButtonPressed() override;
    [[nodiscard]] bool IsOpened() const override { return IsPageDisplayed(); }

    void OnCloseButtonClicked();
    void OnBackgroundClicked();
    void OnGMButtonClicked();
    void OnClickPrivacyBtn();
    void OnClickServiceBtn();
    void OnClickCustomerBtn();
    void OnClickCmpBtn();
    /// The panel's height: the content column's own height plus each active row (a group counts when one of
    /// its rows is active); the width is kept.
    void RecalculatePanelSize();

    [[nodiscard]] eng::RectTransform* ContentNode() const;
    [[nodiscard]] UISettingsView* View() const { return m_view.get(); }
    [[nodiscard]] int GmClickCount() const { return m_gmClickCnt; }

protected:
    void OnDestroy() override;

private:
    /// Builds the view once the asset loader is up; false until then.
    bool EnsureView();
    void FillDebugLine();
    void Hide();

    std::shared_ptr<UISettingsView> m_view;
    eng::Connection m_backgroundDown;
    int m_gmClickCnt = 0;
};

namespace SettingsPage {
/// Registers the page and its buttons' component types.
void Register();
} // namespace SettingsPage

} // namespace flow
