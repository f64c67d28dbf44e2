// The game scene with the level-complete page at hand: shown over a chosen level, its coins and level pass read.
#pragma once

#include "engine/net/HttpResponse.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "game/app/GPUserDataManager.h"
#include "game/board/LevelController.h"
#include "game/flow/GameFlowFixture.h"
#include "game/flow/NetDetectController.h"
#include "game/flow/UIComplete.h"

namespace flowtest {

class CompleteFixture : public GameFlowFixture {
protected:
    void TearDown() override {
        flow::NetDetectController::ResetStatics();
        GameFlowFixture::TearDown();
    }
    static flow::UIComplete* Page() { return kit::PageManager::GetPage<flow::UIComplete>(); }
    static int Coins() { return app::GPUserDataManager::Instance()->GetCoin(); }
    /// The page shown as after a win of the level at levelIndex.
    static void ShowAfterWin(int levelIndex) {
        board::LevelController::LoadedLevelIndex = levelIndex;
        kit::PageManager::ShowPage<flow::UIComplete>();
    }
    /// Steps the frame loop until the scaled clock has moved on by seconds (one frame at least).
    static void Advance(double seconds) { StepTime(seconds); }
    /// Marks the network as lost, as a probe that failed at once does.
    static void LoseNetwork() {
        eng::Node* game = eng::SceneManager::FindNode("Game");
        ASSERT_NE(game, nullptr);
        eng::HttpResponse failed;
        failed.error = "could not connect";
        game->GetComponent<flow::NetDetectController>()->OnProbeEnded(failed, 0.2f, false);
        ASSERT_TRUE(flow::NetDetectController::GetIsLoseNet());
    }
};

} // namespace flowtest
