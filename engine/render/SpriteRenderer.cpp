#include "engine/render/SpriteRenderer.h"

#include "engine/render/RenderJson.h"
#include "engine/scene/ComponentRegistry.h"

namespace eng {
namespace {

using renderjson::Json;

void LoadFields(SpriteRenderer& r, const Json& json, LoadContext& ctx) {
    if (const auto it = json.find("sprite"); it != json.end() && !it->is_null()) {
        if (it->is_string()) {
            r.SetSpritePath(it->get<std::string>());
        } else {
            ctx.Warn("field sprite is not an asset path");
        }
    }
    Color color = r.color();
    bool flipX = r.flipX();
    bool flipY = r.flipY();
    int layer = r.sortingLayer();
    int order = r.sortingOrder();
    int mode = static_cast<int>(r.drawMode());
    Vec2 size = r.size();
    renderjson::ReadColor(json, "color", ctx, color);
    renderjson::ReadBool(json, "flipX", ctx, flipX);
    renderjson::ReadBool(json, "flipY", ctx, flipY);
    renderjson::ReadInt(json, "sortingLayer", ctx, layer);
    renderjson::ReadInt(json, "sortingOrder", ctx, order);
    renderjson::ReadInt(json, "drawMode", ctx, mode);
    renderjson::ReadVec2(json, "size", ctx, size);
    if (mode < 0 || mode > static_cast<int>(SpriteRenderer::DrawMode::Tiled)) {
        ctx.Warn("field drawMode " + std::to_string(mode) + " is not 0 (simple), 1 (sliced) or 2 (tiled)");
        mode = static_cast<int>(r.drawMode());
    }
    r.SetColor(color);
    r.SetFlipX(flipX);
    r.SetFlipY(flipY);
    r.SetSortingLayer(layer);
    r.SetSortingOrder(order);
    r.SetDrawMode(static_cast<SpriteRenderer::DrawMode>(mode));
    r.SetSize(size);
}

void SaveFields(const SpriteRenderer& r, Json& json, SaveContext&) {
    if (!r.spritePath().empty()) {
        json["sprite"] = r.spritePath();
    }
    json["color"] = renderjson::ColorToJson(r.color());
    json["flipX"] = r.flipX();
    json["flipY"] = r.flipY();
    json["sortingLayer"] = r.sortingLayer();
    json["sortingOrder"] = r.sortingOrder();
    json["drawMode"] = static_cast<int>(r.drawMode());
    json["size"] = Json::array({r.size().x, r.size().y});
}

} // namespace

void SpriteRenderer::SetSprite(std::shared_ptr<const Sprite> sprite) {
    m_spritePath = sprite ? sprite->assetPath() : std::string();
    m_sprite = std::move(sprite);
}

void SpriteRenderer::SetSpritePath(std::string_view assetPath) {
    m_spritePath.assign(assetPath);
    m_sprite = assetPath.empty() ? nullptr : Sprite::Load(assetPath);
}

Vec2 SpriteRenderer::DrawnSize() const {
    if (m_drawMode != DrawMode::Simple && m_size.x > 0.0f && m_size.y > 0.0f) {
        return m_size;
    }
    return m_sprite ? m_sprite->size() : Vec2{};
}

bool SpriteRenderer::Register() {
    return RegisterComponent<SpriteRenderer>(TYPE_NAME, &LoadFields, &SaveFields);
}

} // namespace eng
