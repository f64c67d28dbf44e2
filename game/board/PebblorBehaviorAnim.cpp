// The tile's animations: press feedback, flights into and out of the dock, clears, hint, shake and spawn.
#include <algorithm>

#include "engine/scene/Math.h"
#include "engine/scene/Node.h"
#include "engine/scene/Transform.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/Tweens.h"
#include "game/board/DockBehavior.h"
#include "game/board/LevelController.h"
#include "game/board/PebblorBehavior.h"
#include "game/flow/GameController.h"
#include "kit/effects/ParticlesController.h"

using flow::GameController;

namespace board {

namespace {

// Press feedback.
constexpr float PressScaleDuration = 0.3f;
constexpr float BobHeight = 0.15f;
constexpr float BobStep = 1.1f;
constexpr float RockAngle = 12.0f;
constexpr float RockStep = 1.1f;

// Flights.
constexpr float PopFactor = 1.3f;
constexpr float PopDuration = 0.15f;
constexpr float SlotFlightDuration = 0.3f;
constexpr float SettleStep = 0.15f;
constexpr float SettleLow = 0.95f;
constexpr float SettleHigh = 1.1f;
constexpr float SubmitFinishDelay = 0.35f;
constexpr float ReturnDuration = 0.2f;
constexpr float UprightDuration = 0.1f;
constexpr float ShuffleDuration = 0.15f;

// Clears.
constexpr const char* SlotHighlight = "Slot Highlight";
constexpr float HighlightLead = 0.05f;
constexpr float HighlightDuration = 2.0f;
constexpr float HighlightLift = 0.2f; ///< toward the viewer
constexpr float GatherReach = 1.5f;
constexpr float GatherOut = 0.2f;
constexpr float GatherIn = 0.25f;
constexpr float FinalDrop = 1.8f;

// Hint, shake, spawn.
constexpr float HintWait = 7.0f / 15.0f;
constexpr float HintStep = 7.0f / 30.0f;
constexpr float HintGrow = 1.1f;
constexpr float ShakeReach = 0.1f;
constexpr float SpawnDuration = 0.5f;

[[nodiscard]] DockBehavior* CurrentDock() {
    return LevelController::Dock.Get();
}

[[nodiscard]] bool IsNear(eng::Vec3 a, eng::Vec3 b) {
    const eng::Vec3 d = a - b;
    return d.Dot(d) < 1e-10f;
}

/// A sequence that targets the node and dies with it.
[[nodiscard]] eng::Sequence NodeSequence(eng::Node* node) {
    eng::Sequence s = eng::Tweens::Main().NewSequence();
    s.SetTarget(node).SetLink(node->LivenessGuard());
    return s;
}

} // namespace

int PebblorBehavior::HintTweenId() const {
    const eng::ObjectId id = node() != nullptr ? node()->id() : eng::ObjectId{};
    // The slot tells live nodes apart, the generation a node that later took the same slot.
    return static_cast<int>(((id.generation & 0x7FFu) << 20u) | (id.index & 0xFFFFFu));
}

void PebblorBehavior::StopAllAnimation() {
    m_longPressTweenCase.Kill();
    m_shakeTweenCase.Kill();
    shakeTweenCase.Kill();
    hintTweenCase.Kill();
    if (eng::Node* n = node()) {
        (void)eng::DOKill(n);
    }
}

void PebblorBehavior::PlayLongPresssAnim() {
    StopAllAnimation();
    eng::Node* n = node();
    if (n == nullptr) {
        return;
    }
    m_preLocalPos = n->transform().localPosition();
    m_preLocalRot = n->transform().localEulerAngles();
    if (DockBehavior* dock = CurrentDock()) {
        dock->ShowOrHideLongPressAnim(*this, false);
    }
    SetSortingOrder(PressedSortingOrder);
    const eng::Ref<PebblorBehavior> self(this);
    m_longPressTweenCase =
        eng::DOScale(n, PressedScale, PressScaleDuration).SetEase(eng::Ease::OutSine).OnComplete([self] {
            if (PebblorBehavior* tile = self.Get()) {
                tile->StartLoopingAnimation();
            }
        });
}

void PebblorBehavior::StartLoopingAnimation() {
    StopAllAnimation();
    if (DockBehavior* dock = CurrentDock()) {
        dock->ShowOrHideLongPressAnim(*this, true);
    }
    StartUpDownAnimation();
    StartShakeAnimation();
}

void PebblorBehavior::StartUpDownAnimation() {
    eng::Node* n = node();
    if (n == nullptr) {
        return;
    }
    const float y0 = m_preLocalPos.y;
    eng::Sequence bob = NodeSequence(n);
    for (const float y : {y0 + BobHeight, y0 - BobHeight, y0}) {
        bob.Append(eng::DOLocalMoveY(n, y, BobStep).SetEase(eng::Ease::InOutSine));
    }
    bob.SetLoops(eng::INFINITE_LOOPS);
    m_longPressTweenCase = bob;
}

void PebblorBehavior::StartShakeAnimation() {
    eng::Node* n = node();
    if (n == nullptr) {
        return;
    }
    eng::Sequence rock = NodeSequence(n);
    for (const float z : {RockAngle, 0.0f, -RockAngle, 0.0f}) {
        rock.Append(eng::DOLocalRotate(n, {0.0f, 0.0f, z}, RockStep).SetEase(eng::Ease::Linear));
    }
    rock.SetLoops(eng::INFINITE_LOOPS);
    m_shakeTweenCase = rock;
}

void PebblorBehavior::RecoverLongPressAnim(bool bResetTran) {
    if (DockBehavior* dock = CurrentDock()) {
        dock->ShowOrHideLongPressAnim(*this, false);
    }
    m_longPressTweenCase.Kill();
    m_shakeTweenCase.Kill();
    SetSortingOrder(BoardSortingOrder());
    eng::Node* n = node();
    if (!bResetTran || n == nullptr) {
        return;
    }
    eng::Transform& t = n->transform();
    const bool unset = IsNear(m_hintOriginalScale, eng::Vec3::Zero()) || IsNear(m_hintOriginalScale, eng::Vec3::One());
    t.SetLocalScale(unset ? eng::Vec3::One() : m_hintOriginalScale);
    t.SetLocalRotation(eng::Quaternion::Identity());
    t.SetLocalPosition(m_preLocalPos);
    t.SetLocalEulerAngles(m_preLocalRot);
    SetPosition(elementPosition);
}

void PebblorBehavior::SubmitMove(eng::Node* slotAnchor, eng::Vec3 scale, Callback onFinish) {
    GameController::RecordLastPlayTime(false);
    SetSortingOrder(FlightSortingOrder);
    StopAllAnimation();
    eng::Node* n = node();
    if (n == nullptr) {
        return;
    }
    const float m = std::min(scale.x, scale.y);
    const eng::Vec3 c = n->transform().localScale();
    eng::Sequence grow = NodeSequence(n);
    grow.Append(eng::DOScale(n, c * PopFactor, PopDuration).SetEase(eng::Ease::OutSine))
        .Append(eng::DOScale(n, SettleLow, SettleStep))
        .Append(eng::DOScale(n, SettleHigh, SettleStep))
        .Append(eng::DOScale(n, 1.0f, SettleStep));
    if (slotAnchor != nullptr) {
        NodeSequence(n)
            .Append(eng::DOMove(n, slotAnchor->transform().position(), SlotFlightDuration).SetEase(eng::Ease::OutSine))
            .Append(eng::DORotate(n, eng::Vec3::Zero(), UprightDuration));
    }
    if (eng::Node* v = visuals.Get()) {
        NodeSequence(v)
            .AppendInterval(PopDuration)
            .Append(eng::DOScale(v, SettleLow * m, SettleStep))
            .Append(eng::DOScale(v, SettleHigh * m, SettleStep))
            .Append(eng::DOScale(v, m, SettleStep));
    }
    if (onFinish) {
        eng::Tweens::Main()
            .DelayedCall(SubmitFinishDelay, std::move(onFinish))
            .SetTarget(n)
            .SetLink(n->LivenessGuard());
    }
}

void PebblorBehavior::SubmitMove(eng::Vec3 worldPosition, eng::Vec3 scale, Callback onFinish) {
    GameController::RecordLastPlayTime(false);
    SetSortingOrder(FlightSortingOrder);
    eng::Node* n = node();
    if (n == nullptr) {
        return;
    }
    const eng::Vec3 c = n->transform().localScale();
    eng::Sequence flight = NodeSequence(n);
    flight.Append(eng::DOScale(n, c * PopFactor, PopDuration).SetEase(eng::Ease::OutSine))
        .Append(eng::DOScale(n, 1.0f, ReturnDuration).SetEase(eng::Ease::OutBounce))
        .Join(eng::DOMove(n, worldPosition, ReturnDuration).SetEase(eng::Ease::OutSine));
    if (onFinish) {
        flight.AppendCallback(std::move(onFinish));
    }
    flight.Append(eng::DORotate(n, eng::Vec3::Zero(), UprightDuration));
    if (eng::Node* v = visuals.Get()) {
        NodeSequence(v).AppendInterval(PopDuration).Append(eng::DOScale(v, std::min(scale.x, scale.y), ReturnDuration));
    }
}

void PebblorBehavior::DockShuffleMove(eng::Node* slotAnchor, Callback onFinish) {
    eng::Node* n = node();
    if (n == nullptr || slotAnchor == nullptr) {
        return;
    }
    eng::Tween slide = eng::DOMove(n, slotAnchor->transform().position(), ShuffleDuration).SetEase(eng::Ease::OutSine);
    if (onFinish) {
        slide.OnComplete(std::move(onFinish));
    }
}

void PebblorBehavior::MatchAnimation(float delay) {
    const eng::Ref<eng::Node> at(node());
    (void)eng::Tweens::Main().DelayedCall(delay + HighlightLead, [at] {
        const eng::Node* n = at.Get();
        const int handle = kit::ParticlesController::GetHandle(SlotHighlight);
        if (n == nullptr || handle == kit::ParticlesController::NO_PARTICLE) {
            return;
        }
        if (kit::ParticleCase* burst = kit::ParticlesController::PlayParticle(handle)) {
            burst->SetPosition(n->transform().position() - eng::Vec3{0.0f, 0.0f, HighlightLift})
                .SetRotation(eng::Quaternion::Euler(-90.0f, 0.0f, 0.0f))
                .SetDuration(HighlightDuration);
        }
    });
}

void PebblorBehavior::FinalMatchMoveAnimation(eng::Vec3 dstPos) {
    eng::Node* n = node();
    if (n == nullptr) {
        return;
    }
    const eng::Vec3 p = n->transform().position();
    NodeSequence(n)
        .Append(eng::DOMove(n, p + eng::Vec3{GatherReach, 0.0f, 0.0f}, GatherOut))
        .Append(eng::DOMove(n, dstPos, GatherIn));
}

void PebblorBehavior::FinalMatchAnimation(float delay, Callback act) {
    eng::Node* n = node();
    if (n == nullptr) {
        return;
    }
    const eng::Vec3 o = n->transform().position();
    const float half = delay / 2.0f;
    eng::Sequence spin = NodeSequence(n);
    spin.Append(eng::DOMove(n, o - eng::Vec3{0.0f, FinalDrop, 0.0f}, half).SetEase(eng::Ease::OutSine))
        .Append(eng::DOMove(n, o, half).SetEase(eng::Ease::InSine));
    if (act) {
        spin.AppendCallback(std::move(act));
    }
    spin.Insert(0.0f, eng::DOLocalRotate(n, {0.0f, 0.0f, 360.0f}, delay, eng::RotateMode::Beyond360)
                          .SetRelative(true)
                          .SetEase(eng::Ease::Linear));
}

void PebblorBehavior::PlayHintAnim() {
    StopHintAnim();
    eng::Node* n = node();
    if (n == nullptr) {
        return;
    }
    const eng::Vec3 c = n->transform().localScale();
    m_hintOriginalScale = c;
    const int id = HintTweenId();
    hintTweenCase = NodeSequence(n);
    hintTweenCase.AppendInterval(HintWait);
    for (const eng::Vec3 s : {c * HintGrow, c, c * HintGrow, c}) {
        hintTweenCase.Append(eng::DOScale(n, s, HintStep).SetId(id));
    }
    hintTweenCase.SetId(id).SetLoops(eng::INFINITE_LOOPS);
}

void PebblorBehavior::StopHintAnim() {
    hintTweenCase.Kill();
    (void)eng::Tweens::Main().Kill(HintTweenId());
    eng::Node* n = node();
    if (n != nullptr && !(m_hintOriginalScale == eng::Vec3::Zero())) {
        n->transform().SetLocalScale(m_hintOriginalScale);
    }
}

void PebblorBehavior::PlayShake() {
    eng::Node* n = node();
    if (n == nullptr) {
        isShaing = false;
        return;
    }
    const eng::Vec3 p = n->transform().localPosition();
    const eng::Vec3 d{ShakeReach, 0.0f, 0.0f};
    eng::Sequence shake = NodeSequence(n);
    for (const eng::Vec3 to : {p + d, p - d, p + d, p - d, p + d, p}) {
        shake.Append(eng::DOLocalMove(n, to, ShakeStepDuration));
    }
    // Also when cut short (a press, a flight): the tile may shake again and stays on its cell.
    const eng::Ref<PebblorBehavior> self(this);
    const eng::Ref<eng::Node> at(n);
    shake.OnKill([self, at, p] {
        if (PebblorBehavior* tile = self.Get()) {
            tile->isShaing = false;
        }
        if (eng::Node* shaken = at.Get()) {
            shaken->transform().SetLocalPosition(p);
        }
    });
    shakeTweenCase = shake;
}

void PebblorBehavior::PlaySpawnAnimation(float delay) {
    eng::Node* n = node();
    if (n == nullptr) {
        return;
    }
    n->transform().SetLocalScale(eng::Vec3::Zero());
    (void)eng::DOScale(n, 1.0f, SpawnDuration).SetDelay(delay).SetEase(eng::Ease::OutBack);
}

} // namespace board
