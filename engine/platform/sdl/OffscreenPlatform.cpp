/*
 * Draws the scenes into a target made for each screenshot and freed on return; a failed creation
 * leaves its reason in error.
 */
#include "engine/platform/sdl/OffscreenPlatform.h"

#include "engine/render/sdl/OffscreenTarget.h"

namespace eng {

bool OffscreenPlatform::SaveScreenshot(const std::string& file, std::string& error) {
    std::unique_ptr<OffscreenTarget> target = OffscreenTarget::Create(REFERENCE_WIDTH, REFERENCE_HEIGHT, error);
    if (!target) {
        return false;
    }
    m_scene.Render(target->renderer());
    return target->SavePng(file, error);
}

} // namespace eng
