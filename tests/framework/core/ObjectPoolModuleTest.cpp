/*
 * Checks that the module's templated calls reach the per-type pool behind
 * ObjectPool<T>::Instance(), by changing something through one and reading it back through the
 * other. Token can be built without arguments and so gets a pool; Sealed cannot, so its calls must
 * be refused without harm. Token's pool is reached statically, so the fixture releases it before
 * each test.
 */
#include "framework/core/ObjectPoolModule.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/EngineFixture.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"

using BrineFramework::IPoolable;
using BrineFramework::ObjectPool;
using BrineFramework::ObjectPoolModule;

namespace {

class Token : public IPoolable {
public:
    [[nodiscard]] bool IsRecycled() const override { return m_recycled; }
    void SetIsRecycled(bool value) override { m_recycled = value; }
    void OnRecycled() override {}

private:
    bool m_recycled = false;
};

/// No parameterless constructor: no pool can be made for it.
class Sealed : public IPoolable {
public:
    explicit Sealed(int id) : m_id(id) {}
    [[nodiscard]] bool IsRecycled() const override { return false; }
    void SetIsRecycled(bool) override {}
    void OnRecycled() override {}

private:
    int m_id;
};

class ObjectPoolModuleTest : public engtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        eng::Log::SetConsole(false);
        module = eng::Node::Create("GameFramework")->AddComponent<ObjectPoolModule>();
        // Release brings back the default cap and creator and drops the free items, so settings
        // made by an earlier test cannot leak in.
        ObjectPool<Token>::Instance()->Release();
    }
    ObjectPoolModule* module = nullptr;
};

} // namespace

TEST_F(ObjectPoolModuleTest, ForwardsToThePoolOfTheType) {
    module->SetMaxCacheCount<Token>(2);
    EXPECT_EQ(ObjectPool<Token>::Instance()->MaxCacheCount(), 2);
    int made = 0;
    module->CreateBy<Token>([&] {
        ++made;
        return std::make_shared<Token>();
    });
    auto token = module->Allocate<Token>();
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(module->Recycle(token));
    EXPECT_EQ(module->GetCurrentCacheCount<Token>(), 1);
    module->Release<Token>();
    EXPECT_EQ(module->GetCurrentCacheCount<Token>(), 0);
    // 9 is the default cap: Release undoes the 2 set above as well as dropping the cached token.
    EXPECT_EQ(ObjectPool<Token>::Instance()->MaxCacheCount(), 9);
}

TEST_F(ObjectPoolModuleTest, ATypeWithoutParameterlessConstructorHasNoPoolAndEveryOperationIsRefused) {
    eng::LogCapture log;
    EXPECT_EQ(ObjectPool<Sealed>::Instance(), nullptr);
    // The count is read after a single lookup, before the next line makes the type be tested
    // again.
    EXPECT_EQ(log.Count(eng::LogLevel::Error, "[Sealed]类型不具有无参构造函数"), 1);
    EXPECT_EQ(ObjectPool<Sealed>::Instance(), nullptr) << "tested again on the next call";
    EXPECT_EQ(module->Allocate<Sealed>(), nullptr);
    EXPECT_FALSE(module->Recycle(std::make_shared<Sealed>(1)));
    EXPECT_EQ(module->GetCurrentCacheCount<Sealed>(), 0);
    // With no pool behind them these calls must simply return; the refused Release is checked
    // through its log line below.
    module->SetMaxCacheCount<Sealed>(3);
    module->Release<Sealed>();
    EXPECT_TRUE(log.Contains("ObjectPoolModule.Allocate: there is no pool of Sealed"));
    EXPECT_TRUE(log.Contains("ObjectPoolModule.Release: there is no pool of Sealed"));
}
