// UIModule: the panel table and stack, opening, closing, visibility and lookups.
#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "framework/ui/UIModule.h"

namespace BrineFramework {
namespace {

// Logs the failure and returns it as a status; callers that return a pointer drop the status and
// keep just the log line.
eng::Status NotFound(const char* operation, const std::string& panelId) {
    const std::string reason = std::string("UIModule.") + operation + ": panel '" + panelId + "' not found";
    eng::Log::Error(reason);
    return eng::Status::Fail(reason);
}

} // namespace

std::uint32_t UIModule::TakeNameIndex(std::uint32_t& counter) {
    std::uint32_t taken = counter;
    // Wraps before handing a number out, so results stay below MaxValue: a counter of 7 gives 7
    // and stores 8, while one at MaxValue gives 0 and stores 1.
    if (taken >= MaxValue) {
        taken = 0;
    }
    counter = taken + 1;
    return taken;
}

std::uint32_t UIModule::NameIndex() {
    return TakeNameIndex(nameIndex);
}

std::string UIModule::NextId(const std::string& className, PanelOpenType type) {
    // A Multiple panel takes a new number for its key: "Bag" with the counter at 7 becomes "Bag7".
    // Other types use the bare class name, so a second open meets the first in the table.
    return type == PanelOpenType::Multiple ? className + std::to_string(NameIndex()) : className;
}

std::shared_ptr<UIPanel> UIModule::Reused(const std::string& id) const {
    const std::shared_ptr<UIPanel>* found = allPanelLayerMap.Find(id);
    return found != nullptr ? *found : nullptr;
}

// Opening.

std::shared_ptr<UIPanel> UIModule::OpenNew(const std::shared_ptr<UIPanel>& panel, const std::string& id,
                                           PanelLayer layer) {
    panel->SetLayer(layer);
    eng::RectTransform* layerRect = GetLayerRect(layer);
    if (layerRect == nullptr) {
        eng::Log::Error("UIModule.OpenPanel: panel '" + id + "' has no layer to open on");
        return nullptr;
    }
    if (!panel->Create(id, layerRect)) {
        eng::Log::Error("UIModule.OpenPanel: panel '" + id + "' could not be built");
        return nullptr;
    }
    return AddOpened(panel, id, layer);
}

std::shared_ptr<UIPanel> UIModule::AddOpened(const std::shared_ptr<UIPanel>& panel, const std::string& id,
                                             PanelLayer layer) {
    if (const std::shared_ptr<UIPanel>* held = allPanelLayerMap.Find(id)) {
        // Another open of this Single id finished first: keep that one, and no copy outside the table.
        eng::Log::Warning("UIModule: panel '" + id + "' was opened twice at once; the first one stays");
        // Copied out of the table first: destroying the duplicate runs its hooks, and a change
        // they make to the table could leave held dangling.
        std::shared_ptr<UIPanel> first = *held;
        panel->Destroy();
        return first;
    }
    panel->SetSortingOrder(GetIncrementedSortingOrder(layer).value_or(0));
    panel->SetOwner(this);
    allPanelLayerMap.Insert(id, panel);
    // The stack must be updated before the background is chosen, because SetBackgroundAndFocus
    // searches it from the top.
    OpenPanelBefore(panel);
    SetBackgroundAndFocus();
    return panel;
}

// Builds the panel without blocking, then joins the same AddOpened path as OpenNew. Failures are
// thrown instead of returned as null. The arguments are held by value because the coroutine can
// outlive the caller's own variables.
eng::Task<std::shared_ptr<UIPanel>> UIModule::OpenNewAsync(eng::Ref<UIModule> self, std::shared_ptr<UIPanel> panel,
                                                           std::string id, PanelLayer layer,
                                                           eng::CancellationToken token) {
    // Off on every way out: done, failed, cancelled, or the task freed while it waits.
    InputLockScope lock(self);
    UIModule* ui = self.Get();
    eng::RectTransform* layerRect = ui != nullptr ? ui->GetLayerRect(layer) : nullptr;
    if (layerRect == nullptr) {
        throw FrameworkError("UIModule.OpenPanelAsync: panel '" + id + "' has no layer to open on");
    }
    panel->SetLayer(layer);
    const bool built = co_await panel->CreateAsync(id, layerRect, std::move(token));
    // Looked up again because the module may have been destroyed during the wait, which would
    // leave the earlier pointer dangling.
    ui = self.Get();
    if (ui == nullptr) {
        panel->Destroy();
        throw FrameworkError("UIModule.OpenPanelAsync: the UI module went away while panel '" + id + "' loaded");
    }
    if (!built) {
        throw FrameworkError("UIModule.OpenPanelAsync: panel '" + id + "' could not be built from '" +
                             panel->ViewAssetPath() + "'");
    }
    co_return ui->AddOpened(panel, id, layer);
}

void UIModule::OpenPanelBefore(const std::shared_ptr<UIPanel>& panel) {
    if (panel->Layer() != PanelLayer::Panel) {
        return;
    }
    // A Popup leaves what is below it visible, while other types hide the whole stack: with A and
    // popup P open, opening full-screen B hides P and then A.
    if (panel->panelType() != UIPanelType::Popup) {
        // Walks a copy, since OnVisibleChanged hooks may open or close panels and change the list
        // during the loop.
        const std::vector<std::shared_ptr<UIPanel>> below = panelLayerList;
        for (auto it = below.rbegin(); it != below.rend(); ++it) {
            if (*it != panel) {
                (*it)->SetVisible(false);
            }
        }
    }
    panelLayerList.push_back(panel);
}

// Closing.

void UIModule::RemoveUIElse(const std::shared_ptr<UIPanel>& panel) {
    if (panel->Layer() != PanelLayer::Panel) {
        return;
    }
    // Shows the highest remaining panel that is not a Popup: closing C in a stack of A, B, C shows
    // B and leaves A hidden. If that panel is already visible, SetVisible does nothing.
    for (auto it = panelLayerList.rbegin(); it != panelLayerList.rend(); ++it) {
        if (*it != panel && (*it)->panelType() != UIPanelType::Popup) {
            const std::shared_ptr<UIPanel> shown = *it;
            shown->SetVisible(true);
            break;
        }
    }
    std::erase(panelLayerList, panel);
}

std::shared_ptr<UIPanel> UIModule::TakeFromTable(const std::string& panelId, const char* operation) {
    const std::shared_ptr<UIPanel>* found = allPanelLayerMap.Find(panelId);
    if (found == nullptr) {
        (void)NotFound(operation, panelId);
        return nullptr;
    }
    // Takes a reference before Erase, which removes the entry that found points to.
    std::shared_ptr<UIPanel> panel = *found;
    allPanelLayerMap.Erase(panelId);
    RemoveUIElse(panel);
    return panel;
}

eng::Status UIModule::ClosePanel(const std::string& panelId, std::function<void()> onFinish) {
    std::shared_ptr<UIPanel> panel = TakeFromTable(panelId, "ClosePanel");
    if (panel == nullptr) {
        return eng::Status::Fail("panel '" + panelId + "' not found");
    }
    // The panel has already left the table and the stack, so a hook or onFinish that closes the
    // same id again gets a failure, not a second close.
    panel->Close(std::move(onFinish));
    // Must follow Close: tearing a panel down unbinds the shared blocker, and this hands it to the
    // next panel that wants a background.
    SetBackgroundAndFocus();
    return eng::Status::Ok();
}

eng::Status UIModule::DestroyPanel(const std::string& panelId) {
    std::shared_ptr<UIPanel> panel = TakeFromTable(panelId, "DestroyPanel");
    if (panel == nullptr) {
        return eng::Status::Fail("panel '" + panelId + "' not found");
    }
    panel->Destroy();
    SetBackgroundAndFocus();
    return eng::Status::Ok();
}

void UIModule::DestroyAllPanel() {
    // Destroy hooks can change the table, so both loops walk a snapshot, which also keeps the
    // panels alive.
    std::vector<std::pair<std::string, std::shared_ptr<UIPanel>>> panels;
    for (const auto& [id, panel] : allPanelLayerMap) {
        panels.emplace_back(id, panel);
    }
    for (const auto& [id, panel] : panels) {
        panel->Destroy();
    }
    // A panel opened by a destruction hook stays in the table, so none is left on screen outside it.
    for (const auto& [id, panel] : panels) {
        if (const std::shared_ptr<UIPanel>* held = allPanelLayerMap.Find(id); held != nullptr && *held == panel) {
            allPanelLayerMap.Erase(id);
        }
        std::erase(panelLayerList, panel);
    }
}

// Visibility and lookups.

eng::Status UIModule::SetPanelVisible(const std::string& panelId, bool visible) {
    const std::shared_ptr<UIPanel>* found = allPanelLayerMap.Find(panelId);
    if (found == nullptr) {
        return NotFound("SetPanelVisible", panelId);
    }
    // Holds the panel while OnVisibleChanged runs, in case the hook closes it.
    const std::shared_ptr<UIPanel> panel = *found;
    panel->SetVisible(visible);
    SetBackgroundAndFocus();
    return eng::Status::Ok();
}

std::shared_ptr<UIPanel> UIModule::GetPanel(const std::string& panelId) const {
    const std::shared_ptr<UIPanel>* found = allPanelLayerMap.Find(panelId);
    if (found == nullptr) {
        (void)NotFound("GetPanel", panelId);
        return nullptr;
    }
    return *found;
}

} // namespace BrineFramework
