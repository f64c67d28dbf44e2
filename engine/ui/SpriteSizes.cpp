/*
 * Answers how many pixels a sprite image has and remembers the answer by asset path. A lookup
 * tries the cache, then the installed provider or, without one, the image file itself. The cache
 * and the provider live in one state shared by all callers, and replacing the provider empties the
 * cache.
 */
#include "engine/ui/SpriteSizes.h"

#include <functional>
#include <string>
#include <unordered_map>

#include "engine/data/Assets.h"
#include "engine/data/TextureFileInfo.h"
#include "engine/scene/SceneChanges.h"

namespace eng {
namespace {

/// Looks paths up by string_view, so a drawn image asking for its size allocates nothing.
struct PathHash {
    using is_transparent = void;
    // The transparent hash and equal_to<> are both needed for find to accept a string_view.
    std::size_t operator()(std::string_view path) const { return std::hash<std::string_view>{}(path); }
};

struct State {
    SpriteSizes::Provider provider;
    std::unordered_map<std::string, std::optional<Vec2>, PathHash, std::equal_to<>> cache; // order never shows
};

State& GetState() {
    static State state;
    return state;
}

std::optional<Vec2> ReadHeader(std::string_view assetPath) {
    auto bytes = Assets::LoadBytes(assetPath);
    return bytes ? SpriteSizes::FromImageBytes(*bytes) : std::nullopt;
}

} // namespace

std::optional<Vec2> SpriteSizes::FromImageBytes(std::string_view bytes) {
    const std::optional<TextureFileInfo> info = TextureFileInfo::Parse(bytes);
    return info ? std::optional<Vec2>(Vec2{static_cast<float>(info->width), static_cast<float>(info->height)})
                : std::nullopt;
}

std::optional<Vec2> SpriteSizes::Get(std::string_view assetPath) {
    if (assetPath.empty()) {
        return std::nullopt;
    }
    State& s = GetState();
    if (auto it = s.cache.find(assetPath); it != s.cache.end()) {
        return it->second;
    }
    std::optional<Vec2> size = s.provider ? s.provider(assetPath) : ReadHeader(assetPath);
    // A failed lookup is cached as well, so an unreadable path is not loaded again until
    // SetProvider clears the cache.
    s.cache.emplace(std::string(assetPath), size);
    return size;
}

void SpriteSizes::SetProvider(Provider provider) {
    State& s = GetState();
    s.provider = std::move(provider);
    s.cache.clear();
    SceneChanges::Note(); // native sizes may differ
}

} // namespace eng
