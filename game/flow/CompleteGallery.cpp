// The level-complete page's entry of the gallery run.
#include "game/flow/CompleteGallery.h"

#include "engine/tween/Tweens.h"
#include "game/app/Gallery.h"
#include "game/flow/UIComplete.h"
#include "kit/ui/PageManager.h"

namespace {

constexpr float SETTLE_SECONDS = 5.0f; ///< the controls come at 3 s and the level-pass bar fills by 4 s

void ShowComplete() {
    UIComplete* page = kit::PageManager::GetPage<UIComplete>();
    if (page == nullptr) {
        return;
    }
    if (UICompleteAdAward* reel = page->AdAward()) {
        reel->FillFromTable(); // the tables may have come after the page was made
    }
    kit::PageManager::ShowPage(page);
    // Off again once the picture is taken, so the entries after this one show alone.
    (void)eng::Tweens::Main().DelayedCall(SETTLE_SECONDS + 0.01f, [] { kit::PageManager::HidePage<UIComplete>(); },
                                          true);
}

} // namespace

namespace CompleteGallery {

void Register() {
    Gallery::Register({"UIComplete", &ShowComplete, SETTLE_SECONDS});
}

} // namespace CompleteGallery
