// The gold-tree event's main-menu badge.
#include "game/meta/UIGoldTreeCount.h"

#include "engine/data/ComponentFields.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "framework/core/GameEvent.h"
#include "framework/core/Utility.h"
#include "framework/localization/LocalizeMgr.h"
#include "game/app/EventNameDef.h"
#include "game/app/GPUserDataManager.h"
#include "game/app/data/GameData.h"
#include "game/app/data/GoldTreeActData.h"
#include "game/app/data/RankData.h"

using app::EventNameDef;
using app::GPUserDataManager;
using app::GameData;
using app::GoldTreeActData;
using app::RankData;

namespace meta {

namespace {

constexpr int BOARD_EVENT = static_cast<int>(EventNameDef::GetLeaderBoardSuc);

} // namespace

void UIGoldTreeCount::Register() {
    eng::RegisterWithFields<UIGoldTreeCount>("UIGoldTreeCount");
}

void UIGoldTreeCount::Start() {
    BrineFramework::GameEvent::AddEventListener(BOARD_EVENT, this, &UIGoldTreeCount::OnLeaderBoard);
    // Remembers that the listener was added, so that OnDestroy removes it only if Start really
    // ran.
    m_listening = true;
    RefreshNetSp();
    if (rankLb.Get() != nullptr) {
        rankLb->SetText("");
    }
}

void UIGoldTreeCount::OnDestroy() {
    if (m_listening) {
        BrineFramework::GameEvent::RemoveEventListener(BOARD_EVENT, this, &UIGoldTreeCount::OnLeaderBoard);
        m_listening = false;
    }
}

void UIGoldTreeCount::OnLeaderBoard(const std::string& /*content*/) {
    RefreshNetSp();
}

void UIGoldTreeCount::RefreshNetSp() {
    const RankData* rank = GameData::Rank();
    // Outside the full game, or without rank data or the mark's node, the mark keeps whatever
    // state it had.
    if (!GameData::BFromStartScene() || rank == nullptr || noNetSp.Get() == nullptr) {
        return;
    }
    noNetSp->SetActive(rank->GetServerBoardBNull());
}

void UIGoldTreeCount::DelayReqRank() {
    if (RankData* rank = GameData::Rank()) {
        rank->ReqGetLeaderBoard();
    }
}

void UIGoldTreeCount::CheckStartCount() {
    bStart = false;
    const GoldTreeActData* rules = GameData::GoldTreeActData();
    // A board id of -1 means the player has no board. The badge needs a board and the event's
    // button rule together, and counting follows the same result, so a hidden badge does not
    // count.
    const bool shown =
        GPUserDataManager::GPUserData().goldenTreeBoardId() != -1 && rules != nullptr && rules->GetBShowActBtn();
    node()->SetActive(shown);
    bStart = shown;
}

void UIGoldTreeCount::Update() {
    // Time adds up even while the count-down is off; only the text refresh below is held back.
    timeCount += eng::Time::deltaTime();
    const int whole = static_cast<int>(timeCount);
    // The cast drops the fraction, so going from 3.98 to 4.01 seconds changes whole from 3 to 4
    // and lets one refresh through. Further frames within second 4 return here, which keeps the
    // label from being rebuilt each frame.
    if (!GameData::BFromStartScene() || !bStart || whole == lastTime) {
        return;
    }
    lastTime = whole;
    RankData* rank = GameData::Rank();
    GoldTreeActData* rules = GameData::GoldTreeActData();
    if (rank == nullptr || rules == nullptr) {
        return;
    }
    // A board id lower than the current one belongs to an earlier board: with 3 held and 4
    // current, the finished text is shown once and counting stops until CheckStartCount starts it
    // again.
    if (GPUserDataManager::GPUserData().goldenTreeBoardId() < rank->GetCurrentBoardId()) {
        ShowTime(BrineFramework::LocalizeMgr::GetString("UI_Finished"));
        bStart = false;
        return;
    }
    const std::int64_t remaining = rules->GetEndTime() - GameData::GetServerTime();
    // Zero or less shows the finished text, but counting goes on here, so a later end time would
    // bring the count-down back.
    ShowTime(remaining <= 0 ? BrineFramework::LocalizeMgr::GetString("UI_Finished")
                            : BrineFramework::Utility::GetHourMinSec(remaining));
}

void UIGoldTreeCount::ShowTime(const std::string& text) {
    // The text is kept even without a label, so ShownText reports it either way.
    m_shown = text;
    if (timeText.Get() != nullptr) {
        timeText->SetText(text);
    }
}

} // namespace meta
