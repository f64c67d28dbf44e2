// The coin panel's and the difficulty badge's fixture: player data, tables and the UI module, with the shipped
// widget asset placed under an active root in the full game or in a development run.
#pragma once

#include <string>

#include "engine/data/Assets.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "framework/modules/resource/ViewAsset.h"
#include "game/app/data/GameData.h"
#include "game/meta/MetaFixture.h"

namespace flowtest {

class CoinPanelFixture : public metatest::MetaFixture {
protected:
    void TearDown() override {
        eng::Time::SetTimeScale(1.0f);
        MetaFixture::TearDown();
    }
    /// The shipped widget asset at path, placed under a fresh active root; fails the test when it does not load.
    template <class T> T* Place(const std::string& path, bool fullGame) {
        app::GameData::SetBFromStartScene(fullGame);
        eng::Node* holder = eng::Node::CreateDetached("Holder").release();
        eng::SceneManager::GetActiveScene().AddRoot(std::unique_ptr<eng::Node>(holder));
        m_holder = holder;
        eng::Result<eng::json::Json> json = eng::Assets::LoadJson(path);
        EXPECT_TRUE(json.ok()) << path;
        if (!json.ok()) {
            return nullptr;
        }
        eng::Node* node = BrineFramework::ViewAsset(json.value()).Instantiate(holder);
        EXPECT_NE(node, nullptr) << path;
        T* component = node != nullptr ? node->GetComponent<T>() : nullptr;
        EXPECT_NE(component, nullptr) << path;
        Step();
        return component;
    }
    eng::Node* m_holder = nullptr;
};

} // namespace flowtest
