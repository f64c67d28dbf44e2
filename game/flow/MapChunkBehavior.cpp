// One piece of the level map.
#include "game/flow/MapChunkBehavior.h"

#include "engine/data/ComponentFields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/MapBehavior.h"
#include "game/flow/MapLevelBehavior.h"

namespace flow {

namespace {

// Sizes, places and numbers one chunk of the level map. The chunk needs its map set first, because
// Init, SetPosition and the height ratios read the view size and level state from it. Init scales
// the chunk to the view's width, then walks the child buttons, giving each a level index or hiding
// it, and remembers the current and the first hidden level. SetPosition turns a position in view
// heights into map units; the position queries go the other way.
float ScaleOf(const eng::Node* node) {
    return node != nullptr ? node->transform().localScale().y : 1.0f;
}

} // namespace

eng::RectTransform* MapChunkBehavior::Rect() const {
    return node() != nullptr ? node()->GetComponent<eng::RectTransform>() : nullptr;
}

// Looks at direct children only and includes hidden buttons, so LevelsCount does not shrink at the
// end of the map.
std::vector<MapLevelAbstractBehavior*> MapChunkBehavior::levels() const {
    std::vector<MapLevelAbstractBehavior*> found;
    if (node() == nullptr) {
        return found;
    }
    for (int i = 0; i < node()->childCount(); ++i) {
        if (auto* level = node()->GetChild(i)->GetComponent<MapLevelAbstractBehavior>()) {
            found.push_back(level);
        }
    }
    return found;
}

int MapChunkBehavior::LevelsCount() const {
    return static_cast<int>(levels().size());
}

eng::Node* MapChunkBehavior::bottom() const {
    return node() != nullptr ? node()->Find(BOTTOM) : nullptr;
}

float MapChunkBehavior::Height() const {
    const eng::RectTransform* rect = Rect();
    return rect != nullptr ? rect->sizeDelta().y * ScaleOf(node()) : 0.0f;
}

float MapChunkBehavior::AdjustedHeight() const {
    const MapBehavior* map = m_map.Get();
    return map != nullptr && map->MapVisibleRectHeight() > 0.0f ? Height() / map->MapVisibleRectHeight() : 0.0f;
}

float MapChunkBehavior::LevelHeightAboveBottom(const MapLevelAbstractBehavior& level) const {
    // The anchored y is taken from the chunk's middle, so half the scaled height moves the origin
    // to the bottom edge. With scale 0.5, a background 1920 high and localY -200, the result is
    // -100 + 480 = 380.
    const eng::RectTransform* rect = level.node()->GetComponent<eng::RectTransform>();
    const float localY = rect != nullptr ? rect->anchoredPosition().y : 0.0f;
    return localY * ScaleOf(node()) + Height() / 2.0f;
}

float MapChunkBehavior::FirstDisabledLevelPostion() const {
    const MapLevelAbstractBehavior* level = m_firstDisabledLevel.Get();
    const MapBehavior* map = m_map.Get();
    // The fallback is the chunk's own bottom edge, so ask HasDisabledLevels before reading the
    // result as a level's place.
    if (level == nullptr || map == nullptr || map->MapVisibleRectHeight() <= 0.0f) {
        return m_position;
    }
    return m_position + LevelHeightAboveBottom(*level) / map->MapVisibleRectHeight();
}

void MapChunkBehavior::SetPosition(float position) {
    m_position = position;
    const MapBehavior* map = m_map.Get();
    eng::RectTransform* rect = Rect();
    if (map == nullptr || rect == nullptr) {
        return;
    }
    const float visible = map->MapVisibleRectHeight();
    // Converts a bottom edge into the y of the chunk's middle. With visible 1000, position 0.2 and
    // height 600 this gives -500 + 200 + 300 = 0.
    rect->SetAnchoredPosition({0.0f, -visible / 2.0f + position * visible + Height() / 2.0f});
}

void MapChunkBehavior::CalculateNarrowScreenScale() {
    const MapBehavior* map = m_map.Get();
    const eng::RectTransform* rect = Rect();
    if (map == nullptr || rect == nullptr || rect->sizeDelta().x <= 0.0f) {
        return;
    }
    const float s = map->MapVisibleRectWidth() / rect->sizeDelta().x;
    node()->transform().SetLocalScale({s, s, 1.0f});
}

void MapChunkBehavior::Init(int chunkId, int startLevelCount) {
    m_chunkId = chunkId;
    m_startLevelCount = startLevelCount;
    m_currentLevelPosition = -1.0f;
    m_firstDisabledLevel = nullptr;
    // Comes before the loop because LevelHeightAboveBottom depends on the scale set here.
    CalculateNarrowScreenScale();
    const MapBehavior* map = m_map.Get();
    if (map == nullptr) {
        return;
    }
    const std::vector<MapLevelAbstractBehavior*> buttons = levels();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        MapLevelAbstractBehavior* level = buttons[i];
        const int index = startLevelCount + static_cast<int>(i);
        // With startLevelCount 20, LevelCount 25 and ten buttons, the first five show indices 20
        // to 24 and the sixth becomes m_firstDisabledLevel.
        if (map->InfiniteLevels() || index < map->LevelCount()) {
            level->node()->SetActive(true);
            level->SetMap(const_cast<MapBehavior*>(map));
            level->Init(index, map->MaxLevelReached());
            if (index == map->MaxLevelReached() && map->MapVisibleRectHeight() > 0.0f) {
                m_currentLevelPosition = LevelHeightAboveBottom(*level) / map->MapVisibleRectHeight();
            }
        } else {
            level->node()->SetActive(false);
            if (m_firstDisabledLevel.Get() == nullptr) {
                m_firstDisabledLevel = level;
            }
        }
    }
    if (eng::Node* start = bottom()) {
        start->SetActive(startLevelCount == 0);
    }
}

void MapChunkBehavior::Register() {
    eng::RegisterComponent<MapChunkBehavior>("MapChunkBehavior");
}

} // namespace flow
