// The phases of a frame, in the order the frame loop runs them.
#pragma once

namespace eng {

enum class Phase : int {
    Input = 0,      ///< platform input turned into actions
    FixedStep = 1,  ///< after the FixedUpdate of each fixed step
    Update = 2,     ///< after every component's Update
    Tasks = 3,      ///< task and routine resumes
    Tweens = 4,     ///< tween updates
    LateUpdate = 5, ///< after every component's LateUpdate
    UI = 6,         ///< UI events and layout
    Render = 7,     ///< drawing
    EndOfFrame = 8, ///< before the end-of-frame destroys and scene switch
};

constexpr int PHASE_COUNT = 9;

[[nodiscard]] constexpr const char* PhaseName(Phase phase) {
    constexpr const char* names[PHASE_COUNT] = {"Input",      "FixedStep", "Update", "Tasks",     "Tweens",
                                                "LateUpdate", "UI",        "Render", "EndOfFrame"};
    const int i = static_cast<int>(phase);
    return i >= 0 && i < PHASE_COUNT ? names[i] : "?";
}

} // namespace eng
