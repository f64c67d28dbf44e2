// The power-up bar's idle highlight.
#pragma once

class PUUIController {
public:
    PUUIController() = delete;
    /// Highlights one power-up after a long idle time.
    static void CheckShowEffect() {
        ++s_highlights;
        s_highlighted = true;
    }
    static void HideAllOperEffect() { s_highlighted = false; }
    [[nodiscard]] static int Highlights() { return s_highlights; }
    [[nodiscard]] static bool IsHighlighted() { return s_highlighted; }
    static void ResetStatics() {
        s_highlights = 0;
        s_highlighted = false;
    }

private:
    static inline int s_highlights = 0;
    static inline bool s_highlighted = false;
};
