/*
 * Reads and writes the element list of a view asset and answers lookups on it by index, node or
 * component. Loading appends each element with null component slots and, where a target path is
 * given, registers a callback that fills them once the node is known, so an element has its final
 * index and slot count before its references. Saving turns the references back into paths and
 * keys, and the code that makes a key and the code that reads it must stay inverse for a list to
 * survive a round trip.
 */
#include "framework/ui/UIViewBehaviour.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"

namespace BrineFramework {
namespace {

using Json = nlohmann::ordered_json;

/// Reads one element's component names; false (the load failed) on a wrong kind.
bool ReadComponentNames(const Json& element, std::vector<std::string>& names, eng::LoadContext& ctx) {
    const auto list = element.find("m_ComponentList");
    // A missing list is valid: names stays empty and the element gets no component slots.
    if (list == element.end()) {
        return true;
    }
    if (!list->is_array()) {
        ctx.Fail("field 'm_ComponentList': expected a list of component names");
        return false;
    }
    for (const Json& name : *list) {
        if (!name.is_string()) {
            ctx.Fail("field 'm_ComponentList': expected a list of component names");
            return false;
        }
        names.push_back(name.get<std::string>());
    }
    return true;
}

/// Fills element index of owner once the target node is known.
void ResolveElement(const eng::Ref<eng::Component>& owner, std::size_t index, const std::vector<std::string>& names,
                    eng::Node* target) {
    // The callback looks the element up again through owner and index, because a reference taken
    // during loading would dangle as soon as emplace_back reallocated the vector.
    auto* behaviour = dynamic_cast<UIViewBehaviour*>(owner.Get());
    if (behaviour == nullptr || index >= behaviour->m_OpElementList.size()) {
        return;
    }
    UIOpElement& element = behaviour->m_OpElementList[index];
    element.m_Target = target;
    // Slot i belongs to names[i], so a component that is not found leaves null in its own slot and
    // the later ones keep their index. A null target skips the loop.
    for (std::size_t i = 0; i < names.size() && target != nullptr; ++i) {
        eng::Component* c = UIViewBehaviour::FindByKey(*target, names[i]);
        if (c == nullptr) {
            eng::Log::Warning("UIViewBehaviour: element " + std::to_string(index) + " ('" + target->Path() +
                              "') has no component '" + names[i] + "'");
        }
        element.m_ComponentList[i] = c;
    }
}

} // namespace

// The returned pointer points into the vector, so it holds only until the list is next changed.
const UIOpElement* UIViewBehaviour::ElementAt(int elementIndex) const {
    if (elementIndex < 0 || elementIndex >= static_cast<int>(m_OpElementList.size())) {
        eng::Log::Error("UIViewBehaviour: element index " + std::to_string(elementIndex) + " is outside the " +
                        std::to_string(m_OpElementList.size()) + " elements of '" +
                        (node() != nullptr ? node()->Path() : std::string("(no node)")) + "'");
        return nullptr;
    }
    return &m_OpElementList[static_cast<std::size_t>(elementIndex)];
}

bool UIViewBehaviour::IsListed(const eng::Node* node) const {
    for (const UIOpElement& e : m_OpElementList) {
        // An element without a target holds null, so a null node is ruled out first or it could
        // match such an element.
        if (node != nullptr && e.m_Target == node) {
            return true;
        }
    }
    return false;
}

bool UIViewBehaviour::ListsComponent(const eng::Node* node, const eng::Component* component) const {
    for (const UIOpElement& e : m_OpElementList) {
        // The scan goes on after a matching node, so a node that is the target of several elements
        // has all their component lists searched.
        if (node == nullptr || !(e.m_Target == node)) {
            continue;
        }
        for (const auto& c : e.m_ComponentList) {
            if (component != nullptr && c == component) {
                return true;
            }
        }
    }
    return false;
}

eng::Node* UIViewBehaviour::NodeAt(int index) const {
    // Unlike ElementAt, an index out of range is an ordinary answer here and is not logged.
    if (index < 0 || index >= static_cast<int>(m_OpElementList.size())) {
        return nullptr;
    }
    return m_OpElementList[static_cast<std::size_t>(index)].m_Target.Get();
}

// Counts the components of the same type name that precede this one on its node. With Image,
// Button, Image the last one has one before it and becomes "Image#1", while the first stays
// "Image".
std::string UIViewBehaviour::ComponentKey(const eng::Component& component) {
    const eng::Node* node = component.node();
    int sameBefore = 0;
    for (int i = 0; node != nullptr && i < node->componentCount(); ++i) {
        const eng::Component* c = node->GetComponentAt(i);
        if (c == &component) {
            break;
        }
        if (c->TypeName() == component.TypeName()) {
            ++sameBefore;
        }
    }
    return sameBefore == 0 ? component.TypeName() : component.TypeName() + "#" + std::to_string(sameBefore);
}

eng::Component* UIViewBehaviour::FindByKey(const eng::Node& node, const std::string& key) {
    std::string type = key;
    int wanted = 0;
    if (const auto hash = key.rfind('#'); hash != std::string::npos) {
        type = key.substr(0, hash);
        const char* first = key.data() + hash + 1;
        const char* last = key.data() + key.size();
        // The whole text after the last '#' must be a non-negative number, so "Image#" and
        // "Image#1x" find nothing.
        if (auto [end, ec] = std::from_chars(first, last, wanted); ec != std::errc() || end != last || wanted < 0) {
            return nullptr;
        }
    }
    for (int i = 0; i < node.componentCount(); ++i) {
        eng::Component* c = node.GetComponentAt(i);
        // The type test comes first so that wanted drops only on a matching type. For "Image#1"
        // the first Image lowers it from 1 to 0 and the second is returned.
        if (c->TypeName() == type && wanted-- == 0) {
            return c;
        }
    }
    return nullptr;
}

void UIViewBehaviour::LoadElements(UIViewBehaviour& behaviour, const Json& j, eng::LoadContext& ctx) {
    const auto list = j.find("m_OpElementList");
    // Without the field the current list is left as it is; it is cleared only once a real list is
    // found.
    if (list == j.end()) {
        return;
    }
    if (!list->is_array()) {
        ctx.Fail("field 'm_OpElementList': expected a list of elements");
        return;
    }
    behaviour.m_OpElementList.clear();
    const eng::Ref<eng::Component> owner = &behaviour;
    for (const Json& element : *list) {
        const auto target = element.is_object() ? element.find("m_Target") : element.end();
        // A missing or null m_Target is accepted; any other kind but a string fails the load, and
        // the elements appended before it stay in the list.
        if (!element.is_object() || (target != element.end() && !target->is_string() && !target->is_null())) {
            ctx.Fail("field 'm_OpElementList': an element is {\"m_Target\": path, \"m_ComponentList\": [...]}");
            return;
        }
        std::vector<std::string> names;
        if (!ReadComponentNames(element, names, ctx)) {
            return;
        }
        const std::size_t index = behaviour.m_OpElementList.size();
        UIOpElement& added = behaviour.m_OpElementList.emplace_back();
        // Sized at once, so component indexes are already in range while the target is unresolved,
        // or if there is none.
        added.m_ComponentList.resize(names.size());
        if (target == element.end() || target->is_null()) {
            continue;
        }
        ctx.ResolveNode(target->get<std::string>(),
                        [owner, index, names](eng::Node* node) { ResolveElement(owner, index, names, node); });
    }
}

void UIViewBehaviour::SaveElements(const UIViewBehaviour& behaviour, Json& j, eng::SaveContext& ctx) {
    Json list = Json::array();
    for (const UIOpElement& element : behaviour.m_OpElementList) {
        Json e = Json::object();
        const auto path = ctx.PathOf(element.m_Target.Get());
        // A target the context has no path for is written as null, which loads as an element
        // without a node and so keeps the later element indexes unchanged.
        e["m_Target"] = path ? Json(*path) : Json(nullptr);
        Json names = Json::array();
        for (const auto& c : element.m_ComponentList) {
            // A null component still writes an entry, since dropping it would shift the index of
            // every component after it.
            names.push_back(c.Get() != nullptr ? ComponentKey(*c.Get()) : std::string());
        }
        e["m_ComponentList"] = std::move(names);
        list.push_back(std::move(e));
    }
    j["m_OpElementList"] = std::move(list);
}

} // namespace BrineFramework
