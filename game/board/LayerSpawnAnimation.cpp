// Layers flying in one after another.
#include "game/board/LayerSpawnAnimation.h"

#include "engine/scene/Node.h"
#include "engine/scene/Transform.h"
#include "engine/task/Delay.h"
#include "engine/tween/NodeTweens.h"
#include "framework/modules/ModuleFields.h"
#include "game/board/LevelGenFunc.h"
#include "game/board/SpawnAnimationFields.h"

namespace board {

// The base Clear comes first because it stops the routine. A routine resumed after the list was
// emptied would still index layerTweenCase by layer.
void LayerSpawnAnimation::Clear() {
    LevelSpawnAnimation::Clear();
    for (eng::Tween& tween : layerTweenCase) {
        tween.Kill();
    }
    layerTweenCase.clear();
}

// The directions repeat when there are more layers than entries: with the four defaults and
// multiplier 5, k = 5 takes entry 5 % 4 = 1 and gives (0, 5, 0).
eng::Vec3 LayerSpawnAnimation::OffsetFor(int k) const {
    // An authored empty list means no offset rather than a division by zero.
    if (OFFSET.empty()) {
        return eng::Vec3::Zero();
    }
    return OFFSET[static_cast<std::size_t>(k) % OFFSET.size()] * offsetMultiplier;
}

eng::Task<void> LayerSpawnAnimation::SpawnLevelRoutine(board::LevelGenFunc& generator, Callback onAnimationCompleted) {
    // Only the layer nodes are animated, so the tiles themselves are set to full scale before the
    // flight starts.
    for (const eng::Ref<PebblorBehavior>& ref : generator.m_ActTiles) {
        if (PebblorBehavior* tile = ref.Get(); tile != nullptr && tile->node() != nullptr) {
            tile->node()->transform().SetLocalScale(eng::Vec3::One());
            tile->SetIsClickable(true, false);
        }
    }
    board::LayersMatrix& layers = generator.Layers();
    const int count = layers.Count();
    // Held by weak ref across the waits: an unload destroys the layer nodes.
    std::vector<eng::Ref<eng::Node>> nodes(static_cast<std::size_t>(count));
    std::vector<eng::Vec3> home(static_cast<std::size_t>(count));
    // One empty tween per layer keeps the index equal to the layer index, even for a layer that
    // has no node.
    layerTweenCase.assign(static_cast<std::size_t>(count), eng::Tween{});
    int k = 0;
    // All layers are moved away before the first wait, so none is seen resting at home before its
    // turn. With three layers, layer 2 gets k = 0, layer 1 k = 1 and layer 0 k = 2; k also
    // advances past a layer without a node.
    for (int l = count - 1; l >= 0; --l, ++k) {
        if (eng::Node* node = layers[l].LayerObject()) {
            nodes[static_cast<std::size_t>(l)] = node;
            home[static_cast<std::size_t>(l)] = node->transform().localPosition();
            // The offset is used as the position itself, not added to home. The two agree as long
            // as the layer nodes rest at zero, where LayersMatrix puts them.
            node->transform().SetLocalPosition(OffsetFor(k));
        }
    }
    for (int l = count - 1; l >= 0; --l) {
        const auto i = static_cast<std::size_t>(l);
        // A node destroyed during an earlier wait reads as null and is skipped, but its layerDelay
        // still passes.
        if (eng::Node* node = nodes[i].Get()) {
            layerTweenCase[i] = eng::DOLocalMove(node, home[i], moveTime);
            layerTweenCase[i].SetEase(moveEasing);
        }
        co_await eng::Delay(layerDelay);
    }
    // With no layers the loop above never waits; this wait keeps the callback from running within
    // the call that started the routine.
    if (count == 0) {
        co_await eng::NextFrame();
    }
    if (onAnimationCompleted) {
        onAnimationCompleted();
    }
}

void LayerSpawnAnimation::Register() {
    using BrineFramework::ReadField;
    namespace fields = board::spawnfields;
    // The reads are chained with &&, so the first one that fails leaves the fields after it at
    // their defaults.
    eng::RegisterComponent<LayerSpawnAnimation>(
        "LayerSpawnAnimation",
        [](LayerSpawnAnimation& a, const nlohmann::ordered_json& j, eng::LoadContext& ctx) {
            (void)(fields::ReadVec3List(j, "OFFSET", a.OFFSET, ctx) &&
                   ReadField(j, "offsetMultiplier", a.offsetMultiplier, ctx) &&
                   ReadField(j, "moveTime", a.moveTime, ctx) && fields::ReadEase(j, "moveEasing", a.moveEasing, ctx) &&
                   ReadField(j, "layerDelay", a.layerDelay, ctx));
        },
        [](const LayerSpawnAnimation& a, nlohmann::ordered_json& j, eng::SaveContext&) {
            j["OFFSET"] = fields::Vec3ListJson(a.OFFSET);
            j["offsetMultiplier"] = a.offsetMultiplier;
            j["moveTime"] = a.moveTime;
            // Written as the enumerator's number, so saved data depends on the numbering of
            // eng::Ease.
            j["moveEasing"] = static_cast<int>(a.moveEasing);
            j["layerDelay"] = a.layerDelay;
        });
}

} // namespace board
