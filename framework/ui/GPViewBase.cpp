/*
 * Loads sprites and sounds for components outside the view classes by passing each request on to
 * UIView, and keeps a separate handle cache for LoadAsset. That cache is one static table shared
 * by all such components; Clear empties it and is also registered as a static reset.
 */
#include "framework/ui/GPViewBase.h"

#include "framework/ui/UIView.h"
#include "engine/core/StaticResets.h"

namespace BrineFramework {

GPViewBase::AssetCache& GPViewBase::cacheAssets() {
    static AssetCache cache;
    return cache;
}

void GPViewBase::Clear() {
    AssetCache& cache = cacheAssets();
    // The handles are released before the table is emptied, since afterwards they could no longer
    // be reached from here.
    for (auto& [path, handle] : cache) {
        handle->Release();
    }
    cache.Clear();
}

// The paths are the views' ones; sprites are paths, so there is nothing of the views' cache to share.
std::string GPViewBase::LoadSprite(std::string_view dir, std::string_view name) {
    return UIView::LoadSprite(dir, name);
}

std::string GPViewBase::LoadBgSprite(std::string_view dir, std::string_view name) {
    return UIView::LoadSpriteBg(dir, name);
}

std::string GPViewBase::LoadSmallSprite(std::string_view name) {
    return UIView::LoadSmallSprite(name);
}

std::string GPViewBase::LoadAtlasSprite(std::string_view dir, std::string_view name) {
    return UIView::LoadAtlasSprite(dir, name);
}

std::shared_ptr<eng::AudioClip> GPViewBase::LoadMusic(std::string_view name) {
    return UIView::LoadMusic(name);
}

std::shared_ptr<eng::AudioClip> GPViewBase::LoadSFX(std::string_view name) {
    return UIView::LoadSFX(name);
}

} // namespace BrineFramework

namespace {
const eng::StaticResetEntry s_staticReset("BrineFramework::GPViewBase", &BrineFramework::GPViewBase::Clear, eng::StaticResets::Layer::Framework);
} // namespace
