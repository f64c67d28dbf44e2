// The power-up purchase panel.
#include "game/flow/PUUIPurchasePanel.h"

#include "engine/core/Text.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizeMgr.h"
#include "game/flow/NodeView.h"
#include "game/flow/PUController.h"
#include "kit/audio/AudioController.h"
#include "kit/ui/PageManager.h"
#include "kit/ui/SafeAreaHandler.h"

namespace flow {

// The base class handles the click first; a button that is none of the three compared here does
// nothing more.
void PUUIPurchasePanelView::OnClicked(eng::Button* button) {
    PUUIPurchasePanelBase::OnClicked(button);
    if (button == BuyBtn.Get()) {
        m_panel.Buy();
    } else if (button == CloseBtn.Get() || button == Backdrop.Get()) {
        m_panel.Hide();
    }
}

void PUUIPurchasePanel::Register() {
    eng::RegisterComponent<PUUIPurchasePanel>(TYPE_NAME);
}

// Destroyed without its hooks (a scene torn down at once), the node goes with it: the view is only dropped.
PUUIPurchasePanel::~PUUIPurchasePanel() = default;

void PUUIPurchasePanel::SetUp() {
    if (m_setUp) {
        return;
    }
    // Set before binding, so a failed bind is not tried again: the view then stays null, which the
    // other methods check for.
    m_setUp = true;
    m_view = NodeView::Bind<PUUIPurchasePanelView>(node(), TYPE_NAME, *this);
    if (m_view != nullptr) {
        kit::SafeAreaHandler::RegisterRectTransform(m_view->SafeArea.Get());
    }
}

void PUUIPurchasePanel::OnDestroy() {
    // A panel destroyed while open still reports its closing, or the page manager would not be
    // told that this pop-up is gone.
    if (m_reportedOpen) {
        m_reportedOpen = false;
        kit::PageManager::OnPopupWindowClosed(this);
    }
    if (m_view != nullptr) {
        // The safe area belongs to the view, so it is unregistered while the view still exists.
        kit::SafeAreaHandler::UnregisterRectTransform(m_view->SafeArea.Get());
        m_view->Destroy();
        m_view.reset();
    }
}

void PUUIPurchasePanel::Show(std::shared_ptr<PUSettings> settings) {
    SetUp();
    m_settings = std::move(settings);
    // With no view or null settings the elements keep what they had, and the panel still opens.
    if (m_view != nullptr && m_settings != nullptr) {
        if (eng::Image* icon = m_view->Icon.Get()) {
            icon->SetSprite(m_settings->icon);
        }
        if (eng::Text* description = m_view->Description.Get()) {
            description->SetText(BrineFramework::LocalizeMgr::GetString(m_settings->description));
        }
        if (eng::Text* price = m_view->Price.Get()) {
            price->SetText(std::to_string(m_settings->price));
        }
        if (eng::Text* amount = m_view->Amount.Get()) {
            // A purchaseAmount of 3 reads x3.
            amount->SetText(eng::text::Format(AMOUNT_FORMAT, m_settings->purchaseAmount));
        }
    }
    node()->SetActive(true);
    m_reportedOpen = true;
    kit::PageManager::OnPopupWindowOpened(this);
}

// The sound plays on every press; a refused purchase or missing settings leaves the panel open.
void PUUIPurchasePanel::Buy() {
    kit::AudioController::PlayButtonSound();
    if (m_settings != nullptr && PUController::PurchasePowerUp(m_settings->type)) {
        Hide();
    }
}

void PUUIPurchasePanel::Hide() {
    node()->SetActive(false);
    // The flag limits the report to a panel that was shown, so a second Hide only switches the
    // node off again.
    if (m_reportedOpen) {
        m_reportedOpen = false;
        kit::PageManager::OnPopupWindowClosed(this);
    }
}

bool PUUIPurchasePanel::IsOpened() const {
    return node() != nullptr && node()->activeSelf();
}

} // namespace flow
