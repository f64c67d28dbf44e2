// The level-complete page's content view: its controls, the level-pass node and the award reel.
#pragma once

#include <functional>
#include <memory>

#include "game/flow/UICompleteAdAward.h"
#include "game/flow/UICompletePerNode.h"
#include "game/views/UICompletePageBase.h"

namespace flow {

class UICompletePage final : public UICompletePageBase {
public:
    /// Every bound button's click goes here.
    std::function<void(eng::Button*)> onClick;

    /// Builds the level-pass node and the reel on their slots; called once the view is created.
    void BuildWidgets();

    [[nodiscard]] eng::Node* SafeArea() const { return NodeOf(safeArea.Get()); }
    [[nodiscard]] eng::Node* CoinsPanelScalable() const { return NodeOf(coinsPanelScalable.Get()); }
    [[nodiscard]] TButton* NextLevelButton() const { return nextLevelButton.Get(); }
    [[nodiscard]] TButton* AdAwardButton() const { return adAwardButton.Get(); }
    [[nodiscard]] eng::Node* NetShow() const { return NodeOf(netShow.Get()); }
    [[nodiscard]] BrineFramework::UISkeletonView* ResultSkel() const { return resultSkel.Get(); }
    [[nodiscard]] eng::Node* LightEff() const { return NodeOf(lightEff.Get()); }
    [[nodiscard]] eng::Node* TouchCover() const { return NodeOf(touchCover.Get()); }
    [[nodiscard]] eng::Node* DifficultySlot() const { return NodeOf(difficultyShow.Get()); }
    [[nodiscard]] BrineFramework::UISkeletonView* CoinAnim1() const { return coinAnim1.Get(); }
    [[nodiscard]] BrineFramework::UISkeletonView* CoinAnim2() const { return coinAnim2.Get(); }
    [[nodiscard]] UICompletePerNode* PerNode() const { return m_perNode.get(); }
    [[nodiscard]] UICompleteAdAward* AdAward() const { return m_adAward.get(); }

protected:
    void OnClicked(eng::Button* button) override;

private:
    [[nodiscard]] static eng::Node* NodeOf(const eng::Component* c) { return c != nullptr ? c->node() : nullptr; }

    std::shared_ptr<UICompletePerNode> m_perNode;
    std::shared_ptr<UICompleteAdAward> m_adAward;
};

} // namespace flow
