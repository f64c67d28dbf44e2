// Routed keys: the uid store, the hidden ad-loading page, rewarded-ad grants, the no-ads offer, game events.
#include "game/sdk/GPSDKCallbackHandler.h"

#include <exception>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "framework/core/GameEvent.h"
#include "game/app/ConfigHelper.h"
#include "game/app/EventNameDef.h"
#include "game/app/GPUserDataManager.h"
#include "game/app/data/GameData.h"
#include "game/app/data/RankData.h"
#include "game/board/LevelController.h"
#include "game/flow/AdsPlayStrategy.h"
#include "game/flow/GameController.h"
#include "game/flow/PUController.h"
#include "game/flow/UIGameOver.h"
#include "game/sdk/GPSDKMgr.h"
#include "game/sdk/GameBAData.h"

using flow::AdsPlayStrategy;
using flow::GameController;
using flow::PUController;
using flow::PUType;
using flow::UIGameOver;

using board::LevelController;

using app::ConfigHelper;
using app::EventNameDef;
using app::GPUserDataManager;
using app::GameData;
using app::RankData;

namespace Marrowlight::GameSDK {

using BrineFramework::GameEvent;

namespace {

// Turns a routed host-message key into its effect in the game. OnRecieveJavaData wraps
// HandleSDKCallback in a catch; that method stores the uid, hides the ad-loading page and then
// picks a branch by key. A rewarded success must first take the pending grant from GPSDKMgr, after
// which the manager's reward type selects the grant. An interstitial success may lead to the
// one-time no-ads offer, and the remaining handled keys are passed on as game events with their
// content. The grant helpers throw when an object they need is missing, and rely on that outer
// catch.
void Send(EventNameDef id) {
    GameEvent::Send(static_cast<int>(id));
}

void SendText(EventNameDef id, const std::string& text) {
    GameEvent::Send(static_cast<int>(id), text);
}

/// The revive needs the game scene's controller, its level and its dock.
void GrantRevive() {
    // Everything is checked before the first effect, so a refused revive records no stage and
    // changes no game state. The exception ends up in the log of OnRecieveJavaData.
    if (GameController::Instance() == nullptr || LevelController::instance == nullptr ||
        !LevelController::isLevelLoaded || LevelController::Dock.Get() == nullptr) {
        throw std::runtime_error("revive grant: no game controller, level or dock");
    }
    GameBAData::ExcuteMainStage(6, 0);
    GameController::Revive();
    UIGameOver::OnReviveGranted();
}

void GrantItem() {
    GPUserDataManager* manager = GPUserDataManager::Instance();
    if (manager == nullptr) {
        throw std::runtime_error("item grant: no save manager");
    }
    GameBAData::ExcuteStageEvent(8, 0);
    // Read before AddItemByAd, so the event carries the id as it stood before the item was added.
    const int item = manager->GetAdAddItemId();
    manager->AddItemByAd();
    GameEvent::Send(static_cast<int>(EventNameDef::PUUIAdGetItem), item);
    // Written last: if an earlier step throws, the time of the previous grant stays in place.
    eng::PlayerPrefs::SetFloat(GPSDKCallbackHandler::AdAddItemKey, static_cast<float>(eng::Time::time()));
}

void GrantFreeHint() {
    GameBAData::ExcuteStageEvent(8, 0);
    // The first stage event is recorded in either case; the second one, with the hint's tool id,
    // only when the controller reports that the hint was granted.
    if (PUController::GrantFreeHint()) {
        GameBAData::ExcuteStageEvent(2, PUController::ToolId(PUType::Hint));
    }
}

} // namespace

void GPSDKCallbackHandler::OnRecieveJavaData(const std::string& key, const std::string& contentJson,
                                             const std::string& uid) {
    eng::Log::Info("GPSDKCallbackHandler OnRecieveJavaData: key = " + key);
    // Keeps a failing branch from throwing into the code that delivers host messages. Steps
    // finished before the exception are not undone. Only exceptions derived from std::exception
    // are caught.
    try {
        HandleSDKCallback(key, contentJson, uid);
    } catch (const std::exception& e) {
        eng::Log::Error("GPSDKCallbackHandler Exception when processing callback for key = " + key +
                        ", error: " + e.what() + "\n");
    }
}

void GPSDKCallbackHandler::HandleSDKCallback(const std::string& key, const std::string& contentJson,
                                             const std::string& uid) {
    // Runs for every key, even an unknown one, and before the branches, so they already work with
    // the uid of this message.
    if (GPUserDataManager* manager = GPUserDataManager::Instance()) {
        manager->SetUID(uid);
    }
    eng::Log::Info("GPSDKCallbackHandler HandleSDKCallback1: " + key);
    (void)OnHideAdsLoading.Invoke();
    // These outcomes grant nothing; they only clear the background time, which both success
    // branches clear as well.
    if (key == "AdsPlayFailed" || key == "AdsLoadFailed" || key == "AdCollapsed" || key == "AdNotLoaded") {
        AdsPlayStrategy::ClearBackgroundTime();
    } else if (key == "RewardAdsPlaySuc") {
        // Comes before the grant check, so a refused success message clears the background time
        // too.
        AdsPlayStrategy::ClearBackgroundTime();
        GPSDKMgr* mgr = GPSDKMgr::Instance();
        // Only a show the game asked for grants, once; a repeat or a stray host message grants nothing.
        if (mgr == nullptr || !mgr->TakeRewardGrant()) {
            eng::Log::Warning("RewardAdsPlaySuc with no rewarded ad pending: nothing is granted");
            return;
        }
        // Counted only after the grant was taken, so a repeated message does not raise the ad
        // counts.
        GameBAData::CheckExcuteKSAdShow();
        GameBAData::AddRewardAdInOneLevel();
        CheckRewardAdSuc();
    } else if (key == "AdsInterstitialSuc") {
        AdsPlayStrategy::ClearBackgroundTime();
        GameBAData::CheckExcuteKSAdShow();
        CheckShowGiftBagDlgAsync();
    } else if (key == "SensitiveSuc") {
        SendText(EventNameDef::SensitiveCheckSuc, contentJson);
    } else if (key == "SensitiveException") {
        SendText(EventNameDef::SensitiveCheckException, contentJson);
    } else if (key == "SensitiveError") {
        SendText(EventNameDef::SensitiveCheckError, contentJson);
    } else if (key == "GetLeaderBoardSuc") {
        // The data is saved before the event goes out, so a receiver that reads the rank data
        // finds the new board. Without rank data the event is still sent.
        if (RankData* rank = GameData::Rank()) {
            rank->SaveGetLeaderBoardData(contentJson);
        }
        SendText(EventNameDef::GetLeaderBoardSuc, contentJson);
    } else if (key == "SubmitScoreToBoardSuc") {
        if (RankData* rank = GameData::Rank()) {
            rank->SaveSubmitBoardScoreData(contentJson);
        }
        SendText(EventNameDef::SubmitScoreToBoardSuc, contentJson);
    }
}

void GPSDKCallbackHandler::CheckRewardAdSuc() {
    GPSDKMgr* mgr = GPSDKMgr::Instance();
    // Without a manager the type counts as 0, which grants nothing, as does a number not listed.
    // Types 3, 5 and 6 only send an event and leave the award to its receivers; type 4, for
    // example, calls GrantFreeHint directly.
    switch (mgr != nullptr ? mgr->GetRewardAdType() : 0) {
    case 1: GrantRevive(); break;
    case 2: GrantItem(); break;
    case 3: Send(EventNameDef::UICompleteExtraAward); break;
    case 4: GrantFreeHint(); break;
    case 5: Send(EventNameDef::ShopFreeCoinPanelAnimPlay); break;
    case 6: Send(EventNameDef::ADCircleDailyGetAward); break;
    default: break;
    }
}

void GPSDKCallbackHandler::CheckShowGiftBagDlgAsync() {
    GPUserDataManager* manager = GPUserDataManager::Instance();
    // The offer needs level 10 or higher and an unset flag: level 9 returns here, level 10 goes
    // on, and a nonzero flag ends it for good.
    if (manager == nullptr || manager->GetLevelNum() < GiftOfferLevel || eng::PlayerPrefs::GetInt(saveKey1, 0) != 0) {
        return;
    }
    // The no-ads offer panel opens here once the meta dialogs provide it; it is counted as shown.
    eng::Log::Info("no-ads offer after the interstitial");
    const auto& tables = ConfigHelper::Tables();
    // Missing tables and a missing row both end as a null row, so one check covers them.
    const cfg::Game::PayProductCfg* row = tables ? tables->TbPayProductCfg().GetOrDefault(GiftOfferPayId) : nullptr;
    if (row == nullptr) {
        eng::Log::Error("no-ads offer: pay product " + std::to_string(GiftOfferPayId) + " is missing");
        // Leaves before the flag is set, so the offer is tried again after a later interstitial.
        return;
    }
    GameBAData::ExcuteGameTriggerGift(std::to_string(row->Id()), row->ProductName(), row->ProductPrice(), true);
    // Set and saved before the event is raised, so a subscriber that leads back here finds the
    // offer already used.
    eng::PlayerPrefs::SetInt(saveKey1, 1);
    (void)eng::PlayerPrefs::Save();
    (void)OnShowGiftBagDlg.Invoke();
}

} // namespace Marrowlight::GameSDK
