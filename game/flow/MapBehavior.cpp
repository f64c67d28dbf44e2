// The main menu's level map: chunk streaming, dragging, the wheel and the two spring-backs.
#include "game/flow/MapBehavior.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/core/Log.h"
#include "engine/data/ComponentFields.h"
#include "engine/input/Input.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/app/GPUserDataManager.h"
#include "game/app/data/GameData.h"
#include "game/board/LevelController.h"
#include "game/board/LevelDatabase.h"
#include "game/flow/MapChunkBehavior.h"
#include "kit/ui/PageManager.h"

using board::LevelController;

using app::GPUserDataManager;
using app::GameData;

namespace flow {

namespace {

constexpr int MAX_STREAM_STEPS = 64; ///< chunks made or dropped by one check at most
constexpr float PORTRAIT_ASPECT = 9.0f / 16.0f;
constexpr int SINE_EASE = 3;

float Ease(float d) {
    return MapBehavior::InterpolateEase(d, SINE_EASE);
}

} // namespace

// Turns an overpull d into a shorter, springy one between 0 and STRETCH. With the sine ease, an
// overpull of half STRETCH gives about 0.29 of STRETCH, and anything from STRETCH upward gives
// STRETCH itself.
float MapBehavior::InterpolateEase(float d, int easeKind) {
    const float t = std::clamp(d / STRETCH, 0.0f, 1.0f);
    return STRETCH * InterpolateEaseValue(t, easeKind);
}

// Any kind other than SINE_EASE falls back to a straight line.
float MapBehavior::InterpolateEaseValue(float t, int easeKind) {
    return easeKind == SINE_EASE ? 1.0f - std::cos(std::numbers::pi_v<float> / 2.0f * t) : t;
}

void MapBehavior::Awake() {
    s_instance = this;
    // Chunks already set in the data win; the children of the templates node are a fallback.
    if (data.chunks.empty()) {
        if (eng::Node* templates = node()->Find(TEMPLATES)) {
            for (int i = 0; i < templates->childCount(); ++i) {
                if (auto* chunk = templates->GetChild(i)->GetComponent<MapChunkBehavior>()) {
                    data.chunks.emplace_back(chunk);
                }
            }
            templates->SetActive(false);
        }
    }
    // A template without buttons or without height would make the streaming loops run for ever.
    std::erase_if(data.chunks, [](const eng::Ref<MapChunkBehavior>& ref) {
        const MapChunkBehavior* chunk = ref.Get();
        const auto* rect = chunk != nullptr ? chunk->node()->GetComponent<eng::RectTransform>() : nullptr;
        const bool usable = chunk != nullptr && chunk->LevelsCount() > 0 && rect != nullptr && rect->sizeDelta().y > 0;
        if (!usable) {
            eng::Log::Error("level map: chunk template " + (chunk != nullptr ? chunk->node()->name() : "(none)") +
                            " holds no level buttons or has no height; it is left out");
        }
        // ShowAt and MakeChunk use the remaining templates without a null check, so dead
        // references have to go here too.
        return !usable;
    });
    m_popupOpened = kit::PageManager::PopupOpened.Connect([this](kit::IPopupWindow*) {
        m_isPopupOpened = true;
        // Forgetting the press keeps a drag begun before the popup from going on after it closes.
        m_isMouseDown = false;
    });
    m_popupClosed = kit::PageManager::PopupClosed.Connect([this](kit::IPopupWindow*) {
        // Asks the page manager instead of setting false, because another popup may still be open.
        m_isPopupOpened = kit::PageManager::IsPopupOpened();
        m_isMouseDown = false;
    });
    MeasureView();
}

void MapBehavior::OnDestroy() {
    // The springs, the glide and the delayed destruction all capture this, so they must end with
    // the component.
    eng::Tweens::Main().KillTarget(this);
    // A newer map may have taken the slot in its own Awake; it must not be cleared by the older
    // one.
    if (s_instance.Get() == this) {
        s_instance = nullptr;
    }
}

void MapBehavior::MeasureView() {
    const auto* rect = node()->GetComponent<eng::RectTransform>();
    float height = rect != nullptr ? rect->rect().height : 0.0f;
    float width = rect != nullptr ? rect->rect().width : 0.0f;
    if (height <= 0.0f || width <= 0.0f) {
        height = static_cast<float>(eng::Screen::DEFAULT_HEIGHT);
        width = static_cast<float>(eng::Screen::DEFAULT_WIDTH);
    }
    m_visibleHeight = height;
    const float aspect = width / height;
    // On wide views the width is held to the portrait shape: a view 1600 wide and 900 high counts
    // as 506.25 wide.
    m_visibleWidth = data.adjustForWideScreenes && aspect >= PORTRAIT_ASPECT ? height * PORTRAIT_ASPECT : width;
}

eng::Node* MapBehavior::Content() const {
    eng::Node* content = node()->Find(CONTENT);
    return content != nullptr ? content : node();
}

// m_loadedChunks is kept in order from the lowest chunk to the highest, so the ends of the list
// are the ends of the map. The result can be null even for a non-empty list, if the chunk's node
// is gone.
MapChunkBehavior* MapBehavior::LowestLoadedChunk() const {
    return m_loadedChunks.empty() ? nullptr : m_loadedChunks.front().Get();
}

MapChunkBehavior* MapBehavior::HighestLoadedChunk() const {
    return m_loadedChunks.empty() ? nullptr : m_loadedChunks.back().Get();
}

void MapBehavior::Show() {
    const board::LevelDatabase* database = LevelController::Database();
    ShowAt(MaxLevelReachedOfSave(), database != nullptr ? database->AmountOfLevels() : 0, false);
}

int MapBehavior::MaxLevelReachedOfSave() {
    // The save store's level record only moves in a development run; the full game keeps progress in the
    // player record.
    const GPUserDataManager* player = GPUserDataManager::Instance();
    if (GameData::BFromStartScene() && player != nullptr) {
        return player->GetLevelNum();
    }
    return LevelController::MaxReachedLevelIndex();
}

// Builds the map from nothing around the reached level: finds that level's chunk, places it, lets
// ScrollMap stream in the neighbours, and springs back if the end of the levels shows too low.
// Calling it again replaces the loaded chunks.
void MapBehavior::ShowAt(int maxLevelReached, int levelCount, bool infinite) {
    if (data.chunks.empty()) {
        eng::Log::Error("level map: no usable chunk template; the map stays empty");
        return;
    }
    m_rubberCase.Kill();
    for (std::size_t i = m_loadedChunks.size(); i > 0; --i) {
        RemoveChunk(i - 1);
    }
    m_maxLevelReached = maxLevelReached;
    m_levelCount = levelCount;
    m_infinite = infinite;
    MeasureView();
    m_scrolling = true;
    m_isMouseDown = false;
    const int reached = std::max(0, maxLevelReached);
    const int templates = static_cast<int>(data.chunks.size());
    int chunkId = 0;
    int sum = data.chunks[0]->LevelsCount();
    // Walks up the chunks, repeating the templates in turn, until the running sum passes the
    // reached level. With templates of 10 and 15 levels and level 27 reached, the sums are 10, 25
    // and 35, so chunk 2 is chosen and starts after 25 levels.
    while (sum <= reached) {
        ++chunkId;
        sum += data.chunks[chunkId % templates]->LevelsCount();
    }
    MapChunkBehavior* chunk = MakeChunk(chunkId, sum - data.chunks[chunkId % templates]->LevelsCount());
    m_loadedChunks.emplace_back(chunk);
    float offset = data.currentLevelVerticalOffset - chunk->CurrentLevelPosition();
    if (chunkId == 0) {
        // Nothing lies below chunk 0, so it may not start higher than its limit, even if the
        // current level then sits lower than wanted.
        offset = std::min(offset, data.firstChunkMaxLevelVerticalOffset);
    }
    chunk->SetPosition(0.0f);
    m_currentLowestChunkPosY = 0.0f;
    // The opening offset is applied as if it were a drag from position 0, so the end limits and
    // the streaming work on it as well.
    m_mouseMoveDeltaY = offset;
    ScrollMap();
    BottomCheck();
    TopCheck();
    if (!m_infinite) {
        for (const eng::Ref<MapChunkBehavior>& ref : m_loadedChunks) {
            MapChunkBehavior* c = ref.Get();
            if (c != nullptr && c->HasDisabledLevels() &&
                c->FirstDisabledLevelPostion() <= data.lastLevelVerticalOffset) {
                // The checks above have zeroed the drag delta, so this pass only clamps the map
                // into the stretch band beside its limit; the spring covers the rest.
                ScrollMap();
                StartTopSpring(c->FirstDisabledLevelPostion());
                // The loop must stop here, since ScrollMap may have added or removed entries of
                // the list it walks.
                break;
            }
        }
    }
}

// Makes a chunk from the template that chunkId selects, wrapping round the list. The caller still
// has to position it and put it in m_loadedChunks at the right end.
MapChunkBehavior* MapBehavior::MakeChunk(int chunkId, int startLevelCount) {
    const MapChunkBehavior* original = data.chunks[chunkId % static_cast<int>(data.chunks.size())].Get();
    eng::Node* copy = eng::Instantiate(*original->node(), Content());
    // The template may itself be inactive, and the copy has to show.
    copy->SetActive(true);
    auto* chunk = copy->GetComponent<MapChunkBehavior>();
    chunk->SetMap(this);
    chunk->Init(chunkId, startLevelCount);
    return chunk;
}

// The entry leaves the list even if its node is already gone; later indices move down by one.
void MapBehavior::RemoveChunk(std::size_t index) {
    if (MapChunkBehavior* chunk = m_loadedChunks[index].Get()) {
        eng::Destroy(chunk->node());
    }
    m_loadedChunks.erase(m_loadedChunks.begin() + static_cast<std::ptrdiff_t>(index));
}

// Stacks the chunks upward from the given position without gaps. Positions are fractions of the
// view height, 0 at the bottom and 1 at the top: from -0.5, chunks of height 1.2 and 0.8 land at
// -0.5 and 0.7.
void MapBehavior::SetChunksPosition(float position) {
    for (const eng::Ref<MapChunkBehavior>& ref : m_loadedChunks) {
        if (MapChunkBehavior* chunk = ref.Get()) {
            chunk->SetPosition(position);
            position += chunk->AdjustedHeight();
        }
    }
}

// The search runs from the bottom, so the first hit holds the level slot that marks the end of a
// finite map.
MapChunkBehavior* MapBehavior::LowestChunkWithDisabledLevels() const {
    for (const eng::Ref<MapChunkBehavior>& ref : m_loadedChunks) {
        if (MapChunkBehavior* chunk = ref.Get(); chunk != nullptr && chunk->HasDisabledLevels()) {
            return chunk;
        }
    }
    return nullptr;
}

// Applies m_mouseMoveDeltaY to the stack, softens it near either end, then streams chunks. Drags,
// the wheel, the glide and ShowAt all move the map through here.
void MapBehavior::ScrollMap() {
    MapChunkBehavior* lowest = LowestLoadedChunk();
    if (lowest == nullptr) {
        return;
    }
    const float first = data.firstChunkMaxLevelVerticalOffset;
    float p = m_currentLowestChunkPosY + m_mouseMoveDeltaY;
    if (lowest->ChunkId() == 0 && p > first) {
        // The delta is the weight of the softening: at 0.25, p goes a quarter of the way to its
        // eased position. A downward move has weight 0, so pulling back from the limit meets no
        // resistance. The clamp then bounds the overpull to STRETCH.
        p += std::clamp(m_mouseMoveDeltaY, 0.0f, 1.0f) * (first + Ease(p - first) - p);
        p = std::clamp(p, first, first + STRETCH);
    }
    SetChunksPosition(p);
    if (!m_infinite) {
        const float last = data.lastLevelVerticalOffset;
        if (const MapChunkBehavior* end = LowestChunkWithDisabledLevels()) {
            const float position = end->FirstDisabledLevelPostion();
            if (position <= last) {
                // The mirror case at the upper end, except that the absolute delta is used, so
                // moves both ways are softened.
                float moved =
                    position + std::min(std::abs(m_mouseMoveDeltaY), 1.0f) * (last + Ease(last - position) - position);
                moved = std::clamp(moved, last - STRETCH, last);
                // Turns the end slot's shift into one for the whole stack: with the lowest chunk
                // at -3 and the slot going from 0.4 to 0.45, the stack restarts at -2.95.
                SetChunksPosition(lowest->Position() + moved - position);
            }
        }
    }
    TopCheck();
    // BottomCheck also closes the step: it stores the new lowest position and zeroes the delta, so
    // a second ScrollMap does not apply the same move again.
    BottomCheck();
}

void MapBehavior::BottomCheck() {
    // One chunk has to stay, because every position and level count is worked out from a loaded
    // neighbour.
    for (int step = 0; step < MAX_STREAM_STEPS && m_loadedChunks.size() > 1; ++step) {
        const MapChunkBehavior* lowest = LowestLoadedChunk();
        if (lowest == nullptr || lowest->Position() + lowest->AdjustedHeight() >= -MARGIN) {
            break;
        }
        RemoveChunk(0);
    }
    for (int step = 0; step < MAX_STREAM_STEPS; ++step) {
        const MapChunkBehavior* lowest = LowestLoadedChunk();
        // A chunk is added below as long as the lowest one starts at or above the view's bottom
        // edge; chunk 0 has no predecessor.
        if (lowest == nullptr || lowest->Position() < 0.0f || lowest->ChunkId() == 0) {
            break;
        }
        const int id = lowest->ChunkId() - 1;
        const int count = data.chunks[id % static_cast<int>(data.chunks.size())]->LevelsCount();
        // The start count runs backwards: if the lowest chunk starts after 25 levels and the one
        // below holds 15, that one starts after 10.
        MapChunkBehavior* below = MakeChunk(id, lowest->StartLevelCount() - count);
        below->SetPosition(lowest->Position() - below->AdjustedHeight());
        m_loadedChunks.insert(m_loadedChunks.begin(), eng::Ref<MapChunkBehavior>(below));
    }
    // Each drag step is measured from here, so every frame applies the pointer's move since the last one.
    m_mousePressPosY = PointerY();
    m_mouseMoveDeltaY = 0.0f;
    if (const MapChunkBehavior* lowest = LowestLoadedChunk()) {
        m_currentLowestChunkPosY = lowest->Position();
    }
}

void MapBehavior::TopCheck() {
    for (int step = 0; step < MAX_STREAM_STEPS && m_loadedChunks.size() > 1; ++step) {
        const MapChunkBehavior* highest = HighestLoadedChunk();
        if (highest == nullptr || highest->Position() <= 1.0f + MARGIN) {
            break;
        }
        RemoveChunk(m_loadedChunks.size() - 1);
    }
    for (int step = 0; step < MAX_STREAM_STEPS; ++step) {
        // Adds chunks until the stack reaches past the view's top. The level count is not tested
        // here; on a finite map the end limit in ScrollMap holds the map back instead.
        const MapChunkBehavior* highest = HighestLoadedChunk();
        if (highest == nullptr || highest->Position() + highest->AdjustedHeight() > 1.0f) {
            break;
        }
        MapChunkBehavior* above =
            MakeChunk(highest->ChunkId() + 1, highest->StartLevelCount() + highest->LevelsCount());
        above->SetPosition(highest->Position() + highest->AdjustedHeight());
        m_loadedChunks.emplace_back(above);
    }
}

// The map's rectangle in screen coordinates, from its bottom-left and top-right corners. Without
// an event camera the world corners are taken as screen points directly.
MapBehavior::ScreenSpan MapBehavior::SpanOnScreen() const {
    const auto* rect = node()->GetComponent<eng::RectTransform>();
    const int screenHeight = eng::Screen::height() > 0 ? eng::Screen::height() : eng::Screen::DEFAULT_HEIGHT;
    ScreenSpan span{0.0f, static_cast<float>(screenHeight), 0.0f, static_cast<float>(eng::Screen::width())};
    if (rect == nullptr || rect->rect().height <= 0.0f) {
        return span;
    }
    const auto corners = rect->GetWorldCorners();
    eng::Vec3 low = corners[0];
    eng::Vec3 high = corners[2];
    if (const eng::Camera* camera = rect->eventCamera()) {
        low = camera->WorldToScreenPoint(low);
        high = camera->WorldToScreenPoint(high);
    }
    // A flat rectangle leaves the whole screen as the span, which also keeps PointerY from
    // dividing by zero.
    if (high.y - low.y > 1.0f) {
        span = {low.y, high.y, low.x, high.x};
    }
    return span;
}

// The pointer's height in the same units as chunk positions: with a span from 100 to 900, a
// pointer at 500 gives 0.5. Outside the map the value falls below 0 or rises above 1.
float MapBehavior::PointerY() const {
    const ScreenSpan span = SpanOnScreen();
    return (eng::Input::pointerPosition().y - span.bottom) / (span.top - span.bottom);
}

bool MapBehavior::PointerInside() const {
    const ScreenSpan span = SpanOnScreen();
    const eng::Vec2 p = eng::Input::pointerPosition();
    // A span without width is checked by height alone.
    return p.y >= span.bottom && p.y <= span.top &&
           (span.right <= span.left || (p.x >= span.left && p.x <= span.right));
}

// The old size is saved first because MeasureView overwrites it. A rebuild ends any drag under way
// and returns to the reached level.
void MapBehavior::FollowResize() {
    const float height = m_visibleHeight;
    const float width = m_visibleWidth;
    MeasureView();
    if (height != m_visibleHeight || width != m_visibleWidth) {
        // A resized window: the map is built again around the current level at the new size.
        ShowAt(m_maxLevelReached, m_levelCount, m_infinite);
    }
}

void MapBehavior::Update() {
    if (!m_scrolling) {
        return;
    }
    // Runs before the popup test, so a resize behind an open popup is still followed.
    FollowResize();
    if (m_isPopupOpened) {
        return;
    }
    const float y = PointerY();
    // A press has to start inside the map, but the drag goes on when the pointer leaves it.
    if (eng::Input::GetPointerDown() && PointerInside()) {
        m_mousePressPosY = m_mousePrevFramePosY = m_pressStartY = y;
        m_isMouseDown = true;
        m_pressMoved = false;
        if (const MapChunkBehavior* lowest = LowestLoadedChunk()) {
            // The springs move the chunks without updating this base, so it is read afresh;
            // otherwise the first drag step would jump back.
            m_currentLowestChunkPosY = lowest->Position();
        }
        m_rubberCase.Kill();
    } else if (eng::Input::GetPointerUp() && m_isMouseDown) {
        m_isMouseDown = false;
        m_mouseReleasePosY = y;
        // The release velocity is the pointer's move since the previous frame, in view heights.
        ReleaseRule(true, y - m_mousePrevFramePosY);
    } else if (m_isMouseDown) {
        m_mousePrevFramePosY = y;
        m_mouseMoveDeltaY = y - m_mousePressPosY;
        // Once past TAP_SLOP the press stays marked as moved, even if the pointer comes back to
        // where it started.
        m_pressMoved = m_pressMoved || std::abs(y - m_pressStartY) > TAP_SLOP;
        ScrollMap();
    }
    if (const float steps = eng::Input::scrollDelta().y; steps != 0.0f && !m_isMouseDown && PointerInside()) {
        OnWheel(steps);
    }
}

void MapBehavior::OnWheel(float steps) {
    m_rubberCase.Kill();
    if (const MapChunkBehavior* lowest = LowestLoadedChunk()) {
        m_currentLowestChunkPosY = lowest->Position();
    }
    m_mouseMoveDeltaY = -steps * WHEEL_STEP; // the wheel turned away shows higher levels
    ScrollMap();
    ReleaseRule(false, 0.0f);
}

// Decides what follows a release, in order: spring back at the bottom, spring back at the top,
// then glide.
void MapBehavior::ReleaseRule(bool allowGlide, float velocity) {
    const MapChunkBehavior* lowest = LowestLoadedChunk();
    if (lowest == nullptr) {
        return;
    }
    if (lowest->ChunkId() == 0 && lowest->Position() > data.firstChunkMaxLevelVerticalOffset) {
        StartBottomSpring(lowest->Position());
        return;
    }
    if (!m_infinite) {
        if (const MapChunkBehavior* end = LowestChunkWithDisabledLevels()) {
            if (end->FirstDisabledLevelPostion() <= data.lastLevelVerticalOffset) {
                StartTopSpring(end->FirstDisabledLevelPostion());
            }
            // Once the end of the levels is loaded no glide starts, even if the end has not
            // reached its limit.
            return;
        }
    }
    if (allowGlide && std::abs(velocity) > 0.001f) {
        StartGlide(velocity);
    }
}

void MapBehavior::StartBottomSpring(float from) {
    // The value is shared by both lambdas and has to outlive this call, hence the shared pointer.
    auto value = std::make_shared<float>(from);
    auto get = [value] { return *value; };
    auto set = [this, value](float v) {
        *value = v;
        SetChunksPosition(v);
        // The map sinks during this spring, which can open a gap at the top; below chunk 0 there
        // is nothing to load.
        TopCheck();
    };
    m_rubberCase.Kill();
    m_rubberCase = eng::Tweens::Main()
                       .To(get, set, data.firstChunkMaxLevelVerticalOffset, SPRING_SECONDS)
                       .SetEase(eng::Ease::OutQuad)
                       .SetTarget(this)
                       .SetLink(LivenessGuard());
}

void MapBehavior::StartTopSpring(float from) {
    eng::Ref<MapChunkBehavior> end(LowestChunkWithDisabledLevels());
    auto value = std::make_shared<float>(from);
    auto get = [value] { return *value; };
    auto set = [this, value, end](float v) {
        *value = v;
        // The end chunk can be destroyed while the spring runs; the steps then do nothing.
        const MapChunkBehavior* chunk = end.Get();
        const MapChunkBehavior* lowest = LowestLoadedChunk();
        if (chunk != nullptr && lowest != nullptr) {
            // Shifts the stack by the gap between the wanted and the present height of the end
            // slot, so each step corrects itself.
            SetChunksPosition(lowest->Position() + v - chunk->FirstDisabledLevelPostion());
        }
    };
    m_rubberCase.Kill();
    m_rubberCase = eng::Tweens::Main()
                       .To(get, set, data.lastLevelVerticalOffset, SPRING_SECONDS)
                       .SetEase(eng::Ease::OutQuad)
                       .SetTarget(this)
                       .SetLink(LivenessGuard());
}

// The velocity doubles as the total distance of the glide. On completion ReleaseRule runs again
// without gliding, to spring back a map that came to rest past a limit.
void MapBehavior::StartGlide(float velocity) {
    // The glide carries the map on in the direction of the drag, slowing down.
    auto value = std::make_shared<float>(0.0f);
    auto get = [value] { return *value; };
    auto set = [this, value](float v) {
        // ScrollMap takes moves, not positions, so each step passes on the difference from the
        // last value.
        const float step = v - *value;
        *value = v;
        const MapChunkBehavior* lowest = LowestLoadedChunk();
        if (step == 0.0f || lowest == nullptr) {
            return;
        }
        // Read before ScrollMap, which may destroy this chunk. If the lowest chunk has changed,
        // the positions are not comparable and the glide goes on.
        const float before = lowest->Position();
        m_mouseMoveDeltaY += step;
        ScrollMap();
        const MapChunkBehavior* after = LowestLoadedChunk();
        if (after == lowest && std::abs(after->Position() - before) <= 1e-6f * std::max(1.0f, std::abs(before))) {
            m_rubberCase.Kill(); // stopped against an end: no end step
        }
    };
    m_rubberCase.Kill();
    // The duration grows with the speed up to one second: a velocity of 0.05 glides for 0.5
    // seconds, 0.1 or more for the full second.
    m_rubberCase = eng::Tweens::Main()
                       .To(get, set, velocity, std::min(10.0f * std::abs(velocity), 1.0f))
                       .SetEase(eng::Ease::OutSine)
                       .SetTarget(this)
                       .SetLink(LivenessGuard())
                       .OnComplete([this] { ReleaseRule(false, 0.0f); });
}

// The chunks disappear at once but are destroyed one per HIDE_STEP, which spreads the work over
// time. They move to a list of their own, so a new ShowAt can fill m_loadedChunks meanwhile.
void MapBehavior::Hide() {
    m_scrolling = false;
    m_isMouseDown = false;
    m_rubberCase.Kill();
    for (const eng::Ref<MapChunkBehavior>& ref : m_loadedChunks) {
        if (MapChunkBehavior* chunk = ref.Get()) {
            chunk->node()->SetActive(false);
            m_hiding.emplace_back(chunk->node());
        }
    }
    m_loadedChunks.clear();
    // A routine already running picks up the added nodes too; a second one would double the pace.
    if (!m_hideRoutine.IsActive() && !m_hiding.empty()) {
        m_hideRoutine = eng::Tweens::Main()
                            .DelayedCall(HIDE_STEP, [this] { DestroyNextChunk(); })
                            .SetTarget(this)
                            .SetLink(LivenessGuard());
    }
}

void MapBehavior::DestroyNextChunk() {
    if (!m_hiding.empty()) {
        if (eng::Node* chunk = m_hiding.back().Get()) {
            eng::Destroy(chunk);
        }
        m_hiding.pop_back();
    }
    // Schedules itself again until the list is empty, including nodes that a later Hide adds.
    if (!m_hiding.empty()) {
        m_hideRoutine = eng::Tweens::Main()
                            .DelayedCall(HIDE_STEP, [this] { DestroyNextChunk(); })
                            .SetTarget(this)
                            .SetLink(LivenessGuard());
    }
}

void MapBehavior::EnableScroll() {
    if (MapBehavior* map = instance()) {
        map->m_scrolling = true;
        map->m_isMouseDown = false;
    }
}

// Stops Update from handling input and resizes. The tweens do not test m_scrolling, so a spring or
// glide under way runs on.
void MapBehavior::DisableScroll() {
    if (MapBehavior* map = instance()) {
        map->m_scrolling = false;
        map->m_isMouseDown = false;
    }
}

void MapBehavior::Register() {
    eng::RegisterWithFields<MapBehavior>("MapBehavior");
}

} // namespace flow
