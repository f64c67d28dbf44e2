#include "engine/ui/SpriteSizes.h"

#include <functional>
#include <string>
#include <unordered_map>

#include "engine/data/Assets.h"

namespace eng {
namespace {

/// Looks paths up by string_view, so a drawn image asking for its size allocates nothing.
struct PathHash {
    using is_transparent = void;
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

unsigned Byte(std::string_view b, std::size_t i) { return static_cast<unsigned char>(b[i]); }

std::optional<Vec2> FromPng(std::string_view b) {
    if (b.size() < 24 || b.substr(12, 4) != "IHDR") {
        return std::nullopt;
    }
    const auto read32 = [&b](std::size_t i) {
        return (Byte(b, i) << 24) | (Byte(b, i + 1) << 16) | (Byte(b, i + 2) << 8) | Byte(b, i + 3);
    };
    return Vec2{static_cast<float>(read32(16)), static_cast<float>(read32(20))};
}

std::optional<Vec2> FromJpeg(std::string_view b) {
    std::size_t i = 2;
    while (i + 9 < b.size()) {
        if (Byte(b, i) != 0xFF) {
            return std::nullopt;
        }
        const unsigned marker = Byte(b, i + 1);
        const std::size_t length = (Byte(b, i + 2) << 8) | Byte(b, i + 3);
        const bool startOfFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            const unsigned h = (Byte(b, i + 5) << 8) | Byte(b, i + 6);
            const unsigned w = (Byte(b, i + 7) << 8) | Byte(b, i + 8);
            return Vec2{static_cast<float>(w), static_cast<float>(h)};
        }
        i += 2 + length;
    }
    return std::nullopt;
}

std::optional<Vec2> ReadHeader(std::string_view assetPath) {
    auto bytes = Assets::LoadBytes(assetPath);
    return bytes ? SpriteSizes::FromImageBytes(*bytes) : std::nullopt;
}

} // namespace

std::optional<Vec2> SpriteSizes::FromImageBytes(std::string_view bytes) {
    if (bytes.size() >= 8 && bytes.substr(1, 3) == "PNG") {
        return FromPng(bytes);
    }
    if (bytes.size() >= 4 && Byte(bytes, 0) == 0xFF && Byte(bytes, 1) == 0xD8) {
        return FromJpeg(bytes);
    }
    return std::nullopt;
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
    s.cache.emplace(std::string(assetPath), size);
    return size;
}

void SpriteSizes::SetProvider(Provider provider) {
    State& s = GetState();
    s.provider = std::move(provider);
    s.cache.clear();
}

} // namespace eng
