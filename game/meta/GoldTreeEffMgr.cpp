// The gold-tree flights and the landing burst.
#include "game/meta/GoldTreeEffMgr.h"

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/StaticResets.h"
#include "engine/data/ComponentFields.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Node.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/GameEvent.h"
#include "game/app/EventNameDef.h"
#include "game/board/PebblorBehavior.h"
#include "kit/audio/AudioController.h"

using board::PebblorBehavior;

using app::EventNameDef;

namespace meta {

namespace {

eng::Ref<GoldTreeEffMgr> s_instance;

void ResetInstance() {
    s_instance.Reset();
}

const eng::StaticResetEntry s_reset("GoldTreeEffMgr", &ResetInstance);

} // namespace

void GoldTreeEffMgr::Register() {
    eng::RegisterWithFields<GoldTreeEffMgr>("GoldTreeEffMgr");
}

GoldTreeEffMgr* GoldTreeEffMgr::instance() {
    return s_instance.Get();
}

// Does nothing while no manager is registered, so tiles can report without knowing whether the
// effect exists in the scene.
void GoldTreeEffMgr::ExcuteMoveEff(const eng::Node& tile) {
    if (GoldTreeEffMgr* mgr = instance()) {
        mgr->PlayMoveEff(mgr->LocalOfWorld(tile.transform().position()));
    }
}

void GoldTreeEffMgr::ExcuteArriveEff() {
    if (GoldTreeEffMgr* mgr = instance()) {
        mgr->PlayArriveEff();
    }
}

void GoldTreeEffMgr::Start() {
    // The scene's templates are the first pooled nodes.
    if (!m_started) {
        // Guards against adding the templates twice: a node listed twice in a pool could be handed
        // to two effects at once.
        m_started = true;
        if (moveEffOri.Get() != nullptr) {
            moveEffList.push_back(moveEffOri);
        }
        if (arriveEffOri.Get() != nullptr) {
            arriveEffList.push_back(arriveEffOri);
        }
    }
    s_instance = this;
    // The handler captures nothing and looks the manager up through ExcuteMoveEff, so it holds no
    // pointer to this object.
    m_tileHook = PebblorBehavior::GoldenTreeCounted.Connect([](PebblorBehavior& tile) {
        if (tile.node() != nullptr) {
            ExcuteMoveEff(*tile.node());
        }
    });
}

void GoldTreeEffMgr::OnDestroy() {
    m_tileHook.Disconnect();
    // Cleared only when it still points here; a manager started later has taken the place and
    // keeps it.
    if (s_instance == this) {
        s_instance.Reset();
    }
}

// Takes the oldest parked node and drops entries whose node has been destroyed. When the pool runs
// empty it clones the template, so the pool grows to the largest number in use at once. Any type
// other than FLIGHT means the burst. Null comes back only when the template is gone too.
eng::Node* GoldTreeEffMgr::GetEffFromPool(int type) {
    std::vector<eng::Ref<eng::Node>>& pool = type == FLIGHT ? moveEffList : arriveEffList;
    const eng::Ref<eng::Node>& original = type == FLIGHT ? moveEffOri : arriveEffOri;
    while (!pool.empty()) {
        eng::Node* pooled = pool.front().Get();
        pool.erase(pool.begin());
        if (pooled != nullptr) {
            return pooled;
        }
    }
    return original.Get() != nullptr ? eng::Instantiate(*original.Get(), node()) : nullptr;
}

void GoldTreeEffMgr::Park(eng::Node* effect, int type) {
    if (effect == nullptr) {
        return;
    }
    effect->SetActive(false);
    (type == FLIGHT ? moveEffList : arriveEffList).emplace_back(effect);
}

// Goes from the world through the main camera to the screen, and from there into this node's
// rectangle, so the effect starts where the tile is seen. Without a camera or a RectTransform, or
// when the conversion fails, the plain world-to-local transform is used.
eng::Vec3 GoldTreeEffMgr::LocalOfWorld(eng::Vec3 world) const {
    const eng::Camera* camera = eng::Camera::main();
    const auto* rect = node()->GetComponent<eng::RectTransform>();
    if (camera != nullptr && rect != nullptr) {
        const eng::Vec3 screen = camera->WorldToScreenPoint(world);
        eng::Vec2 local;
        if (rect->ScreenPointToLocalPoint({screen.x, screen.y}, local)) {
            return {local.x, local.y, 0.0f};
        }
    }
    return node()->transform().InverseTransformPoint(world);
}

eng::Vec3 GoldTreeEffMgr::DestinationLocal() const {
    const eng::Node* dst = dstObj.Get();
    return dst != nullptr ? node()->transform().InverseTransformPoint(dst->transform().position()) : eng::Vec3::Zero();
}

void GoldTreeEffMgr::PlayMoveEff(eng::Vec3 start) {
    eng::Node* flight = GetEffFromPool(FLIGHT);
    if (flight == nullptr) {
        return;
    }
    (void)flight->SetParent(node(), false);
    flight->SetActive(true);
    // A reused node still has the end position, turn and scale of its last flight, and a clone may
    // copy a template in mid-flight, so all three are reset.
    flight->transform().SetLocal({start.x, start.y, 0.0f}, eng::Vec3::Zero(), eng::Vec3::One());
    const eng::Vec3 from{start.x, start.y, 0.0f};
    const eng::Vec3 angles = flight->transform().localEulerAngles();
    const eng::Vec3 dst = DestinationLocal();
    const eng::Vec3 delta = dst - from;
    // The path bends through a point 30% of the way along, shifted by (140, 20). From (0, 0) to
    // (300, 400) that is (90 + 140, 120 + 20) = (230, 140), and the distance that sets time and
    // spin is 500.
    const eng::Vec3 middle{from.x + 0.3f * delta.x + 140.0f, from.y + 0.3f * delta.y + 20.0f, 0.3f * dst.z};
    const float distance = std::sqrt(delta.x * delta.x + delta.y * delta.y + delta.z * delta.z);
    const float d = FlightSeconds(distance);
    const float spin = SpinDegrees(distance);
    eng::Sequence flightPath = eng::Tweens::Main().NewSequence();
    // Turn and path start together after the pause and both last d. The shrink starts at 60% of d
    // and lasts 40%, so with d = 1 it covers 0.6 to 1.0 and ends on landing.
    flightPath.AppendInterval(START_PAUSE)
        .Append(eng::DOLocalRotate(flight, angles + eng::Vec3{0.0f, 0.0f, spin}, d, eng::RotateMode::Beyond360)
                    .SetEase(eng::Ease::Linear))
        .Join(eng::DOLocalPath(flight, {middle, dst}, d, eng::PathType::CatmullRom, 10).SetEase(eng::Ease::Linear))
        .Insert(START_PAUSE + 0.6f * d, eng::DOScale(flight, END_SCALE, 0.4f * d).SetEase(eng::Ease::InOutQuad));
    flightPath.SetTarget(node()).SetLink(node()->LivenessGuard());
    ++m_inAir;
    eng::Ref<GoldTreeEffMgr> self = this;
    eng::Ref<eng::Node> ref = flight;
    flightPath.OnComplete([self, ref] {
        GoldTreeEffMgr* mgr = self.Get();
        if (mgr == nullptr) {
            return;
        }
        // The node is parked before the event is sent, so a listener that starts another flight
        // can already reuse it.
        --mgr->m_inAir;
        mgr->Park(ref.Get(), FLIGHT);
        BrineFramework::GameEvent::Send(static_cast<int>(EventNameDef::GoldTreeCollected));
        mgr->PlayArriveEff();
    });
}

// Runs on each landing and also directly through ExcuteArriveEff. The target is read anew here, so
// the burst appears where the target is now, even if it moved during the flight.
void GoldTreeEffMgr::PlayArriveEff() {
    eng::Node* burst = GetEffFromPool(FLIGHT + 1);
    if (burst == nullptr) {
        return;
    }
    (void)burst->SetParent(node(), false);
    burst->SetActive(true);
    burst->transform().SetLocal(eng::Vec3::Zero(), eng::Vec3::Zero(), eng::Vec3::One());
    const eng::Vec3 dst = DestinationLocal();
    if (auto* rect = burst->GetComponent<eng::RectTransform>()) {
        rect->SetAnchoredPosition({dst.x, dst.y});
    }
    if (kit::AudioController::HasClips()) {
        kit::AudioController::PlayButtonSound();
    }
    // The delayed call holds Refs, so it does nothing if the manager is gone and Park ignores a
    // burst that was destroyed meanwhile.
    eng::Ref<GoldTreeEffMgr> self = this;
    eng::Ref<eng::Node> ref = burst;
    eng::Tweens::Main()
        .DelayedCall(BURST_SECONDS,
                     [self, ref] {
                         if (GoldTreeEffMgr* mgr = self.Get()) {
                             mgr->Park(ref.Get(), FLIGHT + 1);
                         }
                     })
        .SetTarget(node())
        .SetLink(node()->LivenessGuard());
}

} // namespace meta
