// The main menu's level map: a vertical strip of level buttons built from repeating chunk templates,
// dragged or wheeled up and down, springing back at its two ends.
#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "game/flow/MapData.h"

namespace flow {

class MapChunkBehavior;

/// On the map's node (a rectangle whose size is the visible map); the chunk templates are the
/// MapChunkBehavior children of its child "Templates", which stays hidden. Only the chunks that overlap
/// the view (with a 0.05 margin) exist. Positions are in screen heights of the map's rectangle.
class MapBehavior final : public eng::Component {
public:
    static constexpr const char* TEMPLATES = "Templates";
    static constexpr const char* CONTENT = "Content"; ///< child that holds the built chunks
    static constexpr float MARGIN = 0.05f;            ///< screen heights kept beyond each edge
    static constexpr float STRETCH = 0.1f;            ///< how far an end may be dragged past its rest
    static constexpr float SPRING_SECONDS = 0.3f;
    static constexpr float HIDE_STEP = 0.5f;   ///< seconds, scaled, between chunk destructions
    static constexpr float WHEEL_STEP = 0.06f; ///< screen heights per wheel step
    static constexpr float TAP_SLOP = 0.01f;   ///< a press that moves further is a drag

    MapBehavior() = default;
    /// A copy shares the settings; it builds no chunks until shown.
    MapBehavior(const MapBehavior& other) : eng::Component(other), data(other.data) {}
    MapBehavior& operator=(const MapBehavior&) = delete;

    MapData data;

    /// The live map, or none.
    [[nodiscard]] static MapBehavior* instance() { return s_instance.Get(); }
    /// Builds the map around the highest reached level of the save store and starts scrolling.
    void Show();
    /// The same with the level state given: levels beyond levelCount exist only when infinite.
    void ShowAt(int maxLevelReached, int levelCount, bool infinite);
    /// The highest reached level index: the player's level number in the full game, else the save store's.
    [[nodiscard]] static int MaxLevelReachedOfSave();
    /// Stops scrolling, hides the chunks and destroys them one every HIDE_STEP seconds, highest first.
    void Hide();
    static void EnableScroll();
    static void DisableScroll();

    [[nodiscard]] bool IsScrolling() const { return m_scrolling; }
    [[nodiscard]] bool isMouseDown() const { return m_isMouseDown; }
    [[nodiscard]] int MaxLevelReached() const { return m_maxLevelReached; }
    [[nodiscard]] int LevelCount() const { return m_levelCount; }
    [[nodiscard]] bool InfiniteLevels() const { return m_infinite; }
    [[nodiscard]] float MapVisibleRectWidth() const { return m_visibleWidth; }
    [[nodiscard]] float MapVisibleRectHeight() const { return m_visibleHeight; }
    [[nodiscard]] const std::vector<eng::Ref<MapChunkBehavior>>& loadedChunks() const { return m_loadedChunks; }
    [[nodiscard]] MapChunkBehavior* LowestLoadedChunk() const;
    [[nodiscard]] MapChunkBehavior* HighestLoadedChunk() const;
    /// The current press has moved the map (its release is no tap).
    [[nodiscard]] bool PressMovedMap() const { return m_pressMoved; }
    /// A spring-back or glide is running.
    [[nodiscard]] bool IsSettling() const { return m_rubberCase.IsActive(); }

    /// Places the loaded chunks one on top of the other, the lowest at position.
    void SetChunksPosition(float position);
    /// Applies the drag offset with the end resistance, then streams chunks in and out.
    void ScrollMap();

    /// The sine ease of the end resistance for kind 3, else the plain clamp.
    [[nodiscard]] static float InterpolateEase(float d, int easeKind = 3);
    [[nodiscard]] static float InterpolateEaseValue(float t, int easeKind = 3);

    template <class V> void VisitFields(V& v) {
        v("adjustForWideScreenes", data.adjustForWideScreenes);
        v("currentLevelVerticalOffset", data.currentLevelVerticalOffset);
        v("firstChunkMaxLevelVerticalOffset", data.firstChunkMaxLevelVerticalOffset);
        v("lastLevelVerticalOffset", data.lastLevelVerticalOffset);
    }

    static void Register();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    MapChunkBehavior* MakeChunk(int chunkId, int startLevelCount);
    void RemoveChunk(std::size_t index);
    void BottomCheck();
    void TopCheck();
    void ReleaseRule(bool allowGlide, float velocity);
    void StartBottomSpring(float from);
    void StartTopSpring(float from);
    void StartGlide(float velocity);
    void OnWheel(float steps);
    void MeasureView();
    void FollowResize();
    void DestroyNextChunk();
    struct ScreenSpan {
        float bottom, top, left, right; ///< pixels
    };
    /// The map's rectangle on the screen; the whole screen when it has none.
    [[nodiscard]] ScreenSpan SpanOnScreen() const;
    /// The pointer's height in map heights (0 the map's bottom edge, 1 its top edge).
    [[nodiscard]] float PointerY() const;
    [[nodiscard]] bool PointerInside() const;
    [[nodiscard]] MapChunkBehavior* LowestChunkWithDisabledLevels() const;
    [[nodiscard]] eng::Node* Content() const;

    static inline eng::Ref<MapBehavior> s_instance;

    std::vector<eng::Ref<MapChunkBehavior>> m_loadedChunks;
    std::vector<eng::Ref<eng::Node>> m_hiding; ///< chunks left to destroy after Hide
    eng::Connection m_popupOpened;
    eng::Connection m_popupClosed;
    eng::Tween m_rubberCase;
    eng::Tween m_hideRoutine;
    float m_visibleWidth = 0.0f;
    float m_visibleHeight = 0.0f;
    float m_mousePressPosY = 0.0f;
    float m_mouseReleasePosY = 0.0f;
    float m_currentLowestChunkPosY = 0.0f;
    float m_mousePrevFramePosY = 0.0f;
    float m_mouseMoveDeltaY = 0.0f;
    float m_pressStartY = 0.0f;
    float m_glideValue = 0.0f;
    int m_maxLevelReached = 0;
    int m_levelCount = 0;
    bool m_infinite = false;
    bool m_scrolling = false;
    bool m_isMouseDown = false;
    bool m_isPopupOpened = false;
    bool m_pressMoved = false;
};

} // namespace flow
