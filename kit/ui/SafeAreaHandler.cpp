/*
 * Insets registered rects by the screen's safe area, expressed as anchor fractions. One shared
 * State holds the rects weakly, the screen values last applied and the UI-phase hook, which is
 * added on registration when there is none. Through that hook Refresh compares the screen with the
 * remembered values and reapplies the area to the live rects only when something differs.
 */
#include "kit/ui/SafeAreaHandler.h"

#include <algorithm>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/camera/Screen.h"
#include "engine/scene/Ref.h"
#include "engine/core/StaticResets.h"

namespace kit {

namespace {

struct State {
    std::vector<eng::Ref<eng::RectTransform>> rects;
    int screenVersion = -1;
    eng::Rect area;
    eng::PhaseHookHandle hook;
};

State& S() {
    static State state;
    return state;
}

void Prune() {
    std::erase_if(S().rects, [](const eng::Ref<eng::RectTransform>& r) { return r.GetAlive() == nullptr; });
}

} // namespace

void SafeAreaHandler::RegisterRectTransform(eng::RectTransform* rect) {
    if (rect == nullptr) {
        return;
    }
    State& s = S();
    Prune();
    if (std::none_of(s.rects.begin(), s.rects.end(), [rect](const auto& r) { return r == rect; })) {
        s.rects.emplace_back(rect);
    }
    if (!s.hook.valid()) {
        s.hook = eng::Engine::Main().AddPhaseHook(eng::Phase::UI, [] { Refresh(); });
    }
    // Applied at once because Refresh does nothing while the screen is unchanged, so a node
    // registered late would otherwise keep its old anchors.
    Apply(*rect);
}

void SafeAreaHandler::UnregisterRectTransform(eng::RectTransform* rect) {
    std::erase_if(S().rects, [rect](const eng::Ref<eng::RectTransform>& r) { return r == rect; });
}

void SafeAreaHandler::Refresh() {
    State& s = S();
    // The safe area may change without a change of size (a rotation on some devices).
    if (s.screenVersion == eng::Screen::version() && s.area == eng::Screen::safeArea()) {
        return;
    }
    s.screenVersion = eng::Screen::version();
    s.area = eng::Screen::safeArea();
    Prune();
    for (const auto& ref : s.rects) {
        // Prune has just removed the dead references, which is why the pointer is not checked.
        Apply(*ref.Get());
    }
}

void SafeAreaHandler::Apply(eng::RectTransform& rect) {
    const float w = static_cast<float>(eng::Screen::width());
    const float h = static_cast<float>(eng::Screen::height());
    const eng::Rect area = eng::Screen::safeArea().Intersect(eng::Rect(0.0f, 0.0f, w, h));
    // On a 1000 by 2000 screen with a safe area from (0, 100) to (1000, 1900), the anchors become
    // (0, 0.05) and (1, 0.95).
    rect.SetAnchors({area.xMin() / w, area.yMin() / h}, {area.xMax() / w, area.yMax() / h});
    rect.SetOffsetMin({0.0f, 0.0f});
    rect.SetOffsetMax({0.0f, 0.0f});
}

int SafeAreaHandler::RegisteredCount() {
    Prune();
    return static_cast<int>(S().rects.size());
}

void SafeAreaHandler::Reset() {
    State& s = S();
    // The hook has to go before the state is replaced, as the handle needed to remove it is lost
    // then.
    if (s.hook.valid()) {
        (void)eng::Engine::Main().RemovePhaseHook(s.hook);
    }
    s = State{};
}

} // namespace kit

namespace {
const eng::StaticResetEntry s_staticReset("kit::SafeAreaHandler", &kit::SafeAreaHandler::Reset, eng::StaticResets::Layer::Kit);
} // namespace
