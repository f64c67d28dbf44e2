// The seam between the frame loop and the host: events, frame timing, presenting and screenshots.
#pragma once

#include <string>

namespace eng {

class Engine;

class Platform {
public:
    virtual ~Platform() = default;
    /// Handles pending host events (window, input, pause and focus changes sent to engine).
    /// False when the host asks the program to end (the window was closed).
    [[nodiscard]] virtual bool PumpEvents(Engine& engine) = 0;
    /// Unscaled seconds for the next frame.
    [[nodiscard]] virtual float NextFrameDelta() = 0;
    /// Shows the frame just drawn.
    virtual void Present() = 0;
    /// Writes the last frame as PNG; false (with error) when this platform cannot.
    [[nodiscard]] virtual bool SaveScreenshot(const std::string& file, std::string& error) = 0;
    /// True when time is the virtual clock (no waiting for the wall clock).
    [[nodiscard]] virtual bool UsesVirtualClock() const = 0;
};

} // namespace eng
