// GPViewBase: its hooks and its own asset cache, which views' destruction leaves alone.
#include "framework/ui/GPViewBase.h"

#include "framework/modules/resource/ViewAsset.h"
#include "framework/ui/UIFixture.h"

using BrineFramework::GPViewBase;

namespace {

class Header : public GPViewBase {
public:
    // Static because the node creates the component itself; it outlives each instance, so a test
    // must clear it first.
    static inline std::vector<std::string> calls;

protected:
    void OnViewCreate() override { calls.push_back("create"); }
    void OnViewDestroy() override { calls.push_back("destroy"); }
};

class GPViewBaseTest : public fwtest::UIFixture {
protected:
    void TearDown() override {
        // The cache is static and would carry its assets into the next test; it is emptied before
        // the base fixture is torn down.
        GPViewBase::Clear();
        UIFixture::TearDown();
    }
};

TEST_F(GPViewBaseTest, HooksFollowTheComponentAndTheCacheIsItsOwn) {
    Header::calls.clear();
    eng::Node* node = eng::Node::Create("Header");
    node->AddComponent<Header>();
    // Destruction takes effect during the step that follows, which is when the destroy hook is
    // recorded.
    eng::Destroy(node);
    Step();
    EXPECT_EQ(Header::calls, (std::vector<std::string>{"create", "destroy"}));

    InitRoot();
    WritePanel<fwtest::FullA>();
    const std::string path = "Assets/GameRes/Prefabs/Test/FullA.json";
    ASSERT_NE(GPViewBase::LoadAsset<BrineFramework::ViewAsset>(path), nullptr);
    // A copy, so the handle can still be questioned after Clear has emptied the cache.
    const auto handle = *GPViewBase::cacheAssets().Find(path);
    // The panel uses the very asset path cached above, so closing it would expose any sharing
    // between the two caches.
    auto panel = UI().OpenPanel<fwtest::FullA>();
    ASSERT_TRUE(UI().ClosePanel<fwtest::FullA>().ok());
    EXPECT_EQ(*GPViewBase::cacheAssets().Find(path), handle) << "a view's destruction does not touch it";
    GPViewBase::Clear();
    EXPECT_FALSE(handle->IsValid());
    EXPECT_EQ(GPViewBase::cacheAssets().Size(), 0U);
}

} // namespace
