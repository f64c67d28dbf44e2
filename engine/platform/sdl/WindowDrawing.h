// How the window draws: SDL's software renderer on the window surface when GL would be a software
// rasterizer anyway (or there is no GL), else the accelerated renderer.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace eng {

enum class WindowDrawing : int { Accelerated = 0, Software = 1 };

/// True for the GL renderer names of drivers that rasterize on the CPU.
[[nodiscard]] bool IsSoftwareRasterizer(std::string_view glRenderer);
/// glRenderer is GL's renderer string, none when no GL context could be made.
[[nodiscard]] WindowDrawing ChooseWindowDrawing(const std::optional<std::string>& glRenderer);

/// Asks a child process for GL's renderer string, so that this process never loads GL to find out.
/// Start before this process starts SDL video; the answer is read by Finish.
class GlRendererProbe {
public:
    GlRendererProbe() = default;
    ~GlRendererProbe();
    GlRendererProbe(const GlRendererProbe&) = delete;
    GlRendererProbe& operator=(const GlRendererProbe&) = delete;

    /// False when no child could be started.
    bool Start();
    /// The renderer string; none when the child made no GL context or gave no answer in time.
    [[nodiscard]] std::optional<std::string> Finish(int timeoutMs);

private:
    int m_pid = -1;
    int m_fd = -1;
};

} // namespace eng
