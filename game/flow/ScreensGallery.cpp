// The gallery's entries of the guide mask over the in-level page, the power-up purchase panel and the power-up reward.
#include "game/flow/ScreensGallery.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/modules/GameModule.h"
#include "framework/modules/resource/ViewAsset.h"
#include "framework/ui/UIModule.h"
#include "game/app/Gallery.h"
#include "game/flow/GuideController.h"
#include "game/flow/PUBehavior.h"
#include "game/flow/PUController.h"
#include "game/flow/PUReward.h"
#include "game/flow/PUUIBehavior.h"
#include "game/flow/PUUIController.h"
#include "game/flow/PUUIPurchasePanel.h"
#include "game/flow/UIGame.h"
#include "kit/ui/PageManager.h"

namespace flow {

namespace {

constexpr const char* GUIDE_ASSET = "Assets/GameRes/Prefabs/Game/GuideMask.json";
// The sample names are how the close functions find what the open ones built, so both sides must
// use the same constant.
constexpr const char* GUIDE_SAMPLE = "GuideSample";
constexpr const char* REWARD_SAMPLE = "RewardSample";
constexpr float GUIDE_OFFSET = 40.0f; ///< layout units of clear space around the button

UIGame* ShownInLevelPage() {
    // A page already on display is left as it is; the callers check the result for null.
    if (!kit::PageManager::IsPageDisplayed<UIGame>()) {
        kit::PageManager::ShowPage<UIGame>();
    }
    return kit::PageManager::GetPage<UIGame>();
}

/// The in-level page under the guide mask, whose circle has shrunk onto the page's hint button. The mask lies in
/// the UI root's guide layer, where it belongs, above the page.
void OpenGuide() {
    BrineFramework::UIModule* ui = BrineFramework::GameModule::UI();
    // Each lookup gives null when the one before it failed, so a single test below covers the
    // whole chain.
    eng::RectTransform* layer = ui != nullptr ? ui->GetLayerRect(BrineFramework::PanelLayer::Guide) : nullptr;
    UIGame* page = ShownInLevelPage();
    const PUUIController* bar = page != nullptr ? page->PowerUpsUIController() : nullptr;
    const PUUIBehavior* hint = bar != nullptr ? bar->GetPanel(PUType::Hint) : nullptr;
    auto* target = hint != nullptr ? hint->node()->GetComponent<eng::RectTransform>() : nullptr;
    // A non-null layer means that ui is non-null too, so layer has to be tested before
    // ui->UICanvas() is called.
    if (layer == nullptr || ui->UICanvas() == nullptr || target == nullptr) {
        eng::Log::Error("gallery: no guide layer or no hint button for the guide mask");
        return;
    }
    eng::Result<eng::json::Json> json = eng::Assets::LoadJson(GUIDE_ASSET);
    // The asset becomes a node only when the JSON loaded; a load failure ends as a null guide and
    // is caught by the test below.
    eng::Node* mask = json.ok() ? BrineFramework::ViewAsset(json.value()).Instantiate(layer->node()) : nullptr;
    GuideController* guide = mask != nullptr ? mask->GetComponent<GuideController>() : nullptr;
    if (guide == nullptr || guide->Circle() == nullptr) {
        eng::Log::Error("gallery: the guide mask did not build");
        return;
    }
    mask->SetName(GUIDE_SAMPLE);
    // The mask image takes the circle's shader, to match the shape played below.
    guide->MaskImage()->SetMaterial(CircleGuide::SHADER);
    // The circle gets its target and clear space first, then the controller plays that same shape.
    guide->Circle()->Guide(ui->UICanvas(), target, GUIDE_OFFSET);
    guide->PlayGuideAnimation(GuideMaskType::Circle);
}

void CloseGuide() {
    BrineFramework::UIModule* ui = BrineFramework::GameModule::UI();
    // The layer is looked up again, as nothing is kept from the opening; with no sample there the
    // call does nothing.
    eng::RectTransform* layer = ui != nullptr ? ui->GetLayerRect(BrineFramework::PanelLayer::Guide) : nullptr;
    if (eng::Node* sample = layer != nullptr ? layer->node()->Find(GUIDE_SAMPLE) : nullptr) {
        eng::Destroy(sample);
    }
}

// Null when no hint power-up is found, which OpenPurchasePanel takes as a reason not to open the
// panel.
std::shared_ptr<PUSettings> HintSettings() {
    const PUBehavior* hint = PUController::GetPowerUpBehavior(PUType::Hint);
    return hint != nullptr ? hint->Settings() : nullptr;
}

/// The purchase panel of the hint over the in-level page.
void OpenPurchasePanel() {
    UIGame* page = ShownInLevelPage();
    PUUIPurchasePanel* panel = page != nullptr ? page->PurchasePanel() : nullptr;
    // Show would open the panel even with null settings, with nothing filled in, so the settings
    // are checked here first.
    if (panel == nullptr || HintSettings() == nullptr) {
        eng::Log::Error("gallery: no purchase panel or no hint power-up on the in-level page");
        return;
    }
    panel->Show(HintSettings());
}

void ClosePurchasePanel() {
    // GetPage is used instead of ShownInLevelPage, so that closing does not bring the page up.
    UIGame* page = kit::PageManager::GetPage<UIGame>();
    if (PUUIPurchasePanel* panel = page != nullptr ? page->PurchasePanel() : nullptr) {
        panel->Hide();
    }
}

/// A reward of two hints, a shuffle and three undos over the in-level page, its floating labels rising.
void OpenReward() {
    UIGame* page = ShownInLevelPage();
    // The reward row goes under the page's safe area, and CloseReward searches the same node.
    eng::Node* safe = page != nullptr ? page->Part(UIGame::Element::SafeArea) : nullptr;
    eng::Result<eng::json::Json> json = eng::Assets::LoadJson(PUReward::ASSET);
    eng::Node* row = safe != nullptr && json.ok() ? BrineFramework::ViewAsset(json.value()).Instantiate(safe) : nullptr;
    PUReward* reward = row != nullptr ? row->GetComponent<PUReward>() : nullptr;
    if (reward == nullptr) {
        eng::Log::Error("gallery: the power-up reward did not build");
        return;
    }
    row->SetName(REWARD_SAMPLE);
    for (const auto& [type, amount] : {std::pair{PUType::Hint, 2}, {PUType::Shuffle, 1}, {PUType::Undo, 3}}) {
        // A type without an entry in the reward is skipped, and the other amounts are still set.
        if (PUReward::Entry* entry = reward->EntryOf(type)) {
            entry->amount = amount;
        }
    }
    // The amounts are written to the entries before SetUp and Apply run, so both work from the
    // sample's numbers.
    reward->SetUp();
    reward->Apply();
}

void CloseReward() {
    UIGame* page = kit::PageManager::GetPage<UIGame>();
    eng::Node* safe = page != nullptr ? page->Part(UIGame::Element::SafeArea) : nullptr;
    if (eng::Node* row = safe != nullptr ? safe->Find(REWARD_SAMPLE) : nullptr) {
        eng::Destroy(row);
    }
}

} // namespace

namespace ScreensGallery {

void Register() {
    // Each entry pairs the function that brings a sample up with the one that takes it down.
    app::Gallery::Register({"PUUIPurchasePanel", OpenPurchasePanel, 0.6f, ClosePurchasePanel});
    app::Gallery::Register({"PUReward", OpenReward, 0.35f, CloseReward});
    app::Gallery::Register({"GuideController", OpenGuide, 1.0f, CloseGuide});
}

} // namespace ScreensGallery

} // namespace flow
