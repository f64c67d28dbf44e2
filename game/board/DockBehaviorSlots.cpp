// The dock's slots (the seven, the temporary ones and the extra one), the trails of flying tiles and the
// parts the dock shows.
#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Transform.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/Tweens.h"
#include "game/board/DockBehavior.h"
#include "game/board/LevelController.h"
#include "game/board/LevelScaler.h"
#include "kit/pool/PoolManager.h"

namespace board {

namespace {

// A positive z places the trail's origin off the tile's visual along that node's own z axis.
constexpr float TrailDepth = 0.4f; ///< the trail's local z on the tile's visual node
// Seconds: both the growth time of the extra slot and the wait before raycasts are enabled again.
constexpr float ExtraSlotGrow = 0.1f;
constexpr float ExtraSlotCentre = 3.5f; ///< eight slots centred on x = 0

/// A bare slot under the dock: a visual child with a hidden outline.
SlotBehavior* MakeSlot(const std::string& name, eng::Node* parent, eng::Vec3 localPosition) {
    eng::Node* n = eng::Node::Create(name, parent);
    n->transform().SetLocalPosition(localPosition);
    eng::Node* visual = eng::Node::Create("Visuals", n);
    eng::Node* outline = eng::Node::Create("Outline", visual);
    outline->SetActive(false);
    auto* slot = n->AddComponent<SlotBehavior>();
    slot->visuals = visual;
    slot->outlineImage = outline;
    return slot;
}

// Centres the row on x = 0 with one slot width between neighbours: of seven slots, index 3 sits at
// 0, index 0 three widths left and index 6 three widths right.
[[nodiscard]] float BuiltSlotX(int index) {
    return (static_cast<float>(index) - static_cast<float>(DockBehavior::DOCK_SLOT_COUNT - 1) / 2.0f) *
           board::LevelScaler::SlotSize().x;
}

} // namespace

// Takes the slots found under the dock node and makes its own only when there are none. Index i of
// m_slots stands for slot i of the rules, which is why order and count are settled here. Later
// calls return at once because the list is filled.
void DockBehavior::BuildSlots() {
    eng::Node* dockNode = node();
    if (!m_slots.empty() || dockNode == nullptr) {
        return;
    }
    std::vector<SlotBehavior*> found = dockNode->GetComponentsInChildren<SlotBehavior>(false);
    if (found.empty()) {
        for (int i = 0; i < DOCK_SLOT_COUNT; ++i) {
            SlotBehavior* slot = MakeSlot("Slot " + std::to_string(i), dockNode, {BuiltSlotX(i), 0.0f, 0.0f});
            slot->spriteSortOrder = 5 * i + 10;
            found.push_back(slot);
        }
        // Lets LayOutBuiltSlots move these slots later; slots found in the scene keep their place.
        m_builtSlots = true;
    }
    std::vector<float> xs;
    for (SlotBehavior* slot : found) {
        slot->MakeAnchor();
        xs.push_back(slot->Position().x);
    }
    // The order holds indices into found: x values 2, -1, 0 give 1, 2, 0, so the slot at -1
    // becomes slot 0.
    for (const int index : board::DockRules::SlotOrderByX(xs)) {
        m_slots.emplace_back(found[static_cast<std::size_t>(index)]);
    }
    if (m_slots.size() != m_rules.Slots().size()) {
        eng::Log::Warning("dock: " + std::to_string(m_slots.size()) + " slots under the dock node, the rules keep " +
                          std::to_string(m_rules.Slots().size()));
        // Cuts surplus slots from the right or pads with refs that point to no slot, so users of
        // SlotAt must expect null.
        m_slots.resize(m_rules.Slots().size());
    }
}

void DockBehavior::LayOutBuiltSlots() {
    if (!m_builtSlots) {
        return;
    }
    // The slot size is read again for each position, so a call after it changes spaces the row
    // anew.
    for (int i = 0; i < DOCK_SLOT_COUNT; ++i) {
        if (SlotBehavior* slot = SlotAt(i)) {
            slot->node()->transform().SetLocalPosition({BuiltSlotX(i), 0.0f, 0.0f});
        }
    }
}

// Runs after the rules have appended their three slots, and brings the node list to the same
// length.
void DockBehavior::OnTempSlotsAdded(int firstIndex) {
    // The first new slot has to land on firstIndex, so the list is cut or padded to that length
    // first.
    m_slots.resize(static_cast<std::size_t>(std::max(firstIndex, 0)));
    for (int k = 0; k < 3; ++k) {
        const std::size_t n = m_slots.size();
        // Each new slot continues from the two before it, temporary ones included: from firstIndex
        // 7, slot 7 follows 6 and 5, slot 8 follows 7 and 6.
        const SlotBehavior* last = n >= 1 ? m_slots[n - 1].Get() : nullptr;
        const SlotBehavior* second = n >= 2 ? m_slots[n - 2].Get() : nullptr;
        // A null entry still takes its place, which keeps later indices in step with the rules.
        m_slots.emplace_back(last != nullptr && second != nullptr ? SlotBehavior::GetTempSlot(*last, *second)
                                                                  : nullptr);
    }
}

// Erasing the entry moves later ones down by one, so several slots must be removed from the
// highest index down, as the rules do.
void DockBehavior::OnSlotRemoved(int index) {
    if (index < 0 || index >= static_cast<int>(m_slots.size())) {
        return;
    }
    if (SlotBehavior* slot = m_slots[static_cast<std::size_t>(index)].Get()) {
        eng::Destroy(slot->node());
    }
    m_slots.erase(m_slots.begin() + index);
}

void DockBehavior::AddExtraSlot() {
    // Raycasts stay off through a pending wait too; the delayed call at the end of SpawnExtraSlot
    // turns them on.
    LevelController::IsRaycastEnabled = false;
    if (m_rules.AddedDepth() == 0) {
        SpawnExtraSlot();
    } else {
        m_extraSlotPending = true; // Update spawns it in the first frame without temporary slots
    }
}

void DockBehavior::SpawnExtraSlot() {
    m_extraSlotPending = false;
    // From here until the emplace_back below, the rules hold one slot more than m_slots.
    if (!m_rules.AddExtraSlot()) {
        m_extraSlotPending = true;
        return;
    }
    const eng::Vec2 size = board::LevelScaler::SlotSize();
    // With seven slots in place, indices 0 to 6 move to -3.5 to 2.5 widths and the new index 7
    // takes 3.5.
    const auto centred = [&](int i) { return (static_cast<float>(i) - ExtraSlotCentre) * size.x; };
    for (int i = 0; i < static_cast<int>(m_slots.size()); ++i) {
        SlotBehavior* slot = SlotAt(i);
        if (slot == nullptr) {
            continue;
        }
        const std::optional<board::SlotCase>& held = m_rules.Slots()[static_cast<std::size_t>(i)].slotCase;
        // Only a tile at rest is handed over to go along with its slot; one still moving has its
        // own move under way.
        PebblorBehavior* settled = held && !held->IsMoving ? TileOf(held->Behavior.id) : nullptr;
        eng::Vec3 p = slot->Position();
        p.x = centred(i);
        slot->ChangePosition(p, settled != nullptr ? settled->node() : nullptr);
    }
    const int index = static_cast<int>(m_slots.size());
    // Height and depth come from the first slot, or from the dock node when that slot has no node.
    eng::Vec3 at = SlotAt(0) != nullptr ? SlotAt(0)->Position() : node()->transform().position();
    at.x = centred(index);
    SlotBehavior* extra = nullptr;
    if (const eng::Node* tpl = slotTemplate.Get()) {
        eng::Node* copy = eng::Instantiate(*tpl, node());
        extra = copy->GetComponent<SlotBehavior>();
        // A template without the component gets one here, so extra is set on both paths.
        extra = extra != nullptr ? extra : copy->AddComponent<SlotBehavior>();
    } else {
        extra = MakeSlot("Extra Slot", node(), {});
    }
    extra->MakeAnchor();
    extra->Init(index, at, {size.x, size.y, 0.0f});
    // Starts at nothing so that the tween below can grow it to full size.
    extra->node()->transform().SetLocalScale(eng::Vec3::Zero());
    (void)eng::DOScale(extra->node(), 1.0f, ExtraSlotGrow);
    m_slots.emplace_back(extra);
    (void)eng::Tweens::Main().DelayedCall(ExtraSlotGrow, [] { LevelController::IsRaycastEnabled = true; });
}

// Sets full scale at once, undoing HideSlots, and ends the final-clear state, so the rules can
// plan a final clear again.
void DockBehavior::PlayAppearAnimation() {
    for (const eng::Ref<SlotBehavior>& ref : m_slots) {
        if (SlotBehavior* slot = ref.Get()) {
            slot->node()->transform().SetLocalScale(eng::Vec3::One());
        }
    }
    m_canShowMatchClear = false;
    m_isClearAniming = false;
    m_rules.FinalAnimationDone();
}

// Works by scale alone: the nodes stay active and keep their positions.
void DockBehavior::HideSlots() {
    for (const eng::Ref<SlotBehavior>& ref : m_slots) {
        if (SlotBehavior* slot = ref.Get()) {
            slot->node()->transform().SetLocalScale(eng::Vec3::Zero());
        }
    }
}

// Finds or makes the pool for the current template, falling back to a blank node that the dock
// creates once and keeps.
kit::Pool* DockBehavior::TrailPool() {
    eng::Node* tpl = trailTemplate.Get();
    if (tpl == nullptr) {
        if (!m_ownTrailTemplate) {
            m_ownTrailTemplate = eng::Node::CreateDetached("Trail");
        }
        tpl = m_ownTrailTemplate.get();
    }
    // Remembered so that ReleaseTrail and DestroyTrailPool look up this same pool.
    m_trailPoolName = "Trail_" + tpl->name();
    kit::Pool* pool = kit::PoolManager::GetPoolByName(m_trailPoolName);
    if (pool != nullptr && pool->prefab() != tpl) {
        kit::PoolManager::DestroyPool(pool); // an earlier dock's pool, its template gone
        pool = nullptr;
    }
    return pool != nullptr ? pool : kit::PoolManager::AddPool({m_trailPoolName, tpl, 0, nullptr});
}

void DockBehavior::DestroyTrailPool() {
    if (m_trailPoolName.empty()) {
        return;
    }
    if (kit::Pool* pool = kit::PoolManager::GetPoolByName(m_trailPoolName)) {
        kit::PoolManager::DestroyPool(pool);
    }
    // With the name gone, a second call does nothing and ReleaseTrail destroys trails instead of
    // pooling them.
    m_trailPoolName.clear();
}

void DockBehavior::AttachTrail(int tileId, PebblorBehavior& tile) {
    eng::Node* parent = tile.GetVisualTransform() != nullptr ? tile.GetVisualTransform() : tile.node();
    kit::Pool* pool = parent != nullptr ? TrailPool() : nullptr;
    eng::Node* trail = pool != nullptr ? pool->GetPooledObject() : nullptr;
    if (trail == nullptr) {
        return;
    }
    (void)trail->SetParent(parent, false);
    // A pooled trail may still carry the transform of its last use.
    trail->transform().SetLocal({0.0f, 0.0f, TrailDepth}, eng::Vec3::Zero(), eng::Vec3::One());
    m_trails[tileId] = trail;
}

void DockBehavior::ReleaseTrail(int tileId) {
    const auto it = m_trails.find(tileId);
    if (it == m_trails.end()) {
        return;
    }
    eng::Node* trail = it->second.Get();
    m_trails.erase(it);
    kit::Pool* pool = m_trailPoolName.empty() ? nullptr : kit::PoolManager::GetPoolByName(m_trailPoolName);
    // The pool of this name may have been replaced since the trail was taken, so a trail it does
    // not own is destroyed.
    if (trail != nullptr && pool != nullptr && pool->Owns(trail)) {
        pool->ReturnToPool(trail);
    } else if (trail != nullptr) {
        eng::Destroy(trail);
    }
}

// Trails are keyed by tile id, so the id is first searched for by the tile's address.
eng::Node* DockBehavior::TrailOf(const PebblorBehavior& tile) const {
    for (const auto& [id, ref] : m_tiles) {
        if (ref.Get() == &tile) {
            const auto it = m_trails.find(id);
            return it != m_trails.end() ? it->second.Get() : nullptr;
        }
    }
    return nullptr;
}

void DockBehavior::EnsureParts() {
    eng::Node* dockNode = node();
    if (dockNode == nullptr) {
        return;
    }
    // Keeps a part already assigned, else takes a child of that name, else makes a blank node. The
    // active flag applies to new nodes only.
    const auto part = [dockNode](eng::Ref<eng::Node>& ref, const char* name, bool active) {
        if (ref.Get() != nullptr) {
            return;
        }
        eng::Node* n = dockNode->Find(name);
        if (n == nullptr) {
            n = eng::Node::Create(name, dockNode);
            n->SetActive(active);
        }
        ref = n;
    };
    part(backgroundTran, "Background", true);
    part(longPressAnim, "LongPressAnim", false);
    part(fingerAnimEff, "FingerAnim", false);
    part(stateClearEff, "ClearEffect", false);
    part(goldTreeNode, "GoldTree", true);
    // Has to be worked out before the next line fills the ref; the word children are made only
    // under a node created here.
    const bool madeWords = stateWordEffObject.Get() == nullptr && dockNode->Find("StateWord") == nullptr;
    part(stateWordEffObject, "StateWord", false);
    for (int i = 1; madeWords && i <= STATE_WORD_COUNT; ++i) {
        eng::Node::Create("lv_" + std::to_string(i), stateWordEffObject.Get())->SetActive(false);
    }
}

} // namespace board
