/*
 * Tests rendering a camera into a target attached to it, reading the pixels back, and releasing
 * the target with its camera. The link between camera and target is kept through static
 * RenderTarget functions, so it is shared by all tests in the process.
 */
#include "engine/render/MaterialRenderTarget.h"

#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/data/TestFolder.h"
#include "engine/camera/Camera.h"
#include "engine/scene/Node.h"

namespace {

using eng::RenderTarget;

class RenderTargetTest : public engtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Clears the static state both before and after a test, so no camera link or render hook
        // carries over to the next one.
        RenderTarget::Reset();
        m_camera = eng::Node::Create("captureCam")->AddComponent<eng::Camera>();
        m_camera->SetBackgroundColor({1.0f, 0.5f, 0.0f, 1.0f});
    }
    void TearDown() override {
        RenderTarget::Reset();
        EngineFixture::TearDown();
    }
    eng::Camera* m_camera = nullptr;
    eng::test::QuietLog m_log;
};

} // namespace

TEST_F(RenderTargetTest, CameraRendersIntoItsTargetAndThePixelsReadBackAsRgb) {
    auto target = std::make_shared<RenderTarget>(4, 2, 24);
    RenderTarget::SetCameraTarget(*m_camera, target);
    ASSERT_TRUE(RenderTarget::RenderCamera(*m_camera));
    EXPECT_EQ(target->version(), 1u);
    const std::vector<std::uint8_t> rgb = target->ReadPixelsRgb();
    ASSERT_EQ(rgb.size(), 4u * 2u * 3u);
    // With no hook set, the background colour fills the target: 0.5 x 255 = 127.5 is rounded up to
    // 128, and alpha is left out of the RGB copy.
    EXPECT_EQ(rgb[0], 255);
    EXPECT_EQ(rgb[1], 128);
    EXPECT_EQ(rgb[2], 0);

    RenderTarget::SetRenderHook([](eng::Camera&, RenderTarget& t) {
        t.MutablePixels()[0] = 7; // the renderer draws the first pixel's red
        return true;
    });
    ASSERT_TRUE(RenderTarget::RenderCamera(*m_camera));
    EXPECT_EQ(target->ReadPixelsRgb()[0], 7);

    RenderTarget::SetCameraTarget(*m_camera, nullptr);
    EXPECT_FALSE(RenderTarget::RenderCamera(*m_camera));
    EXPECT_TRUE(m_log.Contains("no target"));
}

TEST_F(RenderTargetTest, SizesAreKeptSaneAndGoneCamerasAreForgotten) {
    RenderTarget tiny(0, -5);
    EXPECT_EQ(tiny.width(), 1);
    EXPECT_EQ(tiny.height(), 1);
    EXPECT_EQ(tiny.pixels().size(), 4u);

    std::weak_ptr<RenderTarget> weak;
    {
        // Once this block ends, the camera's link is the only owner left, so the weak pointer
        // shows when that link is dropped. Step must follow Destroy before the release is checked.
        auto target = std::make_shared<RenderTarget>(8, 8);
        weak = target;
        RenderTarget::SetCameraTarget(*m_camera, target);
    }
    eng::Destroy(m_camera->node());
    Step();
    eng::Camera* other = eng::Node::Create("other")->AddComponent<eng::Camera>();
    EXPECT_EQ(RenderTarget::CameraTarget(*other), nullptr);
    EXPECT_TRUE(weak.expired()) << "the target of a destroyed camera is released";
}
