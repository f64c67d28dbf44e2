// The level-complete page's entry of the gallery run.
#include "game/flow/CompleteGallery.h"

#include "engine/tween/Tweens.h"
#include "game/app/Gallery.h"
#include "game/app/data/GameData.h"
#include "game/app/data/LevelPassData.h"
#include "game/flow/UIComplete.h"
#include "kit/ui/PageManager.h"

using app::Gallery;
using app::GameData;
using app::LevelPassData;

namespace flow {

namespace {

constexpr float SETTLE_SECONDS = 8.0f; ///< the controls come at 3 s; the bar is full by 4 s, the reel stops by 7.5 s
constexpr int SAMPLE_LEVEL = 6;        ///< one level before the end of its stage

void ShowComplete() {
    UIComplete* page = kit::PageManager::GetPage<UIComplete>();
    if (page == nullptr) {
        return;
    }
    if (UICompleteAdAward* reel = page->AdAward()) {
        reel->FillFromTable(); // the tables may have come after the page was made
    }
    kit::PageManager::ShowPage(page);
    // A development scene fills no level pass of its own: show a sample stage once the controls are up.
    (void)eng::Tweens::Main().DelayedCall(
        UIComplete::CONTROLS_AT + 0.05f,
        [] {
            UIComplete* shown = kit::PageManager::GetPage<UIComplete>();
            const LevelPassData* data = GameData::LevelPass();
            if (shown != nullptr && shown->PerNode() != nullptr && data != nullptr && !GameData::BFromStartScene()) {
                shown->PerNode()->ShowStage(data->GetCurrentStageLevelCfg(SAMPLE_LEVEL),
                                            data->GetCurrentStagePoint(SAMPLE_LEVEL));
            }
        },
        true);
    // Off again once the picture is taken, so the entries after this one show alone.
    (void)eng::Tweens::Main().DelayedCall(
        SETTLE_SECONDS + 0.01f, [] { kit::PageManager::HidePage<UIComplete>(); }, true);
}

} // namespace

namespace CompleteGallery {

void Register() {
    Gallery::Register({"UIComplete", &ShowComplete, SETTLE_SECONDS});
}

} // namespace CompleteGallery

} // namespace flow
