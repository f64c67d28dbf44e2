// One piece of the level map: a background picture spanning the map's width with a fixed set of level buttons.
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/flow/MapLevelBehavior.h"

namespace flow {

class MapBehavior;

} // namespace flow

namespace eng {
class RectTransform;
} // namespace eng

namespace flow {

/// On a chunk template: the node's own rectangle is the background, the child "Bottom" the start-of-map
/// decoration, and the level buttons are the MapLevelAbstractBehavior children in level order.
class MapChunkBehavior final : public eng::Component {
public:
    static constexpr const char* BOTTOM = "Bottom";

    MapChunkBehavior() = default;
    MapChunkBehavior(const MapChunkBehavior& other) : eng::Component(other) {}
    MapChunkBehavior& operator=(const MapChunkBehavior&) = delete;

    /// Scales the chunk to the map's width and shows its levels from startLevelCount on.
    void Init(int chunkId, int startLevelCount);

    [[nodiscard]] int ChunkId() const { return m_chunkId; }
    [[nodiscard]] int StartLevelCount() const { return m_startLevelCount; }
    /// Where the current level sits above the chunk's bottom, in screen heights; -1 when not in this chunk.
    [[nodiscard]] float CurrentLevelPosition() const { return m_currentLevelPosition; }
    /// The chunk's bottom edge, in screen heights.
    [[nodiscard]] float Position() const { return m_position; }
    void SetPosition(float position);
    [[nodiscard]] int LevelsCount() const;
    /// Height in map units (the background's height times the chunk's scale).
    [[nodiscard]] float Height() const;
    [[nodiscard]] float AdjustedHeight() const;
    [[nodiscard]] bool HasDisabledLevels() const { return m_firstDisabledLevel.Get() != nullptr; }
    [[nodiscard]] MapLevelAbstractBehavior* FirstDisabledLevel() const { return m_firstDisabledLevel.Get(); }
    [[nodiscard]] float FirstDisabledLevelPostion() const;
    [[nodiscard]] std::vector<MapLevelAbstractBehavior*> levels() const;
    [[nodiscard]] eng::Node* bottom() const;
    [[nodiscard]] MapBehavior* Map() const { return m_map.Get(); }
    void SetMap(MapBehavior* map) { m_map = map; }
    /// The chunk's own width scaled to the map's width; the same scale as Init applies.
    void CalculateNarrowScreenScale();
    /// Kept for the template contract; wide screens keep the narrow scale.
    void CalculateWideScreenScale() {}

    static void Register();

private:
    [[nodiscard]] eng::RectTransform* Rect() const;
    [[nodiscard]] float LevelHeightAboveBottom(const MapLevelAbstractBehavior& level) const;

    eng::Ref<MapBehavior> m_map;
    eng::Ref<MapLevelAbstractBehavior> m_firstDisabledLevel;
    int m_chunkId = 0;
    int m_startLevelCount = 0;
    float m_currentLevelPosition = -1.0f;
    float m_position = 0.0f;
};

} // namespace flow
