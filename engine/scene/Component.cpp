/*
 * Reports changes of the enabled flag to Lifecycle, which runs the hooks that follow, and takes a
 * dying component out of the frame loop's lists.
 */
#include "engine/scene/Component.h"

#include "engine/core/Assert.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Node.h"

namespace eng {

// The fields left out keep their defaults, no node and slots of -1, so a copy of a listed
// component is itself in no list.
Component::Component(const Component& other) : Object(other), m_type(other.m_type), m_enabled(other.m_enabled) {}

Component::~Component() {
    Lifecycle::Forget(*this);
}

Transform& Component::transform() const {
    ENG_ASSERT(m_node != nullptr, "transform() of a component that is not on a node");
    return m_node->transform();
}

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) {
        return;
    }
    m_enabled = enabled;
    Lifecycle::Sync(*this);
}

bool Component::isActiveAndEnabled() const {
    return m_enabled && m_node != nullptr && m_node->activeInHierarchy();
}

// An override must not call this version: the bit would take it off the Update list after that
// call.
void Component::Update() {
    m_emptyHooks |= Lifecycle::HookBit(FrameHook::Update);
}
void Component::LateUpdate() {
    m_emptyHooks |= Lifecycle::HookBit(FrameHook::LateUpdate);
}
void Component::FixedUpdate() {
    m_emptyHooks |= Lifecycle::HookBit(FrameHook::FixedUpdate);
}

const std::string& Component::TypeName() const {
    if (m_type == nullptr) {
        return detail::TypeRecord(typeid(*this)).name;
    }
    return m_type->name;
}

} // namespace eng
