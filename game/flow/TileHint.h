// The in-level page's tile hint: lights the tiles that would complete a triple with the dock.
#pragma once

class TileHint {
public:
    TileHint() = delete;
    /// Shows the hint when the board has such tiles; true when it did.
    static bool ShowEff();
    static void HideEff() { s_shown = false; }
    [[nodiscard]] static bool IsShown() { return s_shown; }
    static void ResetStatics() { s_shown = false; }

private:
    static inline bool s_shown = false;
};
