/*
 * Turns the camera's view and a level's layout into tile sizes and cell positions. Init derives
 * the field rectangle and the slot size; Recalculate then divides that field by the layout's
 * footprint, so it needs Init first. GetPosition works from what the last Recalculate stored.
 * Those results are static, shared by all callers, so they describe one layout at a time.
 */
#include "game/board/LevelScaler.h"

#include "engine/core/MathUtil.h"
#include "game/board/LevelData.h"
#include "game/board/TileGameData.h"

#include <algorithm>
#include <limits>
#include "engine/core/StaticResets.h"

namespace board {

// With fixed height and aspect 0.5, 15.6 * 0.5 = 7.8 is capped to 7.2. Side margins of 0.03 each
// leave 6.768, giving a slot size of 1.5 * 6.768 / 8 = 1.269.
void LevelScaler::Init(float cameraOrthographicSize, float cameraAspect) {
    fixedCameraHeight = FIXED_CAMERA_HEIGHT;
    const float height = useFixedVerticalSize
                             ? FIXED_CAMERA_HEIGHT
                             : eng::Clamp(2.0f * cameraOrthographicSize, verticalSizeRange.x, verticalSizeRange.y);
    float width = height * cameraAspect;
    if (static_cast<double>(width) > MAX_FIELD_WIDTH) {
        width = static_cast<float>(MAX_FIELD_WIDTH);
    }
    const Offset& o = levelFieldOffset;
    LevelFieldSize = {width * (1.0f - o.left - o.right), height * (1.0f - o.top - o.bottom)};
    LevelFieldCenter = {width * (o.left - o.right) / 2.0f, (height * (o.bottom - o.top) - 3.0f) / 2.0f};
    const float k = eng::Clamp(1.5f * LevelFieldSize.x / 8.0f, 0.4f, 1.8f);
    s_slotSize = {k, k};
}

// A row filled at cells 2 and 5 counts as 4 wide, gaps included. Height counts empty rows too, and
// a layout without cells gives a zero width.
Vector2Int LevelScaler::GetMinShowSize(const LevelData& level) {
    int width = 0;
    int height = 0;
    for (const Layer& layer : level.layers) {
        height = std::max(height, layer.AmountOfRows());
        for (const LayerRow& row : layer.rows) {
            int first = -1;
            int last = -1;
            for (int i = 0; i < row.AmountOfCells(); ++i) {
                if (row[i]) {
                    first = first < 0 ? i : first;
                    last = i;
                }
            }
            width = std::max(width, first < 0 ? 0 : last - first + 1);
        }
    }
    return {width, height};
}

void LevelScaler::Recalculate(const LevelData& level, const TileGameData& data) {
    s_deltaPos = {level.showLayerDeltaX, level.showLayerDeltaY, 0.0f};
    const Vector2Int footprint = GetMinShowSize(level);
    // An axis with no cells gets infinity, so the other axis decides the size; with both empty the
    // clamp yields maxTileSize.
    const float inf = std::numeric_limits<float>::infinity();
    const float qx = footprint.x > 0 ? LevelFieldSize.x / static_cast<float>(footprint.x) : inf;
    const float qy = footprint.y > 0 ? LevelFieldSize.y / static_cast<float>(footprint.y) : inf;
    const float s = eng::Clamp(std::min(qx, qy), 0.0f, data.maxTileSize);
    const eng::Vec2 p = data.TileSize();
    const eng::Vec2 d = p - eng::Vec2::One();
    // The longer side of the tile takes s and the other keeps the proportion: a 1 by 1.25 tile
    // becomes 0.8s by s.
    if (d.Dot(d) < 1e-10f) {
        s_tileSize = {s, s};
    } else if (p.x > p.y) {
        s_tileSize = {s, s * p.y / p.x};
    } else {
        s_tileSize = {s * p.x / p.y, s};
    }
    // Applied after the clamp, so a tile may end up larger than maxTileSize. The grid sizes below
    // need this final value.
    s_tileSize = s_tileSize * 1.05f * level.showLayerScale;

    const Vector2Int odd = level.OddLayerSize();
    const Vector2Int even = level.EvenLayerSize();
    s_oddLevelSize = {s_tileSize.x * static_cast<float>(odd.x), s_tileSize.y * static_cast<float>(odd.y)};
    s_evenLevelSize = {s_tileSize.x * static_cast<float>(even.x), s_tileSize.y * static_cast<float>(even.y)};
    s_layerCount = level.AmountOfLayers();
    s_layerDeltas.clear();
    for (const Layer& layer : level.layers) {
        s_layerDeltas.emplace_back(layer.deltaX, layer.deltaY);
    }
}

eng::Vec3 LevelScaler::GetPosition(const ElementPosition& p) {
    // (n - layerId + 1) odd: the layer has the parity of layer n - 2.
    const bool oddGrid = (s_layerCount - p.layerId + 1) % 2 != 0;
    // With three layers, layer 2 gives 3 - 2 + 1 = 2 and uses the even size; layer 1 gives 3 and
    // uses the odd one.
    const eng::Vec2 g = oddGrid ? s_oddLevelSize : s_evenLevelSize;
    const bool hasLayer = p.layerId >= 0 && p.layerId < static_cast<int>(s_layerDeltas.size());
    const eng::Vec2 delta = hasLayer ? s_layerDeltas[static_cast<size_t>(p.layerId)] : eng::Vec2::Zero();
    // Deltas are in cells, hence inside the product. Without them, unit tiles in a grid 4 wide run
    // from -1.5 to 1.5, centred on zero.
    const float x = s_tileSize.x * (static_cast<float>(p.x) + 0.5f + delta.x + s_deltaPos.x) - g.x / 2.0f;
    const float y = s_tileSize.y * (static_cast<float>(p.y) + 0.5f + delta.y + s_deltaPos.y) - g.y / 2.0f;
    return {x, y, static_cast<float>(p.layerId)};
}

void LevelScaler::ResetStatics() {
    s_tileSize = {1, 1};
    s_oddLevelSize = {};
    s_evenLevelSize = {};
    s_slotSize = {1, 1};
    s_deltaPos = {};
    s_layerCount = 0;
    s_layerDeltas.clear();
}

} // namespace board

namespace board {

namespace {
const eng::StaticResetEntry s_staticReset("board::LevelScaler", &board::LevelScaler::ResetStatics, eng::StaticResets::Layer::Game);
} // namespace

} // namespace board
