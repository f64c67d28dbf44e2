/*
 * Checks how an optional GL renderer string selects software or accelerated window drawing, and
 * what a renderer probe answers when it never ran.
 */
#include "engine/platform/sdl/WindowDrawing.h"

#include <gtest/gtest.h>

namespace engtest {
namespace {

TEST(WindowDrawing, SoftwareWhenGlWouldRasterizeOnTheCpuOrIsMissing) {
    // Matching ignores case and needs more than "LLVM": the AMD row contains that word too, yet
    // expects Accelerated. An empty string and no string at all both fall back to Software.
    const struct {
        std::optional<std::string> gl;
        eng::WindowDrawing expected;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", eng::WindowDrawing::Software},
        {"softpipe", eng::WindowDrawing::Software},
        {"Mesa X11 swrast", eng::WindowDrawing::Software},
        {"Software Rasterizer", eng::WindowDrawing::Software},
        {"Google SwiftShader", eng::WindowDrawing::Software},
        {"Microsoft Basic Render Driver", eng::WindowDrawing::Software},
        {"LLVMPIPE", eng::WindowDrawing::Software},
        {"", eng::WindowDrawing::Software},
        {std::nullopt, eng::WindowDrawing::Software},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", eng::WindowDrawing::Accelerated},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", eng::WindowDrawing::Accelerated},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", eng::WindowDrawing::Accelerated},
        {"virgl", eng::WindowDrawing::Accelerated},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gl.value_or("(none)"));
        EXPECT_EQ(eng::ChooseWindowDrawing(c.gl), c.expected);
    }
}

// Finishing an unstarted probe is allowed and gives no string, which the table above maps to
// Software.
TEST(WindowDrawing, AProbeThatWasNeverStartedAnswersNone) {
    eng::GlRendererProbe probe;
    EXPECT_EQ(probe.Finish(10), std::nullopt);
}

} // namespace
} // namespace engtest
