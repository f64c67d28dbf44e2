// The league board view's live instance and season-result mode.
#include "game/meta/UIRankView.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "framework/core/TimerExtensions.h"
#include "game/app/data/GameData.h"
#include "game/app/data/GoldTreeActData.h"
#include "game/app/data/RankData.h"

using BrineFramework::TimerExtensions;

namespace {

eng::Ref<UIRankView> s_instance;

} // namespace

UIRankView* UIRankView::Instance() {
    return s_instance.Get();
}

UIRankView* UIRankView::Open() {
    return eng::Node::Create("UIRankView")->AddComponent<UIRankView>();
}

void UIRankView::Awake() {
    if (s_instance.Get() == nullptr) {
        s_instance = this;
    }
}

void UIRankView::OnDestroy() {
    if (s_instance == this) {
        s_instance.Reset();
    }
}

void UIRankView::Show() {
    node()->SetActive(true);
}

void UIRankView::ShowGetResultAward() {
    m_buttonsBlocked = true;
    m_countDownText = "Finished";
    m_countDownRunning = false;
    (void)TimerExtensions::DelayAction(this, UNBLOCK_DELAY, [this] { m_buttonsBlocked = false; });
    (void)TimerExtensions::DelayAction(this, RESULT_DELAY, [this] { OpenResultPanel(); });
}

void UIRankView::OpenResultPanel() {
    RankData* rank = GameData::Rank();
    const RankData::Entry mine = rank != nullptr ? rank->GetMyRankData() : nullptr;
    const int place = mine != nullptr ? static_cast<int>(mine->rank) : 0;
    const ::GoldTreeActData* rules = GameData::GoldTreeActData();
    AwardCfgPtr award = rules != nullptr ? rules->GetAwardCfgByRank(place) : nullptr;
    eng::Log::Info("UIRankView: season result, rank " + std::to_string(place));
    ResultPanelOpened.Invoke(place, award);
}
