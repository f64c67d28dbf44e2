// The platform of headless runs: no window, a fixed frame step on the virtual clock.
#pragma once

#include "engine/app/Platform.h"

namespace eng {

class HeadlessPlatform final : public Platform {
public:
    static constexpr float DEFAULT_FRAME_STEP = 1.0f / 60.0f;

    explicit HeadlessPlatform(float frameStep = DEFAULT_FRAME_STEP)
        : m_frameStep(frameStep > 0.0f ? frameStep : DEFAULT_FRAME_STEP) {}

    [[nodiscard]] bool PumpEvents(Engine& /*engine*/) override { return true; }
    [[nodiscard]] float NextFrameDelta() override { return m_frameStep; }
    void Present() override {}
    [[nodiscard]] bool SaveScreenshot(const std::string& file, std::string& error) override;
    [[nodiscard]] bool UsesVirtualClock() const override { return true; }

private:
    float m_frameStep;
};

} // namespace eng
