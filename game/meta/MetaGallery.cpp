/*
 * Registers the meta views in the gallery under their names, each with an opener that shows the
 * view alone. Views that need no preparation go through Plain; the others have an opener here that
 * supplies sample data. Dialogs with a sample setter are opened first and then filled, while the
 * league views read shared state, so their board is written to RankData before they open. The
 * rank-change entry also borrows fields of the player's record and a static gain override, and
 * puts them back once the open call returns.
 */
#include "game/meta/MetaGallery.h"

#include <memory>

#include "framework/localization/LocalizeMgr.h"
#include "framework/modules/GameModule.h"
#include "framework/ui/UIModule.h"
#include "game/app/Gallery.h"
#include "game/app/config/TbShopCfg.h"
#include "game/app/data/GameData.h"
#include "game/app/data/RankData.h"
#include "game/meta/AlertDlg.h"
#include "game/meta/CircleDailyAwardRuleUI.h"
#include "game/meta/CircleDailyAwardUI.h"
#include "game/meta/CommonDlg.h"
#include "game/meta/CommonDlgTwo.h"
#include "game/meta/NoNetHintDlg.h"
#include "game/meta/UIAdBreakDlg.h"
#include "game/meta/UIGameFunc.h"
#include "game/meta/GoldTreeEffMgr.h"
#include "game/meta/UIGoldTreeGame.h"
#include "game/meta/UIGoldTreePanels.h"
#include "game/meta/UIRankChangeDlg.h"
#include "framework/ui/UIWidget.h"
#include "game/app/GPUserData.h"
#include "game/app/GPUserDataManager.h"
#include "game/meta/UIStoryBook.h"
#include "game/meta/UIUserInfoDlg.h"
#include "game/app/data/StoryBookData.h"
#include "game/meta/UIApplyNotificationDlg.h"
#include "game/meta/UINoAdPanel.h"
#include "game/meta/UIPackNoAdGetDlg.h"
#include "game/meta/UIQuitGameDlg.h"
#include "game/meta/UIRatesDlg.h"
#include "game/meta/UIShopFreeCoinDlg.h"
#include "game/meta/UIShopGetDlg.h"
#include "game/meta/UIShopMain.h"

using app::GPUserData;
using app::GPUserDataManager;
using app::Gallery;
using app::GameData;
using app::RankData;
using app::StoryBookData;

namespace meta {

namespace MetaGallery {

namespace {

// Looked up on each call instead of being kept, so an opener sees the module as it is when it
// runs; callers check for none.
BrineFramework::UIModule* UI() {
    return BrineFramework::GameModule::UI();
}

// T must be named by the caller, as no argument carries it. The lambda captures nothing, so each
// instantiation differs only in the panel type it opens.
template <class T> void Plain(const char* name) {
    Gallery::Register({name, [] {
                           if (UI() != nullptr) {
                               (void)UI()->OpenPanel<T>();
                           }
                       }});
}

void ShopResult() {
    if (UI() == nullptr) {
        return;
    }
    // A sample row shown without its grant: the gallery does not touch the player's coins.
    if (auto dlg = UI()->OpenPanel<UIShopGetDlg>()) {
        // The award texts are "id,count" pairs: "4,1200" is 1200 coins, and the other three give
        // three each of items 1, 2 and 3.
        auto row = std::make_shared<cfg::Game::ShopCfg>(
            0, 1, "ShopBigName1", "", std::vector<std::string>{"4,1200", "1,3", "2,3", "3,3"}, 0, 0, 0, 0);
        dlg->ShowSample(row);
    }
}

// The board is stored before the view opens, so the view can find it. Without rank data the sample
// is skipped and the view is still asked to open.
void LeagueBoard() {
    // A sample board of robots around the player, in memory only.
    std::string list;
    const char* names[] = {"Lily", "Noah", "Mia", "Leo", "Ava", "Kai", "Zoe", "Max", "Ivy", "Sam", "Eli", "Ada"};
    for (int i = 0; i < 12; ++i) {
        // The comma goes before every entry but the first, which keeps the JSON array valid
        // without trimming. Scores fall by 17 a place, from 260 for the first robot to 73 for the
        // twelfth, so the list is already sorted and has no ties.
        list += std::string(i == 0 ? "" : ",") + R"({"playerName":")" + names[i] + R"(","playerId":"gallery)" +
                std::to_string(i) + R"(","pictureUrl":")" + std::to_string(i + 1) + R"(","score":)" +
                std::to_string(260 - i * 17) + "}";
    }
    if (RankData* rank = GameData::Rank()) {
        rank->SaveGetLeaderBoardData(R"({"boardlist":[)" + list + "]}");
    }
    UIGameFunc::OpenRankView();
}

// Opens T and passes it the first row of the book's first entry. An empty book is turned away
// before the panel opens, so no unfilled dialog is left on screen; the first entry's list must
// itself hold at least one row.
template <class T> void StoryPicture(void (*fill)(T&, const GameBgRow&)) {
    const StoryBookData* book = GameData::StoryBook();
    if (UI() == nullptr || book == nullptr || book->GetCfgDic().empty()) {
        return;
    }
    if (auto dlg = UI()->OpenPanel<T>()) {
        fill(*dlg, book->GetCfgDic().begin()->second.front());
    }
}

void SeasonResult() {
    if (UI() == nullptr) {
        return;
    }
    if (auto result = UI()->OpenPanel<UIGoldTreeResult>()) {
        // The place shown and the award row have to agree: both are 2 here. The row's awards are
        // 800 coins and two each of items 1 and 2.
        result->ShowRank(2);
        cfg::Json row = {{"id", 2}, {"rank", {2}}, {"award", {"4,800", "1,2", "2,2"}}};
        result->ShowSample(std::make_shared<cfg::Game::GoldMahjongRankAwardCfg>(row));
    }
}

void RankChange() {
    // A sample board in memory: the player climbs from 16th to 8th with three trees.
    GPUserDataManager* save = GPUserDataManager::Instance();
    RankData* rank = GameData::Rank();
    // Checked before anything is written, because the steps below change both the board and the
    // player's record.
    if (save == nullptr || rank == nullptr) {
        return;
    }
    const char* names[] = {"Lily", "Noah", "Mia", "Leo", "Ava", "Kai", "Zoe", "Max", "Ivy", "Sam", "Eli", "Ada",
                           "Ben", "Joy", "Ray", "Amy", "Tom", "Eva", "Ian", "Uma"};
    std::string list;
    for (int i = 0; i < 20; ++i) {
        // Twenty robots score from 300 down to 91 in steps of 11. The picture numbers wrap after
        // 12, so the thirteenth robot uses picture 1 again.
        list += std::string(i == 0 ? "" : ",") + R"({"playerName":")" + names[i] + R"(","playerId":"gallery)" +
                std::to_string(i) + R"(","pictureUrl":")" + std::to_string(i % 12 + 1) + R"(","score":)" +
                std::to_string(300 - i * 11) + "}";
    }
    // The player's own id marks this entry as theirs among the robots. The leading comma is valid
    // because the loop has always written entries before it.
    list += R"(,{"playerName":"You","playerId":")" + save->GetUID() + R"(","pictureUrl":"3","score":0})";
    rank->SaveGetLeaderBoardData(R"({"boardlist":[)" + list + "]}");
    GPUserData& record = GPUserDataManager::GPUserData();
    // The real values are kept before the sample overwrites them, and are written back at the end
    // of this function. An early return added between the two would leave the sample in the
    // player's record.
    const int points = record.goldenTreeActPoint();
    const int last = record.goldenTreeLastRank();
    // This gives 228 points, between the seventh robot's 234 and the eighth's 223. Seven robots
    // stay ahead, which makes the player eighth.
    record.SetGoldenTreeActPoint(300 - 7 * 11 + 5);
    record.SetGoldenTreeLastRank(16);
    UIRankChangeDlg::SetGainOverride(3);
    (void)UIGameFunc::OpenRankChangeDlg();
    // The override is static, so it is cleared here; otherwise a later rank change would also be
    // given a gain of three.
    UIRankChangeDlg::SetGainOverride(std::nullopt);
    record.SetGoldenTreeActPoint(points);
    record.SetGoldenTreeLastRank(last);
}

void GoldTreeCounter() {
    // The counter belongs to the in-level page; here it borrows a hidden panel, whose clean-up takes it away.
    if (UI() == nullptr) {
        return;
    }
    std::shared_ptr<UIGoldTreeHelp> host = UI()->OpenPanel<UIGoldTreeHelp>();
    eng::RectTransform* layer = UI()->GetLayerRect(BrineFramework::PanelLayer::Tips);
    if (host == nullptr || layer == nullptr) {
        return;
    }
    // Only the borrowed panel is hidden; it stays open because the counter made next is tied to
    // its lifetime.
    host->SetVisible(false);
    auto counter = BrineFramework::CreateWidget<UIGoldTreeGame>(*host, UIGoldTreeGame::WIDGET_ID, layer->node());
    if (counter == nullptr || counter->viewRect() == nullptr) {
        return;
    }
    // Position and visibility are set before the sample, so the counter is in place and shown when
    // ShowSample runs.
    counter->viewRect()->SetAnchoredPosition({-200.0f, 560.0f});
    counter->SetVisible(true);
    counter->ShowSample(3, 5);
}

} // namespace

void Register() {
    // The names are the keys the gallery lists the views by. Openers that need steps after opening
    // are written inline or as functions above, the rest use Plain.
    Gallery::Register({"AlertDlg", [] { AlertDlg::ShowDlg(BrineFramework::LocalizeMgr::GetString("AdNotLoad")); },
                       0.55f});
    Gallery::Register({"CommonDlg", [] {
                           CommonDlg::ShowDlg(BrineFramework::LocalizeMgr::GetString("UI_NoNetDesc"), {});
                       }});
    Gallery::Register({"CommonDlgTwo", [] {
                           CommonDlgTwo::ShowDlg(BrineFramework::LocalizeMgr::GetString("UI_QuitDesc"), {});
                       }});
    Plain<NoNetHintDlg>("NoNetHintDlg");
    Plain<UIApplyNotificationDlg>("UIApplyNotificationDlg");
    Gallery::Register({"UIRatesDlg", [] {
                           if (UI() != nullptr) {
                               if (auto dlg = UI()->OpenPanel<UIRatesDlg>()) {
                                   dlg->SetStar(4);
                               }
                           }
                       }});
    Plain<UIQuitGameDlg>("UIQuitGameDlg");
    Plain<UIAdBreakDlg>("UIAdBreakDlg");
    Plain<UINoAdPanel>("UINoAdPanel");
    Plain<UIPackNoAdGetDlg>("UIPackNoAdGetDlg");
    Gallery::Register({"UIShopGetDlg", &ShopResult});
    Plain<UIShopFreeCoinDlg>("UIShopFreeCoinDlg");
    Plain<UIShopMain>("UIShopMain");
    Plain<CircleDailyAwardUI>("CircleDailyAwardUI");
    Plain<CircleDailyAwardRuleUI>("CircleDailyAwardRuleUI");
    Gallery::Register({"UIRankView", &LeagueBoard});
    Gallery::Register({"UIRankChangeDlg", &RankChange, 3.4f});
    Gallery::Register({"UIGoldTreeGame", &GoldTreeCounter, 0.8f});
    Plain<UIGoldTreeStart>("UIGoldTreeStart");
    Plain<UIGoldTreeHelp>("UIGoldTreeHelp");
    Plain<UIGoldTreePerfectCollect>("UIGoldTreePerfectCollect");
    Gallery::Register({"UIGoldTreeResult", &SeasonResult});
    Plain<UIStoryBookView>("UIStoryBookView");
    Plain<UIUserInfoDlg>("UIUserInfoDlg");
    Gallery::Register({"UIStoryInfoDlg", [] {
                           // The dialog type is spelled out because it cannot be deduced from a
                           // lambda. The lambda must stay free of captures, or it no longer
                           // converts to the function pointer StoryPicture takes.
                           StoryPicture<UIStoryInfoDlg>([](UIStoryInfoDlg& dlg, const GameBgRow& row) {
                               dlg.SetCellData(row);
                           });
                       }});
    Gallery::Register({"UIStoryBgPassDlg", [] {
                           StoryPicture<UIStoryBgPassDlg>([](UIStoryBgPassDlg& dlg, const GameBgRow& row) {
                               dlg.RefreshUI(row);
                           });
                       }});
}

} // namespace MetaGallery

} // namespace meta
