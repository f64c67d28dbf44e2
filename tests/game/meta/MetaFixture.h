// The meta views' fixture: player data and tables, the shipped assets, and a module host with the UI module.
#pragma once

#include <memory>
#include <string>

#include "engine/app/AssetsLocator.h"
#include "engine/app/EngineServices.h"
#include "engine/core/StaticResets.h"
#include "engine/data/Assets.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/TextMeasurer.h"
#include "engine/render/Screen.h"
#include "framework/core/TimerManager.h"
#include "framework/modules/FrameworkComponents.h"
#include "framework/modules/GameModule.h"
#include "framework/modules/resource/AssetBundleLoader.h"
#include "framework/modules/resource/ResourceModule.h"
#include "framework/modules/resource/UILoadHelper.h"
#include "framework/ui/UIModule.h"
#include "framework/ui/UIView.h"
#include "game/app/GameComponents.h"
#include "game/app/data/DataFixture.h"
#include "kit/audio/AudioController.h"

namespace metatest {

// Builds the world that the meta view tests run in and takes it down again. SetUp clears static
// state, locates the shipped assets, registers the component types and then puts a host node with
// the game, resource and UI modules into the active scene. Derived fixtures call this SetUp before
// their own steps, and this TearDown after them. Tests then open panels through UI(), look up
// parts by path and press buttons directly.
class MetaFixture : public datatest::DataFixture {
protected:
    void SetUp() override {
        DataFixture::SetUp();
        eng::StaticResets::ResetAll();
        ResetUi();
        std::string error;
        const auto shipped =
            eng::AssetsLocator::Find(eng::AssetsLocator::DefaultStarts(), std::getenv("MAHJONG_ASSETS"), error);
        // A failed ASSERT here makes gtest skip the test body but still run TearDown, where
        // resetting an empty m_services does no harm.
        ASSERT_TRUE(shipped.has_value()) << error;
        eng::Paths::SetAssetsRoot(*shipped);
        eng::Assets::Reset();
        m_services = std::make_unique<eng::EngineServices>(engine());
        BrineFramework::FrameworkComponents::Register();
        GameComponents::Register();
        BrineFramework::AssetBundleLoader::SetCurrent(nullptr);
        ASSERT_TRUE(BrineFramework::AssetBundleLoader::Current().InitializeNow().ok());
        // Any value switches the console log on, even 0 or an empty one, because the variable is
        // tested for presence alone.
        if (std::getenv("META_LOG")) eng::Log::SetConsole(true);
        // The tree is put together detached and enters the scene in one piece, with the game
        // module on the root and the other two on its children.
        std::unique_ptr<eng::Node> root = eng::Node::CreateDetached("Host");
        root->AddComponent<BrineFramework::GameModule>();
        root->AddChild(eng::Node::CreateDetached("Resource"))->AddComponent<BrineFramework::ResourceModule>();
        root->AddChild(eng::Node::CreateDetached("UI"))->AddComponent<BrineFramework::UIModule>();
        eng::SceneManager::GetActiveScene().AddRoot(std::move(root));
        ASSERT_NE(BrineFramework::GameModule::UI(), nullptr);
        ASSERT_TRUE(UI().InitRoot());
        Register();
        Step();
    }
    void TearDown() override {
        // Pending tweens and timers are dropped first, so none of their callbacks is left to run
        // against views and services that are about to go.
        eng::Tweens::Main().Reset();
        BrineFramework::Timer::TimerManager::Instance().Reset();
        ResetUi();
        // The services were built on the base fixture's engine, so they are released before
        // DataFixture::TearDown.
        m_services.reset();
        BrineFramework::AssetBundleLoader::SetCurrent(nullptr);
        eng::StaticResets::ResetAll();
        DataFixture::TearDown();
    }

    // Dereferences without a check, so it may be used once SetUp has confirmed the module.
    static BrineFramework::UIModule& UI() { return *BrineFramework::GameModule::UI(); }
    /// The component on the node at a path under the view's root; fails the test when missing.
    template <class T> static T* Part(const BrineFramework::UIView& view, const std::string& path) {
        eng::Node* node = view.viewNode() != nullptr ? view.viewNode()->Find(path) : nullptr;
        // ASSERT needs a function returning void, so this records the failure and returns null. A
        // node that lacks the component also gives null, without a failure of its own.
        EXPECT_NE(node, nullptr) << path;
        return node != nullptr ? node->GetComponent<T>() : nullptr;
    }
    static void Press(eng::Button* button) {
        // Catches a null from Part. The ASSERT leaves this helper alone, and the calling test
        // carries on.
        ASSERT_NE(button, nullptr);
        button->Press();
    }

private:
    static void ResetUi() {
        eng::Input::Reset();
        eng::EventSystem::Main().Reset();
        eng::Screen::Reset();
        eng::TextMeasurer::Set(nullptr);
        kit::AudioController::Reset();
        BrineFramework::UIView::cacheAssets().Clear();
        BrineFramework::UILoadHelper::cacheAssets().Clear();
    }

    std::unique_ptr<eng::EngineServices> m_services;
};

} // namespace metatest
