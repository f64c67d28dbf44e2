// The headless platform with an offscreen renderer: the virtual clock, and screenshots drawn on request.
#pragma once

#include "engine/app/HeadlessPlatform.h"
#include "engine/app/Platform.h"
#include "engine/render/SceneRenderer.h"

namespace eng {

/// Frames step on the virtual clock and draw nothing; SaveScreenshot draws the scenes as they stand
/// into a 720 x 1560 software surface and writes it. No display is needed.
class OffscreenPlatform final : public Platform {
public:
    explicit OffscreenPlatform(float frameStep = HeadlessPlatform::DEFAULT_FRAME_STEP) : m_clock(frameStep) {}

    [[nodiscard]] bool PumpEvents(Engine& engine) override { return m_clock.PumpEvents(engine); }
    [[nodiscard]] float NextFrameDelta() override { return m_clock.NextFrameDelta(); }
    void Present() override {}
    [[nodiscard]] bool SaveScreenshot(const std::string& file, std::string& error) override;
    [[nodiscard]] bool UsesVirtualClock() const override { return true; }

    [[nodiscard]] SceneRenderer& scene() { return m_scene; }

private:
    HeadlessPlatform m_clock;
    SceneRenderer m_scene;
};

} // namespace eng
