/*
 * Checks the module through which assets are loaded: its start-up, which configures and starts the
 * bundle loader, and its static load calls, which hand requests to that loader. Loads come as a
 * direct call, as a callback on a later frame and as a task to await, and each form gives either a
 * handle or, when typed, the asset object itself. The static calls need only a started loader, so
 * their tests use InitLoader and leave the module's own InitializeAsync aside.
 */
#include "framework/modules/resource/ResourceModule.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "framework/core/FrameworkError.h"
#include "framework/modules/ModuleFixture.h"
#include "framework/modules/resource/TextAsset.h"
#include "framework/modules/resource/ViewAsset.h"

using BrineFramework::Asset;
using BrineFramework::AssetTypes;
using BrineFramework::ResourceHandle;
using BrineFramework::ResourceModule;
using BrineFramework::TextAsset;
using BrineFramework::ViewAsset;

namespace {

/// A settings-like asset read from JSON through its fields.
struct PriceList : Asset {
    int coins = 0;
    std::string currency;
    // Ties JSON names to fields. The name given here is also the one a failed read reports, as in
    // "field coins".
    template <class V> void Visit(V& v) {
        v("coins", coins);
        v("currency", currency);
    }
};

constexpr const char* PRICES = "Assets/GameRes/Configs/prices.json";

class ResourceModuleTest : public fwtest::ModuleFixture {
protected:
    void SetUp() override {
        ModuleFixture::SetUp();
        WriteAsset("Configs/prices.json", R"({"coins": 40, "currency": "USD"})");
        WriteAsset("Prefabs/Panel.json", R"({"name": "Panel", "children": [{"name": "Title"}]})");
        m_module = eng::Node::Create("Resource")->AddComponent<ResourceModule>();
    }

    ResourceModule* m_module = nullptr;
};

} // namespace

TEST_F(ResourceModuleTest, InitializeStartsTheLoaderLogsWhatItIsThenAppliesTheLogSwitch) {
    // Logging is to be off, yet the status lines below must still appear: the switch is applied
    // only after they are written, and the last check finds it off.
    m_module->loggable = false;
    m_module->verifyMode = BrineFramework::VerifyMode::Full;
    eng::Task<void> started = m_module->InitializeAsync();
    EXPECT_EQ(Loader().verifyMode(), BrineFramework::VerifyMode::Full) << "set before the loader starts";
    EXPECT_FALSE(started.IsCompleted());
    Step(2);
    ASSERT_EQ(started.State(), eng::TaskState::Succeeded);
    EXPECT_TRUE(Loader().IsInitialized());
    // Each line has to be logged exactly once. The platform is matched without its value, which
    // depends on where the test runs.
    for (const char* line : {"initialize status: Succeed", "API version: 1.0.0", "manifest version: local",
                             "simulation mode: False", "offline mode: True", "encryption: False", "platform: "}) {
        SCOPED_TRACE(line);
        EXPECT_EQ(m_log.Count(eng::LogLevel::Info, line), 1);
    }
    EXPECT_FALSE(Loader().IsLogEnabled());
}

TEST_F(ResourceModuleTest, ALoaderThatCannotStartFailsTheTask) {
    // Without a GameRes folder under the root the loader cannot start, and the module has to turn
    // that into a failed task as well as a log line.
    eng::Paths::SetAssetsRoot(dir() / "empty");
    eng::Task<void> started = m_module->InitializeAsync();
    Step(2);
    ASSERT_EQ(started.State(), eng::TaskState::Failed);
    try {
        // The task holds its failure as an exception pointer, so it is rethrown to read the
        // message. Another exception type would pass this catch and fail the test.
        std::rethrow_exception(started.Exception());
    } catch (const BrineFramework::FrameworkError& e) {
        EXPECT_NE(std::string(e.what()).find("did not start"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(m_log.Contains("initialize status: Failed"));
}

TEST_F(ResourceModuleTest, TypedLoadGivesTheObjectOnlyWhenItIsOfThatType) {
    InitLoader();
    std::shared_ptr<PriceList> prices = ResourceModule::LoadAsset<PriceList>(PRICES);
    ASSERT_NE(prices, nullptr);
    EXPECT_EQ(prices->coins, 40);
    EXPECT_EQ(prices->currency, "USD");
    EXPECT_EQ(prices->name(), "prices");

    std::shared_ptr<ResourceHandle> handle = ResourceModule::LoadAsset(PRICES, AssetTypes::Of<PriceList>());
    EXPECT_NE(handle->GetAssetObject<Asset>(), nullptr) << "a base class counts";
    EXPECT_EQ(handle->GetAssetObject<TextAsset>(), nullptr);
    EXPECT_EQ(ResourceModule::LoadAsset<PriceList>("Assets/GameRes/Configs/none.json"), nullptr);

    // Two shares of one asset exist: this handle's and the one taken by the typed load, which
    // gives its caller no handle to release. Letting this one go therefore leaves a count of 1.
    handle->Release();
    EXPECT_EQ(Loader().LoadedCount(), 1) << "the typed load kept its share for the run";
}

TEST_F(ResourceModuleTest, RecordOfTheWrongKindFailsNamingTheField) {
    InitLoader();
    // Replaces the file before anything has loaded it, so the new content is what gets read.
    // "forty" is a string where coins is an int, which fails the whole load and not just that
    // field.
    WriteAsset("Configs/prices.json", R"({"coins": "forty"})");
    EXPECT_EQ(ResourceModule::LoadAsset<PriceList>(PRICES), nullptr);
    EXPECT_TRUE(m_log.Contains("Assets/GameRes/Configs/prices.json: field coins")) << "the field is named";
}

TEST_F(ResourceModuleTest, AsyncCallbacksComeOnALaterFrameAlsoForMissingAssets) {
    InitLoader();
    std::vector<std::string> seen;
    ResourceModule::LoadAssetAsync(PRICES, AssetTypes::Of<PriceList>(), [&](std::shared_ptr<ResourceHandle> handle) {
        seen.push_back("handle " + std::to_string(handle->GetAssetObject<PriceList>()->coins));
    });
    ResourceModule::LoadAssetAsync<ViewAsset>(
        "Assets/GameRes/Prefabs/Panel.json",
        [&](std::shared_ptr<ViewAsset> view) { seen.push_back("view " + view->root()["name"].get<std::string>()); });
    WriteAsset("Configs/plain.txt", "no view");
    // The file exists but is no view, and the callback still comes, with null. The missing file
    // below is answered in the same way, so a caller has one path for both failures.
    ResourceModule::LoadAssetAsync<ViewAsset>("Assets/GameRes/Configs/plain.txt", [&](std::shared_ptr<ViewAsset> view) {
        seen.push_back(view ? "a view" : "not a view");
    });
    ResourceModule::LoadAssetAsync<TextAsset>("Assets/GameRes/Configs/none.json", [&](std::shared_ptr<TextAsset> text) {
        seen.push_back(text ? "text" : "missing");
    });
    // Calling an empty std::function throws std::bad_function_call, so the module has to test for
    // it before the load ends.
    ResourceModule::LoadAssetAsync<TextAsset>(PRICES, std::function<void(std::shared_ptr<TextAsset>)>()); // skipped
    EXPECT_TRUE(seen.empty());
    Step();
    // Sorted so that the check does not depend on the order in which loads of one frame end.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, std::vector<std::string>({"handle 40", "missing", "not a view", "view Panel"}));
}

TEST_F(ResourceModuleTest, TaskFormsResumeOnceTheLoadEnds) {
    InitLoader();
    // The lambda captures nothing, so the suspended coroutine depends on no closure state, only on
    // its own frame.
    auto load = []() -> eng::Task<std::string> {
        std::shared_ptr<ResourceHandle> handle =
            co_await ResourceModule::LoadAssetAsync(PRICES, AssetTypes::Of<TextAsset>(), eng::CancellationToken());
        std::shared_ptr<ViewAsset> view = co_await ResourceModule::LoadAssetAsync<ViewAsset>(
            "Assets/GameRes/Prefabs/Panel.json", eng::CancellationToken());
        // A missing asset resumes the coroutine with a null handle and does not throw, so the task
        // still succeeds.
        std::shared_ptr<ResourceHandle> none = co_await ResourceModule::LoadAssetAsync(
            "Assets/GameRes/none.json", AssetTypes::Of<TextAsset>(), eng::CancellationToken());
        co_return handle->GetAssetObject<TextAsset>()->text() + " | " + view->root()["name"].get<std::string>() +
            (none ? " | found" : " | none");
    };
    eng::Task<std::string> task = load();
    EXPECT_FALSE(task.IsCompleted());
    // The three loads are awaited one after the other, so each may need a frame of its own.
    Step(3);
    ASSERT_EQ(task.State(), eng::TaskState::Succeeded);
    EXPECT_EQ(task.Result(), R"({"coins": 40, "currency": "USD"} | Panel | none)");
}
