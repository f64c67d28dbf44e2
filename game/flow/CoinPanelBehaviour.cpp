/*
 * Shows the coin count and plays the animations around it. In the full game, Start listens to the
 * save manager, so a credited award comes back through CoinChangeFunc to redraw label and badge,
 * and to the shop's free-coin event, which plays the burst. Awards go through AddCoinCommonAnim,
 * which runs on delayed calls and ends in Credit. Those calls and the listeners hold Refs or plain
 * values, because the panel can be destroyed before they fire.
 */
#include "game/flow/CoinPanelBehaviour.h"

#include <utility>

#include "engine/data/ComponentFields.h"
#include "engine/scene/Node.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/GameEvent.h"
#include "framework/modules/GameModule.h"
#include "framework/ui/UIModule.h"
#include "framework/ui/standins/UISkeletonView.h"
#include "game/app/EventNameDef.h"
#include "game/app/GPUserDataManager.h"
#include "game/app/data/GameData.h"
#include "game/meta/UIShopMain.h"

using meta::UIShopMain;

using app::EventNameDef;
using app::GPUserDataManager;
using app::GameData;

namespace flow {

namespace {

void SetShown(eng::Node* node, bool on) {
    if (node != nullptr) {
        node->SetActive(on);
    }
}

// Takes the flag by value and nothing from the panel, so opening can finish after the panel is
// gone. The shop is told where it was opened from only once it has loaded.
eng::Task<void> OpenShopAsync(bool inGame) {
    BrineFramework::UIModule* ui = BrineFramework::GameModule::UI();
    if (ui == nullptr) {
        co_return;
    }
    std::shared_ptr<UIShopMain> shop = co_await ui->OpenPanelAsync<UIShopMain>();
    if (shop != nullptr) {
        shop->SetBInGame(inGame);
    }
}

// The coins are added before action runs, so action sees the new total. Without a save manager
// nothing is credited, yet action still runs, so a flow that waits on it goes on.
void Credit(int coinNum, const std::function<void()>& action) {
    if (GPUserDataManager* save = GPUserDataManager::Instance()) {
        save->AddCoin(coinNum);
    }
    if (action) {
        action();
    }
}

} // namespace

void CoinPanelBehaviour::Register() {
    eng::RegisterWithFields<CoinPanelBehaviour>("CoinPanelBehaviour");
}

void CoinPanelBehaviour::BindShopButton() {
    eng::Button* shop = button.Get();
    // Called from both Awake and Start: the connection test stops a second binding, which would
    // open the shop twice per click, and Start binds a button that was not yet set in Awake.
    if (shop == nullptr || m_click.Connected()) {
        return;
    }
    m_click = shop->onClick.Connect([ref = eng::Ref<CoinPanelBehaviour>(this)] {
        if (CoinPanelBehaviour* self = ref.Get()) {
            self->OpenShop();
        }
    });
}

void CoinPanelBehaviour::Start() {
    BindShopButton();
    // A development run ends here with its shop button bound but no data or free-coin listener.
    if (!GameData::BFromStartScene()) {
        return;
    }
    ShowSkeleton(false);
    if (GPUserDataManager* save = GPUserDataManager::Instance()) {
        m_dataChanged = save->OnDataChanged.Connect(
            [ref = eng::Ref<CoinPanelBehaviour>(this)](const std::string& key) {
                if (CoinPanelBehaviour* self = ref.Get()) {
                    self->CoinChangeFunc(key);
                }
            });
    }
    AddEvent();
}

void CoinPanelBehaviour::OnDestroy() {
    RemoveEvent();
    m_dataChanged.Disconnect();
    m_click.Disconnect();
}

void CoinPanelBehaviour::UpdateCoins() {
    eng::Text* text = m_text.Get();
    if (text == nullptr) {
        return;
    }
    const GPUserDataManager* save = GPUserDataManager::Instance();
    // Both are needed: the save is read only in the full game and only when its manager exists.
    const bool full = GameData::BFromStartScene() && save != nullptr;
    text->SetText(full ? std::to_string(save->GetCoin()) : "0");
}

void CoinPanelBehaviour::RefreshRed() const {
    const GPUserDataManager* save = GPUserDataManager::Instance();
    // Without a save manager the badge is hidden, not left as it was.
    SetShown(redObj.Get(), save != nullptr && save->BShopRed());
}

void CoinPanelBehaviour::Activate() {
    node()->SetActive(true);
    RefreshRed();
}

void CoinPanelBehaviour::Hide() {
    node()->SetActive(false);
}

void CoinPanelBehaviour::SetShopBtnShow(bool b) {
    if (eng::Button* shop = button.Get()) {
        // The button stays visible but stops taking clicks; only the icon is switched on and off.
        shop->SetInteractable(b);
    }
    SetShown(shopIcon.Get(), b);
}

void CoinPanelBehaviour::CoinChangeFunc(const std::string& /*param1*/) {
    UpdateCoins();
    RefreshRed();
}

void CoinPanelBehaviour::OpenShop() {
    if (GPUserDataManager* save = GPUserDataManager::Instance()) {
        save->SetBShopRed(false);
    }
    // Hidden directly as well, because a development run has no change listener to redraw the
    // badge.
    SetShown(redObj.Get(), false);
    // The task is not awaited, so the click handler returns at once while the shop loads.
    OpenShopAsync(bInGame).Forget();
}

void CoinPanelBehaviour::AddEvent() {
    // A set handler means already listening, so repeated calls add one listener.
    if (m_freeCoinListener) {
        return;
    }
    m_freeCoinListener = BrineFramework::EventHandler::Of<>([ref = eng::Ref<CoinPanelBehaviour>(this)] {
        if (CoinPanelBehaviour* self = ref.Get()) {
            self->AddFreeCoinAnim();
        }
    });
    // If registering fails the handler is cleared, so a later AddEvent can try again and
    // RemoveEvent has nothing to take off.
    if (!BrineFramework::GameEvent::AddEventListener(EventNameDef::ShopFreeCoinPanelAnimPlay, m_freeCoinListener)) {
        m_freeCoinListener = {};
    }
}

void CoinPanelBehaviour::RemoveEvent() {
    if (m_freeCoinListener) {
        BrineFramework::GameEvent::RemoveEventListener(EventNameDef::ShopFreeCoinPanelAnimPlay, m_freeCoinListener);
        m_freeCoinListener = {};
    }
}

bool CoinPanelBehaviour::Usable() const {
    const eng::Node* own = node();
    // Tests the whole hierarchy, so a panel that is active itself but sits under a hidden parent
    // counts as not shown.
    return own != nullptr && own->activeInHierarchy();
}

void CoinPanelBehaviour::ShowSkeleton(bool on) const {
    if (BrineFramework::UISkeletonView* view = skeleton.Get()) {
        view->node()->SetActive(on);
    }
}

void CoinPanelBehaviour::RestartBurst() const {
    BrineFramework::UISkeletonView* view = skeleton.Get();
    if (view == nullptr) {
        return;
    }
    view->node()->SetActive(true);
    // The old track is cleared and the setup pose applied with a zero-length update before the
    // animation starts, so a burst that is replayed does not begin from the pose the last one
    // left.
    view->ClearTrack(0);
    view->SetToSetupPose();
    view->UpdateSkeleton(0.0f);
    view->SetAnimation(0, BURST, false);
}

void CoinPanelBehaviour::AddFreeCoinAnim() {
    if (!Usable()) {
        return;
    }
    RestartBurst();
    eng::Ref<BrineFramework::UISkeletonView> view = skeleton;
    // The node is switched off by timer; the animation was started without looping.
    eng::Tweens::Main().DelayedCall(BURST_SECONDS, [view] {
        if (BrineFramework::UISkeletonView* v = view.Get()) {
            v->node()->SetActive(false);
        }
    });
}

void CoinPanelBehaviour::AddCoinCommonAnim(int coinNum, eng::Node* coinSp, std::function<void()> action) {
    // Decided once, at the call: a panel hidden later no longer changes the path taken.
    if (!Usable()) {
        // Nothing to watch, but the award is still the player's.
        SetShown(coinSp, false);
        Credit(coinNum, action);
        return;
    }
    // The time line from the call: the coin moves, shrinks and fades from 0 to 0.5 s, the burst
    // starts at 0.1 s, the credit lands at 1.7 s (0.1 plus the burst's 1.6) and the burst is reset
    // and hidden at 2.4 s. All are separate calls, so the order rests on these constants alone.
    eng::Tweens& tweens = eng::Tweens::Main();
    // The coin belongs to the caller and may be destroyed during its flight, so the delayed hide
    // goes through a Ref.
    eng::Ref<eng::Node> coin = coinSp;
    if (coinSp != nullptr) {
        const eng::Node* target = flyStartNode.Get();
        // Without a target the coin shrinks and fades where it is, and the rest of the sequence
        // runs unchanged.
        if (target != nullptr) {
            eng::DOMove(coinSp, target->transform().position(), FLY_SECONDS);
        }
        eng::DOScale(coinSp, FLY_SCALE, FLY_SECONDS);
        if (auto* image = coinSp->GetComponent<eng::Image>()) {
            eng::DOFade(image, 0.0f, FLY_SECONDS);
        }
        tweens.DelayedCall(FLY_SECONDS, [coin] { SetShown(coin.Get(), false); });
    }
    eng::Ref<BrineFramework::UISkeletonView> view = skeleton;
    tweens.DelayedCall(FLY_BURST_AT, [view] {
        if (BrineFramework::UISkeletonView* v = view.Get()) {
            v->node()->SetActive(true);
            v->SetAnimation(0, BURST, false);
        }
    });
    // The credit does not depend on the panel: it lands even when the panel went away meanwhile.
    tweens.DelayedCall(FLY_CREDIT_AT, [coinNum, action = std::move(action)] { Credit(coinNum, action); });
    tweens.DelayedCall(FLY_RESET_AT, [view] {
        // The pose is reset while the node is still active, then the node is hidden, so the next
        // burst starts clean.
        if (BrineFramework::UISkeletonView* v = view.Get()) {
            v->SetToSetupPose();
            v->UpdateSkeleton(0.0f);
            v->node()->SetActive(false);
        }
    });
}

} // namespace flow
