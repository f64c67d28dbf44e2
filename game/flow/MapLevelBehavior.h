// The level map's buttons: one per level, open, current or closed.
#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace eng {
class Button;
class Image;
class Text;
} // namespace eng

namespace flow {

class MapBehavior;

/// A level button of a chunk template. Its click plays the button sound and raises OnLevelClicked with
/// LevelId, unless the press dragged the map.
class MapLevelAbstractBehavior : public eng::Component {
public:
    static constexpr const char* BUTTON = "Button"; ///< child holding the clickable control
    static constexpr const char* LABEL = "Label";   ///< child holding the level number

    /// Raised with the level index of a tapped open or current level.
    static inline eng::Event<int> OnLevelClicked;
    /// Clears OnLevelClicked (the kit's static reset).
    static void UnloadStatic();

    MapLevelAbstractBehavior() = default;
    /// A copy starts unbound; its Awake binds its own button.
    MapLevelAbstractBehavior(const MapLevelAbstractBehavior& other) : eng::Component(other) {}
    MapLevelAbstractBehavior& operator=(const MapLevelAbstractBehavior&) = delete;

    /// Shows level id: its number and its state against the highest reached level.
    void Init(int id, int maxLevelReached);
    virtual void OnButtonClicked();
    [[nodiscard]] int LevelId() const { return m_levelId; }
    [[nodiscard]] eng::Button* button() const;
    [[nodiscard]] eng::Text* levelNumber() const;
    void SetMap(MapBehavior* map);

protected:
    void Awake() override;
    virtual void InitOpen() = 0;
    virtual void InitClose() = 0;
    virtual void InitCurrent() = 0;

private:
    eng::Connection m_click;
    eng::Ref<MapBehavior> m_map;
    int m_levelId = -1;
};

/// The shipped button: a circle and a number tinted by state, a picture per state.
class MapLevelBehavior final : public MapLevelAbstractBehavior {
public:
    static constexpr const char* CIRCLE = "Circle"; ///< child holding innerCircle

    MapLevelBehavior() = default;
    MapLevelBehavior(const MapLevelBehavior& other);

    eng::Color reachedText{1, 1, 1, 1};
    eng::Color reachedCircle{1, 1, 1, 1};
    eng::Color openedText{1, 1, 1, 1};
    eng::Color openedCircle{1, 1, 1, 1};
    eng::Color closedText{1, 1, 1, 1};
    eng::Color closedCircle{1, 1, 1, 1};
    std::string reachedSprite; ///< asset paths of the circle's picture by state; empty keeps the authored one
    std::string openedSprite;
    std::string closedSprite;

    [[nodiscard]] eng::Image* innerCircle() const;

    template <class V> void VisitFields(V& v) {
        v("reachedText", reachedText);
        v("reachedCircle", reachedCircle);
        v("openedText", openedText);
        v("openedCircle", openedCircle);
        v("closedText", closedText);
        v("closedCircle", closedCircle);
        v("reachedSprite", reachedSprite);
        v("openedSprite", openedSprite);
        v("closedSprite", closedSprite);
    }

    static void Register();

protected:
    void InitOpen() override;
    void InitClose() override;
    void InitCurrent() override;

private:
    void Paint(const eng::Color& text, const eng::Color& circle, const std::string& sprite, bool clickable);
};

} // namespace flow
