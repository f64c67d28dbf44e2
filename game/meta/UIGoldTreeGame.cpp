// The gold-tree counter of the in-level page.
#include "game/meta/UIGoldTreeGame.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "framework/modules/GameModule.h"
#include "framework/modules/setting/SettingModule.h"
#include "framework/ui/UIModule.h"
#include "game/app/EventNameDef.h"
#include "game/app/data/GameData.h"
#include "game/app/data/GoldTreeActData.h"
#include "game/board/DockBehavior.h"
#include "game/board/LevelController.h"
#include "game/meta/GoldTreeEffMgr.h"
#include "game/meta/UIGoldTreePanels.h"

using board::DockBehavior;
using board::InGameGoldenTreeData;
using board::LevelController;

using app::EventNameDef;
using app::GameData;
using app::GoldTreeActData;

namespace meta {

namespace {

// Absent event data counts as an event that is not running.
bool EventRuns() {
    const GoldTreeActData* event = GameData::GoldTreeActData();
    return event != nullptr && event->GetBActOpen();
}

} // namespace

std::shared_ptr<UIGoldTreeGame> UIGoldTreeGame::CreateUnder(eng::Node* parent) {
    auto counter = std::make_shared<UIGoldTreeGame>();
    // When the build fails, the only owner of the widget goes out of scope, so the caller gets
    // null rather than a half-built counter.
    if (!counter->Create(WIDGET_ID, nullptr, parent)) {
        eng::Log::Error("UIGoldTreeGame: the counter's view asset cannot be built");
        return nullptr;
    }
    return counter;
}

void UIGoldTreeGame::OnOpen() {
    UIGoldTreeGameBase::OnOpen();
    // The box stays hidden until a level has finished its load animation, since no counts have
    // been read before that.
    SetVisible(false);
    // The view's event record drops these with the view.
    AddUIEvent(static_cast<int>(EventNameDef::LoadLevelAnimFinish), this, &UIGoldTreeGame::OnLevelShown);
    AddUIEvent(static_cast<int>(EventNameDef::LoadSaveLevelAnimFinish), this, &UIGoldTreeGame::OnLevelShown);
    AddUIEvent(static_cast<int>(EventNameDef::GoldTreeCollected), this, &UIGoldTreeGame::OnGoldTreeCollected);
}

// Serves both a fresh level and one restored from a save. The counts are read again each time, so
// a restored level starts from the trees its record already holds.
void UIGoldTreeGame::OnLevelShown() {
    if (!EventRuns()) {
        SetVisible(false);
        return;
    }
    SetVisible(true);
    LoadCounts();
}

void UIGoldTreeGame::OnGoldTreeCollected() {
    if (!EventRuns()) {
        return;
    }
    // The count goes up before the comparison, so the effect plays on the tree that completes the
    // set. With a maximum of 5, going from 4 to 5 plays it; one more event gives 6, which does not
    // match and is cut back to 5 below.
    ++mCurCnt;
    if (mCurCnt == mMaxCnt) {
        if (DockBehavior* dock = LevelController::Dock.Get()) {
            dock->ShowColletAllGoldTreeEff();
        }
    }
    mCurCnt = std::min(mCurCnt, mMaxCnt);
    RefreshLabel();
    SetVisible(true);
}

void UIGoldTreeGame::LoadCounts() {
    const InGameGoldenTreeData* trees = LevelController::GoldenTreeData.get();
    // A level without a golden-tree record shows 0/0.
    mMaxCnt = trees != nullptr ? trees->MaxGoldenTreeCnt() : 0;
    mCurCnt = trees != nullptr ? trees->CurrentGoldenTreeCnt() : 0;
    RefreshLabel();
}

void UIGoldTreeGame::SetVisible(bool show) {
    if (counterBox.Get() != nullptr) {
        counterBox->node()->SetActive(show);
    }
}

bool UIGoldTreeGame::Shown() const {
    // Checks the whole hierarchy, so a box that is active under a hidden parent counts as not
    // shown.
    return counterBox.Get() != nullptr && counterBox->node()->activeInHierarchy();
}

void UIGoldTreeGame::ShowDefaultPer() {
    if (Shown()) {
        LoadCounts();
    }
}

void UIGoldTreeGame::ShowSample(int current, int max) {
    // Overwrites the displayed counts only; the next LoadCounts replaces them with those of the
    // level's record.
    mCurCnt = current;
    mMaxCnt = max;
    RefreshLabel();
    eng::Node* root = viewNode();
    GoldTreeEffMgr* effects = root != nullptr ? root->GetComponent<GoldTreeEffMgr>() : nullptr;
    if (effects != nullptr) {
        // The flight is given a point relative to its destination: for a destination at (200, 300)
        // that is (350, -220), to the right and well below.
        const eng::Vec3 dst = effects->DestinationLocal();
        effects->PlayMoveEff({dst.x + 150.0f, dst.y - 520.0f, 0.0f});
    }
}

std::string UIGoldTreeGame::LabelText() const {
    return std::to_string(mCurCnt) + "/" + std::to_string(mMaxCnt);
}

void UIGoldTreeGame::RefreshLabel() {
    if (goldTreeProcLb.Get() != nullptr) {
        goldTreeProcLb->SetText(LabelText());
    }
}

void UIGoldTreeGame::OnClicked(eng::Button* button) {
    UIGoldTreeGameBase::OnClicked(button);
    if (button == helpBtn.Get()) {
        OpenHelp();
    }
}

void UIGoldTreeGame::OpenHelp() {
    const BrineFramework::SettingModule* settings = BrineFramework::GameModule::Setting();
    // Debug mode must return here, otherwise the rules page would open over a level that has just
    // been won.
    if (settings != nullptr && settings->GmMode()) {
        LevelController::OnMatchCompleted(true);
        return;
    }
    if (BrineFramework::UIModule* ui = BrineFramework::GameModule::UI()) {
        // Nothing waits for the panel, so the click returns before the page is necessarily open.
        ui->OpenPanelAsync<UIGoldTreeHelp>().Forget();
    }
}

} // namespace meta
