// The component lifecycle: hook dispatch, the lists the frame loop walks, and deferred destroys.
#pragma once

#include <cstdint>

namespace eng {

class Component;
class Node;
class Object;

/// The hooks called every frame (or fixed step); each has its own list of the components that override it.
enum class FrameHook : int { Update = 0, LateUpdate = 1, FixedUpdate = 2 };
constexpr int FRAME_HOOK_COUNT = 3;

/// Walks use indices over lists that only grow during a walk (removed entries become null and are
/// compacted at the end of the frame), so hooks may add, enable, disable and destroy freely.
class Lifecycle {
public:
    /// Runs Awake, OnEnable or OnDisable as the component's state now asks.
    static void Sync(Component& component);
    /// Sync for every component of the subtree, parents first, over a snapshot of the subtree.
    static void SyncSubtree(Node& node);

    /// Start for components enabled since the last pass (components enabled during it included).
    static void RunStarts();
    static void RunFixedUpdate();
    static void RunUpdate();
    static void RunLateUpdate();
    /// Sent to every enabled component on an active node.
    static void BroadcastPause(bool paused);
    static void BroadcastFocus(bool focused);
    static void BroadcastQuit();

    static void Destroy(Object* object);
    static void DestroyImmediate(Object* object);
    /// Tears down and frees what was destroyed this frame (and what those hooks destroy in turn).
    static void FlushDestroyed();
    /// OnDisable and OnDestroy for the subtree, then frees it.
    static void TeardownAndFree(Node& node);
    /// Drops freed entries from the lists; only between walks.
    static void Compact();

    /// True while a component hook runs.
    [[nodiscard]] static bool InHook() { return s_hookDepth > 0; }
    [[nodiscard]] static int EnabledCount();
    /// Enabled components still listed for a per-frame hook: a component whose hook is the empty
    /// default leaves the list after its first call.
    [[nodiscard]] static int ListedFor(FrameHook hook);
    [[nodiscard]] static constexpr std::uint8_t HookBit(FrameHook hook) {
        return static_cast<std::uint8_t>(1u << static_cast<unsigned>(hook));
    }
    [[nodiscard]] static int PendingDestroyCount();
    /// Forgets every list (tests); frees nothing.
    static void Reset();

    /// Flags the subtree as being destroyed (no more frame hooks).
    static void MarkDestroying(Node& node);
    /// Called by the component destructor.
    static void Forget(Component& component);

private:
    static void TeardownComponent(Component& component);
    template <typename F> static void CallHook(Component& component, const char* hook, F&& call);
    template <typename F> static void ForEachEnabled(bool startedOnly, const char* hook, F&& call);
    template <typename F> static void ForEachListed(FrameHook hook, const char* name, F&& call);
    static void ListFrameHooks(Component& component);
    static void UnlistFrameHooks(Component& component);
    static inline int s_hookDepth = 0;
};

} // namespace eng
