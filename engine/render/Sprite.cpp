/*
 * Turns asset paths into shared sprites and keeps them in one map for the whole program, keyed by
 * the full path with any "#name" part. A load looks in the map first; on a miss the loader splits
 * the path, gets the texture, reads the image's sidecar and builds the sprite, whose constructor
 * fits the rect and borders to the texture. A failed load is stored too, as a placeholder, so the
 * same path is neither tried nor logged again while it stays in the map. The map owns one
 * reference to each sprite, and the release of unused sprites counts on that.
 */
#include "engine/render/Sprite.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/data/Files.h"
#include "engine/data/Json.h"
#include "engine/render/TextureCache.h"

namespace eng {
namespace {

using Json = json::Json;

/// Lets the cache be searched with a string_view, so a lookup allocates nothing.
struct PathHash {
    using is_transparent = void;
    // The stored std::string keys come through here as well, converted to string_view, so equal
    // text hashes the same whichever type it is held in.
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

using SpriteCache = std::unordered_map<std::string, std::shared_ptr<const Sprite>, PathHash, std::equal_to<>>;

// The map is allocated once and never destroyed, so static objects torn down at exit can still
// reach it.
SpriteCache& Cache() {
    static auto* cache = new SpriteCache();
    return *cache;
}

/// Reads n numbers; nothing (with a log line) when the field is there but not n numbers.
template <std::size_t N>
std::optional<std::array<float, N>> Numbers(const Json& json, const char* key, const std::string& where) {
    const auto it = json.find(key);
    // An absent field is no error: the caller keeps the value it already has.
    if (it == json.end()) {
        return std::nullopt;
    }
    bool fits = it->is_array() && it->size() == N;
    std::array<float, N> out{};
    // The loop ends at the first element that is not a number, so get<float> runs on numbers only.
    for (std::size_t i = 0; fits && i < N; ++i) {
        fits = (*it)[i].is_number();
        out[i] = fits ? (*it)[i].template get<float>() : 0.0f;
    }
    if (!fits) {
        Log::Error(where + ": field " + key + ": expected " + std::to_string(N) + " numbers");
        return std::nullopt;
    }
    return out;
}

/// What a ".meta" sidecar says about one sprite (the whole image, or one entry of "sprites").
struct SpriteFields {
    // Empty stands for the whole image; a named sprite must have one, or ReadMeta does not count
    // it as found.
    std::optional<RectF> rect;
    Vec2 pivot{0.5f, 0.5f};
    SpriteBorder border;
    float pixelsPerUnit = Sprite::DEFAULT_PIXELS_PER_UNIT;
};

// Overwrites only the fields that are present and well formed. ReadMeta uses this to lay an entry
// over the sidecar's top level: with pixelsPerUnit 50 at the top and an entry that gives only a
// rect, the sprite gets 50.
void ReadFields(const Json& json, const std::string& where, SpriteFields& out) {
    if (const auto it = json.find("pixelsPerUnit"); it != json.end()) {
        if (it->is_number() && it->get<float>() > 0.0f) {
            out.pixelsPerUnit = it->get<float>();
        } else {
            Log::Error(where + ": field pixelsPerUnit: expected a positive number");
        }
    }
    if (auto pivot = Numbers<2>(json, "pivot", where)) {
        out.pivot = {(*pivot)[0], (*pivot)[1]};
    }
    if (auto border = Numbers<4>(json, "border", where)) {
        // The numbers come in SpriteBorder's member order: left, bottom, right, top.
        out.border = {(*border)[0], (*border)[1], (*border)[2], (*border)[3]};
    }
    if (auto rect = Numbers<4>(json, "rect", where)) {
        out.rect = RectF{(*rect)[0], (*rect)[1], (*rect)[2], (*rect)[3]};
    }
}

} // namespace

/// Builds sprites from asset paths and sidecars.
struct SpriteLoader {
    static std::shared_ptr<const Sprite> Placeholder(const std::string& path) {
        // 8 pixels at 8 pixels per unit make the 1 x 1 unit size.
        auto sprite = std::make_shared<Sprite>(TextureCache::Placeholder(), RectF{0, 0, 8, 8}, Vec2{0.5f, 0.5f}, 8.0f,
                                               SpriteBorder{}, "placeholder");
        sprite->m_assetPath = path;
        sprite->m_placeholder = true;
        return sprite;
    }

    /// Nothing when the sprite cannot be made (logged).
    static std::shared_ptr<Sprite> Build(const std::string& path) {
        // Without a '#', find gives npos, so substr(0, npos) keeps the whole path and subName
        // stays empty.
        const std::size_t hash = path.find('#');
        const std::string image = path.substr(0, hash);
        const std::string subName = hash == std::string::npos ? std::string() : path.substr(hash + 1);
        auto texture = TextureCache::Load(image);
        if (!texture) {
            return nullptr; // TextureCache logged it
        }
        const auto file = Assets::Resolve(image);
        SpriteFields fields;
        std::string name = file ? file->stem().string() : image;
        // The whole image needs no sidecar, while a named sprite counts as missing until ReadMeta
        // finds its entry.
        bool found = subName.empty();
        if (file) {
            const std::filesystem::path metaFile = file->string() + ".meta";
            if (const auto text = files::ReadAll(metaFile)) {
                // ReadMeta stands first in the || so that it also runs for a whole image. There a
                // sidecar that fails to parse costs only its settings: the defaults stay and the
                // sprite is still built.
                found = ReadMeta(*text, metaFile.string(), subName, fields) || subName.empty();
            }
        }
        if (!found) {
            Log::Error("sprite " + path + ": no sprite named '" + subName + "' in " + image + ".meta");
            return nullptr;
        }
        if (!subName.empty()) {
            name = subName;
        }
        const RectF whole{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
        auto sprite = std::make_shared<Sprite>(texture, fields.rect.value_or(whole), fields.pivot, fields.pixelsPerUnit,
                                               fields.border, name);
        sprite->m_assetPath = path;
        return sprite;
    }

    /// Fills fields from the sidecar; for a named sprite, answers whether the name was found.
    static bool ReadMeta(const std::string& text, const std::string& where, const std::string& subName,
                         SpriteFields& fields) {
        const Result<Json> parsed = json::Parse(text);
        if (!parsed.ok() || !parsed.value().is_object()) {
            Log::Error(where + ": " + (parsed.ok() ? std::string("not a JSON object") : parsed.error()));
            return false;
        }
        const Json& meta = parsed.value();
        ReadFields(meta, where, fields);
        fields.rect.reset(); // a rect belongs to the entries only
        if (subName.empty()) {
            return true;
        }
        const auto sprites = meta.find("sprites");
        if (sprites == meta.end() || !sprites->is_array()) {
            return false;
        }
        for (const Json& entry : *sprites) {
            if (entry.is_object() && entry.value("name", std::string()) == subName) {
                ReadFields(entry, where + " sprite '" + subName + "'", fields);
                // The first entry with the name decides. The top level's rect was cleared above,
                // so an entry without a valid rect of its own is reported as not found.
                return fields.rect.has_value();
            }
        }
        return false;
    }
};

// A density that is zero, negative, NaN or infinite becomes the default, so size() has a positive
// finite divisor. The rect is clipped to the texture before the borders are clamped, because their
// limits come from the clipped size.
Sprite::Sprite(std::shared_ptr<const Texture> texture, RectF rect, Vec2 pivot, float pixelsPerUnit, SpriteBorder border,
               std::string name)
    : m_texture(std::move(texture)), m_rect(rect), m_pivot(pivot),
      m_pixelsPerUnit(pixelsPerUnit > 0.0f && std::isfinite(pixelsPerUnit) ? pixelsPerUnit : DEFAULT_PIXELS_PER_UNIT),
      m_border(border), m_name(std::move(name)) {
    if (m_texture) {
        const RectF bounds{0, 0, static_cast<float>(m_texture->width()), static_cast<float>(m_texture->height())};
        m_rect = m_rect.Intersect(bounds);
    }
    // The left border is served first and the right one gets what remains: in a rect 10 wide, left
    // 7 and right 6 become 7 and 3, so the two cannot overlap. Bottom and top share the height the
    // same way.
    m_border.left = std::clamp(m_border.left, 0.0f, m_rect.width);
    m_border.right = std::clamp(m_border.right, 0.0f, m_rect.width - m_border.left);
    m_border.bottom = std::clamp(m_border.bottom, 0.0f, m_rect.height);
    m_border.top = std::clamp(m_border.top, 0.0f, m_rect.height - m_border.bottom);
}

std::shared_ptr<const Sprite> Sprite::FromTexture(std::shared_ptr<const Texture> texture, float pixelsPerUnit) {
    if (!texture) {
        return nullptr;
    }
    const RectF whole{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    // The name is copied out first, because the call below moves from texture.
    std::string name = texture->name();
    return std::make_shared<Sprite>(std::move(texture), whole, Vec2{0.5f, 0.5f}, pixelsPerUnit, SpriteBorder{},
                                    std::move(name));
}

// The result is never null: when Build fails, the placeholder takes its place in the map and in
// the answer.
std::shared_ptr<const Sprite> Sprite::Load(std::string_view assetPath) {
    if (const auto it = Cache().find(assetPath); it != Cache().end()) {
        return it->second;
    }
    const std::string path(assetPath);
    std::shared_ptr<const Sprite> sprite = SpriteLoader::Build(path);
    if (!sprite) {
        sprite = SpriteLoader::Placeholder(path);
    }
    Cache().emplace(path, sprite);
    return sprite;
}

// A missing path still leaves its placeholder in the map, as this goes through Load.
std::shared_ptr<const Sprite> Sprite::TryLoad(std::string_view assetPath) {
    auto sprite = Load(assetPath);
    return sprite->isPlaceholder() ? nullptr : sprite;
}

// Placeholders go too, so a missing path is tried and logged anew at its next Load. A sprite still
// held elsewhere lives on, but loading its path again builds a second object.
void Sprite::ReleaseAll() {
    Cache().clear();
}

std::size_t Sprite::ReleaseUnused() {
    // A use count of 1 means that the map is the only owner.
    return std::erase_if(Cache(),
                         [](const auto& entry) { return entry.second.use_count() == 1 && !entry.second->isPlaceholder(); });
}

std::size_t Sprite::CachedCount() {
    return Cache().size();
}

RectF Sprite::uvRect() const {
    if (!m_texture || m_texture->width() <= 0 || m_texture->height() <= 0) {
        return {0, 0, 1, 1};
    }
    const float w = static_cast<float>(m_texture->width());
    const float h = static_cast<float>(m_texture->height());
    return {m_rect.x / w, m_rect.y / h, m_rect.width / w, m_rect.height / h};
}

} // namespace eng
