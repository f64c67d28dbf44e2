/*
 * Keeps a process-wide table of which camera draws into which target, along with the renderer's
 * hook, and implements the pixel buffer itself. RenderCamera looks up the target, offers it to the
 * hook, clears it if nothing was drawn, and then advances its version.
 */
#include "engine/render/MaterialRenderTarget.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/camera/Camera.h"
#include "engine/scene/Ref.h"

namespace eng {

namespace {

struct State {
    std::vector<std::pair<Ref<Camera>, std::shared_ptr<RenderTarget>>> targets;
    RenderTarget::RenderHook hook;
};

State& S() {
    static State state;
    return state;
}

// Runs on each lookup and assignment, so entries of cameras that are gone do not pile up.
void Prune() {
    std::erase_if(S().targets, [](const auto& t) { return t.first.Get() == nullptr; });
}

std::uint8_t Channel(float v) {
    // NaN would survive the clamp, so non-finite channels become 0. Rounds to nearest: 0.5 gives
    // 127.5, stored as 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(std::isfinite(v) ? v : 0.0f, 0.0f, 1.0f) * 255.0f));
}

} // namespace

RenderTarget::RenderTarget(int width, int height, int depthBits)
    : m_width(std::clamp(width, 1, MAX_SIZE)), m_height(std::clamp(height, 1, MAX_SIZE)), m_depthBits(depthBits),
      m_pixels(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height) * 4, 0) {}

void RenderTarget::Clear(const Color& color) {
    const std::uint8_t rgba[4] = {Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
    for (std::size_t i = 0; i < m_pixels.size(); i += 4) {
        std::copy(rgba, rgba + 4, m_pixels.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

std::vector<std::uint8_t> RenderTarget::ReadPixelsRgb() const {
    std::vector<std::uint8_t> rgb;
    rgb.reserve(m_pixels.size() / 4 * 3);
    for (std::size_t i = 0; i < m_pixels.size(); i += 4) {
        rgb.insert(rgb.end(), m_pixels.begin() + static_cast<std::ptrdiff_t>(i),
                   m_pixels.begin() + static_cast<std::ptrdiff_t>(i + 3));
    }
    return rgb;
}

void RenderTarget::SetCameraTarget(const Camera& camera, std::shared_ptr<RenderTarget> target) {
    Prune();
    auto& targets = S().targets;
    // Removing the old entry first keeps at most one target per camera; a null target stops there.
    std::erase_if(targets, [&camera](const auto& t) { return t.first == &camera; });
    if (target != nullptr) {
        targets.emplace_back(const_cast<Camera*>(&camera), std::move(target));
    }
}

std::shared_ptr<RenderTarget> RenderTarget::CameraTarget(const Camera& camera) {
    Prune();
    for (const auto& [ref, target] : S().targets) {
        if (ref == &camera) {
            return target;
        }
    }
    return nullptr;
}

bool RenderTarget::RenderCamera(Camera& camera) {
    // This shared pointer keeps the target alive even if the hook assigns the camera another one.
    std::shared_ptr<RenderTarget> target = CameraTarget(camera);
    if (target == nullptr) {
        Log::Warning("RenderTarget: the camera has no target to render into");
        return false;
    }
    bool drawn = false;
    if (S().hook) {
        drawn = S().hook(camera, *target);
    }
    if (!drawn) {
        target->Clear(camera.backgroundColor());
    }
    target->MarkRendered();
    // True means the target was updated, even when the hook declined and only the background was
    // laid down.
    return true;
}

void RenderTarget::SetRenderHook(RenderHook hook) {
    S().hook = std::move(hook);
}

void RenderTarget::Reset() {
    S() = State{};
}

} // namespace eng
