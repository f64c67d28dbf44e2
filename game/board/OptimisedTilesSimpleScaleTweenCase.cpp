// Tiles growing in a sweep over the layer grids.
#include "game/board/OptimisedTilesSimpleScaleTweenCase.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/scene/Node.h"
#include "engine/scene/Transform.h"
#include "game/board/LevelGenFunc.h"
#include "game/board/PebblorBehavior.h"
#include "kit/audio/AudioController.h"

namespace board {

namespace {

// Negative times become 0 as well, so the sweep's clock in Plan can never run backwards.
[[nodiscard]] float NonNegative(float value) {
    return std::isfinite(value) ? std::max(value, 0.0f) : 0.0f;
}

void SetTileScale(const eng::Ref<PebblorBehavior>& ref, eng::Vec3 scale) {
    if (PebblorBehavior* tile = ref.Get(); tile != nullptr && tile->node() != nullptr) {
        tile->node()->transform().SetLocalScale(scale);
    }
}

/// Hidden until its turn, and shown bright while it grows.
void Hide(const eng::Ref<PebblorBehavior>& ref) {
    SetTileScale(ref, eng::Vec3::Zero());
    if (PebblorBehavior* tile = ref.Get()) {
        tile->SetIsClickable(true, false);
    }
}

} // namespace

OptimisedTilesSimpleScaleTweenCase::OptimisedTilesSimpleScaleTweenCase(board::LevelGenFunc& generator, float growTime,
                                                                       float elementDelay, float layerDelay) {
    Plan(generator, NonNegative(growTime), NonNegative(elementDelay), NonNegative(layerDelay));
}

// Walks the layers from the highest index down, column by column, giving every tile in a column
// the same start. Take grow 0.2, element delay 0.05, layer delay 0.1 and two layers with two
// filled columns each: the upper columns start at 0 and 0.05, the lower ones at 0.2 and 0.25, and
// the case lasts 0.45.
void OptimisedTilesSimpleScaleTweenCase::Plan(board::LevelGenFunc& generator, float growTime, float elementDelay,
                                              float layerDelay) {
    std::unordered_map<const board::BoardTile*, std::size_t> indexOf;
    std::vector<int> layerOf;
    for (board::BoardTile* model : generator.GetSortedTiles()) {
        // The map stores the index the view is about to get, so this test must come before the
        // push. Models without a view and repeated models are skipped, which keeps tiles and
        // layerOf parallel.
        if (PebblorBehavior* view = generator.ViewOf(*model);
            view != nullptr && indexOf.emplace(model, tiles.size()).second) {
            tiles.emplace_back(view);
            layerOf.push_back(model->LayerID());
        }
    }
    startTime.assign(tiles.size(), 0.0f);
    endTime.assign(tiles.size(), 0.0f);
    // Reached is tracked apart from the scale: a tile may already stand at scale 0 before the sweep.
    std::vector<bool> reached(tiles.size(), false);
    const board::LayersMatrix& layers = generator.Layers();
    layerTime.assign(static_cast<std::size_t>(layers.Count()), 0.0f);
    float t = 0.0f;
    for (int l = layers.Count() - 1; l >= 0; --l) {
        const board::LayerGrid& grid = layers[l];
        for (int x = 0; x < grid.Width(); ++x) {
            bool filled = false;
            for (int y = 0; y < grid.Height(); ++y) {
                // A grid cell may hold no tile or one without a view; neither is in the map. A
                // tile found in several cells is scheduled at the first one reached.
                const auto found = indexOf.find(grid(x, y));
                if (found != indexOf.end() && !reached[found->second]) {
                    Schedule(found->second, t, growTime);
                    reached[found->second] = true;
                    filled = true;
                }
            }
            // A column that schedules nothing new takes no time, so gaps in the layout cause no
            // pause.
            t += filled ? elementDelay : 0.0f;
        }
        // Taken before the layer delay is added, this marks the end of the layer's columns: 0.1
        // and 0.3 in the example above. PlayLayerSound waits for it.
        layerTime[static_cast<std::size_t>(l)] = t;
        t += layerDelay;
    }
    // Tiles with a view that the grids did not yield still need a time. They start at their
    // layer's mark, or after the whole sweep if their layer number is out of range.
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        if (!reached[i]) {
            const int layer = layerOf[i];
            Schedule(i, layer >= 0 && layer < layers.Count() ? layerTime[static_cast<std::size_t>(layer)] : t,
                     growTime);
        }
    }
    // Must follow all scheduling, since the latest end time sets the duration that every time is
    // divided by.
    Normalise();
    currentLayer = layers.Count() - 1;
}

void OptimisedTilesSimpleScaleTweenCase::Schedule(std::size_t i, float start, float growTime) {
    // Hiding here covers each tile once, because Plan schedules every index exactly once.
    Hide(tiles[i]);
    startTime[i] = start;
    endTime[i] = start + growTime;
}

void OptimisedTilesSimpleScaleTweenCase::Normalise() {
    // An empty list has no largest element to dereference, so it gives a duration of 0.
    const float total = endTime.empty() ? 0.0f : std::max(0.0f, *std::max_element(endTime.begin(), endTime.end()));
    SetDuration(total);
    // Division, not a reciprocal: a time equal to the duration must read exactly 1.
    for (std::vector<float>* times : {&startTime, &endTime, &layerTime}) {
        for (float& v : *times) {
            v = total > 0.0f ? v / total : 0.0f;
        }
    }
}

float OptimisedTilesSimpleScaleTweenCase::StartOf(std::size_t i) const {
    return i < startTime.size() ? startTime[i] * duration() : 0.0f;
}

float OptimisedTilesSimpleScaleTweenCase::EndOf(std::size_t i) const {
    return i < endTime.size() ? endTime[i] * duration() : 0.0f;
}

// Everything is compared as fractions of the duration. A tile growing from 0.2 to 0.4 seconds of
// 0.45 spans 0.444 to 0.889, so at 0.667 its progress is 0.5. A zero span holds progress at 0
// until DefaultComplete.
void OptimisedTilesSimpleScaleTweenCase::Invoke() {
    const float now = state();
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const float span = endTime[i] - startTime[i];
        const float progress = span > 0.0f ? std::clamp((now - startTime[i]) / span, 0.0f, 1.0f) : 0.0f;
        // Unclamped blend: back and elastic eases overshoot on purpose.
        SetTileScale(tiles[i], startScale + (targetScale - startScale) * Interpolate(progress));
    }
    PlayLayerSound();
}

void OptimisedTilesSimpleScaleTweenCase::PlayLayerSound() {
    // Layers sound from the highest index down, at most one per call; if a long frame passes two
    // marks, the second has to wait for the next call. Below 0 no layer is left.
    if (currentLayer < 0 || currentLayer >= static_cast<int>(layerTime.size()) ||
        state() < layerTime[static_cast<std::size_t>(currentLayer)]) {
        return;
    }
    if (kit::AudioController::HasClips() && kit::AudioController::Sounds().mj_shuffle != nullptr) {
        kit::AudioController::PlaySound(kit::AudioController::Sounds().mj_shuffle, 1.0f, 1.0f);
    }
    // Steps on even when no clip could be played, so a sound that appears later does not replay
    // layers already passed.
    --currentLayer;
}

void OptimisedTilesSimpleScaleTweenCase::DefaultComplete() {
    for (const eng::Ref<PebblorBehavior>& tile : tiles) {
        SetTileScale(tile, eng::Vec3::One());
    }
}

} // namespace board
