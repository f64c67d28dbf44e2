/*
 * Turns one ImageDraw into coloured, textured triangles in a mesh. Build settles the rect, wraps
 * it with the transform, colour and texture rect in a Painter, and passes that to the builder for
 * the image type; images that need no special builder end as one full quad. Filled shapes are
 * described in the unit square, sliced and tiled cells as local rects, and the Painter turns both
 * into target-space vertices. No state is kept between calls.
 */
#include "engine/render/ImageGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/Sprite.h"

namespace eng {
namespace {

constexpr float PI = 3.14159265358979f;
constexpr float DEG = PI / 180.0f;

/// Maps points of the unit square (u right, v up) to the rect and to the sprite's texture rect.
class Painter {
public:
    Painter(const ImageDraw& draw, RectF rect, Mesh& out)
        : m_rect(rect), m_uv(draw.sprite != nullptr ? draw.sprite->uvRect() : RectF{0, 0, 1, 1}), m_color(draw.color),
          m_out(out) {
        m_toTarget = draw.transform;
        if (draw.flipX || draw.flipY) {
            // The mirror maps x to 2 * cx - x in local coordinates, hence its place to the right
            // of the draw's transform. For a rect from 10 to 110, cx is 60 and 10 becomes 110. The
            // centre is that of draw.rect, not m_rect; FitAspect centres its result, so the two
            // agree.
            const float cx = draw.rect.x + draw.rect.width * 0.5f;
            const float cy = draw.rect.y + draw.rect.height * 0.5f;
            const Affine2D mirror{
                draw.flipX ? -1.0f : 1.0f, 0, 0, draw.flipY ? -1.0f : 1.0f, draw.flipX ? 2 * cx : 0.0f,
                draw.flipY ? 2 * cy : 0.0f};
            m_toTarget = draw.transform * mirror;
        }
    }

    // v runs up while local and texture y run down, so both use 1 - v. Position and texture share
    // the same fractions, which is why a partial fill crops the sprite instead of squeezing it.
    [[nodiscard]] DrawVertex AtUnit(Vec2 unit) const {
        const Vec2 local{m_rect.x + unit.x * m_rect.width, m_rect.y + (1.0f - unit.y) * m_rect.height};
        const Vec2 tex{m_uv.x + unit.x * m_uv.width, m_uv.y + (1.0f - unit.y) * m_uv.height};
        return At(local, tex);
    }
    [[nodiscard]] DrawVertex At(Vec2 local, Vec2 tex) const { return {m_toTarget.Apply(local), tex, m_color}; }

    /// A rect of local space with its texture rect.
    void Quad(RectF local, RectF tex) {
        // Lets BuildSliced pass its cells without testing for collapsed ones.
        if (local.Empty()) {
            return;
        }
        m_out.AddQuad(At({local.x, local.y}, {tex.x, tex.y}), At({local.xMax(), local.y}, {tex.xMax(), tex.y}),
                      At({local.xMax(), local.yMax()}, {tex.xMax(), tex.yMax()}),
                      At({local.x, local.yMax()}, {tex.x, tex.yMax()}));
    }
    /// A rect of the unit square.
    void UnitQuad(float u0, float v0, float u1, float v1) {
        if (u1 <= u0 || v1 <= v0) {
            return;
        }
        // Starts at the top-left corner and goes on to top-right, like Quad, so both wind the same
        // way.
        m_out.AddQuad(AtUnit({u0, v1}), AtUnit({u1, v1}), AtUnit({u1, v0}), AtUnit({u0, v0}));
    }
    /// A fan from points[0] over the others (unit square).
    void Fan(const Vec2* points, int count) {
        if (count < 3) {
            return;
        }
        // Indices count from the start of the mesh, so the base must be read before the first
        // push.
        const int base = static_cast<int>(m_out.vertices.size());
        for (int i = 0; i < count; ++i) {
            m_out.vertices.push_back(AtUnit(points[i]));
        }
        for (int i = 1; i + 1 < count; ++i) {
            m_out.indices.insert(m_out.indices.end(), {base, base + i, base + i + 1});
        }
    }

    [[nodiscard]] const RectF& rect() const { return m_rect; }
    [[nodiscard]] const RectF& uv() const { return m_uv; }

private:
    RectF m_rect;
    RectF m_uv;
    Color m_color;
    Affine2D m_toTarget;
    // Held by reference: the mesh must outlive the painter.
    Mesh& m_out;
};

/// Where a ray from c (inside or on the unit square) at angle leaves the square.
Vec2 RayExit(Vec2 c, float angle) {
    const float dx = std::cos(angle);
    const float dy = std::sin(angle);
    // The direction has length 1, so at least one component is about 0.7 or larger in size and
    // replaces this start value.
    float t = 1e9f;
    // Keeps near-zero components out of the division. The cosine of 90 degrees comes out as a tiny
    // non-zero float; were it negative, c.x = 0 would give t = 0 and the ray would end where it
    // began.
    constexpr float EPS = 1e-6f;
    if (dx > EPS) {
        t = std::min(t, (1.0f - c.x) / dx);
    } else if (dx < -EPS) {
        t = std::min(t, -c.x / dx);
    }
    if (dy > EPS) {
        t = std::min(t, (1.0f - c.y) / dy);
    } else if (dy < -EPS) {
        t = std::min(t, -c.y / dy);
    }
    return {std::clamp(c.x + dx * t, 0.0f, 1.0f), std::clamp(c.y + dy * t, 0.0f, 1.0f)};
}

struct RadialSetup {
    Vec2 centre;
    float normalDeg; ///< the middle of the full sweep
    float sweepDeg;  ///< 90, 180 or 360
};

RadialSetup Radial(FillMethod method, int origin) {
    // The origin indexes the four-element tables below, so it must stay within 0..3.
    origin = std::clamp(origin, 0, 3);
    switch (method) {
    case FillMethod::Radial90: {
        static constexpr std::array<Vec2, 4> corners{Vec2{0, 0}, Vec2{0, 1}, Vec2{1, 1}, Vec2{1, 0}};
        static constexpr std::array<float, 4> normals{45, -45, -135, 135};
        return {corners[origin], normals[origin], 90};
    }
    case FillMethod::Radial180: {
        static constexpr std::array<Vec2, 4> edges{Vec2{0.5f, 0}, Vec2{0, 0.5f}, Vec2{0.5f, 1}, Vec2{1, 0.5f}};
        static constexpr std::array<float, 4> normals{90, 0, -90, 180};
        return {edges[origin], normals[origin], 180};
    }
    default: {
        static constexpr std::array<float, 4> starts{-90, 0, 90, 180};
        // The sweep starts half a turn from its middle, so both directions begin at
        // starts[origin]: for origin 0 the middle is 90, and 90 - 180 = -90 and 90 + 180 = 270 are
        // the same downward ray.
        return {{0.5f, 0.5f}, starts[origin] + 180.0f, 360};
    }
    }
}

// Builds a fan from the pivot: the start ray's exit, the square's corners passed on the way, then
// the end ray's exit. Without the corners the outline would cut straight across them. Full circle,
// origin 0, clockwise, amount 0.25: start 270, sweep 90, points (0.5, 0.5), (0.5, 0), (0, 0), (0,
// 0.5), the lower left quarter. Expects an amount strictly between 0 and 1, as BuildFilled
// ensures.
void BuildRadial(Painter& p, FillMethod method, int origin, float amount, bool clockwise) {
    const RadialSetup r = Radial(method, origin);
    const float sign = clockwise ? -1.0f : 1.0f;
    const float start = r.normalDeg - sign * r.sweepDeg * 0.5f;
    const float sweep = r.sweepDeg * amount;
    // Needs at most seven: the pivot, two ray exits and four corners.
    std::array<Vec2, 8> points{};
    int count = 0;
    points[count++] = r.centre;
    points[count++] = RayExit(r.centre, start * DEG);
    // Corners strictly inside the swept angle, in sweep order.
    std::array<std::pair<float, Vec2>, 4> inside{};
    int insideCount = 0;
    for (const Vec2 corner : {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}}) {
        const Vec2 d = corner - r.centre;
        if (d.Magnitude() < 1e-5f) {
            continue;
        }
        float t = (std::atan2(d.y, d.x) / DEG - start) * sign;
        // The difference can be negative or exceed a full turn; this brings it into one turn from
        // the start, so -45 becomes 315.
        t = std::fmod(std::fmod(t, 360.0f) + 360.0f, 360.0f);
        // Corners lying on the first or last ray are left out, because RayExit already supplies
        // those points.
        if (t > 1e-3f && t < sweep - 1e-3f) {
            // Insertion by sweep position (at most four corners).
            int at = insideCount++;
            for (; at > 0 && inside[at - 1].first > t; --at) {
                inside[at] = inside[at - 1];
            }
            inside[at] = {t, corner};
        }
    }
    for (int i = 0; i < insideCount; ++i) {
        points[count++] = inside[i].second;
    }
    points[count++] = RayExit(r.centre, (start + sign * sweep) * DEG);
    p.Fan(points.data(), count);
}

void BuildFilled(Painter& p, const ImageDraw& d) {
    // Clamping would let NaN through, so non-finite amounts count as 0 and draw nothing.
    const float amount = std::clamp(std::isfinite(d.fillAmount) ? d.fillAmount : 0.0f, 0.0f, 1.0f);
    if (amount <= 0.0f) {
        return;
    }
    // Also spares BuildRadial the full circle, whose start and end rays coincide.
    if (amount >= 1.0f) {
        p.UnitQuad(0, 0, 1, 1);
        return;
    }
    switch (d.fillMethod) {
    case FillMethod::Horizontal:
        // Origins other than 1 fill from the left; the vertical case likewise falls back to the
        // bottom.
        if (d.fillOrigin == 1) { // from the right
            p.UnitQuad(1 - amount, 0, 1, 1);
        } else {
            p.UnitQuad(0, 0, amount, 1);
        }
        return;
    case FillMethod::Vertical:
        if (d.fillOrigin == 1) { // from the top
            p.UnitQuad(0, 1 - amount, 1, 1);
        } else {
            p.UnitQuad(0, 0, 1, amount);
        }
        return;
    default:
        BuildRadial(p, d.fillMethod, d.fillOrigin, amount, d.fillClockwise);
        return;
    }
}

/// Border widths in local units, shrunk evenly when they do not fit the rect.
SpriteBorder LocalBorder(const SpriteBorder& b, float scale, const RectF& rect) {
    SpriteBorder out{b.left * scale, b.bottom * scale, b.right * scale, b.top * scale};
    // Borders of 30 and 10 in a width of 20 get k = 0.5 and become 15 and 5. Each axis shrinks on
    // its own, so the other keeps its widths.
    if (out.left + out.right > rect.width && out.left + out.right > 0) {
        const float k = rect.width / (out.left + out.right);
        out.left *= k;
        out.right *= k;
    }
    if (out.top + out.bottom > rect.height && out.top + out.bottom > 0) {
        const float k = rect.height / (out.top + out.bottom);
        out.top *= k;
        out.bottom *= k;
    }
    return out;
}

void BuildSliced(Painter& p, const Sprite& sprite, const ImageDraw& d) {
    const RectF& r = p.rect();
    const RectF& uv = p.uv();
    const SpriteBorder px = sprite.border();
    const SpriteBorder local = LocalBorder(px, d.borderScale, r);
    // Texture size in pixels, recovered from the sprite: 64 pixels spanning 0.25 of the texture
    // give 256, so a 16 pixel border takes 0.0625.
    const float texW = sprite.rect().width > 0 ? sprite.rect().width / uv.width : 1.0f;
    const float texH = sprite.rect().height > 0 ? sprite.rect().height / uv.height : 1.0f;
    const std::array<float, 4> xs{r.x, r.x + local.left, r.xMax() - local.right, r.xMax()};
    const std::array<float, 4> ys{r.y, r.y + local.top, r.yMax() - local.bottom, r.yMax()};
    // Texture cuts use the unscaled pixel borders, so a scaled or shrunk border still shows its
    // whole strip of the sprite.
    const std::array<float, 4> us{uv.x, uv.x + px.left / texW, uv.xMax() - px.right / texW, uv.xMax()};
    const std::array<float, 4> vs{uv.y, uv.y + px.top / texH, uv.yMax() - px.bottom / texH, uv.yMax()};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1 && !d.fillCenter) {
                continue;
            }
            p.Quad({xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]},
                   {us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]});
        }
    }
}

void BuildTiled(Painter& p, const Sprite& sprite, const ImageDraw& d) {
    const RectF& r = p.rect();
    const RectF& uv = p.uv();
    const float tileW = sprite.rect().width * d.borderScale;
    const float tileH = sprite.rect().height * d.borderScale;
    // Written as a negation so that NaN sizes are refused too; a zero step would never advance the
    // loops.
    if (!(tileW > 0.01f && tileH > 0.01f)) {
        return;
    }
    int tiles = 0;
    // The small tolerance avoids a sliver tile when the added steps fall just short of the edge.
    for (float y = r.y; y < r.yMax() - 1e-4f; y += tileH) {
        const float h = std::min(tileH, r.yMax() - y);
        for (float x = r.x; x < r.xMax() - 1e-4f; x += tileW) {
            if (++tiles > ImageGeometry::MAX_TILES) {
                return;
            }
            const float w = std::min(tileW, r.xMax() - x);
            // Edge tiles crop the texture by the same share as the cell: width 250 with tiles of
            // 100 gives 100, 100 and 50, the last showing the left half.
            p.Quad({x, y, w, h}, {uv.x, uv.y, uv.width * (w / tileW), uv.height * (h / tileH)});
        }
    }
}

} // namespace

RectF ImageGeometry::FitAspect(RectF rect, float aspect) {
    if (!(aspect > 0.0f) || rect.Empty()) {
        return rect;
    }
    // A rect wider than the aspect keeps its height, otherwise its width: 200 x 100 at aspect 1
    // becomes 100 x 100, moved right by 50.
    if (rect.width / rect.height > aspect) {
        const float w = rect.height * aspect;
        return {rect.x + (rect.width - w) * 0.5f, rect.y, w, rect.height};
    }
    const float h = rect.width / aspect;
    return {rect.x, rect.y + (rect.height - h) * 0.5f, rect.width, h};
}

void ImageGeometry::Build(const ImageDraw& draw, Mesh& out) {
    if (draw.rect.Empty() || draw.color.a <= 0.0f) {
        return;
    }
    const Sprite* sprite = draw.sprite;
    RectF rect = draw.rect;
    const bool fits = draw.type == ImageType::Simple || draw.type == ImageType::Filled;
    // The height test guards the division; a zero width yields aspect 0, for which FitAspect
    // returns the rect unchanged.
    if (draw.preserveAspect && fits && sprite != nullptr && sprite->rect().height > 0) {
        rect = FitAspect(rect, sprite->rect().width / sprite->rect().height);
    }
    Painter p(draw, rect, out);
    switch (draw.type) {
    case ImageType::Sliced:
        if (sprite != nullptr && !sprite->border().IsZero()) {
            BuildSliced(p, *sprite, draw);
            return;
        }
        break;
    case ImageType::Tiled:
        if (sprite != nullptr) {
            BuildTiled(p, *sprite, draw);
            return;
        }
        break;
    case ImageType::Filled:
        BuildFilled(p, draw);
        return;
    case ImageType::Simple:
        break;
    }
    // Reached by simple images, sliced ones without a sprite or border, and tiled ones without a
    // sprite.
    p.UnitQuad(0, 0, 1, 1);
}

} // namespace eng
