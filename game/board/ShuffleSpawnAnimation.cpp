// Tiles popping in after random delays.
#include "game/board/ShuffleSpawnAnimation.h"

#include <vector>

#include "engine/task/Delay.h"
#include "framework/modules/ModuleFields.h"
#include "game/board/LevelGenFunc.h"
#include "game/board/OptimisedTilesScaleTweenCase.h"
#include "game/board/SpawnAnimationFields.h"

namespace board {

// The killed case stays in the pointer until the next run replaces it, so a repeated Clear calls
// Kill on it again.
void ShuffleSpawnAnimation::Clear() {
    LevelSpawnAnimation::Clear();
    if (optimisedShuffleTweenCase) {
        optimisedShuffleTweenCase->Kill();
    }
}

eng::Task<void> ShuffleSpawnAnimation::SpawnLevelRoutine(board::LevelGenFunc& generator,
                                                         Callback onAnimationCompleted) {
    // Held as Refs because the loop below spans many frames, and a tile may be destroyed before
    // its turn. Models without a view are left out.
    std::vector<eng::Ref<PebblorBehavior>> tiles;
    for (board::BoardTile* model : generator.GetSortedTiles()) {
        if (PebblorBehavior* view = generator.ViewOf(*model)) {
            tiles.emplace_back(view);
        }
    }
    optimisedShuffleTweenCase = std::make_shared<OptimisedTilesScaleTweenCase>(tiles, scaleTime, minDelay, maxDelay);
    // Started before the loop, so the tiles grow while their free states are being set.
    optimisedShuffleTweenCase->SetEasing(scaleEasing).OnComplete(std::move(onAnimationCompleted)).StartTween();
    for (const eng::Ref<PebblorBehavior>& ref : tiles) {
        // A long list may outlast the case: a tile taken meanwhile keeps the state the dock gave it.
        PebblorBehavior* tile = ref.Get();
        // boardTile is checked because the free state is asked for that model.
        if (tile != nullptr && tile->boardTile != nullptr && !tile->IsSubmitted()) {
            tile->SetIsClickable(generator.IsTileUnconcealed(*tile->boardTile), true);
        }
        // Waits a frame for skipped tiles too: 120 tiles take 120 frames, 2 s at 60 frames per
        // second, so the completion callback may run before the last free state is set.
        co_await eng::NextFrame();
    }
}

void ShuffleSpawnAnimation::Register() {
    using BrineFramework::ReadField;
    namespace fields = board::spawnfields;
    // The && chain stops at the first field that fails. The result is dropped because ReadEase
    // reports its failure through ctx; an absent ease keeps the default.
    eng::RegisterComponent<ShuffleSpawnAnimation>(
        "ShuffleSpawnAnimation",
        [](ShuffleSpawnAnimation& a, const nlohmann::ordered_json& j, eng::LoadContext& ctx) {
            (void)(ReadField(j, "scaleTime", a.scaleTime, ctx) &&
                   fields::ReadEase(j, "scaleEasing", a.scaleEasing, ctx) &&
                   ReadField(j, "minDelay", a.minDelay, ctx) && ReadField(j, "maxDelay", a.maxDelay, ctx));
        },
        [](const ShuffleSpawnAnimation& a, nlohmann::ordered_json& j, eng::SaveContext&) {
            j["scaleTime"] = a.scaleTime;
            // Stored as the plain number that ReadEase accepts on load.
            j["scaleEasing"] = static_cast<int>(a.scaleEasing);
            j["minDelay"] = a.minDelay;
            j["maxDelay"] = a.maxDelay;
        });
}

} // namespace board
