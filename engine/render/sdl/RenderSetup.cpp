#include "engine/render/sdl/RenderSetup.h"

#include "engine/render/SortingGroup.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/render/sdl/FontLibrary.h"
#include "engine/render/sdl/FontTextMeasurer.h"
#include "engine/ui/SpriteSizes.h"
#include "engine/ui/TextMeasurer.h"
#include "engine/core/StaticResets.h"
#include "engine/scene/SceneManager.h"

namespace eng {
namespace {

Connection& SceneSwitchRelease() {
    static auto* connection = new Connection();
    return *connection;
}

/// The previous scene's pictures go at the switch rather than sit beside the next scene's: sprites and
/// textures only the caches hold are freed, and renderers then free their uploads.
void ReleaseUnusedPictures() {
    (void)Sprite::ReleaseUnused();
    (void)TextureCache::ReleaseUnused();
}

} // namespace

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
    SceneSwitchRelease() = SceneManager::sceneUnloaded.Connect([] { ReleaseUnusedPictures(); });
}

void UninstallRendering() {
    SceneSwitchRelease().Disconnect();
    TextMeasurer::Set(nullptr);
    SpriteSizes::SetProvider(nullptr);
}

} // namespace eng

namespace {
const eng::StaticResetEntry s_staticReset("eng::InstallRendering", &eng::UninstallRendering,
                                          eng::StaticResets::Layer::Engine);
} // namespace
