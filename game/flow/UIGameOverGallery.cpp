#include "game/flow/UIGameOverGallery.h"

#include "engine/data/Assets.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/modules/resource/ViewAsset.h"
#include "game/flow/CoinPanelBehaviour.h"
#include "game/app/Gallery.h"
#include "game/flow/UIGameOver.h"
#include "kit/ui/PageManager.h"

using app::Gallery;

namespace flow {

namespace UIGameOverGallery {

namespace {

constexpr float SETTLE = 1.0f; ///< unscaled seconds: past the replay lock and the panel's pop-in
constexpr const char* COIN_PANEL = "Assets/GameRes/Prefabs/Game/CoinPanel.json";

void ShowForOneShot() {
    kit::PageManager::ShowPage<UIGameOver>();
    // The first levels carry no rate: a sample one shows the text's place.
    UIGameOver* page = kit::PageManager::GetPage<UIGameOver>();
    if (eng::Text* rate = page != nullptr && page->View() != nullptr ? page->View()->PassRateDescLb() : nullptr) {
        rate->SetText(UIGameOver::PassRateText("93%", 1));
    }
    // The gallery closes panels, not pages: this one hides itself once its screenshot is taken.
    eng::Tweens::Main().DelayedCall(SETTLE + 0.02f, [] {
        if (kit::PageManager::IsPageDisplayed<UIGameOver>()) {
            kit::PageManager::HidePage<UIGameOver>();
        }
    }, true);
}

/// The coin panel over the level, its burst playing, removed again after its screenshot.
void CoinPanelBurst() {
    eng::Node* canvas = nullptr;
    for (eng::Canvas* c : eng::SceneManager::FindObjectsOfType<eng::Canvas>()) {
        if (c->node()->name() == "UIController") {
            canvas = c->node();
        }
    }
    eng::Result<eng::json::Json> json = eng::Assets::LoadJson(COIN_PANEL);
    eng::Node* panel = canvas != nullptr && json.ok() ? BrineFramework::ViewAsset(json.value()).Instantiate(canvas)
                                                      : nullptr;
    if (panel == nullptr) {
        return;
    }
    if (auto* rect = panel->GetComponent<eng::RectTransform>()) {
        rect->SetAnchoredPosition({0.0f, 560.0f}); // above the board
    }
    panel->transform().SetLocalScale({1.6f, 1.6f, 1.0f});
    if (auto* coins = panel->GetComponent<CoinPanelBehaviour>()) {
        coins->Init();
        coins->Activate();
        coins->AddFreeCoinAnim();
    }
    eng::Ref<eng::Node> shown = panel;
    eng::Tweens::Main().DelayedCall(SETTLE + 0.02f, [shown] { eng::Destroy(shown.Get()); }, true);
}

} // namespace

void Register() {
    Gallery::Register({"UIGameOver", ShowForOneShot, SETTLE});
    Gallery::Register({"CoinPanelBehaviour", CoinPanelBurst, 0.5f});
}

} // namespace UIGameOverGallery

} // namespace flow
