// Fits the board to the screen: the field rectangle, the dock slot size, the tile size and cell positions.
#pragma once

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "game/board/ElementPosition.h"
#include "game/board/Fwd.h"

#include <vector>

namespace board {

struct TileGameData;

/// Margins of the field as fractions of the visible width (left, right) and height (top, bottom).
struct Offset {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

class LevelScaler : public eng::Component {
public:
    static constexpr float FIXED_CAMERA_HEIGHT = 15.6f;
    static constexpr double MAX_FIELD_WIDTH = 7.2;

    Offset levelFieldOffset;
    bool useFixedVerticalSize = true;
    float fixedCameraHeight = FIXED_CAMERA_HEIGHT;
    eng::Vec2 verticalSizeRange{8.0f, 12.0f}; ///< clamp of the camera height when not fixed
    eng::Vec2 LevelFieldCenter;
    eng::Vec2 LevelFieldSize;

    /// Once per scene: the field and the slot size from the camera (orthographic half height, width / height).
    void Init(float cameraOrthographicSize, float cameraAspect);
    /// At every level load, before any tile is placed: the tile size and grid sizes for the layout.
    void Recalculate(const LevelData& level, const TileGameData& data);

    /// The local position of a cell inside its layer's node, for the layout of the last Recalculate.
    [[nodiscard]] static eng::Vec3 GetPosition(const ElementPosition& p);
    /// The loaded layout's footprint in cells: the widest filled span of any row, the most rows of any layer.
    [[nodiscard]] static Vector2Int GetMinShowSize(const LevelData& level);

    [[nodiscard]] static eng::Vec2 TileSize() { return s_tileSize; }
    [[nodiscard]] static eng::Vec2 OddLevelSize() { return s_oddLevelSize; }
    [[nodiscard]] static eng::Vec2 EvenLevelSize() { return s_evenLevelSize; }
    [[nodiscard]] static eng::Vec2 SlotSize() { return s_slotSize; }
    [[nodiscard]] static eng::Vec3 gDeltaPos() { return s_deltaPos; }

    /// Back to the values before any Init or Recalculate (tests).
    static void ResetStatics();

private:
    static inline eng::Vec2 s_tileSize{1, 1};
    static inline eng::Vec2 s_oddLevelSize;
    static inline eng::Vec2 s_evenLevelSize;
    static inline eng::Vec2 s_slotSize{1, 1};
    static inline eng::Vec3 s_deltaPos;
    static inline int s_layerCount = 0;
    static inline std::vector<eng::Vec2> s_layerDeltas; ///< (deltaX, deltaY) per layer of the layout
};

} // namespace board
