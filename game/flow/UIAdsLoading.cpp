// The rewarded-ad overlay page and the foreground check.
#include "game/flow/UIAdsLoading.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/task/Delay.h"
#include "framework/modules/GameModule.h"
#include "framework/modules/setting/SettingModule.h"
#include "game/app/data/GameData.h"
#include "game/flow/AdsPlayStrategy.h"
#include "game/sdk/GPSDKCallbackHandler.h"
#include "game/sdk/GPSDKMgr.h"

using Marrowlight::GameSDK::GPSDKCallbackHandler;
using Marrowlight::GameSDK::GPSDKMgr;
using app::GameData;

namespace flow {

void UIAdsLoading::Register() {
    eng::RegisterComponent<UIAdsLoading>("UIAdsLoading");
}

namespace {

// The handler is fetched anew on each use, and is null when there is no SDK instance.
GPSDKCallbackHandler* Handler() {
    GPSDKMgr* sdk = GPSDKMgr::Instance();
    return sdk != nullptr ? sdk->GetCallbackHandler() : nullptr;
}

// Builds the same page-and-method delegate for Add and for Remove, so that the removal can match
// it; the guard ties the call to the page's lifetime.
template <class T> eng::Delegate<void()> Guarded(T* page, void (T::*method)()) {
    eng::Delegate<void()> handler(page, method);
    handler.SetGuard(page->LivenessGuard());
    return handler;
}

} // namespace

void UIAdsLoading::Init() {
    FlowPage::Init();
    GPSDKCallbackHandler* handler = Handler();
    // Without a handler the flag stays false, so a later Init can still register; once it is set,
    // a repeated Init adds no second pair of callbacks.
    if (handler == nullptr || m_registered) {
        return;
    }
    handler->OnHideAdsLoading.Add(Guarded(this, &UIAdsLoading::OnHideAdsLoading));
    handler->OnShowGiftBagDlg.Add(Guarded(this, &UIAdsLoading::OnShowGiftBagDlg));
    m_registered = true;
    eng::Log::Info("UIAdsLoading: Callback registered");
}

void UIAdsLoading::Unregister() {
    if (!m_registered) {
        return;
    }
    // Cleared before the handler is looked up, so the page counts as unregistered even when the
    // SDK is already gone.
    m_registered = false;
    if (GPSDKCallbackHandler* handler = Handler()) {
        handler->OnHideAdsLoading.Remove(Guarded(this, &UIAdsLoading::OnHideAdsLoading));
        handler->OnShowGiftBagDlg.Remove(Guarded(this, &UIAdsLoading::OnShowGiftBagDlg));
        eng::Log::Info("UIAdsLoading: Callback removed");
    }
}

void UIAdsLoading::OnDestroy() {
    // The callbacks go first, before the base class tears the page down.
    Unregister();
    FlowPage::OnDestroy();
}

void UIAdsLoading::OnHideAdsLoading() {
    Hide();
}

void UIAdsLoading::OnShowGiftBagDlg() {
    eng::Log::Info("UIAdsLoading: ShowGiftBagDlg event triggered");
}

void UIAdsLoading::Show(const std::function<void()>& /*onShown*/, const std::function<void()>& /*onHidden*/) {
    kit::PageManager::ShowPage<UIAdsLoading>();
}

void UIAdsLoading::Hide() {
    kit::PageManager::HidePage<UIAdsLoading>();
}

bool UIAdsLoading::IsShowing() {
    return kit::PageManager::IsPageDisplayed<UIAdsLoading>();
}

void UIAdsLoading::OnApplicationFocus(bool focus) {
    if (!GameData::BFromStartScene()) {
        return;
    }
    // The frame rate is set again on losing focus as well as on gaining it.
    if (BrineFramework::SettingModule* setting = BrineFramework::GameModule::Setting()) {
        setting->SetFrameRate();
    }
    if (focus) {
        m_tasks.Start(ForegroundAfterDelay());
    }
}

eng::Task<void> UIAdsLoading::ForegroundAfterDelay() {
    // The wait runs on scaled time, so it stretches when the game's time scale is lowered.
    co_await eng::Delay(FOREGROUND_DELAY, eng::TimeKind::Scaled);
    AdsPlayStrategy::EnterForeground();
    AdsPlayStrategy::SaveBackgroundTime();
    // The overlay is closed here too, without waiting for the SDK's hide callback.
    Hide();
}

} // namespace flow
