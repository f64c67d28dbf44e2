// The rewarded-ad overlay page and the foreground check.
#include "game/flow/UIAdsLoading.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/task/Delay.h"
#include "framework/modules/GameModule.h"
#include "framework/modules/setting/SettingModule.h"
#include "game/app/data/GameData.h"
#include "game/flow/AdsPlayStrategy.h"

void UIAdsLoading::Register() {
    eng::RegisterComponent<UIAdsLoading>("UIAdsLoading");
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
    if (BrineFramework::SettingModule* setting = BrineFramework::GameModule::Setting()) {
        setting->SetFrameRate();
    }
    if (focus) {
        m_tasks.Start(ForegroundAfterDelay());
    }
}

eng::Task<void> UIAdsLoading::ForegroundAfterDelay() {
    co_await eng::Delay(FOREGROUND_DELAY, eng::TimeKind::Scaled);
    AdsPlayStrategy::EnterForeground();
    AdsPlayStrategy::SaveBackgroundTime();
    Hide();
}
