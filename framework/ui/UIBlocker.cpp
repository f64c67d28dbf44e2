/*
 * Moves one shared background node between its parking place, the UI module's layer root, and the
 * panel that needs it. Awake records the instance and leaves it inactive; Bind reparents,
 * stretches, tints and wires the tap; Unbind drops the tap and parks the node again. Both return
 * early when the node is already in place, so a second Bind to the same parent leaves the texture,
 * colour and callback of the first.
 */
#include "framework/ui/UIBlocker.h"

#include <exception>
#include <utility>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "framework/modules/GameModule.h"
#include "framework/ui/UIModule.h"

namespace BrineFramework {
namespace {

eng::RectTransform* ParkingPlace() {
    UIModule* ui = GameModule::UI();
    return ui != nullptr ? ui->UILayerRoot() : nullptr;
}

} // namespace

UIBlocker* UIBlocker::Existing() {
    if (eng::Engine::IsQuitting()) {
        return nullptr;
    }
    return s_live.Get();
}

void UIBlocker::Awake() {
    s_live = this;
    EnsureParts();
    node()->SetActive(false);
}

void UIBlocker::EnsureParts() {
    eng::Node* n = node();
    if (m_RectTrransform.Get() == nullptr) {
        auto* rect = n->GetComponent<eng::RectTransform>();
        m_RectTrransform = rect != nullptr ? rect : n->AddComponent<eng::RectTransform>();
    }
    if (m_RawImage.Get() == nullptr) {
        auto* image = n->GetComponent<eng::RawImage>();
        m_RawImage = image != nullptr ? image : n->AddComponent<eng::RawImage>();
        // Fully transparent until Bind gives a tint, even on an image the node already had.
        m_RawImage->SetColor(eng::Color{0.0f, 0.0f, 0.0f, 0.0f});
    }
    if (m_Btn.Get() == nullptr) {
        auto* button = n->GetComponent<eng::Button>();
        m_Btn = button != nullptr ? button : n->AddComponent<eng::Button>();
        m_Btn->SetTransition(eng::Transition::None);
    }
}

bool UIBlocker::IsParked() const {
    const eng::Node* parent = node()->parent();
    const eng::RectTransform* place = ParkingPlace();
    // No parent counts as parked because Unbind moves the node to the top level when there is no
    // UI root.
    return parent == nullptr || (place != nullptr && parent == place->node());
}

void UIBlocker::Bind(eng::RectTransform* parent, std::string texture, const eng::Color& color, bool passThrough,
                     std::function<void()> onClick) {
    if (parent == nullptr || parent->node() == nullptr) {
        return;
    }
    eng::Node* n = node();
    if (n->parent() == parent->node()) {
        return;
    }
    EnsureParts();
    n->SetActive(true);
    if (!n->SetParent(parent->node(), false)) {
        return;
    }
    n->SetAsFirstSibling();
    eng::Transform& t = n->transform();
    t.SetLocalPosition({0.0f, 0.0f, 0.0f});
    t.SetLocalRotation(eng::Quaternion());
    t.SetLocalScale({1.0f, 1.0f, 1.0f});
    m_RectTrransform->Stretch();
    m_RawImage->SetTexture(std::move(texture));
    m_RawImage->SetColor(color);
    m_RawImage->SetRaycastTarget(!passThrough);
    // The previous panel's callback goes first; otherwise one tap would run both.
    m_Btn->onClick.Clear();
    if (!passThrough && onClick) {
        m_Btn->onClick += [onClick = std::move(onClick)] {
            // A standard exception from the callback is logged here and does not reach the button
            // that runs the listeners.
            try {
                onClick();
            } catch (const std::exception& e) {
                eng::Log::Error(std::string("UIBlocker: the background tap failed: ") + e.what());
            }
        };
    }
}

void UIBlocker::Unbind() {
    eng::Node* n = node();
    eng::RectTransform* place = ParkingPlace();
    eng::Node* placeNode = place != nullptr ? place->node() : nullptr;
    // Without a layer root placeNode is null and equals the parent of any top-level node, so the
    // node must then also be inactive to count as parked.
    if (n->parent() == placeNode && (placeNode != nullptr || !n->activeSelf())) {
        return;
    }
    if (m_Btn.Get() != nullptr) {
        m_Btn->onClick.Clear();
    }
    // Without a UI root it goes to the scene's top level, so that no panel takes it down with it.
    n->SetParent(placeNode, false);
    n->SetActive(false);
}

} // namespace BrineFramework
