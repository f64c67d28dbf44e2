/*
 * Shares one texture per image file. Load locates the asset, looks its normalized path up in the
 * cache, and creates the texture only when it is absent. Failures are kept in a separate set under
 * the asset path as it was given, so they are answered before any file lookup.
 */
#include "engine/render/TextureCache.h"

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/data/Assets.h"

namespace eng {
namespace {

constexpr int PLACEHOLDER_SIZE = 8;
constexpr Color32 PLACEHOLDER_COLOR{255, 0, 255, 255};

std::unordered_map<std::string, std::shared_ptr<const Texture>>& Cache() {
    // Never destroyed, so cached textures are not torn down during program exit, when SDL may
    // already have shut down.
    static auto* cache = new std::unordered_map<std::string, std::shared_ptr<const Texture>>();
    return *cache;
}

std::unordered_set<std::string>& Failures() {
    static auto* failures = new std::unordered_set<std::string>();
    return *failures;
}

std::string KeyOf(const std::filesystem::path& file) {
    // Works on the text alone, so "a/./b/../c.png" becomes "a/c.png" without touching the disk,
    // and links are not followed.
    return file.lexically_normal().string();
}

std::shared_ptr<const Texture> Decode(const std::filesystem::path& file, const std::string& name, std::string& error) {
    return Texture::FromFile(file, name, error);
}

} // namespace

std::shared_ptr<const Texture> TextureCache::Load(std::string_view assetPath) {
    const std::string path(assetPath);
    if (Failures().count(path) != 0) {
        return nullptr;
    }
    const Result<std::filesystem::path> file = Assets::Locate(assetPath);
    if (!file.ok()) {
        Failures().insert(path);
        Log::Error("texture " + path + ": " + file.error());
        return nullptr;
    }
    const std::string key = KeyOf(file.value());
    // A second spelling of the path finds the first one's texture, which keeps the name it was
    // first loaded under.
    if (const auto it = Cache().find(key); it != Cache().end()) {
        return it->second;
    }
    std::string error;
    auto texture = Decode(file.value(), path, error);
    if (!texture) {
        Failures().insert(path);
        Log::Error("texture " + path + ": cannot read " + file.value().string() + ": " + error);
        return nullptr;
    }
    Cache().emplace(key, texture);
    return texture;
}

// Bypasses the cache: each call makes a separate texture, and each failure is logged.
std::shared_ptr<const Texture> TextureCache::LoadFile(const std::filesystem::path& file) {
    std::string error;
    auto texture = Decode(file, file.filename().string(), error);
    if (!texture) {
        Log::Error("texture " + file.string() + ": " + error);
    }
    return texture;
}

const std::shared_ptr<const Texture>& TextureCache::Placeholder() {
    static const auto* placeholder = new std::shared_ptr<const Texture>(
        Texture::Solid(PLACEHOLDER_SIZE, PLACEHOLDER_SIZE, PLACEHOLDER_COLOR, "placeholder"));
    return *placeholder;
}

void TextureCache::Release(std::string_view assetPath) {
    // Clearing the failure lets the next Load try the file again and log anew.
    Failures().erase(std::string(assetPath));
    if (const auto file = Assets::Resolve(assetPath)) {
        Cache().erase(KeyOf(*file));
    }
}

// Drops only the cache's own shares. A texture still held elsewhere lives on, and a later Load of
// its file makes a second one with a new id.
void TextureCache::ReleaseAll() {
    Cache().clear();
    Failures().clear();
}

std::size_t TextureCache::CachedCount() {
    return Cache().size();
}

} // namespace eng
