/*
 * Decides when component hooks run and when destroyed objects are freed. Sync compares what a
 * component's state calls for with the hooks it has had, runs Awake, OnEnable or OnDisable to
 * match, and keeps the enabled, waiting-for-Start and per-frame lists in step; the Run methods
 * walk those lists. Destroy only marks and queues, and FlushDestroyed later tears down and frees.
 * Hooks may change the lists during a walk, so removal leaves a null in place and Compact closes
 * the gaps afterwards; it must not run inside a walk.
 */
#include "engine/scene/Lifecycle.h"

#include <array>
#include <exception>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneChanges.h"

namespace eng {
namespace {

/// Components in frame order; a removed entry becomes null until Compact.
struct SlotList {
    // A component stores its own index in this vector, so it can be removed without a search;
    // entries may move only if that index is updated too.
    std::vector<Component*> items;
    // Nulls now in items; the live count is the size less this.
    int removed = 0;
};

// Never destroyed: components freed by static destructors at exit still unlist themselves here.
SlotList& s_enabled = *new SlotList();      // OnEnable ran, OnDisable not since
SlotList& s_waitingStart = *new SlotList(); // enabled, Start not yet run
// Enabled components whose hook is not known to be the empty default, one list per per-frame hook.
std::array<SlotList, FRAME_HOOK_COUNT>& s_frameHooks = *new std::array<SlotList, FRAME_HOOK_COUNT>();
// Ids rather than pointers, so the flush looks each object up again and skips one that was freed
// in the meantime.
std::vector<ObjectId> s_destroyQueue;
std::vector<ObjectId> s_destroyWork;
std::vector<Node*> s_walk; // subtree snapshots; nested walks stack on top
// Bounds the work of one flush when OnDestroy hooks keep queueing more objects.
constexpr int MAX_DESTROY_PASSES = 16;

void Add(SlotList& list, Component* c, int& slot) {
    slot = static_cast<int>(list.items.size());
    list.items.push_back(c);
}

void Remove(SlotList& list, const Component* c, int& slot) {
    // The entry must still be this component: a slot that is -1, out of range or taken by another
    // changes nothing in the list, so removing twice is harmless and counts once.
    if (slot >= 0 && static_cast<std::size_t>(slot) < list.items.size() &&
        list.items[static_cast<std::size_t>(slot)] == c) {
        list.items[static_cast<std::size_t>(slot)] = nullptr;
        ++list.removed;
    }
    slot = -1;
}

// Closes the gaps in place and keeps the order: {A, null, B} becomes {A, B}, and B's slot goes
// from 2 to 1. slotOf picks which of the component's slot fields belongs to this list.
void CompactList(SlotList& list, const auto& slotOf) {
    if (list.removed == 0) {
        return;
    }
    std::size_t out = 0;
    for (Component* c : list.items) {
        if (c != nullptr) {
            slotOf(*c) = static_cast<int>(out);
            list.items[out++] = c;
        }
    }
    list.items.resize(out);
    list.removed = 0;
}

void CollectSubtree(Node& node, std::vector<Node*>& out) {
    // A parent goes in before its children, so hooks run from the top of the tree down.
    out.push_back(&node);
    for (int i = 0; i < node.childCount(); ++i) {
        CollectSubtree(*node.GetChild(i), out);
    }
}

void LogHookError(const Component& c, const char* hook, const char* what) {
    const std::string where = c.node() != nullptr ? c.node()->Path() : std::string("(no node)");
    Log::Error("Exception in " + c.TypeName() + "." + hook + " on node '" + where + "': " + what);
}

} // namespace

// Every hook goes through here: an exception stops at this edge and the loop goes on.
template <typename F> void Lifecycle::CallHook(Component& c, const char* hook, F&& call) {
    // Counts nested hooks, so that DestroyImmediate can tell it was called from inside one. Both
    // handlers swallow the exception, so the decrement below is reached after a throw as well.
    ++s_hookDepth;
    try {
        call(c);
    } catch (const std::exception& e) {
        LogHookError(c, hook, e.what());
    } catch (...) {
        LogHookError(c, hook, "unknown exception");
    }
    --s_hookDepth;
}

// With startedOnly false, as the broadcasts pass it, components still waiting for Start are called
// too.
template <typename F> void Lifecycle::ForEachEnabled(bool startedOnly, const char* hook, F&& call) {
    // Components enabled during the walk join from the next one.
    const std::size_t count = s_enabled.items.size();
    // Walks by index, because a hook that enables a component appends to the vector and may move
    // its storage.
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = s_enabled.items[i];
        if (c != nullptr && (c->m_started || !startedOnly) && !c->IsDestroying()) {
            CallHook(*c, hook, call);
        }
    }
}

template <typename F> void Lifecycle::ForEachListed(FrameHook hook, const char* name, F&& call) {
    const auto h = static_cast<std::size_t>(hook);
    SlotList& list = s_frameHooks[h];
    // Fixed before the walk, so a component listed by a hook gets its first call in the next walk.
    const std::size_t count = list.items.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = list.items[i];
        if (c == nullptr || !c->m_started || c->IsDestroying()) {
            continue;
        }
        // The hook may free c, so the check after it compares the pointer with the list entry
        // before it reads a field of c.
        CallHook(*c, name, call);
        // A freed component has left the list already; one that ran the empty default leaves now.
        if (list.items[i] == c && (c->m_emptyHooks & HookBit(hook)) != 0) {
            Remove(list, c, c->m_hookSlots[h]);
        }
    }
}

// The empty bits outlive a disable, so a component whose default Update was once found is not put
// back on that list when it is enabled again.
void Lifecycle::ListFrameHooks(Component& c) {
    for (int h = 0; h < FRAME_HOOK_COUNT; ++h) {
        if ((c.m_emptyHooks & HookBit(static_cast<FrameHook>(h))) == 0) {
            Add(s_frameHooks[static_cast<std::size_t>(h)], &c, c.m_hookSlots[static_cast<std::size_t>(h)]);
        }
    }
}

void Lifecycle::UnlistFrameHooks(Component& c) {
    for (std::size_t h = 0; h < s_frameHooks.size(); ++h) {
        Remove(s_frameHooks[h], &c, c.m_hookSlots[h]);
    }
}

// Safe to call repeatedly: without a change in the wanted state no hook runs. A component on no
// node is left alone.
void Lifecycle::Sync(Component& c) {
    SceneChanges::Note(); // added, enabled, moved in the hierarchy or torn down
    Node* node = c.m_node;
    if (node == nullptr) {
        return;
    }
    if (node->activeInHierarchy() && !c.m_awake && !c.m_tearingDown) {
        // Set before the call, so a Sync caused from within Awake does not run Awake again.
        c.m_awake = true;
        CallHook(c, "Awake", [&](Component& x) { x.Awake(); });
    }
    // Awake may have changed anything: read the state again.
    node = c.m_node;
    // Teardown makes this false whatever the other flags say, which is how a dying component gets
    // its OnDisable.
    const bool wanted = node != nullptr && node->activeInHierarchy() && c.m_enabled && c.m_awake && !c.m_tearingDown;
    if (wanted && !c.m_enableCalled) {
        // The flag and lists are updated before OnEnable runs, so a hook that disables the
        // component again finds a complete state to undo.
        c.m_enableCalled = true;
        Add(s_enabled, &c, c.m_activeSlot);
        ListFrameHooks(c);
        // Disabling leaves the waiting entry in place, so a component switched off and on before
        // its Start already has a slot and must not be queued twice.
        if (!c.m_started && c.m_startSlot < 0) {
            Add(s_waitingStart, &c, c.m_startSlot);
        }
        CallHook(c, "OnEnable", [&](Component& x) { x.OnEnable(); });
    } else if (!wanted && c.m_enableCalled) {
        c.m_enableCalled = false;
        // Unlisted before the hook, so the component is out of the frame walks even if OnDisable
        // throws.
        Remove(s_enabled, &c, c.m_activeSlot);
        UnlistFrameHooks(c);
        CallHook(c, "OnDisable", [&](Component& x) { x.OnDisable(); });
    }
}

void Lifecycle::SyncSubtree(Node& node) {
    SceneChanges::Note();
    // Walks share one vector: this one owns the entries from begin on, and a nested walk appends
    // after them and trims back to its own start. With 3 entries present, begin is 3 and the final
    // resize restores 3.
    const std::size_t begin = s_walk.size();
    CollectSubtree(node, s_walk);
    const std::size_t end = s_walk.size();
    for (std::size_t i = begin; i < end; ++i) {
        // Read by index each time, as a nested walk may have moved the vector's storage.
        Node* n = s_walk[i];
        for (int c = 0; c < n->componentCount(); ++c) {
            Sync(*n->GetComponentAt(c));
        }
    }
    s_walk.resize(begin);
}

void Lifecycle::RunStarts() {
    // Grows while it runs: a component enabled by a Start starts in this pass too.
    for (std::size_t i = 0; i < s_waitingStart.items.size(); ++i) {
        Component* c = s_waitingStart.items[i];
        if (c == nullptr) {
            continue;
        }
        // Taken off the list before the checks, which resets the slot to -1; a component skipped
        // because it is disabled can then be queued again when it is next enabled.
        Remove(s_waitingStart, c, c->m_startSlot);
        if (c->m_started || !c->m_enableCalled || c->IsDestroying()) {
            continue;
        }
        // Set before the hook, so disabling and enabling the component inside its own Start does
        // not queue a second one.
        c->m_started = true;
        CallHook(*c, "Start", [&](Component& x) { x.Start(); });
    }
    // By now the loop has nulled each entry, so clearing leaves no component with a slot into the
    // old list.
    s_waitingStart.items.clear();
    s_waitingStart.removed = 0;
}

void Lifecycle::RunFixedUpdate() {
    ForEachListed(FrameHook::FixedUpdate, "FixedUpdate", [](Component& c) { c.FixedUpdate(); });
}
void Lifecycle::RunUpdate() {
    ForEachListed(FrameHook::Update, "Update", [](Component& c) { c.Update(); });
}
void Lifecycle::RunLateUpdate() {
    ForEachListed(FrameHook::LateUpdate, "LateUpdate", [](Component& c) { c.LateUpdate(); });
}
void Lifecycle::BroadcastPause(bool paused) {
    ForEachEnabled(false, "OnApplicationPause", [paused](Component& c) { c.OnApplicationPause(paused); });
}
void Lifecycle::BroadcastFocus(bool focused) {
    ForEachEnabled(false, "OnApplicationFocus", [focused](Component& c) { c.OnApplicationFocus(focused); });
}
void Lifecycle::BroadcastQuit() {
    ForEachEnabled(false, "OnApplicationQuit", [](Component& c) { c.OnApplicationQuit(); });
}

// Marks the whole subtree at once: the frame walks skip its components from here on, although they
// are freed later, and a further Destroy on any of them returns early.
void Lifecycle::MarkDestroying(Node& node) {
    node.m_destroying = true;
    for (int i = 0; i < node.componentCount(); ++i) {
        node.GetComponentAt(i)->m_destroying = true;
    }
    for (int i = 0; i < node.childCount(); ++i) {
        MarkDestroying(*node.GetChild(i));
    }
}

void Lifecycle::Destroy(Object* object) {
    if (object == nullptr || object->m_destroying) {
        return;
    }
    if (auto* node = dynamic_cast<Node*>(object)) {
        // With neither parent nor scene there is no owner to take the node from, so it is refused
        // before anything is marked.
        if (node->parent() == nullptr && node->scene() == nullptr) {
            Log::Error("Destroy: node '" + node->name() + "' is a detached root; its owner frees it");
            return;
        }
        MarkDestroying(*node);
    } else {
        object->m_destroying = true;
    }
    // For a node, the id of the subtree's root is enough, since teardown covers everything below
    // it.
    s_destroyQueue.push_back(object->id());
}

void Lifecycle::DestroyImmediate(Object* object) {
    if (object == nullptr) {
        return;
    }
    // Walks in progress hold raw node pointers in s_walk while their hooks run; freeing a node now
    // could leave them dangling.
    if (InHook()) {
        Log::Warning("DestroyImmediate inside a hook: destroyed at the end of the frame instead");
        Destroy(object);
        return;
    }
    if (auto* node = dynamic_cast<Node*>(object)) {
        if (node->parent() == nullptr && node->scene() == nullptr) {
            Log::Error("DestroyImmediate: node '" + node->name() + "' is a detached root; its owner frees it");
            return;
        }
        MarkDestroying(*node);
        TeardownAndFree(*node);
    } else if (auto* component = dynamic_cast<Component*>(object)) {
        component->m_destroying = true;
        TeardownComponent(*component);
    }
}

void Lifecycle::FlushDestroyed() {
    for (int pass = 0; pass < MAX_DESTROY_PASSES && !s_destroyQueue.empty(); ++pass) {
        // After the swap, a Destroy called by a hook goes to the other vector, not the one being
        // iterated, and is handled in the next pass.
        s_destroyWork.swap(s_destroyQueue);
        for (const ObjectId id : s_destroyWork) {
            // An id that is no longer found gives null, both casts fail and the entry is passed
            // over.
            Object* object = ObjectRegistry::Find(id);
            if (auto* node = dynamic_cast<Node*>(object)) {
                TeardownAndFree(*node);
            } else if (auto* component = dynamic_cast<Component*>(object)) {
                TeardownComponent(*component);
            }
        }
        s_destroyWork.clear();
    }
    if (!s_destroyQueue.empty()) {
        Log::Warning("Destroy: OnDestroy hooks keep destroying; the rest waits for the next frame");
    }
}

void Lifecycle::TeardownAndFree(Node& node) {
    // OnDisable for the whole subtree first (it reads as inactive from here on), then OnDestroy.
    node.m_tearingDown = true;
    node.RefreshHierarchy();
    // Collected after the refresh, so the list shows the subtree as the OnDisable hooks left it.
    const std::size_t begin = s_walk.size();
    CollectSubtree(node, s_walk);
    const std::size_t end = s_walk.size();
    for (std::size_t i = begin; i < end; ++i) {
        Node* n = s_walk[i];
        for (int k = 0; k < n->componentCount(); ++k) {
            Component& c = *n->GetComponentAt(k);
            c.m_tearingDown = true;
            // A component that never woke gets no OnDestroy, and the flag keeps the hook from
            // running twice.
            if (c.m_awake && !c.m_destroyCalled) {
                c.m_destroyCalled = true;
                CallHook(c, "OnDestroy", [&](Component& x) { x.OnDestroy(); });
            }
        }
    }
    s_walk.resize(begin);
    // Ownership moves out of the parent or scene first; the reset then frees the subtree, and each
    // component's destructor calls Forget.
    std::unique_ptr<Node> owned = node.TakeFromOwner();
    owned.reset();
}

void Lifecycle::TeardownComponent(Component& component) {
    component.m_tearingDown = true;
    // With the teardown flag set, this runs OnDisable if the component was enabled, so that it
    // comes before OnDestroy.
    Sync(component);
    if (component.m_awake && !component.m_destroyCalled) {
        component.m_destroyCalled = true;
        CallHook(component, "OnDestroy", [&](Component& x) { x.OnDestroy(); });
    }
    // Read only after the hooks, which may have changed the component's node.
    Node* node = component.m_node;
    if (node == nullptr) {
        return;
    }
    auto& list = node->m_components;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == &component) {
            // Erasing the owning pointer destroys the component, so neither it nor the iterator
            // may be used afterwards.
            list.erase(it);
            return;
        }
    }
}

// The waiting list is left out because RunStarts empties it on each run.
void Lifecycle::Compact() {
    CompactList(s_enabled, [](Component& c) -> int& { return c.m_activeSlot; });
    for (std::size_t h = 0; h < s_frameHooks.size(); ++h) {
        CompactList(s_frameHooks[h], [h](Component& c) -> int& { return c.m_hookSlots[h]; });
    }
}

int Lifecycle::EnabledCount() {
    // 10 entries with 3 removed give 7.
    return static_cast<int>(s_enabled.items.size()) - s_enabled.removed;
}

int Lifecycle::ListedFor(FrameHook hook) {
    const SlotList& list = s_frameHooks[static_cast<std::size_t>(hook)];
    return static_cast<int>(list.items.size()) - list.removed;
}

int Lifecycle::PendingDestroyCount() {
    return static_cast<int>(s_destroyQueue.size());
}

void Lifecycle::Reset() {
    for (Component* c : s_enabled.items) {
        if (c != nullptr) {
            c->m_activeSlot = -1;
        }
    }
    for (Component* c : s_waitingStart.items) {
        if (c != nullptr) {
            // A slot left at 0 or more would make Sync believe the component is still queued, and
            // its Start would not be listed again.
            c->m_startSlot = -1;
        }
    }
    for (std::size_t h = 0; h < s_frameHooks.size(); ++h) {
        for (Component* c : s_frameHooks[h].items) {
            if (c != nullptr) {
                c->m_hookSlots[h] = -1;
            }
        }
        s_frameHooks[h] = {};
    }
    s_enabled = {};
    s_waitingStart = {};
    s_destroyQueue.clear();
    s_destroyWork.clear();
    s_walk.clear();
    s_hookDepth = 0;
}

// Called from the component's destructor, so it only clears list entries and runs no hooks; the
// derived part of the object is already gone.
void Lifecycle::Forget(Component& component) {
    Remove(s_enabled, &component, component.m_activeSlot);
    UnlistFrameHooks(component);
    Remove(s_waitingStart, &component, component.m_startSlot);
}

void Destroy(Object* object) {
    Lifecycle::Destroy(object);
}

void DestroyImmediate(Object* object) {
    Lifecycle::DestroyImmediate(object);
}

} // namespace eng
