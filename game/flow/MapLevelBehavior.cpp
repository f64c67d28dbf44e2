// The level map's buttons.
#include "game/flow/MapLevelBehavior.h"

#include "engine/core/StaticResets.h"
#include "engine/data/ComponentFields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/MapBehavior.h"
#include "kit/audio/AudioController.h"

namespace flow {

namespace {

// Numbers and paints the map's level buttons and turns their taps into OnLevelClicked. Init writes
// the number and picks one of three states by comparing the level with the highest reached one;
// MapLevelBehavior answers each state through Paint, which also shows or hides the control. A
// click runs from the control to OnButtonClicked, which drops it if the press dragged the map.
// Child parts are looked up by name on each use, and a missing one is skipped.
template <class T> T* ChildComponent(const eng::Node* node, const char* child) {
    const eng::Node* found = node != nullptr ? node->Find(child) : nullptr;
    return found != nullptr ? found->GetComponent<T>() : nullptr;
}

// OnLevelClicked is static, so its listeners can outlive the buttons; this entry lets the static
// reset drop them.
const eng::StaticResetEntry s_staticReset("MapLevelAbstractBehavior", &MapLevelAbstractBehavior::UnloadStatic,
                                          eng::StaticResets::Layer::Game);

} // namespace

void MapLevelAbstractBehavior::UnloadStatic() {
    OnLevelClicked.Clear();
}

void MapLevelAbstractBehavior::Awake() {
    if (eng::Button* control = button()) {
        m_click = control->onClick.Connect([this] { OnButtonClicked(); });
    }
}

eng::Button* MapLevelAbstractBehavior::button() const {
    return ChildComponent<eng::Button>(node(), BUTTON);
}

eng::Text* MapLevelAbstractBehavior::levelNumber() const {
    return ChildComponent<eng::Text>(node(), LABEL);
}

void MapLevelAbstractBehavior::SetMap(MapBehavior* map) {
    m_map = map;
}

void MapLevelAbstractBehavior::Init(int id, int maxLevelReached) {
    m_levelId = id;
    if (eng::Text* label = levelNumber()) {
        label->SetText(std::to_string(id + 1));
    }
    // With maxLevelReached 7, ids 0 to 6 are open, 7 is current and 8 upwards are closed. Ids
    // count from 0, so id 7 is labelled 8.
    if (id < maxLevelReached) {
        InitOpen();
    } else if (id == maxLevelReached) {
        InitCurrent();
    } else {
        InitClose();
    }
}

void MapLevelAbstractBehavior::OnButtonClicked() {
    const MapBehavior* map = m_map.Get();
    if (map != nullptr && map->PressMovedMap()) {
        return; // the press was a drag of the map, not a tap
    }
    kit::AudioController::PlaySound("buttonSound");
    OnLevelClicked.Invoke(m_levelId);
}

// The base copy leaves out the id, map and click binding, so just the look is carried over. A new
// look field must be added to this list or copies will lose it.
MapLevelBehavior::MapLevelBehavior(const MapLevelBehavior& other)
    : MapLevelAbstractBehavior(other), reachedText(other.reachedText), reachedCircle(other.reachedCircle),
      openedText(other.openedText), openedCircle(other.openedCircle), closedText(other.closedText),
      closedCircle(other.closedCircle), reachedSprite(other.reachedSprite), openedSprite(other.openedSprite),
      closedSprite(other.closedSprite) {}

eng::Image* MapLevelBehavior::innerCircle() const {
    return ChildComponent<eng::Image>(node(), CIRCLE);
}

void MapLevelBehavior::InitOpen() {
    Paint(openedText, openedCircle, openedSprite, true);
}

// The reached fields style the current level; levels below it use the opened fields.
void MapLevelBehavior::InitCurrent() {
    Paint(reachedText, reachedCircle, reachedSprite, true);
}

void MapLevelBehavior::InitClose() {
    Paint(closedText, closedCircle, closedSprite, false);
}

void MapLevelBehavior::Paint(const eng::Color& text, const eng::Color& circle, const std::string& sprite,
                             bool clickable) {
    if (eng::Text* label = levelNumber()) {
        label->SetColor(text);
    }
    if (eng::Image* image = innerCircle()) {
        image->SetColor(circle);
        if (!sprite.empty()) {
            image->SetSprite(sprite);
        }
    }
    if (eng::Button* control = button()) {
        // A closed level keeps its number and circle, but its control is switched off.
        control->node()->SetActive(clickable);
    }
}

void MapLevelBehavior::Register() {
    eng::RegisterWithFields<MapLevelBehavior>("MapLevelBehavior");
}

} // namespace flow
