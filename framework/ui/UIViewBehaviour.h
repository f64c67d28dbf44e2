// UIViewBehaviour: the component on the root of every view asset, with the list of exported elements.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "framework/ui/UIOpElement.h"

namespace BrineFramework {

/// The element list is saved with the asset, in the order the view binding class addresses it:
///   "m_OpElementList": [{"m_Target": "Content/BtnClose", "m_ComponentList": ["Button", "Image"]}, ...]
/// m_Target is a node path relative to the asset's root ("" is the root). Each component is named by
/// its registered type; "Image#1" names the second Image of the node.
class UIViewBehaviour : public eng::Component {
public:
    std::vector<UIOpElement> m_OpElementList;

    /// The component at (elementIndex, componentIndex) when it is a T, else nullptr; an index outside
    /// the saved lists is logged as an error and gives nullptr.
    template <class T> [[nodiscard]] T* GetComponentByIndexs(int elementIndex, int componentIndex) const {
        const UIOpElement* element = ElementAt(elementIndex);
        return element != nullptr ? element->GetComponentByIndex<T>(componentIndex) : nullptr;
    }
    [[nodiscard]] const UIOpElement* ElementAt(int elementIndex) const;

    // Lookups for the editing tools.
    /// The node is the target of an element.
    [[nodiscard]] bool IsListed(const eng::Node* node) const;
    /// The element of node lists the component.
    [[nodiscard]] bool ListsComponent(const eng::Node* node, const eng::Component* component) const;
    /// The target of the element at index, or nullptr.
    [[nodiscard]] eng::Node* NodeAt(int index) const;

    /// Reads the element list; node references resolve once the tree is whole.
    static void LoadElements(UIViewBehaviour& behaviour, const nlohmann::ordered_json& j, eng::LoadContext& ctx);
    static void SaveElements(const UIViewBehaviour& behaviour, nlohmann::ordered_json& j, eng::SaveContext& ctx);
    /// "Button" for the first Button of its node, "Image#1" for the second Image.
    [[nodiscard]] static std::string ComponentKey(const eng::Component& component);
    /// The component of node named by a key of ComponentKey, or nullptr.
    [[nodiscard]] static eng::Component* FindByKey(const eng::Node& node, const std::string& key);

protected:
    UIViewBehaviour() = default;
};

} // namespace BrineFramework
