/*
 * Tracks the scene's pages and drives each through show, opened, hide and closed. ShowPage and
 * HidePage queue the caller's continuation in the page's entry and start its hook; the page later
 * reports back through OnPageOpened or OnPageClosed, which raise the notice and then run the
 * queue. The statics go through the one live manager, while open pop-ups sit in a list of their
 * own that needs no manager.
 */
#include "kit/ui/PageManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/core/StaticResets.h"

namespace kit {

namespace {

eng::Ref<PageManager>& Instance() {
    static eng::Ref<PageManager> ref;
    return ref;
}

/// Open pop-ups, held weakly so that a destroyed one never keeps input blocked.
std::vector<eng::Ref<IPopupWindow>>& OpenPopups() {
    static std::vector<eng::Ref<IPopupWindow>> popups;
    return popups;
}

} // namespace

PageManager* PageManager::instance() {
    return Instance().GetAlive();
}

void PageManager::Awake() {
    Instance() = this;
}

void PageManager::OnDestroy() {
    // Another manager may have taken the slot in its Awake before this one is destroyed, and must
    // not be cleared out of it.
    if (Instance() == this) {
        Instance().Reset();
    }
}

void PageManager::Init() {
    for (UIPage* page : node()->GetComponentsInChildren<UIPage>(true)) {
        AddPage(page);
    }
}

void PageManager::AddPage(UIPage* page) {
    // A page already taken is left alone, so adding it twice neither doubles its entry nor hides
    // it while it is shown.
    if (page == nullptr || EntryOf(page) != nullptr) {
        return;
    }
    Entry entry;
    entry.page = page;
    m_pages.push_back(std::move(entry));
    page->SetDisplayed(false);
    page->SetDrawn(false);
}

void PageManager::InitPages() {
    // Goes by index and reads the size each round because an Init hook may call AddPage, which can
    // move the vector's storage. Pages added that way are initialised in this same pass.
    for (std::size_t i = 0; i < m_pages.size(); ++i) {
        UIPage* page = m_pages[i].page.GetAlive();
        if (page != nullptr && !page->m_initialised) {
            // Set before the hook, so a nested InitPages call does not run it a second time.
            page->m_initialised = true;
            page->Init();
        }
    }
}

// When several pages match, the one taken first wins.
UIPage* PageManager::FindPage(bool (*matches)(UIPage*)) const {
    for (const Entry& e : m_pages) {
        if (UIPage* page = e.page.GetAlive(); page != nullptr && matches(page)) {
            return page;
        }
    }
    return nullptr;
}

UIPage* PageManager::Find(bool (*matches)(UIPage*)) {
    PageManager* self = instance();
    return self != nullptr ? self->FindPage(matches) : nullptr;
}

PageManager::Entry* PageManager::EntryOf(const UIPage* page) {
    auto it = std::find_if(m_pages.begin(), m_pages.end(), [page](const Entry& e) { return e.page == page; });
    return it != m_pages.end() ? &*it : nullptr;
}

void PageManager::Raise(std::vector<Callback>& callbacks) {
    // Continuations may show and hide pages, so they are taken out first.
    std::vector<Callback> taken;
    // Callbacks added while these run land in the emptied list and wait for the next report.
    taken.swap(callbacks);
    for (Callback& c : taken) {
        if (c) {
            c();
        }
    }
}

void PageManager::MoveToTop(const UIPage* page) {
    // Dropping the old place first keeps a page in the order only once: with A, B, C shown,
    // showing A again gives B, C, A.
    std::erase_if(m_order, [page](const eng::Ref<UIPage>& r) { return r == page || r.GetAlive() == nullptr; });
    m_order.emplace_back(const_cast<UIPage*>(page));
}

void PageManager::ShowPage(UIPage* page, Callback onOpened) {
    PageManager* self = instance();
    Entry* entry = self != nullptr ? self->EntryOf(page) : nullptr;
    if (entry == nullptr) {
        eng::Log::Error("PageManager: the page to show is not in the scene");
        return;
    }
    if (entry->hiding) {
        // Shown again before its hide ended: whoever waited for the hide goes on now.
        entry->hiding = false;
        self->Raise(entry->onClosed);
    }
    // Queued before the show hook runs, since a page without an animation may report itself opened
    // from inside that hook.
    if (onOpened) {
        entry->onOpened.push_back(std::move(onOpened));
    }
    page->SetDrawn(true);
    page->SetDisplayed(true);
    self->MoveToTop(page);
    page->PlayShowAnimation();
}

void PageManager::HidePage(UIPage* page, Callback onClosed) {
    PageManager* self = instance();
    Entry* entry = self != nullptr ? self->EntryOf(page) : nullptr;
    if (entry == nullptr || !page->IsPageDisplayed()) {
        if (entry == nullptr) {
            eng::Log::Warning("PageManager: the page to hide is not in the scene");
        }
        if (onClosed) {
            onClosed();
        }
        return;
    }
    // A second hide while the first still runs only adds its callback: the hook plays once, and
    // both callbacks run when the page closes.
    if (onClosed) {
        entry->onClosed.push_back(std::move(onClosed));
    }
    if (!entry->hiding) {
        // Set before the hook, because a page without an animation reports itself closed from
        // inside it and OnPageClosed clears the flag. Set afterwards, it would leave a closed page
        // marked as hiding.
        entry->hiding = true;
        page->PlayHideAnimation();
    }
}

void PageManager::OnPageOpened(UIPage* page) {
    PageManager* self = instance();
    Entry* entry = self != nullptr ? self->EntryOf(page) : nullptr;
    if (entry == nullptr) {
        return;
    }
    PageOpened.Invoke(page);
    self->Raise(entry->onOpened);
}

void PageManager::OnPageClosed(UIPage* page) {
    PageManager* self = instance();
    Entry* entry = self != nullptr ? self->EntryOf(page) : nullptr;
    // A page whose displayed flag is already cleared still closes in full while a hide is pending,
    // so the callbacks waiting for it are not lost.
    if (entry == nullptr || (!page->IsPageDisplayed() && !entry->hiding)) {
        return; // already closed
    }
    entry->hiding = false;
    // Show callbacks still waiting are dropped without being called, so they cannot run on a later
    // show.
    entry->onOpened.clear();
    page->Unload();
    // Repeated here because an override of Unload need not call the base version.
    page->SetDisplayed(false);
    std::erase_if(self->m_order, [page](const eng::Ref<UIPage>& r) { return r == page; });
    PageClosed.Invoke(page);
    self->Raise(entry->onClosed);
}

void PageManager::OnPopupWindowOpened(IPopupWindow* popup) {
    if (popup == nullptr) {
        return;
    }
    auto& open = OpenPopups();
    std::erase_if(open, [](const eng::Ref<IPopupWindow>& r) { return r.GetAlive() == nullptr; });
    // A pop-up reported twice is listed once, so a single close removes it, though PopupOpened is
    // raised both times.
    if (std::none_of(open.begin(), open.end(), [popup](const auto& r) { return r == popup; })) {
        open.emplace_back(popup);
    }
    PopupOpened.Invoke(popup);
}

void PageManager::OnPopupWindowClosed(IPopupWindow* popup) {
    auto& open = OpenPopups();
    const auto before = open.size();
    std::erase_if(open, [popup](const eng::Ref<IPopupWindow>& r) { return r == popup || r.GetAlive() == nullptr; });
    if (popup != nullptr && open.size() != before) {
        PopupClosed.Invoke(popup);
    }
}

bool PageManager::IsPopupOpened() {
    auto& open = OpenPopups();
    std::erase_if(open, [](const eng::Ref<IPopupWindow>& r) { return r.GetAlive() == nullptr; });
    return !open.empty();
}

bool PageManager::HandleBackKey() {
    PageManager* self = instance();
    if (self == nullptr) {
        return false;
    }
    // The list is a copy, since a page's key handler may show or hide pages and so change m_order.
    // For the same reason each page's state is checked again just before it is asked.
    const std::vector<UIPage*> shown = self->ShownPages();
    for (UIPage* page : shown) {
        const Entry* entry = self->EntryOf(page);
        if (entry != nullptr && !entry->hiding && page->IsPageDisplayed() && page->OnEscButtonPressed()) {
            return true;
        }
    }
    return false;
}

std::vector<UIPage*> PageManager::ShownPages() const {
    std::vector<UIPage*> shown;
    for (auto it = m_order.rbegin(); it != m_order.rend(); ++it) {
        if (UIPage* page = it->GetAlive(); page != nullptr && page->IsPageDisplayed()) {
            shown.push_back(page);
        }
    }
    return shown;
}

void PageManager::ResetNotices() {
    PageOpened.Clear();
    PageClosed.Clear();
    PopupOpened.Clear();
    PopupClosed.Clear();
    OpenPopups().clear();
}

} // namespace kit

namespace {
const eng::StaticResetEntry s_staticReset("kit::PageManager", &kit::PageManager::ResetNotices, eng::StaticResets::Layer::Kit);
} // namespace
