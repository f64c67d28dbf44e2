// The level-flow controller: the win and loss sequences, revive, replay and the return to the menu.
#include "game/flow/GameController.h"

#include "engine/core/Log.h"
#include "framework/core/Utility.h"
#include "game/app/GPUserDataManager.h"
#include "game/app/RecoverLevelData.h"
#include "game/app/data/GameData.h"
#include "game/app/data/GoldTreeActData.h"
#include "game/app/data/RankData.h"
#include "game/board/LevelController.h"
#include "game/board/RaycastController.h"
#include "game/flow/AdsPlayStrategy.h"
#include "game/flow/GamePages.h"
#include "game/meta/UIGameFunc.h"
#include "game/meta/UIGoldTreePanels.h"
#include "game/meta/UIRankChangeDlg.h"
#include "framework/modules/GameModule.h"
#include "framework/ui/UIModule.h"
#include "game/sdk/GPSDKMgr.h"
#include "game/sdk/GameBAData.h"
#include "kit/save/SaveStore.h"
#include "kit/ui/PageManager.h"

using board::InGameGoldenTreeData;
using board::LevelController;
using board::RaycastController;
using meta::UIGameFunc;
using meta::UIGoldTreePerfectCollect;
using meta::UIRankChangeDlg;

using Marrowlight::GameSDK::GPSDKMgr;
using Marrowlight::GameSDK::GameBAData;
using app::GPUserData;
using app::GPUserDataManager;
using app::GameData;
using app::GoldTreeActData;
using app::RankData;
using app::RecoverLevelData;

namespace flow {

namespace {

// The event counts only in a run from the start scene, and a missing event record reads as closed,
// so callers need no null check of their own.
bool GoldTreeEventRuns() {
    const GoldTreeActData* event = GameData::GoldTreeActData();
    return GameData::BFromStartScene() && event != nullptr && event->GetBActOpen();
}

// A level without golden-tree data counts as zero trees, which adds no points and keeps the rank
// dialog shut.
int TreesCollected() {
    return LevelController::GoldenTreeData != nullptr ? LevelController::GoldenTreeData->CurrentGoldenTreeCnt() : 0;
}

} // namespace

void GameController::SaveStoreInBackground(bool force) {
    if (kit::SaveStore::IsLoaded()) {
        kit::SaveStore::Save(force, true);
    }
}

// The outcome is recorded before the in-play check, so a bot sees Completed even when the flow
// then does nothing. A repeated report during the delay is dropped, which keeps the points and the
// delayed step to one per win. isGameActive stays true until FinishWin clears it.
void GameController::OnLevelCompleted() {
    if (s_winPending) {
        return;
    }
    lastOutcome = LevelOutcome::Completed; // the level controller's report; the flow below acts only in play
    if (!isGameActive) {
        return;
    }
    if (Instance() == nullptr) {
        isGameActive = false; // no flow in this scene (tools, tests): the level simply ends
        return;
    }
    RaycastController::Disable();
    if (GPSDKMgr* sdk = GPSDKMgr::Instance()) {
        sdk->HideADBanner();
    }
    AddGoldTreePoints();
    s_winPending = true;
    BrineFramework::Utility::TweenDelayedCall(WIN_DELAY, [] {
        // Both conditions are tested again because the pending flag may have been cleared or the
        // controller destroyed during the delay. The lambda captures nothing, so it cannot hold a
        // stale controller pointer.
        if (s_winPending && Instance() != nullptr) {
            FinishWin();
        }
    });
}

// Points go in once per displayed level: winning the same index again straight away adds nothing.
// The sum per win is capped, so 4 trees add 4 points and 8 trees add 6.
void GameController::AddGoldTreePoints() {
    if (!GoldTreeEventRuns()) {
        return;
    }
    const int displayed = LevelController::DisplayedLevelIndex();
    if (displayed == lastAddScoreLevel) {
        return;
    }
    // The level is marked even when no tree was collected, so a second win on it cannot add points
    // later unless another level was marked in between.
    lastAddScoreLevel = displayed;
    GPUserData& record = GPUserDataManager::GPUserData();
    record.SetGoldenTreeActPoint(record.goldenTreeActPoint() + std::min(TreesCollected(), MAX_TREE_POINTS));
}

// The flags drop first, so from here the level no longer counts as in play and ReturnToMenu is
// free to leave.
void GameController::FinishWin() {
    s_winPending = false;
    isGameActive = false;
    SaveStoreInBackground(false);
    LevelController::ShowOrHideLevelNode(false);
    GPUserDataManager* save = GPUserDataManager::Instance();
    if (GameData::BFromStartScene()) {
        GameBAData::ExcuteFinishUniqueLevelAppFlyer();
        GameBAData::ExcuteFinishUniqueLevelFirebase();
        GameBAData::ExcuteFinishTotalWinsAppFlyer();
        GameBAData::ExcuteMainStage(1, 0);
        save->IncrementWinCount();
    }
    // The user data is saved after the win count has gone up, so the save follows the change it
    // has to carry.
    save->SaveData(true);
    // A won level must not be resumed, so its snapshot goes before any page lets the player move
    // on.
    RecoverLevelData::ClearCurrentLevelData();
    ShowCompletionPanels();
}

void GameController::ShowCompletionPanels() {
    const InGameGoldenTreeData* trees = LevelController::GoldenTreeData.get();
    // The maximum must be above zero, or a level with 0 of 0 trees would pass as complete. With 3
    // of 3 the panel opens; with 2 of 3 the flow goes straight to the rank check.
    const bool allCollected = LevelController::BInGoldenActivity && trees != nullptr &&
                              trees->MaxGoldenTreeCnt() > 0 && trees->CurrentGoldenTreeCnt() >= trees->MaxGoldenTreeCnt();
    if (allCollected && OpenPerfectCollect()) {
        return;
    }
    CheckShowRankChangeDlg();
}

// True means that the opening has started, not that the panel is up. From then on the task owns
// the next step, so the caller must not run the rank check too.
bool GameController::OpenPerfectCollect() {
    BrineFramework::UIModule* ui = BrineFramework::GameModule::UI();
    GameController* self = Instance();
    if (ui == nullptr || self == nullptr) {
        return false;
    }
    // The module is passed as a parameter because parameters are kept in the coroutine's frame,
    // while captures would die with the temporary lambda at the first suspension. The controller's
    // task group holds the task.
    self->m_tasks.Start([](BrineFramework::UIModule& module) -> eng::Task<void> {
        std::shared_ptr<UIGoldTreePerfectCollect> panel = co_await module.OpenPanelAsync<UIGoldTreePerfectCollect>();
        if (panel == nullptr) {
            // Without the panel the completion goes on at once.
            CheckShowRankChangeDlg();
            co_return;
        }
        panel->AfterAction = [] { CheckShowRankChangeDlg(); };
    }(*ui));
    return true;
}

void GameController::CheckShowRankChangeDlg() {
    if (!GoldTreeEventRuns()) {
        ShowCompleteUI();
        return;
    }
    RankData* rank = GameData::Rank();
    if (rank != nullptr) {
        // The submission comes before the tree count is looked at, so it happens after a win with
        // no trees as well.
        rank->ReqSubmitBoardScore(-1);
    }
    const GPUserData& record = GPUserDataManager::GPUserData();
    // Without a server board, a stored board id with an empty group id is enough: id 7 with no
    // group passes, id -1 does not.
    const bool boardKnown = rank != nullptr && (!rank->GetServerBoardBNull() ||
                                                (record.goldenTreeBoardId() != -1 && record.goldenTreeGroupId().empty()));
    if (TreesCollected() > 0 && boardKnown) {
        if (UIRankChangeDlg* dlg = UIGameFunc::OpenRankChangeDlg()) {
            // The complete page waits for the dialog's AfterAct; without the return it would open
            // at once and then again.
            dlg->AfterAct = [] { ShowCompleteUI(); };
            return;
        }
    }
    ShowCompleteUI();
}

// The page is shown from the hide callback, so it follows UIGame's departure. The ad check's
// result is dropped, since the page opens whether or not an ad played.
void GameController::ShowCompleteUI() {
    kit::PageManager::HidePage<UIGame>([] {
        (void)AdsPlayStrategy::CheckPlayChapin(4);
        kit::PageManager::ShowPage<UIComplete>();
    });
}

// A loss reported while a win is pending is ignored, so lastOutcome stays Completed. Unlike a win,
// a loss is recorded only in play and acts without a delay.
void GameController::OnLevelFailed() {
    if (!isGameActive || s_winPending) {
        return;
    }
    lastOutcome = LevelOutcome::Failed;
    if (Instance() == nullptr) {
        isGameActive = false;
        return;
    }
    RaycastController::Disable();
    SaveStoreInBackground(false);
    // With the snapshot gone, a replay that calls LoadLevel unforced has no lost board to resume.
    RecoverLevelData::ClearCurrentLevelData();
    (void)AdsPlayStrategy::CheckPlayChapin(3);
    isGameActive = false;
    kit::PageManager::HidePage<UIGame>([] { kit::PageManager::ShowPage<UIGameOver>(); });
}

// Play is closed before the level controller starts its revive, and this method does not open it
// again itself.
void GameController::Revive() {
    isGameActive = false;
    LevelController::Revive();
}

void GameController::ReplayLevel(int baLoadState) {
    isGameActive = false;
    SaveStoreInBackground(false);
    kit::PageManager::ShowPage<UIMainMenu>();
    // The entry is not forced, so the resume rule still applies to a replay.
    LoadLevel(LevelController::DisplayedLevelIndex(), nullptr, "", baLoadState, false);
}

void GameController::ReturnToMenu() {
    if (s_winPending) {
        return; // the win's step opens the complete page; leaving now would put it over the menu
    }
    // The snapshot is taken while the level is still loaded and active, ahead of the unload below.
    // After a win or loss isGameActive is already false, so a finished level is not written back.
    if (isGameActive && LevelController::IsLevelLoaded()) {
        RecoverLevelData::SaveCurrentLevelDataSync();
    }
    isGameActive = false;
    LevelController::UnloadLevel();
    LevelController::ShowOrHideLevelNode(false);
    kit::PageManager::HidePage<UIGame>();
    kit::PageManager::ShowPage<UIMainMenu>();
    SaveStoreInBackground(true);
}

} // namespace flow
