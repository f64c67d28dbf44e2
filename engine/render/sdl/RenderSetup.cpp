#include "engine/render/sdl/RenderSetup.h"

#include "engine/render/SortingGroup.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/sdl/FontLibrary.h"
#include "engine/render/sdl/FontTextMeasurer.h"
#include "engine/ui/SpriteSizes.h"
#include "engine/ui/TextMeasurer.h"
#include "engine/core/StaticResets.h"

namespace eng {

void InstallRendering() {
    SpriteRenderer::Register();
    SortingGroup::Register();
    static const auto* measurer = new FontTextMeasurer(FontLibrary::Main());
    TextMeasurer::Set(measurer);
    SpriteSizes::SetProvider([](std::string_view assetPath) -> std::optional<Vec2> {
        const auto sprite = Sprite::TryLoad(assetPath);
        if (!sprite) {
            return std::nullopt;
        }
        return Vec2{sprite->rect().width, sprite->rect().height};
    });
}

void UninstallRendering() {
    TextMeasurer::Set(nullptr);
    SpriteSizes::SetProvider(nullptr);
}

} // namespace eng

namespace {
const eng::StaticResetEntry s_staticReset("eng::InstallRendering", &eng::UninstallRendering,
                                          eng::StaticResets::Layer::Engine);
} // namespace
