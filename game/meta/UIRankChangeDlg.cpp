// The league's rank-change dialog.
#include "game/meta/UIRankChangeDlg.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "framework/core/Utility.h"
#include "framework/modules/GameModule.h"
#include "framework/modules/setting/SettingModule.h"
#include "framework/ui/UIModule.h"
#include "framework/ui/UIWidget.h"
#include "game/app/GPUserDataManager.h"
#include "game/board/LevelController.h"
#include "game/meta/MetaViewHelpers.h"
#include "game/meta/UIAwardTips.h"
#include "game/meta/UIGoldTreePanels.h"
#include "game/meta/UIRankCells.h"
#include "kit/audio/AudioController.h"

using board::LevelController;

using app::GPUserData;
using app::GPUserDataManager;
using app::RankData;

namespace meta {

// The scroll positions are worked out with TOP_CELLS and the row nodes are numbered with
// TOP_RANK_CELLS; if they differed, the board would scroll to the wrong row.
static_assert(UIRankChangeDlg::TOP_CELLS == meta::TOP_RANK_CELLS, "the list rows start after the shared top cells");

namespace {

// Not an owner: OnOpen sets it and OnDestroyed clears it.
UIRankChangeDlg* s_instance = nullptr;

void ResetStatics() {
    s_instance = nullptr;
    UIRankChangeDlg::SetGainOverride(std::nullopt);
}

const eng::StaticResetEntry s_reset("UIRankChangeDlg", &ResetStatics);

// A missing rect counts as height 0, so the scroll arithmetic still works without it.
float HeightOf(const eng::Ref<eng::RectTransform>& rect) {
    return rect.Get() != nullptr ? rect->rect().height : 0.0f;
}

void PlaySound(const char* name) {
    if (kit::AudioController::HasClips()) {
        kit::AudioController::PlaySound(name);
    }
}

GPUserData& Record() {
    return GPUserDataManager::GPUserData();
}

} // namespace

UIRankChangeDlg* UIRankChangeDlg::Instance() {
    return s_instance;
}

// The caller gets a plain pointer that does not keep the dialog alive.
UIRankChangeDlg* UIRankChangeDlg::OpenNew() {
    BrineFramework::UIModule* ui = BrineFramework::GameModule::UI();
    return ui != nullptr ? ui->OpenPanel<UIRankChangeDlg>().get() : nullptr;
}

// A place in the top three gets Top whatever the previous one was. Below that, 5 after 9 is Rise,
// while 5 after 5, after 4 or after -1 is Stay.
UIRankChangeDlg::AnimType UIRankChangeDlg::ChooseAnim(std::int64_t current, std::int64_t previous) {
    if (current <= TOP_CELLS) {
        return AnimType::Top;
    }
    return previous > 0 && current < previous ? AnimType::Rise : AnimType::Stay;
}

IRankCell* UIRankChangeDlg::CellAt(int index) const {
    return meta::CellAt(mAllCellList, index);
}

int UIRankChangeDlg::CollectedTrees() {
    if (s_gainOverride) {
        return *s_gainOverride;
    }
    return LevelController::GoldenTreeData != nullptr ? LevelController::GoldenTreeData->CurrentGoldenTreeCnt() : 0;
}

void UIRankChangeDlg::OnOpen() {
    s_instance = this;
    UIRankChangeDlgBase::OnOpen();
    if (!m_built) { // the cells are made once per dialog
        m_built = true;
        const eng::Ref<eng::RectTransform>* const tops[] = {&oneCell1, &oneCell2, &oneCell3};
        // The top cells must enter the list before ShowMe fills it, because CreateRow appends
        // places 4 and up behind them.
        meta::CreateTopCells(*this, tops, mAllCellList);
        // The node is hidden, yet its height still serves as the row height in the scroll
        // calculations.
        meta::SetShown(meta::NodeOf(rankyCellNode), false);
    }
    SetVisible(true);
    const BrineFramework::SettingModule* settings = BrineFramework::GameModule::Setting();
    meta::SetShown(meta::NodeOf(boardCnt), settings != nullptr && settings->GmMode());
    ShowMe();
}

void UIRankChangeDlg::ShowMe() {
    // Cleared before SetVisible(true), since OnVisibleChanged hides a dialog that is still marked
    // as parked.
    m_parked = false;
    SetVisible(true);
    SetAnchoredPos(0.0f, 0.0f);
    // The old timer goes first so that repeated showings do not stack count-downs; the direct
    // update fills the label without waiting a second for the first tick.
    Unschedule(countTimer);
    UpdateCount(0.0f);
    countTimer = Interval(1.0f, [this](float tm) { UpdateCount(tm); });
    mRankData = meta::ShownRankList();
    FillRows();
    if (boardCnt.Get() != nullptr) {
        boardCnt->SetText(std::to_string(Record().goldenTreeBoardId()));
    }
    CheckPlayRankUpAnim();
}

void UIRankChangeDlg::FillRows() {
    const std::string uid = GPUserDataManager::Instance() != nullptr ? GPUserDataManager::Instance()->GetUID() : "";
    // Stays -1 when the player is not in the list; reset here because the dialog is reused.
    myRank = -1;
    meta::FillRankRows(
        mAllCellList, mRankData, [this](int place) { CreateRow(place); },
        [this, &uid](IRankCell& cell, const RankData::OneUserData& entry, int place) {
            // Even the player's own row starts plain: the moving row stands for the player during
            // the animation, and FinishRow highlights the real one afterwards.
            cell.SetDefaultBg();
            if (entry.playerId == uid) {
                myRank = place;
            }
        });
    // Done after the filling, so rows just created get the callback too.
    meta::SetAwardClicks(mAllCellList, [this](IRankCell& cell) { OnCellAwardClick(cell); });
}

void UIRankChangeDlg::CreateRow(int place) {
    meta::CreateListRow(*this, meta::NodeOf(content), place, "UIRankChangeDlg", mAllCellList);
}

void UIRankChangeDlg::UpdateCount(float) {
    // A season that is over gives negative seconds, which are shown as zero.
    m_countDownText = BrineFramework::Utility::GetHourMinSec(std::max<std::int64_t>(meta::SeasonSecondsLeft(), 0));
    if (timeLb.Get() != nullptr) {
        timeLb->SetText(m_countDownText);
    }
}

void UIRankChangeDlg::HideEffects() {
    for (const auto* effect :
         {&myRankUpEff, &myRankUpArrive, &rankEffNo1, &rankEffNo2, &rankEffNo3, &rankTreeCollect}) {
        meta::SetShown(meta::NodeOf(*effect), false);
    }
}

// The flag and the cover change together: the cover lies over the dialog, and OnClicked and the
// back key test the flag.
void UIRankChangeDlg::SetTouchEnable(bool b) {
    mTouchEnable = b;
    meta::SetShown(meta::NodeOf(touchCover), !b);
}

// Needs the rows filled first, since it reads mRankData and the cell count. Touches go off at the
// start, so each path from here has to end in SetTouchEnable(true), directly or through the
// animation's last step.
void UIRankChangeDlg::CheckPlayRankUpAnim() {
    // A scroll left from an earlier showing would keep moving the content under this one.
    m_scroll.Kill();
    SetTouchEnable(false);
    HideEffects(); // a reused dialog starts without the last showing's effects
    const std::string uid = GPUserDataManager::Instance() != nullptr ? GPUserDataManager::Instance()->GetUID() : "";
    mCurRankData = nullptr;
    for (const RankData::Entry& entry : mRankData) {
        if (entry != nullptr && entry->playerId == uid) {
            mCurRankData = entry;
            break;
        }
    }
    if (mCurRankData == nullptr) {
        // Off the shown board: the board is shown as it stands, without an animation.
        eng::Log::Warning("UIRankChangeDlg: the player is not among the shown entries");
        m_lastAnim = AnimType::None;
        // The moving row may still be visible from an earlier showing that was cut short.
        if (mAnimCell != nullptr) {
            meta::SetShown(mAnimCell->viewNode(), false);
        }
        ScrollToRankStatic(0);
        SetTouchEnable(true);
        return;
    }
    // Capped like the effect's number, so the score before the gain matches what the effect adds.
    const int gain = std::min(CollectedTrees(), IRankCell::MAX_ADD);
    // A copy, so the shared board entry stays as it is. It becomes the state before the level: the
    // stored previous rank and the score less the gain, for example 48 for a score of 50 and a
    // gain of 2, and never below 0.
    mLastRankData = *mCurRankData;
    mLastRankData.rank = Record().goldenTreeLastRank();
    mLastRankData.score = std::max<std::int64_t>(mCurRankData->score - gain, 0);
    PrepareAnimCell();
    const std::int64_t current = mCurRankData->rank;
    m_lastAnim = ChooseAnim(current, mLastRankData.rank);
    // With 20 rows and a previous place of 40 there is nothing to climb from, so the row plays the
    // gain at its current place.
    if (m_lastAnim == AnimType::Rise && mLastRankData.rank > CellCount()) {
        m_lastAnim = AnimType::Stay; // the previous place lies beyond a shorter board: no row to start from
    }
    switch (m_lastAnim) {
    case AnimType::Top:
        PlaySound("rankUp");
        PlayAnimType0(gain);
        break;
    case AnimType::Rise:
        PlayAnimType1(gain);
        break;
    default:
        PlayAnimType2(gain);
        break;
    }
}

void UIRankChangeDlg::PrepareAnimCell() {
    // Made once and reused by later showings.
    if (mAnimCell == nullptr) {
        mAnimCell = BrineFramework::CreateWidget<UINormalRankCell>(*this, "mAnimCell", meta::NodeOf(safeArea),
                                                                   meta::SlotOf(meta::NodeOf(myRankyCellNode)));
    }
    if (mAnimCell == nullptr || mAnimCell->viewRect() == nullptr) {
        return;
    }
    meta::SetShown(mAnimCell->viewNode(), true);
    mAnimCell->UpdateData(mLastRankData);
    mAnimCell->RefreshBgByMe(); // the moving row is the player's
    const eng::Vec2 at = mAnimCell->viewRect()->anchoredPosition();
    // Keeps the row away from the board until PlayRowFrom puts it on its start row; the Top
    // animation leaves it here.
    mAnimCell->viewRect()->SetAnchoredPosition({at.x, PARK_ROW_Y});
}

void UIRankChangeDlg::PlayAnimType0(int gain) {
    const int place = static_cast<int>(mCurRankData->rank);
    ScrollToRankStatic(place);
    IRankCell* cell = CellAt(place - 1);
    auto done = [this, place] {
        SetTouchEnable(true);
        const eng::Ref<eng::RectTransform>* effects[] = {&rankEffNo1, &rankEffNo2, &rankEffNo3};
        // Place 2 picks index 1, rankEffNo2. The clamp keeps the index within 0 to 2 even for a
        // rank of 0 or less, which ChooseAnim also sends to Top.
        meta::SetShown(meta::NodeOf(*effects[std::clamp(place, 1, TOP_CELLS) - 1]), true);
    };
    // Without a cell there is no effect timer to call done, so it runs at once; otherwise touches
    // would stay off.
    if (cell == nullptr) {
        done();
        return;
    }
    PlayTopAddNumAnim(*cell, gain, done);
}

// Plays the gain on the old place, switches the row to the new rank and score, scrolls the list to
// the new place, then shows the arrival and settles. The scroll moves only the content; the moving
// row is not repositioned.
void UIRankChangeDlg::PlayAnimType1(int gain) {
    const int from = static_cast<int>(mLastRankData.rank);
    const int to = static_cast<int>(mCurRankData->rank);
    PlayRowFrom(from, gain, [this, to] {
        meta::SetShown(meta::NodeOf(myRankUpEff), true);
        if (mAnimCell != nullptr && mCurRankData != nullptr) {
            mAnimCell->UpdateData(*mCurRankData);
        }
        PlaySound("rankUp");
        PlayScrollViewUpAnim(to, [this] {
            meta::SetShown(meta::NodeOf(myRankUpEff), false);
            meta::SetShown(meta::NodeOf(myRankUpArrive), true);
            Delay(SETTLE_DELAY, [this] { FinishRow(); });
        });
    });
}

// The same course without the scroll: the row starts on its current place, and ARRIVE_DELAY stands
// where the travel would be.
void UIRankChangeDlg::PlayAnimType2(int gain) {
    PlayRowFrom(static_cast<int>(mCurRankData->rank), gain, [this] {
        if (mAnimCell != nullptr && mCurRankData != nullptr) {
            mAnimCell->UpdateData(*mCurRankData);
        }
        Delay(ARRIVE_DELAY, [this] {
            meta::SetShown(meta::NodeOf(myRankUpArrive), true);
            Delay(SETTLE_DELAY, [this] { FinishRow(); });
        });
    });
}

void UIRankChangeDlg::PlayRowFrom(int place, int gain, std::function<void()> action) {
    ScrollToRankStatic(place);
    IRankCell* start = CellAt(place - 1);
    // Held as a Ref because it is used only after the delay.
    m_startRow = start != nullptr ? start->GetLayoutNode() : nullptr;
    // The row's position is read after this wait, not straight after the scroll above. The lambda
    // is mutable because it moves action onward, so it can run only once.
    Delay(START_DELAY, [this, gain, action = std::move(action)]() mutable {
        eng::RectTransform* row = m_startRow.Get();
        // Without a moving row the chain goes on at once, so FinishRow is still reached and
        // touches return.
        if (mAnimCell == nullptr || mAnimCell->viewNode() == nullptr) {
            action();
            return;
        }
        if (row != nullptr) {
            // Uses the transform position, because the two anchored positions need not share a
            // parent.
            mAnimCell->viewNode()->transform().SetPosition(row->node()->transform().position());
        }
        PlayShowAddNumAnim(*mAnimCell, gain, std::move(action));
    });
}

void UIRankChangeDlg::FinishRow() {
    SetTouchEnable(true);
    if (mAnimCell != nullptr) {
        meta::SetShown(mAnimCell->viewNode(), false);
    }
    if (mCurRankData != nullptr) {
        // The real row takes over the highlight as the moving row disappears; CellAt gives null
        // for a rank without a row.
        if (IRankCell* mine = CellAt(static_cast<int>(mCurRankData->rank) - 1)) {
            mine->RefreshBgByMe();
        }
    }
}

void UIRankChangeDlg::PlayShowAddNumAnim(IRankCell& cell, int gain, std::function<void()> action) {
    PlaySound("coinAdd");
    cell.PlayAddTreeAnim(meta::NodeOf(rankTreeCollect), gain, std::move(action));
}

// Puts the lower edge of the place's row at the middle of the view. With a top block of 400, rows
// of 100 and a view of 800, place 10 gives 400 + 100 * 7 - 400 = 700. Places 1 and 2, and the 0
// used for a player off the board, show the list's start.
eng::Vec2 UIRankChangeDlg::GetDstAnchoredPos(int place) const {
    if (place < TOP_CELLS) {
        return {0.0f, 0.0f};
    }
    return {0.0f, HeightOf(top3Node) + HeightOf(rankyCellNode) * static_cast<float>(place - TOP_CELLS) -
                      HeightOf(scrollView) / 2.0f};
}

void UIRankChangeDlg::ScrollToRankStatic(int place) {
    if (content.Get() != nullptr) {
        content->SetAnchoredPosition(GetDstAnchoredPos(place));
    }
}

void UIRankChangeDlg::PlayScrollViewUpAnim(int place, std::function<void()> action) {
    meta::SetShown(meta::NodeOf(myRankUpEff), true);
    eng::RectTransform* list = content.Get();
    // Nothing to scroll, but the action still runs, since it carries the rest of the animation.
    if (list == nullptr) {
        action();
        return;
    }
    const eng::Vec2 from = list->anchoredPosition();
    const eng::Vec2 to = GetDstAnchoredPos(place);
    const float distance = std::hypot(to.x - from.x, to.y - from.y);
    // At 1000 units a second, 300 units take 0.3 seconds and 2500 are cut to 1. NaN is tested
    // separately because std::min would pass it through as the duration.
    const float seconds = std::isnan(distance) ? MAX_TRAVEL : std::min(distance / TRAVEL_SPEED, MAX_TRAVEL);
    eng::Ref<eng::RectTransform> ref = list;
    // The tween is made by the shared tween system and its action captures this dialog, so
    // completion first checks that the dialog still exists.
    std::weak_ptr<BrineFramework::UIView> self = weak_from_this();
    m_scroll.Kill();
    m_scroll = eng::Tweens::Main()
                   .To([ref] { return ref.Get() != nullptr ? ref->anchoredPosition() : eng::Vec2{}; },
                       [ref](eng::Vec2 v) {
                           if (ref.Get() != nullptr) {
                               ref->SetAnchoredPosition(v);
                           }
                       },
                       to, seconds)
                   .SetEase(eng::Ease::OutQuad)
                   .SetTarget(list->node())
                   .SetLink(list->node()->LivenessGuard())
                   .OnComplete([self, action = std::move(action)] {
                       if (!self.expired() && action) {
                           action();
                       }
                   });
}

void UIRankChangeDlg::ScrollToMyNode() {
    // Skips the first two places and the -1 of a player not listed. The offset is added to the
    // content's current position, unlike ScrollToRankStatic: with a top block of 400, rows of 100
    // and myRank 6 it adds 400 + 200 - 200 = 400.
    if (myRank > 2 && content.Get() != nullptr) {
        const eng::Vec2 at = content->anchoredPosition();
        content->SetAnchoredPosition(
            {at.x, at.y + HeightOf(top3Node) + HeightOf(rankyCellNode) * static_cast<float>(myRank - 4) - 200.0f});
    }
}

void UIRankChangeDlg::OnCellAwardClick(IRankCell& cell) {
    if (UIAwardTips* tips = boxTips.Get()) {
        tips->Show(cell);
    }
}

void UIRankChangeDlg::OnClicked(eng::Button* button) {
    UIRankChangeDlgBase::OnClicked(button);
    if (!mTouchEnable) {
        return; // the cover catches every touch while the animation runs
    }
    if (button == closeBtn.Get() || button == continueBtn.Get()) {
        CloseAndContinue();
    } else if (button == helpBtn.Get()) {
        if (BrineFramework::UIModule* ui = BrineFramework::GameModule::UI()) {
            ui->OpenPanelAsync<UIGoldTreeHelp>().Forget();
        }
    }
}

void UIRankChangeDlg::CloseAndContinue() {
    // The continuation may open or close panels, this one among them: take it first.
    std::function<void()> act = std::move(AfterAct);
    AfterAct = nullptr;
    // Parked before the continuation runs; if that shows this dialog again, a later HideMe would
    // hide it straight away.
    HideMe();
    if (act) {
        act();
    }
}

void UIRankChangeDlg::StoreLastRank() const {
    // With no current entry the stored place is left as it was, so a showing without the player
    // does not erase it.
    if (mCurRankData != nullptr && GPUserDataManager::Instance() != nullptr) {
        // Capped at 1073741824 while still 64-bit, so the cast to int cannot overflow.
        Record().SetGoldenTreeLastRank(static_cast<int>(std::min<std::int64_t>(mCurRankData->rank, 1 << 30)));
    }
}

void UIRankChangeDlg::HideMe() {
    SetAnchoredPos(PARKED_X, 0.0f);
    Unschedule(countTimer);
    countTimer = nullptr;
    StoreLastRank();
    // Set before SetVisible(false), so a later attempt to show the dialog already finds it parked.
    m_parked = true;
    // Hidden as well, so the back key and the re-show after a closing panel pass it by.
    SetVisible(false);
}

void UIRankChangeDlg::OnVisibleChanged(bool visible) {
    // Hides a parked dialog again when something else shows it. The nested SetVisible(false)
    // reports false and stops here, so this does not loop.
    if (visible && m_parked) {
        SetVisible(false);
    }
}

bool UIRankChangeDlg::OnEscButtonPressed() {
    // The back key closes as the close button does, once the animation lets touches through.
    if (!m_parked && mTouchEnable) {
        CloseAndContinue();
    }
    // Returned even when the press was ignored, during the animation or while parked.
    return true;
}

void UIRankChangeDlg::OnDestroyed() {
    UIRankChangeDlgBase::OnDestroyed();
    // Covers a dialog destroyed without HideMe; after HideMe it stores the same place again.
    StoreLastRank();
    // A newer dialog may have taken the pointer since, and must keep it.
    if (s_instance == this) {
        s_instance = nullptr;
    }
}

} // namespace meta
