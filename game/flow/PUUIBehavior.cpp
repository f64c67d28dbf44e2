// The power-up buttons.
#include "game/flow/PUUIBehavior.h"

#include "framework/ui/UIViewBehaviour.h"
#include "game/flow/NodeView.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Transform.h"
#include "engine/tween/NodeTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/GameEvent.h"
#include "framework/localization/LocalizeMgr.h"
#include "game/app/EventNameDef.h"
#include "game/app/GPUserDataManager.h"
#include "game/app/data/GameData.h"
#include "game/board/DockBehavior.h"
#include "game/board/LevelController.h"
#include "game/flow/AdsPlayStrategy.h"
#include "game/flow/GameController.h"
#include "game/flow/PUBehavior.h"
#include "game/flow/PUController.h"
#include "game/flow/UIAdsLoading.h"
#include "game/meta/AlertDlg.h"
#include "game/sdk/GPSDKMgr.h"
#include "game/sdk/GameBAData.h"
#include "kit/audio/AudioController.h"

using board::DockBehavior;
using board::LevelController;
using meta::AlertDlg;

using Marrowlight::GameSDK::GPSDKMgr;
using Marrowlight::GameSDK::GameBAData;
using app::EventNameDef;
using app::GPUserDataManager;
using app::GameData;

namespace flow {

namespace {

// Drives one power-up button from set-up to press. Init ties it to a PUBehavior and its settings
// and leaves it hidden; Activate pops it in and works out its state; SetBtnState turns state,
// count and coins into visible parts and chooses between coin price and ad. A press reads that
// state: it is refused, uses an owned item, buys one with coins or starts a rewarded ad, and both
// a purchase and an ad grant lead back into OnButtonClicked. FullGame selects where counts come
// from, the user data manager or the stored PUSave.
constexpr int AD_TYPE_ITEM = 2;
constexpr float SHOW_TIME = 0.3f; ///< seconds of the pop-in at level start

// Besides the source of the counts, this gates buying, ads and alerts: outside the full game a
// press can use an owned item and does nothing else of weight.
bool FullGame() {
    return GameData::BFromStartScene();
}

} // namespace

void PUUIBehavior::Register() {
    eng::RegisterComponent<PUUIBehavior>(TYPE_NAME);
}

void PUCustomUIBehavior::Register() {
    eng::RegisterComponent<PUCustomUIBehavior>("PUCustomUIBehavior");
}

// Binds on first need because Init may ask for parts before Awake has run. The tried flag is set
// before the attempt, so a node without a UIViewBehaviour is looked up once and then keeps giving
// null; a call made while there is no node does not use up the attempt.
PUButtonView* PUUIBehavior::View() const {
    if (!m_viewTried && node() != nullptr) {
        m_viewTried = true;
        if (node()->GetComponent<BrineFramework::UIViewBehaviour>() != nullptr) {
            m_view = NodeView::Bind<PUButtonView>(node(), TYPE_NAME);
        }
    }
    return m_view.get();
}

// Gives null when there is no view or the element is unbound, so callers test the result or pass
// it to SetShown, which ignores null.
eng::Node* PUUIBehavior::Part(ButtonPart part) const {
    const PUButtonView* view = View();
    if (view == nullptr) {
        return nullptr;
    }
    const eng::Component* found = nullptr;
    switch (part) {
    case ButtonPart::Background: found = view->Bg.Get(); break;
    case ButtonPart::Icon: found = view->Icon.Get(); break;
    case ButtonPart::EffIcon: found = view->EffIcon.Get(); break;
    case ButtonPart::Effect: found = view->Effect.Get(); break;
    case ButtonPart::Amount: found = view->Amount.Get(); break;
    case ButtonPart::AmountText: found = view->AmountText.Get(); break;
    case ButtonPart::Purchase: found = view->Purchase.Get(); break;
    case ButtonPart::AdMark: found = view->Ad.Get(); break;
    case ButtonPart::CoinMark: found = view->Coin.Get(); break;
    case ButtonPart::CoinText: found = view->PriceText.Get(); break;
    case ButtonPart::Lock: found = view->Lock.Get(); break;
    case ButtonPart::Gray: found = view->Gray.Get(); break;
    }
    return found != nullptr ? found->node() : nullptr;
}

void PUUIBehavior::SetShown(eng::Node* part, bool shown) {
    if (part != nullptr) {
        part->SetActive(shown);
    }
}

bool PUUIBehavior::IsPartShown(ButtonPart which) const {
    const eng::Node* part = Part(which);
    return part != nullptr && part->activeSelf();
}

std::string PUUIBehavior::AmountLabel() const {
    const eng::Node* part = Part(ButtonPart::AmountText);
    const eng::Text* text = part != nullptr ? part->GetComponent<eng::Text>() : nullptr;
    return text != nullptr ? text->text() : "";
}

void PUUIBehavior::Awake() {
    (void)View();
    if (auto* button = node()->GetComponent<eng::Button>()) {
        m_connections.push_back(button->onClick.Connect([this] { OnButtonClicked(); }));
    }
    // The rest pose is recorded here, before a highlight has scaled the icon;
    // ShowOrHideEffect(false) puts these values back.
    if (const eng::Node* bg = Part(ButtonPart::Background)) {
        m_initBgScale = bg->transform().localScale();
    }
    if (const eng::Node* icon = Part(ButtonPart::Icon)) {
        m_initIconScal = icon->transform().localScale();
        m_initIconRot = icon->transform().localEulerAngles();
    }
}

void PUUIBehavior::Start() {
    // The handler holds a Ref instead of a bare pointer, so an event that arrives after the button
    // is gone finds null and is dropped. It is kept in a member because OnDestroy must pass the
    // same handler to remove it.
    eng::Ref<PUUIBehavior> self(this);
    m_adGetItem = BrineFramework::EventHandler::Of<int>([self](int id) {
        if (PUUIBehavior* button = self.Get()) {
            button->CbAddItemByAd(id);
        }
    });
    m_listening =
        BrineFramework::GameEvent::AddEventListener(static_cast<int>(EventNameDef::PUUIAdGetItem), m_adGetItem);
}

void PUUIBehavior::OnDestroy() {
    if (m_view != nullptr) {
        m_view->Destroy();
        m_view.reset();
    }
    if (m_listening) {
        BrineFramework::GameEvent::RemoveEventListener(static_cast<int>(EventNameDef::PUUIAdGetItem), m_adGetItem);
        m_listening = false;
    }
    m_showTween.Kill();
    m_effectTween.Kill();
    m_bounceTween.Kill();
}

PUBehavior* PUUIBehavior::Behavior() const {
    return m_behavior.Get();
}

// Behaviour and settings come first, since Type(), the price, the visuals and the count all read
// them. The button ends hidden and in the Default state; the real state is worked out in Activate,
// when a level starts.
void PUUIBehavior::Init(PUBehavior* behaviour) {
    m_behavior = eng::Ref<PUBehavior>(behaviour);
    m_settings = behaviour != nullptr ? behaviour->Settings() : nullptr;
    if (behaviour != nullptr) {
        behaviour->BindButton(this);
    }
    InitPrice();
    ApplyVisuals();
    Redraw();
    node()->SetActive(false);
    m_isActive = false;
    m_btnState = enBtnState::Default;
    ShowOrHideEffect(false);
}

// An extra slot keeps DEFAULT_PRICE (160), not the 50 that PUCoinPrice would give. A button
// without settings counts as Hint and gets 200.
void PUUIBehavior::InitPrice() {
    if (Type() != PUType::ExtraSlot) {
        m_priceCoin = PUCoinPrice(Type());
    }
}

void PUUIBehavior::ApplyVisuals() {
    if (!m_settings) {
        return;
    }
    if (eng::Node* icon = Part(ButtonPart::Icon); icon != nullptr && icon->GetComponent<eng::Image>() != nullptr) {
        icon->GetComponent<eng::Image>()->SetSprite(m_settings->icon);
        icon->GetComponent<eng::Image>()->SetColor(eng::Color::White());
    }
    if (eng::Node* eff = Part(ButtonPart::EffIcon); eff != nullptr && eff->GetComponent<eng::Image>() != nullptr) {
        eff->GetComponent<eng::Image>()->SetSprite(m_settings->efficon);
    }
    if (eng::Node* bg = Part(ButtonPart::Background); bg != nullptr && bg->GetComponent<eng::Image>() != nullptr) {
        bg->GetComponent<eng::Image>()->SetColor(m_settings->backgroundColor);
    }
}

void PUCustomUIBehavior::ApplyVisuals() {
    PUUIBehavior::ApplyVisuals();
    eng::Node* title = node()->Find(TITLE);
    if (title != nullptr && title->GetComponent<eng::Text>() != nullptr && Settings()) {
        // Settings are held by their base type, which has no title, so the cast is needed;
        // settings that do not derive from PUCustomSettings leave the label as it was.
        if (const auto* custom = dynamic_cast<const PUCustomSettings*>(Settings().get())) {
            title->GetComponent<eng::Text>()->SetText(BrineFramework::LocalizeMgr::GetString(custom->title));
        }
    }
}

// In the full game the user data manager owns the counts and the PUSave amount is not read. The
// extra slot has no count there, so asking for it logs an error and gives 0.
int PUUIBehavior::GetAmount() const {
    if (!FullGame()) {
        return m_settings ? m_settings->Amount() : 0;
    }
    const GPUserDataManager* manager = GPUserDataManager::Instance();
    switch (Type()) {
    case PUType::Hint:
        return manager->GetHintItemCount();
    case PUType::Shuffle:
        return manager->GetShuffleItemCount();
    case PUType::Undo:
        return manager->GetUndoItemCount();
    case PUType::ExtraSlot:
        break;
    }
    eng::Log::Error(std::string("Invalid PUType: ") + PUTypeName(Type()));
    return 0;
}

// These indices lock a button that is already on the bar, while requiredLevel in the settings
// decides whether it appears at all. With Shuffle at 2, level index 1 shows it locked and index 2
// opens it.
int PUUIBehavior::UnlockLevelIndex() const {
    switch (Type()) {
    case PUType::Undo:
        return 1;
    case PUType::Shuffle:
        return 2;
    case PUType::Hint:
        return 3;
    case PUType::ExtraSlot:
        break;
    }
    return 0;
}

// Writes the count and reapplies the current state without working it out again; RefreshBtnState
// does that. The behaviour is told last, once the button is up to date.
void PUUIBehavior::Redraw() {
    if (eng::Node* part = Part(ButtonPart::AmountText); part != nullptr && part->GetComponent<eng::Text>() != nullptr) {
        part->GetComponent<eng::Text>()->SetText(std::to_string(GetAmount()));
    }
    UpdateBtnStateShow();
    if (PUBehavior* behaviour = m_behavior.Get()) {
        behaviour->OnRedrawn();
    }
}

// A locked button shows neither count nor purchase part; an open one shows exactly one of them,
// depending on whether the count is above 0. A busy behaviour brings up the grey cover even in the
// Default state.
void PUUIBehavior::SetBtnState(enBtnState state) {
    m_btnState = state;
    const PUBehavior* behaviour = m_behavior.Get();
    const bool busy = behaviour != nullptr && behaviour->IsBusy();
    const bool open = state != enBtnState::NotOpen;
    const int amount = GetAmount();
    SetShown(Part(ButtonPart::Gray), state != enBtnState::Default || busy);
    SetShown(Part(ButtonPart::Lock), !open);
    SetShown(Part(ButtonPart::Amount), open && amount > 0);
    SetShown(Part(ButtonPart::Purchase), open && amount <= 0);
    if (eng::Node* price = Part(ButtonPart::CoinText); price != nullptr && price->GetComponent<eng::Text>() != nullptr) {
        price->GetComponent<eng::Text>()->SetText(std::to_string(m_priceCoin));
    }
    // The choice is stored because OnButtonClicked acts on it later, so the press matches the mark
    // the player sees. Coins equal to the price are enough: at a price of 200, 200 coins show the
    // coin mark and 199 the ad mark.
    m_buyOrWatchAd = FullGame() && GPUserDataManager::Instance()->GetCoin() >= m_priceCoin;
    SetShown(Part(ButtonPart::CoinMark), m_buyOrWatchAd);
    SetShown(Part(ButtonPart::AdMark), !m_buyOrWatchAd);
}

// Starts from Default so that an earlier lock or refusal does not stick. The level lock is tested
// first and wins over the empty dock, which matters for Undo alone as there is nothing to take
// back.
void PUUIBehavior::RefreshBtnState() {
    SetBtnState(enBtnState::Default);
    if (LevelController::LoadedLevelIndex < UnlockLevelIndex()) {
        SetBtnState(enBtnState::NotOpen);
        return;
    }
    const DockBehavior* dock = LevelController::Dock.Get();
    if (Type() == PUType::Undo && (dock == nullptr || dock->IsEmpty())) {
        m_alertStr = BrineFramework::LocalizeMgr::GetString("UndoItem1");
        SetBtnState(enBtnState::CantRelease);
    }
}

// The scale is set to zero before the tween so the button grows from nothing, and an earlier
// pop-in is killed so two tweens do not fight over the scale. The state is refreshed before
// Redraw, which reapplies whatever state is stored.
void PUUIBehavior::Activate() {
    m_isActive = true;
    node()->SetActive(true);
    node()->transform().SetLocalScale(eng::Vec3::Zero());
    m_showTween.Kill();
    m_showTween = eng::DOScale(node(), 1.0f, SHOW_TIME).SetEase(eng::Ease::OutBack);
    RefreshBtnState();
    Redraw();
    ReportAdImpress();
    ShowOrHideEffect(false);
}

void PUUIBehavior::Disable() {
    m_isActive = false;
    node()->SetActive(false);
}

// The pulse loops without end, so it is killed first in both directions. Killing it can leave the
// icon at a scale between 1 and 1.15 times its rest size, which is why hiding also restores the
// recorded scale and rotation.
void PUUIBehavior::ShowOrHideEffect(bool show) {
    m_effectShown = show;
    m_effectTween.Kill();
    SetShown(Part(ButtonPart::Effect), show);
    eng::Node* icon = Part(ButtonPart::Icon);
    if (show) {
        SetShown(Part(ButtonPart::EffIcon), true);
        if (icon != nullptr) {
            m_effectTween = eng::DOScale(icon, m_initIconScal.x * 1.15f, 0.45f)
                                .SetEase(eng::Ease::InOutSine)
                                .SetLoops(-1, eng::LoopType::Yoyo);
        }
        return;
    }
    SetShown(Part(ButtonPart::EffIcon), false);
    if (eng::Node* bg = Part(ButtonPart::Background)) {
        bg->transform().SetLocalScale(m_initBgScale);
    }
    if (icon != nullptr) {
        icon->transform().SetLocalScale(m_initIconScal);
        icon->transform().SetLocalEulerAngles(m_initIconRot);
    }
}

// Reports an ad offer when the count has run out, both when the button appears and after a use,
// for example when the last item takes the count from 1 to 0.
void PUUIBehavior::ReportAdImpress() {
    if (FullGame() && GetAmount() == 0) {
        GameBAData::ExcuteAdImpress(GetAdKey());
    }
}

// The order of the tests is the order of preference: a locked or refused button stops here, an
// owned item is used before coins or ads are considered, and a busy behaviour blocks buying so
// that nothing is paid for an item that could not be used now.
void PUUIBehavior::OnButtonClicked() {
    ShowOrHideEffect(false);
    if (m_btnState == enBtnState::CantRelease || m_btnState == enBtnState::NotOpen) {
        if (FullGame()) {
            AlertDlg::ShowDlg(m_btnState == enBtnState::CantRelease
                                  ? m_alertStr
                                  : BrineFramework::LocalizeMgr::GetString("ItemUnlock1"));
        }
        return;
    }
    if (GetAmount() > 0) {
        Use();
        return;
    }
    kit::AudioController::PlayButtonSound();
    const PUBehavior* behaviour = m_behavior.Get();
    if (!FullGame() || behaviour == nullptr || behaviour->IsBusy()) {
        return;
    }
    if (!m_buyOrWatchAd) {
        CheckNeedAddByAds(GetUseId());
        return;
    }
    // This calls itself once at most: BuyWithCoins returns true when the count rose, so with a
    // count that was 0 the second pass takes the Use branch.
    if (BuyWithCoins()) {
        OnButtonClicked(); // the bought item is used at once
    }
}

bool PUUIBehavior::BuyWithCoins() {
    if (Type() == PUType::ExtraSlot) {
        return false; // nothing to buy: the extra slot has no owned count
    }
    GameBAData::ExcuteStageEvent(7, GetUseId());
    GPUserDataManager* manager = GPUserDataManager::Instance();
    // Success is judged by comparing the count before and after, so a purchase that adds nothing
    // returns false and the press ends there.
    const int before = GetAmount();
    switch (Type()) {
    case PUType::Hint:
        manager->BuyHintItemDirectly(m_priceCoin);
        break;
    case PUType::Shuffle:
        manager->BuyShuffleItemDirectly(m_priceCoin);
        break;
    // Undo is the one type left here, because ExtraSlot has already returned above.
    default:
        manager->BuyUndoItemDirectly(m_priceCoin);
        break;
    }
    return GetAmount() > before;
}

void PUUIBehavior::Use() {
    const PUBehavior* behaviour = m_behavior.Get();
    if (behaviour == nullptr || behaviour->IsBusy()) {
        return;
    }
    const int id = GetUseId();
    eng::Ref<PUUIBehavior> self(this);
    const bool used = PUController::UsePowerUp(Type(), [self, id] {
        if (PUUIBehavior* button = self.Get()) {
            button->BeforeUsePowerUpFunc(id);
        }
    });
    // A refused use returns before the count is touched, so it costs no item and plays no sound or
    // bounce.
    if (!used) {
        return;
    }
    kit::AudioController::PlayButtonSound();
    m_bounceTween.Kill();
    // A bounce cut short by a quick second press would leave the node enlarged, so the scale is
    // reset first. Two yoyo loops of 0.08 seconds go up to 1.12 and back to 1.
    node()->transform().SetLocalScale(eng::Vec3::One());
    m_bounceTween = eng::DOScale(node(), 1.12f, 0.08f).SetLoops(2, eng::LoopType::Yoyo).SetUpdate(true);
    GameController::RecordLastPlayTime(false);
    // The manager's count goes down here by one; outside the full game this method subtracts
    // nothing itself.
    if (FullGame()) {
        GPUserDataManager* manager = GPUserDataManager::Instance();
        switch (Type()) {
        case PUType::Hint:
            (void)manager->UseHintItem(1);
            break;
        case PUType::Shuffle:
            (void)manager->UseShuffleItem(1);
            break;
        case PUType::Undo:
            (void)manager->UseUndoItem(1);
            break;
        case PUType::ExtraSlot:
            break;
        }
    }
    Redraw();
    ReportAdImpress();
}

void PUUIBehavior::BeforeUsePowerUpFunc(int id) {
    GameBAData::AddToolUseCnt(id);
    GameBAData::ExcuteStageEvent(2, id);
}

// The click is reported even if no ad can be played; in that case a no-show follows and the
// loading screen stays closed.
void PUUIBehavior::CheckNeedAddByAds(int id) {
    GameBAData::ExcuteAdClick(GetAdKey());
    if (!AdsPlayStrategy::CheckRewardAdsPlay()) {
        GameBAData::ExcuteAdNoShow("REWARDED", GetAdKey());
        return;
    }
    UIAdsLoading::Show();
    // The item is recorded before the ad starts, so it is known by the time a reward comes in.
    if (GPUserDataManager* manager = GPUserDataManager::Instance()) {
        manager->SetAdAddItemId(id);
    }
    if (GPSDKMgr* sdk = GPSDKMgr::Instance()) {
        sdk->PlayRewardedAd(GetAdKey(), AD_TYPE_ITEM);
    }
}

// Each listening button receives the event, and the id picks the one it is for: Hint is 1, Shuffle
// 2, Undo 3. The press uses the item provided the count is already above 0 when the event arrives.
void PUUIBehavior::CbAddItemByAd(int id) {
    if (id == GetUseId() && Type() != PUType::ExtraSlot) {
        OnButtonClicked();
    }
}

} // namespace flow
