/*
 * Checks drawing a frame without a window and saving it as a PNG: the file must hold the frame's
 * pixels, and failures must come back with a reason in the error string.
 */
#include "engine/render/sdl/OffscreenTarget.h"

#include <gtest/gtest.h>

#include "engine/render/RenderAssets.h"

namespace engtest {
namespace {

TEST(OffscreenTarget, SavedPngHoldsTheFramePixels) {
    RenderAssets assets;
    std::string error;
    auto target = eng::OffscreenTarget::Create(64, 32, error);
    ASSERT_NE(target, nullptr) << error;
    eng::Renderer& r = target->renderer();
    // The frame starts out blue, and the yellow rect covers only its left half. Of the two pixels
    // read, x = 10 lies inside the rect and x = 50 outside.
    r.BeginFrame({0, 0, 1, 1});
    eng::ImageDraw d;
    d.rect = {0, 0, 32, 32};
    d.color = {1, 1, 0, 1};
    r.DrawImage(d);
    r.EndFrame();
    const auto file = assets.folder() / "frame.png";
    ASSERT_TRUE(target->SavePng(file.string(), error)) << error;
    const eng::PixelImage png = RenderAssets::ReadPng(file);
    ASSERT_EQ(png.width, 64);
    ASSERT_EQ(png.height, 32);
    EXPECT_EQ(png.At(10, 10), (eng::Color32{255, 255, 0, 255}));
    EXPECT_EQ(png.At(50, 10), (eng::Color32{0, 0, 255, 255}));
}

TEST(OffscreenTarget, BadSizesAndUnwritableFilesFailWithAReason) {
    std::string error;
    EXPECT_EQ(eng::OffscreenTarget::Create(0, 10, error), nullptr);
    EXPECT_NE(error.find("size"), std::string::npos) << error;
    auto target = eng::OffscreenTarget::Create(8, 8, error);
    ASSERT_NE(target, nullptr);
    // Emptied so that a reason left by an earlier call cannot satisfy the search below.
    error.clear();
    EXPECT_FALSE(target->SavePng("/nonexistent-folder/frame.png", error));
    // The reason must name the file that could not be written.
    EXPECT_NE(error.find("/nonexistent-folder/frame.png"), std::string::npos) << error;
}

} // namespace
} // namespace engtest
