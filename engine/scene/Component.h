// Components: behaviour attached to a node, driven by the frame loop through virtual hooks.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/scene/ComponentType.h"
#include "engine/scene/Object.h"

namespace eng {

class Node;
class Transform;
class CloneMap;

/// Hooks run in this order: Awake (once, when first in an active hierarchy), OnEnable, Start (once,
/// before the first Update), then every frame FixedUpdate (per fixed step), Update, LateUpdate;
/// OnDisable when disabled or deactivated; OnDestroy at the end of the frame of Destroy.
class Component : public Object {
public:
    Component() = default;
    /// Copies fields; the copy is unattached and has its own id and hook state.
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    ~Component() override;

    [[nodiscard]] Node* node() const { return m_node; }
    [[nodiscard]] Transform& transform() const;
    [[nodiscard]] bool enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    /// Enabled, on a node active in the hierarchy, and awake.
    [[nodiscard]] bool isActiveAndEnabled() const;
    /// The registered type name, else the C++ type name.
    [[nodiscard]] const std::string& TypeName() const;
    [[nodiscard]] const ComponentType* type() const { return m_type; }

    template <typename T> [[nodiscard]] T* GetComponent() const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The defaults tell the frame loop they are empty, so it stops calling them.
    virtual void Update();
    virtual void LateUpdate();
    virtual void FixedUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationFocus(bool focused) {}
    virtual void OnApplicationQuit() {}
    /// After Instantiate copied this component with its copy constructor: point refs into the
    /// original tree at the matching objects of the copy.
    virtual void RemapReferences(const CloneMap& map) {}

private:
    friend class Lifecycle;
    friend class Node;
    friend class Instantiator;

    Node* m_node = nullptr;
    const ComponentType* m_type = nullptr;
    bool m_enabled = true;
    bool m_awake = false;        ///< Awake ran
    bool m_enableCalled = false; ///< OnEnable ran and OnDisable has not since
    bool m_started = false;
    bool m_tearingDown = false; ///< being destroyed: wants no more hooks but OnDisable and OnDestroy
    bool m_destroyCalled = false;
    int m_activeSlot = -1;                      ///< place in the frame loop's list of enabled components
    int m_startSlot = -1;                       ///< place in the list waiting for Start
    std::uint8_t m_emptyHooks = 0;              ///< bits of the per-frame hooks found not overridden
    std::array<int, 3> m_hookSlots{-1, -1, -1}; ///< places in the per-frame hook lists
};

} // namespace eng
