// The league board.
#include "game/meta/UIRankView.h"

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/core/Utility.h"
#include "framework/modules/GameModule.h"
#include "framework/modules/setting/SettingModule.h"
#include "framework/ui/UIModule.h"
#include "framework/ui/UIWidget.h"
#include "game/app/GPUserDataManager.h"
#include "game/app/data/GameData.h"
#include "game/meta/MetaViewHelpers.h"
#include "game/meta/UIAwardTips.h"
#include "game/meta/UIGoldTreePanels.h"
#include "game/meta/UIRankCells.h"

using app::GameData;
using app::GPUserDataManager;
using app::RankData;

namespace meta {

static_assert(UIRankView::TOP_CELLS == meta::TOP_RANK_CELLS, "the list rows start after the shared top cells");

namespace {

// Non-owning pointer to the board opened last. OnOpen sets it; OnDestroyed and the registered
// reset clear it.
UIRankView* s_instance = nullptr;

void ResetInstance() {
    s_instance = nullptr;
}

const eng::StaticResetEntry s_reset("UIRankView", &ResetInstance);

} // namespace

UIRankView* UIRankView::Instance() {
    return s_instance;
}

// The caller gets a bare pointer and no ownership.
UIRankView* UIRankView::OpenNew() {
    BrineFramework::UIModule* ui = BrineFramework::GameModule::UI();
    return ui != nullptr ? ui->OpenPanel<UIRankView>().get() : nullptr;
}

IRankCell* UIRankView::CellAt(int index) const {
    return meta::CellAt(mAllCellList, index);
}

void UIRankView::OnOpen() {
    UIRankViewBase::OnOpen();
    s_instance = this;
    // OnOpen can run again on the same view; without this guard another set of cells would be made
    // and myCell replaced.
    if (!m_built) { // the cells are made once per view
        m_built = true;
        myCell = BrineFramework::CreateWidget<UINormalRankCell>(*this, "myCell", meta::SlotOf(meta::NodeOf(myRankyCellNode)));
        const eng::Ref<eng::RectTransform>* const tops[] = {&oneCell1, &oneCell2, &oneCell3};
        meta::CreateTopCells(*this, tops, mAllCellList);
        meta::SetShown(rankyCellNode.Get() != nullptr ? rankyCellNode->node() : nullptr, false);
    }
    // Comes after the cells are built, because ShowMe fills them through FillRows.
    ShowMe();
    const BrineFramework::SettingModule* settings = BrineFramework::GameModule::Setting();
    // The board id is shown only in GM mode. ShowMe writes its text either way, so this line alone
    // decides whether the player sees it.
    meta::SetShown(meta::NodeOf(boardCnt), settings != nullptr && settings->GmMode());
}

void UIRankView::ShowMe() {
    mSeasonOver = false;
    // Must be cleared before SetVisible(true): OnVisibleChanged hides a board that becomes visible
    // while it is still parked.
    m_parked = false;
    SetVisible(true);
    if (eng::KeyframeAnimation* anim = uIRankView.Get(); anim != nullptr && anim->clipCount() > 0) {
        (void)anim->Play();
    }
    SetAnchoredPos(0.0f, 0.0f);
    if (eng::ScrollRect* scroll = scrollView.Get()) {
        scroll->SetNormalizedPosition({0.0f, 1.0f});
    }
    // ShowMe may be called while the board is already showing, so the old timer goes first;
    // otherwise two would tick side by side. The direct UpdateCount call writes the time now
    // instead of one second later, and it needs mSeasonOver already false or it would return
    // without writing.
    Unschedule(countTimer);
    UpdateCount(0.0f);
    countTimer = Interval(1.0f, [this](float tm) { UpdateCount(tm); });
    mRankData = meta::ShownRankList();
    FillRows();
    if (boardCnt.Get() != nullptr) {
        boardCnt->SetText(std::to_string(GPUserDataManager::GPUserData().goldenTreeBoardId()));
    }
}

// Rows are created on demand through the CreateRow callback, so a refill can reuse the cells
// already in mAllCellList. Places 1 to 3 keep their own look; from place 4 on, RefreshBgByMe runs
// for the row.
void UIRankView::FillRows() {
    meta::FillRankRows(mAllCellList, mRankData, [this](int place) { CreateRow(place); },
                       [](IRankCell& cell, const RankData::OneUserData&, int place) {
                           if (place > TOP_CELLS) {
                               cell.RefreshBgByMe();
                           }
                       });
    RankData* rank = GameData::Rank();
    const RankData::Entry mine = rank != nullptr ? rank->GetMyRankData() : nullptr;
    if (myCell != nullptr) {
        // The own row's active state is more than display: OpenResultPanel reads it to tell
        // whether the player has a rank.
        meta::SetShown(myCell->viewNode(), mine != nullptr);
        if (mine != nullptr) {
            myCell->UpdateData(*mine);
        }
    }
    auto onClick = [this](IRankCell& cell) { OnCellAwardClick(cell); };
    // Set after the filling, so that rows created during it get the click handler too.
    meta::SetAwardClicks(mAllCellList, onClick);
    if (myCell != nullptr) {
        myCell->SetBtnClickCb(onClick);
    }
}

void UIRankView::CreateRow(int place) {
    meta::CreateListRow(*this, meta::NodeOf(content), place, "UIRankView", mAllCellList);
}

// Once the season is over the timer may still tick, but this early return keeps "Finished" from
// being overwritten by a time.
void UIRankView::UpdateCount(float) {
    if (mSeasonOver) {
        return;
    }
    m_countDownText = BrineFramework::Utility::GetHourMinSec(meta::SeasonSecondsLeft());
    if (timeLb.Get() != nullptr) {
        timeLb->SetText(m_countDownText);
    }
}

// Clicks during the block after a season end are dropped, not queued. The close button only parks
// the board through HideMe; it does not destroy it.
eng::Task<void> UIRankView::OnClickedAsync(eng::Button* button) {
    if (mForbidTouch) {
        co_return;
    }
    if (button == closeBtn.Get()) {
        HideMe();
    } else if (button == helpBtn.Get()) {
        if (BrineFramework::UIModule* ui = BrineFramework::GameModule::UI()) {
            (void)co_await ui->OpenPanelAsync<UIGoldTreeHelp>();
        }
    }
    co_return;
}

void UIRankView::HideMe() {
    SetAnchoredPos(PARKED_X, 0.0f);
    Unschedule(countTimer);
    // CountDownRunning tests this pointer, so it has to be emptied as well as unscheduled.
    countTimer = nullptr;
    m_parked = true;
    // Hidden as well, so the back key and the re-show after a closing panel pass it by.
    SetVisible(false);
}

// Keeps a parked board hidden when something else makes it visible. Hiding it from here cannot
// loop, since a call with visible false does nothing.
void UIRankView::OnVisibleChanged(bool visible) {
    if (visible && m_parked) {
        SetVisible(false);
    }
}

// Returns true even when nothing is hidden, so the result does not tell whether the board closed.
bool UIRankView::OnEscButtonPressed() {
    if (!m_parked && !mForbidTouch) {
        HideMe();
    }
    return true;
}

// Ends the season on screen. The result panel is requested at 0.5 s and the buttons work again at
// 1.0 s, so clicks stay blocked while the result starts to open.
void UIRankView::ShowGetResultAward() {
    mForbidTouch = true;
    m_countDownText = "Finished";
    if (timeLb.Get() != nullptr) {
        timeLb->SetText(m_countDownText);
    }
    mSeasonOver = true;
    Delay(UNBLOCK_DELAY, [this] { mForbidTouch = false; });
    Delay(RESULT_DELAY, [this] { OpenResultPanel(); });
}

namespace {

// A free coroutine that holds the board weakly, since the board can be destroyed while the panel
// opens. The parameters are taken by value so that they live on in the coroutine across the wait.
eng::Task<void> ShowResult(std::weak_ptr<BrineFramework::UIView> board, std::int64_t place,
                           UIRankView::AwardCfgPtr award) {
    BrineFramework::UIModule* ui = BrineFramework::GameModule::UI();
    if (ui == nullptr) {
        co_return;
    }
    std::shared_ptr<UIGoldTreeResult> result = co_await ui->OpenPanelAsync<UIGoldTreeResult>();
    if (result == nullptr) {
        co_return;
    }
    result->ShowRank(place);
    result->ShowAwards(award);
    // The panel is filled first, so listeners of ResultPanelOpened find it ready. If the board is
    // gone, the panel still shows but no event is raised.
    if (auto view = std::dynamic_pointer_cast<UIRankView>(board.lock())) {
        view->ResultPanelOpened.Invoke(static_cast<int>(place), award);
    }
}

} // namespace

void UIRankView::OpenResultPanel() {
    // No own row (the player is off the shown board): place 0 and no award row.
    const std::int64_t place = myCell != nullptr && myCell->viewNode() != nullptr && myCell->viewNode()->activeSelf()
                                   ? myCell->GetRank()
                                   : 0;
    // A visible own row with rank 12 gives place 12 and that row's award; a hidden one gives place
    // 0 and a null award.
    AwardCfgPtr award = myCell != nullptr && place > 0 ? myCell->GetRankAwardData() : nullptr;
    eng::Log::Info("UIRankView: season result, rank " + std::to_string(place));
    ShowResult(weak_from_this(), place, award).Forget();
}

void UIRankView::OnCellAwardClick(IRankCell& cell) {
    if (UIAwardTips* tips = boxTips.Get()) {
        tips->Show(cell);
    }
}

void UIRankView::OnDestroyed() {
    UIRankViewBase::OnDestroyed();
    // A newer board may already have registered itself; an older one destroyed later must not
    // clear that pointer.
    if (s_instance == this) {
        s_instance = nullptr;
    }
}

} // namespace meta
