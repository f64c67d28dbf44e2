#include "game/flow/UIGameOverGallery.h"

#include "engine/tween/Tweens.h"
#include "game/app/Gallery.h"
#include "game/flow/UIGameOver.h"
#include "kit/ui/PageManager.h"

namespace UIGameOverGallery {

namespace {

constexpr float SETTLE = 1.0f; ///< unscaled seconds: past the replay lock and the panel's pop-in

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

} // namespace

void Register() {
    Gallery::Register({"UIGameOver", ShowForOneShot, SETTLE});
}

} // namespace UIGameOverGallery
