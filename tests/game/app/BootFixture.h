// A fixture for the boot path: the UI fixture's module host and root, the shipped login views, a tiny game scene
// to switch to, and the boot statics put back after each test.
#pragma once

#include <string>

#include "engine/app/SceneFiles.h"
#include "engine/scene/SceneManager.h"
#include "framework/localization/LocalizationStore.h"
#include "framework/ui/UIFixture.h"
#include "framework/ui/UIView.h"
#include "game/app/GameApp.h"
#include "game/GameComponents.h"
#include "game/app/SceneLoaderHelper.h"
#include "game/app/data/GameData.h"
#include "game/flow/GameController.h"

namespace boottest {

class BootFixture : public fwtest::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        GameComponents::Register();
        for (const char* view : {"Prefabs/Login/LoginUI.json", "Prefabs/Login/LoadingLoginUI.json",
                                 "Prefabs/SystemFunc/UIPrivacyDlg.json", "Prefabs/CommonUI/LoadingCircleUI.json"}) {
            CopyShipped(view);
        }
        WriteAsset("Scenes/GameScene.json", R"({"name": "GameScene", "nodes": [{"name": "Marker"}]})");
        eng::SceneManager::SetSceneSource(eng::SceneFiles::Source(dir() / "assets"));
        InitRoot();
        Reset();
    }
    void TearDown() override {
        Reset();
        eng::SceneManager::Reset();
        UIFixture::TearDown();
        BrineFramework::LocalizationStore::Reset();
    }
    static void Reset() {
        app::GameApp::Reset();
        app::SceneLoaderHelper::Reset();
        flow::GameController::ResetStatics();
        app::GameData::Clear();
        app::GameData::SetBFromStartScene(false);
    }
    [[nodiscard]] static bool InGameScene() { return eng::SceneManager::FindNode("Marker") != nullptr; }
};

} // namespace boottest
