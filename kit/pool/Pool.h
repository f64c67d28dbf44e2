// A named pool of node copies: hands out a switched-off copy (switching it on) or makes a new one,
// and takes copies back switched off under its container.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"

namespace kit {

struct PoolSettings {
    std::string name;
    eng::Node* prefab = nullptr;    ///< the template; copies are made of it (it may be detached)
    int size = 0;                   ///< copies made at once
    eng::Node* container = nullptr; ///< where free copies wait; the pool manager's container when null
};

/// Made by PoolManager. Copies destroyed elsewhere are forgotten. Main thread only.
class Pool {
public:
    explicit Pool(const PoolSettings& settings);
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;
    ~Pool();

    [[nodiscard]] const std::string& name() const { return m_name; }
    [[nodiscard]] eng::Node* prefab() const { return m_prefab.Get(); }
    [[nodiscard]] eng::Node* container() const;

    /// A free copy, switched on, or a new copy; nullptr (logged) when the template is gone.
    eng::Node* GetPooledObject();
    /// Switches the copy off and moves it under the container. Nodes of other pools are refused.
    void ReturnToPool(eng::Node* object);
    /// Every copy that is out goes back.
    void ReturnToPoolEverything();
    /// Destroys every copy.
    void Clear();

    [[nodiscard]] bool Owns(const eng::Node* object) const;
    /// Live copies, out or free.
    [[nodiscard]] int Count();
    [[nodiscard]] int FreeCount();

private:
    eng::Node* Make();
    void Prune();

    std::string m_name;
    eng::Ref<eng::Node> m_prefab;
    eng::Ref<eng::Node> m_container;
    std::vector<eng::Ref<eng::Node>> m_objects;
};

} // namespace kit
