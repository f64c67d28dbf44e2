// Off-screen render targets: a camera renders into one instead of the screen, and its pixels are
// read back into an image. The renderer fills the pixels; until it does, a stand-in clears the
// target to the camera's background colour.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Vector.h"

namespace eng {

class Camera;

class RenderTarget {
public:
    static constexpr int MAX_SIZE = 8192;
    /// Fills the target with what the camera sees; answers false when it could not draw.
    using RenderHook = std::function<bool(Camera&, RenderTarget&)>;

    /// Sizes are kept within 1..MAX_SIZE pixels.
    RenderTarget(int width, int height, int depthBits = 24);

    [[nodiscard]] int width() const { return m_width; }
    [[nodiscard]] int height() const { return m_height; }
    [[nodiscard]] int depthBits() const { return m_depthBits; }
    /// 8-bit RGBA, rows from the top.
    [[nodiscard]] const std::vector<std::uint8_t>& pixels() const { return m_pixels; }
    [[nodiscard]] std::vector<std::uint8_t>& MutablePixels() { return m_pixels; }
    void Clear(const Color& color);
    /// The pixels as 8-bit RGB, rows from the top: the read-back into an RGB image.
    [[nodiscard]] std::vector<std::uint8_t> ReadPixelsRgb() const;
    /// Grows at every render into the target.
    [[nodiscard]] std::uint64_t version() const { return m_version; }
    void MarkRendered() { ++m_version; }

    /// The target the camera renders into; nullptr puts it back on the screen.
    static void SetCameraTarget(const Camera& camera, std::shared_ptr<RenderTarget> target);
    [[nodiscard]] static std::shared_ptr<RenderTarget> CameraTarget(const Camera& camera);
    /// Renders the camera once into its target; false (logged) when it has none.
    static bool RenderCamera(Camera& camera);
    /// Set by the renderer; without one the stand-in clears to the camera's background colour.
    static void SetRenderHook(RenderHook hook);
    /// Forgets every camera target and the hook (tests).
    static void Reset();

private:
    int m_width = 1;
    int m_height = 1;
    int m_depthBits = 24;
    std::vector<std::uint8_t> m_pixels;
    std::uint64_t m_version = 0;
};

} // namespace eng
