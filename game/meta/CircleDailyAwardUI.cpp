/*
 * Runs the prize wheel: the prize is drawn before the disc moves, and the spin then turns the disc
 * to that prize's cell. A click draws the prize and starts the spin directly for the first spin of
 * a cycle, or after the ad's event for the others. When the spin ends, the reward is worked out
 * first and the win is counted after it, because the amount depends on earlier wins of the same
 * prize. m_spinning refuses another spin until the award step has refreshed the cells. Cells,
 * sorted rows and win counts are matched by index, which is prize id minus one.
 */
#include "game/meta/CircleDailyAwardUI.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/Instantiate.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/MethodExtensions.h"
#include "framework/core/Utility.h"
#include "framework/localization/LocalizeMgr.h"
#include "framework/modules/GameModule.h"
#include "framework/ui/UIModule.h"
#include "game/app/EventNameDef.h"
#include "game/app/GPUserData.h"
#include "game/app/GPUserDataManager.h"
#include "game/app/data/ActivityData.h"
#include "game/app/data/GameData.h"
#include "game/meta/CircleDailyAwardRuleUI.h"
#include "game/meta/MetaViewHelpers.h"
#include "game/sdk/GPSDKMgr.h"
#include "game/sdk/GameBAData.h"
#include "kit/audio/AudioController.h"

using Marrowlight::GameSDK::GPSDKMgr;
using Marrowlight::GameSDK::GameBAData;
using app::ActivityData;
using app::EventNameDef;
using app::GPUserData;
using app::GPUserDataManager;
using app::GameData;

namespace meta {

namespace {

constexpr int COIN_ITEM_ID = app::GPUserDataManager::ITEM_COIN;
// One cell's share of the turn, 360 / 6. It has to change together with CELL_COUNT.
constexpr float CELL_DEGREES = 60.0f;
constexpr float QUARTER = 90.0f;
constexpr float CHOSEN_SECONDS = 2.0f;
constexpr float AWARD_DELAY = 1.0f;
constexpr float FLY_SECONDS = 1.2f;
constexpr float DOUBLE_UP = 0.48f;
constexpr float DOUBLE_DOWN = 0.72f;
constexpr float DOUBLE_SCALE = 1.6f;
const eng::Color DOUBLE_COLOUR{1.0f, 0.3254902f, 0.1882353f, 1.0f};

// std::fmod keeps the sign of its first argument, so a negative remainder is lifted by one turn:
// -220 becomes 140.
float Wrap360(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    return r < 0.0f ? r + 360.0f : r;
}

GPUserData& Record() {
    return GPUserDataManager::GPUserData();
}

/// The first award text of the row as (item id, amount).
std::pair<int, int> AwardOf(const cfg::Game::ActivityCircleAwardCfg& row) {
    // A row without an award text counts as item 0 with amount 0. The text "7,50" gives (7, 50),
    // and "7" alone gives (7, 0).
    if (row.Award().empty()) {
        return {0, 0};
    }
    const std::vector<std::string> parts = meta::Split(row.Award().front(), ',');
    using Core::Tools::MethodExtension::MethodExtensions;
    return {MethodExtensions::ToInt(parts[0]), parts.size() > 1 ? MethodExtensions::ToInt(parts[1]) : 0};
}

} // namespace

// Prize id rests at (1 - id) * 60 degrees. The way left to it is wrapped to a non-negative angle,
// so the disc turns forward by six turns plus less than one more. With start 100 and id 3 the
// target is -120, delta is Wrap360(-220) = 140 and the result is 100 + 2160 + 140 = 2400, the same
// direction as -120.
float CircleDailyAwardUI::FinalAngle(float start, int id) {
    const float current = Wrap360(start);
    const float delta = Wrap360(static_cast<float>(1 - id) * CELL_DEGREES - current);
    return start + FULL_TURNS + delta;
}

int CircleDailyAwardUI::UsedInCycle() {
    // The daily reset is tried before the total is read, so an outdated total can't decide the
    // place. A total of 7 gives 7 % 5 = 2, the third spin of its cycle; a total of 5 gives 0, a
    // free spin again.
    Record().TryResetCircleAwardCountsByDaily5AM();
    return Record().GetTotalCircleAwardCnt() % mMaxCnt;
}

eng::Node* CircleDailyAwardUI::disc() const {
    return meta::NodeOf(cicleBg);
}

// Gives null for an index outside the list, such as the initial mAwardIndex of -1 or a call made
// before InitAwards has filled the list.
eng::Node* CircleDailyAwardUI::cellNode(int index) const {
    return index >= 0 && index < static_cast<int>(mAwardCellList.size()) ? mAwardCellList[index].Get() : nullptr;
}

void CircleDailyAwardUI::OnOpen() {
    CricleDailyAwardUIBase::OnOpen();
    RefreshCoinLabel();
    InitAwards();
    Interval(1.0f, [this](float) { UpdateTime(); });
    InitSpine();
    // The ad's grant arrives as this event, not as a result of the ad call; CbAdSuc then starts
    // the spin.
    if (!HasEventMgr()) {
        AddUIEvent(static_cast<int>(EventNameDef::ADCircleDailyGetAward), this, &CircleDailyAwardUI::CbAdSuc);
    }
}

void CircleDailyAwardUI::InitAwards() {
    const ActivityData* activity = GameData::Activity();
    mDataList = activity != nullptr ? activity->GetActivityCircleAwardCfgs() : std::vector<Row>{};
    // With ids 1 to 6 the sort puts prize id at position id - 1, which is also the index of its
    // cell and of its win count.
    std::stable_sort(mDataList.begin(), mDataList.end(), [](const Row& a, const Row& b) { return a->Id() < b->Id(); });
    // A wrong row count is only logged. The loops over the cells stop at the shorter of the two
    // lists, so the panel still opens.
    if (mDataList.size() != CELL_COUNT) {
        eng::Log::Error("CircleDailyAwardUI: the wheel needs six prize rows, the table has " +
                        std::to_string(mDataList.size()));
    }
    // Has to be filled before the two calls below, which index it without a size check of their
    // own.
    mAwardCellList = {meta::NodeOf(cell1), meta::NodeOf(cell2), meta::NodeOf(cell3),
                      meta::NodeOf(cell4), meta::NodeOf(cell5), meta::NodeOf(cell6)};
    InitIcons();
    RefreshAwards();
}

void CircleDailyAwardUI::InitIcons() {
    for (int i = 0; i < CELL_COUNT && i < static_cast<int>(mDataList.size()); ++i) {
        eng::Node* icon = mAwardCellList[i].Get() != nullptr ? mAwardCellList[i]->Find("icon") : nullptr;
        meta::SetSprite(icon, LoadAtlasSprite("LevelAward", "item_" + std::to_string(AwardOf(*mDataList[i]).first)));
    }
}

// Runs on opening and again one second after a spin has stopped. It brings back the button that
// PlayRotateAnim hid and chooses between the free caption and the ad caption by the place in the
// cycle.
void CircleDailyAwardUI::RefreshAwards() {
    meta::SetShown(meta::NodeOf(watchBtn), true);
    const int used = UsedInCycle();
    meta::SetShown(meta::NodeOf(normalBtnText), used == 0);
    meta::SetShown(meta::NodeOf(adBtnText), used != 0);
    meta::SetShown(meta::NodeOf(countTimeText), false);
    if (used != 0) {
        // used is 1 to 4 here, so the number at the end of the key runs from 2 to 5: after the
        // free spin it is 2.
        if (adBtnText.Get() != nullptr) {
            adBtnText->SetText(
                BrineFramework::LocalizeMgr::GetString("UI_CarouselActivity_MainPanelButton" + std::to_string(used + 1)));
        }
        GameBAData::ExcuteAdImpress(dailyAdKey);
    }
    for (int i = 0; i < CELL_COUNT && i < static_cast<int>(mDataList.size()); ++i) {
        // Shows what the next win of this prize would pay. A base of 50 reads x50 before the first
        // counted win and x100 from then on; further wins don't double it again.
        const int amount = AwardOf(*mDataList[i]).second * (Record().GetCircleAwardCount(i) >= 1 ? 2 : 1);
        eng::Node* cell = mAwardCellList[i].Get();
        if (eng::Text* text = meta::FirstInChildren<eng::Text>(cell)) {
            text->SetText("x" + std::to_string(amount));
        }
    }
}

void CircleDailyAwardUI::UpdateTime() {
    if (countTimeText.Get() != nullptr) {
        countTimeText->SetText(BrineFramework::Utility::GetHourMinSec(GPUserData::GetSecondsUntilNext5AM()));
    }
}

void CircleDailyAwardUI::InitSpine() {
    SetTouchEnable(false);
    meta::SetShown(meta::NodeOf(bingoSet_RectTransform), false);
    meta::SetShown(meta::NodeOf(doubleGlow), false);
    SetIdle();
    Delay(COVER_SECONDS, [this] { SetTouchEnable(true); });
}

void CircleDailyAwardUI::SetIdle() {
    meta::SetShown(meta::NodeOf(click_Glow), false);
    if (eng::KeyframeAnimation* anim = nineBg_KeyframeAnimation.Get()) {
        anim->Stop(); // "Play" false
    }
}

// Touches are held off by showing a cover, so the flag is inverted. Each path that disables touch
// needs a later call that enables it.
void CircleDailyAwardUI::SetTouchEnable(bool enable) {
    meta::SetShown(meta::NodeOf(touchCover), !enable);
}

void CircleDailyAwardUI::OnClicked(eng::Button* button) {
    CricleDailyAwardUIBase::OnClicked(button);
    if (button == watchBtn.Get()) {
        kit::AudioController::PlaySound("buttonSoundSpread");
        ReqCircleAward();
    } else if (button == closeBtn.Get()) {
        (void)CloseSelf();
    } else if (button == ruleBtn.Get()) {
        if (BrineFramework::UIModule* ui = BrineFramework::GameModule::UI()) {
            ui->OpenPanelAsync<CircleDailyAwardRuleUI>().Forget();
        }
    }
}

void CircleDailyAwardUI::ReqCircleAward() {
    if (m_spinning) {
        return;
    }
    const int used = UsedInCycle();
    const ActivityData* activity = GameData::Activity();
    mCurAwardData = activity != nullptr ? activity->GetRandomAwardByCnt(used) : nullptr;
    // The id becomes both a cell index and a target angle, so one outside 1 to 6 is refused here,
    // before an ad is shown or a spin begins.
    if (mCurAwardData == nullptr || mCurAwardData->Id() < 1 || mCurAwardData->Id() > CELL_COUNT) {
        eng::Log::Error("CircleDailyAwardUI: no prize can be drawn for spin " + std::to_string(used));
        mCurAwardData = nullptr;
        return;
    }
    if (used == 0) {
        PlayRotateAnim();
    } else {
        PlayRewardedAd();
    }
}

// Uses the prize already held in mCurAwardData. When no ad can be played, the attempt ends without
// a spin and nothing is counted, so the place in the cycle stays the same.
void CircleDailyAwardUI::PlayRewardedAd() {
    if (!meta::CheckRewardAdsPlay()) {
        GameBAData::ExcuteAdNoShow("REWARDED", dailyAdKey);
        return;
    }
    // Set before the SDK call, so that a grant raised from within that call is accepted too.
    m_waitingForAd = true;
    if (GPSDKMgr* sdk = GPSDKMgr::Instance()) {
        sdk->PlayRewardedAd(dailyAdKey, AD_TYPE);
    }
}

void CircleDailyAwardUI::CbAdSuc() {
    if (!m_waitingForAd || mCurAwardData == nullptr) {
        return; // a grant with no spin waiting for it
    }
    // Cleared before the spin starts, so one grant gives one spin; a repeated event stops at the
    // check above.
    m_waitingForAd = false;
    PlayRotateAnim();
}

void CircleDailyAwardUI::PlayRotateAnim() {
    eng::Node* wheel = disc();
    if (wheel == nullptr || mCurAwardData == nullptr) {
        return;
    }
    // Set only after the disc and the prize are known to exist. Only the delayed award step clears
    // it, so setting it ahead of the early return would lock the wheel.
    m_spinning = true;
    if (eng::KeyframeAnimation* anim = nineBg_KeyframeAnimation.Get(); anim != nullptr && anim->clipCount() > 0) {
        (void)anim->Play(); // "Play" true
    }
    meta::SetShown(meta::NodeOf(click_Glow), true);
    SetTouchEnable(false);
    const int id = mCurAwardData->Id();
    mAwardIndex = id - 1;
    m_spin.Kill();
    const float start = wheel->transform().localEulerAngles().z;
    const float final = FinalAngle(start, id);
    meta::SetShown(meta::NodeOf(watchBtn), false);
    m_ticks = 0;
    m_quarters = 0;
    // The getter and setter go through a Ref and test it, so a disc destroyed in mid-spin is not
    // touched.
    eng::Ref<eng::Node> ref = wheel;
    auto get = [ref] { return ref.Get() != nullptr ? ref->transform().localEulerAngles().z : 0.0f; };
    auto set = [ref](float z) {
        if (eng::Node* n = ref.Get()) {
            n->transform().SetLocalEulerAngles({0.0f, 0.0f, z});
        }
    };
    m_spin = eng::Tweens::Main().To(get, set, final, SPIN_SECONDS).SetEase(eng::Ease::InOutCubic);
    m_spin.SetLink(wheel->LivenessGuard());
    // The way in quarter turns, from 24 to just under 28. In the example of start 100 and id 3 it
    // is 2300 / 90, about 25.6; the limit of 24 below keeps the number of sounds from depending on
    // the prize.
    const float laps = (final - start) / QUARTER;
    m_spin.OnUpdate([this, laps] {
        const float t = std::clamp(m_spin.ElapsedPercentage(), 0.0f, 1.0f);
        const int quarters = std::min(24, static_cast<int>(std::floor(laps * t)));
        // One slow frame can pass several quarters, so the loop catches up one at a time. Every
        // second quarter ticks, which makes at most 12 sounds in a spin.
        while (m_quarters < quarters) {
            if (++m_quarters % 2 == 0) {
                ++m_ticks;
                kit::AudioController::PlaySound("circleRotation");
            }
        }
    });
    m_spin.OnComplete([this] { OnRotateEnd(); });
}

void CircleDailyAwardUI::OnRotateEnd() {
    eng::Log::Info("旋转结束");
    // Has to run before AddCircleAwardCount, because it reads the win count as it was before this
    // spin. Counting first would pay the double amount on the first win already.
    PlayGetAwardAnim();
    SetIdle();
    Record().AddCircleAwardCount(mAwardIndex, 1);
}

void CircleDailyAwardUI::PlayChosenEffect() {
    eng::Node* effect = meta::NodeOf(bingoSet_RectTransform);
    meta::SetShown(effect, true);
    if (eng::KeyframeAnimation* anim = bingoSet_KeyframeAnimation.Get(); anim != nullptr && anim->clipCount() > 0) {
        (void)anim->Play();
    }
    Delay(CHOSEN_SECONDS, [effect = eng::Ref<eng::Node>(effect)] { meta::SetShown(effect.Get(), false); });
}

void CircleDailyAwardUI::PlayGetAwardAnim() {
    PlayChosenEffect();
    eng::Node* cell = cellNode(mAwardIndex);
    eng::Node* icon = cell != nullptr ? cell->Find("icon") : nullptr;
    eng::Node* label = cell != nullptr ? cell->Find("numLb") : nullptr;
    eng::Node* copy = nullptr;
    if (icon != nullptr) {
        // A copy does the flying, so the cell keeps its own icon. It is attached to the panel's
        // view and not to the disc, then moved to where the icon is.
        copy = eng::Instantiate(*icon, viewNode());
        copy->transform().SetPosition(icon->transform().position());
    }
    const auto [itemId, base] = AwardOf(*mCurAwardData);
    const int before = Record().GetCircleAwardCount(mAwardIndex); // this spin's count is not in yet
    const int amount = before >= 1 ? base * 2 : base;
    eng::Ref<eng::Node> iconRef = icon;
    eng::Ref<eng::Node> labelRef = label;
    // OnRotateEnd has added the win by the time this runs, so RefreshAwards shows the new amount
    // and caption. The captured count is the older one: 0 means this win switched the doubling on,
    // and only then does the pulse play.
    Delay(AWARD_DELAY, [this, before, iconRef, labelRef] {
        if (before == 0) {
            PlayDoubleEffect(iconRef.Get(), labelRef.Get());
        }
        RefreshAwards();
        // ReqCircleAward accepts a spin again from here. The touch cover goes separately: with the
        // coin credit after 1 s, or after the 1.2 s flight of another item.
        m_spinning = false;
    });
    if (itemId == COIN_ITEM_ID) {
        CreditCoins(amount, copy);
        return;
    }
    kit::AudioController::PlaySound("rewardGet");
    // Other items are saved at once, and only their animation takes time; coins are saved after
    // the delay in CreditCoins.
    if (GPUserDataManager* save = GPUserDataManager::Instance()) {
        save->AddCommonItemData(itemId, amount);
    }
    PlayGetOtherItemAnim(copy);
}

void CircleDailyAwardUI::CreditCoins(int amount, eng::Node* copy) {
    // The coin panel's fly-in: the icon copy flies to the coin counter, which then counts the coins in.
    eng::Ref<eng::Node> copyRef = copy;
    eng::Node* target = meta::NodeOf(currencyPanelSimple);
    Delay(AWARD_DELAY, [this, amount, copyRef, target = eng::Ref<eng::Node>(target)] {
        kit::AudioController::PlaySound("coinAdd");
        if (GPUserDataManager* save = GPUserDataManager::Instance()) {
            save->AddCommonItemData(COIN_ITEM_ID, amount);
        }
        if (eng::Node* c = copyRef.Get(); c != nullptr && target.Get() != nullptr) {
            // The flight goes on for 0.5 s after this callback has returned, so its completion
            // holds its own Ref and destroys the copy.
            eng::DOMove(c, target->transform().position(), 0.5f).SetEase(eng::Ease::InQuad).OnComplete([copyRef] {
                if (eng::Node* n = copyRef.Get()) {
                    eng::Destroy(n);
                }
            });
        }
        // Comes after AddCommonItemData, so the label reads the new balance.
        RefreshCoinLabel();
        SetTouchEnable(true);
    });
}

void CircleDailyAwardUI::PlayGetOtherItemAnim(eng::Node* copy) {
    // With no icon there is nothing to fly, but the cover still has to go, or the panel would stay
    // blocked.
    if (copy == nullptr) {
        SetTouchEnable(true);
        return;
    }
    eng::Ref<eng::Node> ref = copy;
    const eng::Vec3 p = copy->transform().localPosition();
    eng::DOLocalMove(copy, {p.x, p.y + 120.0f, p.z}, FLY_SECONDS);
    eng::DOScale(copy, 0.4f, FLY_SECONDS);
    if (auto* image = copy->GetComponent<eng::Image>()) {
        eng::DOFade(image, 0.0f, FLY_SECONDS);
    }
    // Waits as long as the move, the shrink and the fade run, then removes the copy and lifts the
    // cover.
    Delay(FLY_SECONDS, [this, ref] {
        if (eng::Node* n = ref.Get()) {
            eng::Destroy(n);
        }
        SetTouchEnable(true);
    });
}

// Pulses the icon and the amount together. From scale 1 they grow to 1.6 in 0.48 s and are back at
// 1 after another 0.72 s; the glow is hidden at the same 1.2 s.
void CircleDailyAwardUI::PlayDoubleEffect(eng::Node* icon, eng::Node* label) {
    eng::Node* glow = meta::NodeOf(doubleGlow);
    meta::SetShown(glow, true);
    m_double.Kill();
    m_double = eng::Tweens::Main().NewSequence();
    eng::Text* text = label != nullptr ? label->GetComponent<eng::Text>() : nullptr;
    // Read before the colour tween begins, because the second half of the pulse returns to it.
    const eng::Color original = text != nullptr ? eng::Color(text->color()) : eng::Color{};
    for (eng::Node* n : {icon, label}) {
        if (n != nullptr) {
            // Ends tweens already running on the node, which would otherwise compete with the
            // pulse for its scale.
            eng::DOKill(n);
            const float s = n->transform().localScale().x;
            m_double.Insert(0.0f, eng::DOScale(n, s * DOUBLE_SCALE, DOUBLE_UP).SetEase(eng::Ease::OutCubic));
            m_double.Insert(DOUBLE_UP, eng::DOScale(n, s, DOUBLE_DOWN).SetEase(eng::Ease::InCubic));
        }
    }
    if (text != nullptr) {
        m_double.Insert(0.0f, eng::DOColor(text, DOUBLE_COLOUR, DOUBLE_UP));
        m_double.Insert(DOUBLE_UP, eng::DOColor(text, original, DOUBLE_DOWN));
    }
    Delay(DOUBLE_UP + DOUBLE_DOWN, [glow = eng::Ref<eng::Node>(glow)] { meta::SetShown(glow.Get(), false); });
}

void CircleDailyAwardUI::RefreshCoinLabel() {
    eng::Node* panel = meta::NodeOf(currencyPanelSimple);
    eng::Node* label = panel != nullptr ? panel->Find("CoinLabel") : nullptr;
    const GPUserDataManager* save = GPUserDataManager::Instance();
    if (label != nullptr && save != nullptr) {
        if (auto* text = label->GetComponent<eng::Text>()) {
            text->SetText(std::to_string(save->GetCoin()));
        }
    }
}

void CircleDailyAwardUI::OnDestroying() {
    // The spin's update and completion callbacks hold a plain this, so the tween must not outlive
    // the panel.
    m_spin.Kill();
    m_double.Kill();
}

void CircleDailyAwardUI::OnDestroyed() {
    CricleDailyAwardUIBase::OnDestroyed();
}

} // namespace meta
