// The base of the game scene's pages.
#include "game/flow/FlowPage.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"

namespace flow {

eng::Button* FlowPage::FindButton(std::string_view path) const {
    // The path is resolved from the page's own node; a page without a node, an unknown path and a
    // node without a button all give null.
    const eng::Node* found = node() != nullptr ? node()->Find(path) : nullptr;
    return found != nullptr ? found->GetComponent<eng::Button>() : nullptr;
}

eng::Text* FlowPage::FindText(std::string_view path) const {
    const eng::Node* found = node() != nullptr ? node()->Find(path) : nullptr;
    return found != nullptr ? found->GetComponent<eng::Text>() : nullptr;
}

void FlowPage::OnButton(std::string_view path, std::function<void()> onClick) {
    eng::Button* button = FindButton(path);
    if (button == nullptr) {
        eng::Log::Error("page " + (node() != nullptr ? node()->name() : std::string()) + ": no button " +
                        std::string(path));
        return;
    }
    // Connections are added, never replaced, so a second call for the same path makes both
    // handlers run.
    m_connections.push_back(button->onClick.Connect(std::move(onClick)));
}

} // namespace flow
