/*
 * Builds meshes for simple, sliced, tiled and filled images and checks them by shape, so the tests
 * do not depend on how a shape is split into triangles, apart from two checks on vertex and index
 * counts. Each test fills an ImageDraw, passes it to ImageGeometry::Build, and then measures the
 * mesh: Area for the total size, Covers for where it lies, UvAt for which part of the texture a
 * corner shows. Coordinates are y down throughout.
 */
#include "engine/render/ImageGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace {

using eng::FillMethod;
using eng::ImageDraw;
using eng::ImageGeometry;
using eng::ImageType;
using eng::Mesh;
using eng::Vec2;

// Half the absolute cross product of two edges; dropping the sign makes the result independent of
// winding order.
float TriangleArea(Vec2 a, Vec2 b, Vec2 c) {
    return std::fabs((b - a).x * (c - a).y - (b - a).y * (c - a).x) * 0.5f;
}

float Area(const Mesh& m) {
    float area = 0;
    // Testing i + 2 rather than size() - 2 keeps an empty mesh from wrapping the unsigned size.
    // Overlapping triangles count twice, so a doubled quad also shows up as a wrong area.
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        area += TriangleArea(m.vertices[m.indices[i]].position, m.vertices[m.indices[i + 1]].position,
                             m.vertices[m.indices[i + 2]].position);
    }
    return area;
}

// A point is inside when the three triangles it forms with the edges add up to the whole. For
// (0,0), (10,0), (0,10) with area 50, point (2,2) gives 30 + 10 + 10 = 50, while (10,10) gives
// 150. Points on an edge count as covered, and triangles without area are skipped.
bool Covers(const Mesh& m, Vec2 p) {
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const Vec2 a = m.vertices[m.indices[i]].position;
        const Vec2 b = m.vertices[m.indices[i + 1]].position;
        const Vec2 c = m.vertices[m.indices[i + 2]].position;
        const float whole = TriangleArea(a, b, c);
        if (whole > 0 &&
            std::fabs(TriangleArea(p, b, c) + TriangleArea(a, p, c) + TriangleArea(a, b, p) - whole) < 1e-2f) {
            return true;
        }
    }
    return false;
}

/// The texture coordinate at a vertex placed at p (exact match), for mapping checks.
Vec2 UvAt(const Mesh& m, Vec2 p) {
    for (const auto& v : m.vertices) {
        if (eng::NearlyEqual(v.position, p, 1e-3f)) {
            return v.uv;
        }
    }
    // Lies outside the 0..1 texture range, so a missing vertex fails the comparison instead of
    // passing as a real coordinate.
    return {-1, -1};
}

class ImageGeometryTest : public ::testing::Test {
protected:
    // A 40 x 20 texture with a 10-pixel sprite border on each side.
    std::shared_ptr<eng::Texture> m_texture = eng::Texture::Solid(40, 20, {255, 255, 255, 255}, "t");
    // The border is 10 pixels at the left and right and 5 at the top and bottom, or a quarter of
    // the texture on both axes.
    eng::Sprite m_sliced{m_texture, {0, 0, 40, 20}, {0.5f, 0.5f}, 100, {10, 5, 10, 5}};

    // No sprite is set, so the result depends on the rect and fill alone. The full area is 10000,
    // which makes an amount of 0.3 worth 3000.
    [[nodiscard]] static ImageDraw Filled(FillMethod method, int origin, float amount, bool clockwise) {
        ImageDraw d;
        d.rect = {0, 0, 100, 100};
        d.type = ImageType::Filled;
        d.fillMethod = method;
        d.fillOrigin = origin;
        d.fillAmount = amount;
        d.fillClockwise = clockwise;
        return d;
    }
};

TEST_F(ImageGeometryTest, SimpleQuadMapsItsCornersThroughTheTransform) {
    ImageDraw d;
    d.sprite = &m_sliced;
    // The rect is x, y, width, height: the area is 30 x 40 = 1200, and the far corner (40, 60)
    // moves to (140, 260).
    d.rect = {10, 20, 30, 40};
    d.transform = eng::Affine2D::Translate(100, 200);
    Mesh m;
    ImageGeometry::Build(d, m);
    ASSERT_EQ(m.vertices.size(), 4u);
    EXPECT_FLOAT_EQ(Area(m), 1200.0f);
    EXPECT_TRUE(eng::NearlyEqual(UvAt(m, {110, 220}), {0, 0}));
    EXPECT_TRUE(eng::NearlyEqual(UvAt(m, {140, 260}), {1, 1}));
}

TEST_F(ImageGeometryTest, FlipsMirrorTheTextureAboutTheRectCentre) {
    ImageDraw d;
    d.sprite = &m_sliced;
    d.rect = {0, 0, 10, 10};
    // Only u is mirrored: the left edge now reads u = 1, while v still runs from 0 to 1 downwards.
    d.flipX = true;
    Mesh m;
    ImageGeometry::Build(d, m);
    EXPECT_TRUE(eng::NearlyEqual(UvAt(m, {0, 0}), {1, 0}));
    EXPECT_TRUE(eng::NearlyEqual(UvAt(m, {10, 10}), {0, 1}));
}

TEST_F(ImageGeometryTest, NothingIsBuiltForAnEmptyRectOrAnInvisibleColour) {
    ImageDraw empty;
    empty.rect = {0, 0, 0, 10};
    ImageDraw clear;
    clear.rect = {0, 0, 10, 10};
    clear.color = eng::Color::Clear();
    Mesh m;
    ImageGeometry::Build(empty, m);
    ImageGeometry::Build(clear, m);
    EXPECT_TRUE(m.Empty());
}

TEST_F(ImageGeometryTest, SlicedCornersKeepTheirSizeAndShrinkWhenTheRectIsSmaller) {
    struct Case {
        float width;
        float height;
        float cornerWidth;  ///< local units of the left border
        float cornerHeight; ///< local units of the top border
    };
    // Borders shrink on each axis separately, and only when the two opposite ones do not fit.
    // Width 10 is less than 10 + 10, so each becomes 5; height 10 just holds 5 + 5 and stays;
    // height 5 halves them to 2.5.
    const Case cases[] = {{200, 100, 10, 5}, {100, 10, 10, 5}, {10, 100, 5, 5}, {10, 5, 5, 2.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        ImageDraw d;
        d.sprite = &m_sliced;
        d.type = ImageType::Sliced;
        d.rect = {0, 0, c.width, c.height};
        Mesh m;
        ImageGeometry::Build(d, m);
        EXPECT_NEAR(Area(m), c.width * c.height, 1e-2f);
        // The top-left cell shows the sprite's top-left border and ends where the border does.
        EXPECT_TRUE(eng::NearlyEqual(UvAt(m, {c.cornerWidth, c.cornerHeight}), {10.0f / 40, 5.0f / 20}));
    }
}

TEST_F(ImageGeometryTest, SlicedWithoutCentreLeavesTheMiddleOut) {
    ImageDraw d;
    d.sprite = &m_sliced;
    d.type = ImageType::Sliced;
    d.rect = {0, 0, 100, 50};
    d.fillCenter = false;
    Mesh m;
    ImageGeometry::Build(d, m);
    // The hole is the rect less its borders: 100 - 20 = 80 wide and 50 - 10 = 40 high.
    EXPECT_NEAR(Area(m), 100 * 50 - 80 * 40, 1e-2f);
    EXPECT_FALSE(Covers(m, {50, 25}));
    EXPECT_TRUE(Covers(m, {2, 25}));
}

TEST_F(ImageGeometryTest, TiledRepeatsTheSpriteAndCutsTheLastTiles) {
    ImageDraw d;
    d.sprite = &m_sliced;
    d.type = ImageType::Tiled;
    d.rect = {0, 0, 100, 30};
    Mesh m;
    ImageGeometry::Build(d, m);
    EXPECT_EQ(m.indices.size() / 6, 6u); // 3 columns (40, 40, 20) x 2 rows (20, 10)
    EXPECT_NEAR(Area(m), 3000.0f, 1e-2f);
    // The last tile shows 20 of 40 by 10 of 20 pixels, so it ends at half the texture: cut, not
    // squashed. This corner belongs to one tile only, which matters because UvAt returns the first
    // match.
    EXPECT_TRUE(eng::NearlyEqual(UvAt(m, {100, 30}), {0.5f, 0.5f}));
}

TEST_F(ImageGeometryTest, PreserveAspectCentresTheSpriteInTheRect) {
    ImageDraw d;
    d.sprite = &m_sliced; // 2 : 1
    d.rect = {0, 0, 100, 100};
    // A 2 : 1 sprite fits as 100 x 50, centred on y 25..75, so y 30 is covered and y 20 is not.
    d.preserveAspect = true;
    Mesh m;
    ImageGeometry::Build(d, m);
    EXPECT_NEAR(Area(m), 5000.0f, 1e-2f);
    EXPECT_TRUE(Covers(m, {50, 30}));
    EXPECT_FALSE(Covers(m, {50, 20}));
}

TEST_F(ImageGeometryTest, LinearFillsCoverTheirShareFromTheOrigin) {
    struct Case {
        FillMethod method;
        int origin;
        Vec2 inside;  ///< covered at amount 0.3 (y down)
        Vec2 outside; ///< not covered
    };
    // Origin 0 is the left or bottom edge, origin 1 the right or top. With y down, a fill of 0.3
    // from the bottom covers y 70..100, so (50, 90) is in and (50, 60) is out.
    const Case cases[] = {
        {FillMethod::Horizontal, 0, {10, 50}, {40, 50}},
        {FillMethod::Horizontal, 1, {90, 50}, {60, 50}},
        {FillMethod::Vertical, 0, {50, 90}, {50, 60}},
        {FillMethod::Vertical, 1, {50, 10}, {50, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("method " + std::to_string(static_cast<int>(c.method)) + " origin " + std::to_string(c.origin));
        Mesh m;
        ImageGeometry::Build(Filled(c.method, c.origin, 0.3f, true), m);
        EXPECT_NEAR(Area(m), 3000.0f, 1e-2f);
        EXPECT_TRUE(Covers(m, c.inside));
        EXPECT_FALSE(Covers(m, c.outside));
    }
}

TEST_F(ImageGeometryTest, RadialFillsSweepFromTheirOriginInTheirDirection) {
    struct Case {
        FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        float area;  ///< of the 100 x 100 rect
        Vec2 inside; ///< y down
        Vec2 outside;
    };
    // The meaning of an origin number depends on the method. For Radial360, 0 to 3 are bottom,
    // right, top and left; for Radial180, 1 is the left edge, so half a clockwise sweep covers the
    // upper half; for Radial90, 0 is the bottom-left corner and 2 the top-right. The two Radial90
    // rows reach the same upper-left triangle from opposite corners.
    const Case cases[] = {
        // From the bottom, clockwise on screen: first the lower left quarter.
        {FillMethod::Radial360, 0, true, 0.25f, 2500, {25, 75}, {75, 75}},
        {FillMethod::Radial360, 0, false, 0.25f, 2500, {75, 75}, {25, 75}},
        {FillMethod::Radial360, 2, true, 0.125f, 1250, {60, 10}, {40, 10}},
        {FillMethod::Radial360, 1, true, 0.5f, 5000, {50, 90}, {50, 10}},
        {FillMethod::Radial360, 3, false, 0.75f, 7500, {50, 90}, {25, 25}},
        // Bottom-left corner, clockwise: from the left edge round to the bottom edge.
        {FillMethod::Radial90, 0, true, 0.5f, 5000, {10, 40}, {90, 60}},
        {FillMethod::Radial90, 2, false, 0.5f, 5000, {10, 40}, {90, 60}},
        {FillMethod::Radial180, 0, true, 0.5f, 5000, {25, 50}, {75, 50}},
        {FillMethod::Radial180, 1, true, 0.5f, 5000, {50, 25}, {50, 75}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("method " + std::to_string(static_cast<int>(c.method)) + " origin " + std::to_string(c.origin) +
                     (c.clockwise ? " clockwise " : " counter-clockwise ") + std::to_string(c.amount));
        Mesh m;
        ImageGeometry::Build(Filled(c.method, c.origin, c.amount, c.clockwise), m);
        EXPECT_NEAR(Area(m), c.area, 0.5f);
        EXPECT_TRUE(Covers(m, c.inside));
        EXPECT_FALSE(Covers(m, c.outside));
    }
}

TEST_F(ImageGeometryTest, FillAmountsOutsideTheRangeAreClamped) {
    // NaN compares false with every bound, so a plain min/max clamp may let it through; it has to
    // count as an empty fill.
    const struct {
        float amount;
        float area;
    } cases[] = {{0.0f, 0}, {-1.0f, 0}, {NAN, 0}, {1.0f, 10000}, {3.0f, 10000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        Mesh m;
        ImageGeometry::Build(Filled(FillMethod::Radial360, 0, c.amount, true), m);
        EXPECT_NEAR(Area(m), c.area, 1e-2f);
    }
}

} // namespace
