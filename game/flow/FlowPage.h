// The base of the game scene's pages: shown and hidden at once, with buttons found by their node path.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "kit/ui/PageManager.h"
#include "kit/ui/UIPage.h"

namespace flow {

class FlowPage : public kit::UIPage {
public:
    FlowPage() = default;
    /// A copy starts with no button connections; its Init makes its own.
    FlowPage(const FlowPage& other) : kit::UIPage(other) {}
    FlowPage& operator=(const FlowPage&) = delete;

    void PlayShowAnimation() override { kit::PageManager::OnPageOpened(this); }
    void PlayHideAnimation() override { kit::PageManager::OnPageClosed(this); }

    /// The button at the path below the page, or none.
    [[nodiscard]] eng::Button* FindButton(std::string_view path) const;
    /// The label at the path below the page, or none.
    [[nodiscard]] eng::Text* FindText(std::string_view path) const;

protected:
    /// Runs onClick when the button at the path is clicked; the connection lives as long as the page.
    void OnButton(std::string_view path, std::function<void()> onClick);

private:
    std::vector<eng::Connection> m_connections;
};

} // namespace flow
