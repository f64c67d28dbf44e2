// The power-up registry of the game scene: here the least part the level flow starts.
#pragma once

#include "engine/scene/Component.h"

class PUController : public eng::Component {
public:
    static constexpr const char* TYPE_NAME = "PUController";
    /// Set-up at game-scene start; the power-ups and their bar come with their own views.
    void Init() { m_initialised = true; }
    [[nodiscard]] bool IsInitialised() const { return m_initialised; }

    static void Register();

private:
    bool m_initialised = false;
};

/// The power-up bar's idle highlight.
class PUUIController {
public:
    PUUIController() = delete;
    /// Highlights one power-up after a long idle time.
    static void CheckShowEffect() { ++s_highlights; s_highlighted = true; }
    static void HideAllOperEffect() { s_highlighted = false; }
    [[nodiscard]] static int Highlights() { return s_highlights; }
    [[nodiscard]] static bool IsHighlighted() { return s_highlighted; }
    static void ResetStatics() { s_highlights = 0; s_highlighted = false; }

private:
    static inline int s_highlights = 0;
    static inline bool s_highlighted = false;
};
