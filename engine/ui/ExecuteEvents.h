// Delivering events to handler components: on one node, or on the first node up the parents that has one.
#pragma once

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"

namespace eng {

class ExecuteEvents {
public:
    /// Calls fn on every enabled handler of node (node active) in component order; answers whether
    /// one was called. A handler that throws is logged and the others still run.
    template <typename I, typename F> static bool Execute(Node* node, F&& fn) {
        if (node == nullptr || !node->activeInHierarchy() || node->IsDestroying()) {
            return false;
        }
        bool handled = false;
        // Index walk: a handler may add components to its node. A handler may even free the node
        // (DestroyImmediate outside component hooks), so it is looked up again each time.
        const Ref<Node> alive = node;
        for (int i = 0; alive.Get() != nullptr && i < node->componentCount(); ++i) {
            Component* c = node->GetComponentAt(i);
            auto* handler = dynamic_cast<I*>(c);
            if (handler == nullptr || !c->isActiveAndEnabled() || c->IsDestroying()) {
                continue;
            }
            handled = true;
            try {
                fn(*handler);
            } catch (const std::exception& e) {
                LogFailure(*c, e.what());
            } catch (...) {
                LogFailure(*c, "unknown exception");
            }
        }
        return handled;
    }

    /// The first node from node up the parents with an enabled handler of I, or nullptr.
    template <typename I> [[nodiscard]] static Node* GetEventHandler(Node* node) {
        for (Node* n = node; n != nullptr; n = n->parent()) {
            if (HasHandler<I>(n)) {
                return n;
            }
        }
        return nullptr;
    }

    /// Execute on GetEventHandler<I>(node); answers the node that handled it, or nullptr (also when
    /// a handler freed it).
    template <typename I, typename F> static Node* ExecuteHierarchy(Node* node, F&& fn) {
        const Ref<Node> target = GetEventHandler<I>(node);
        if (target.Get() != nullptr) {
            Execute<I>(target.Get(), fn);
        }
        return target.Get();
    }

    template <typename I> [[nodiscard]] static bool HasHandler(const Node* node) {
        if (node == nullptr || !node->activeInHierarchy() || node->IsDestroying()) {
            return false;
        }
        for (int i = 0; i < node->componentCount(); ++i) {
            Component* c = node->GetComponentAt(i);
            if (dynamic_cast<I*>(c) != nullptr && c->isActiveAndEnabled() && !c->IsDestroying()) {
                return true;
            }
        }
        return false;
    }

private:
    static void LogFailure(const Component& c, const char* what);
};

} // namespace eng
