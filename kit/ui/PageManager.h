// The page manager: shows and hides the scene's pages by type with continuations, raises the
// page and pop-up notices, offers the back key to the shown pages from the top down, and knows
// whether a pop-up window is open.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "kit/ui/IPopupWindow.h"
#include "kit/ui/UIPage.h"

namespace kit {

/// One per scene; the statics reach the live instance. Main thread only.
class PageManager final : public eng::Component {
public:
    using Callback = std::function<void()>;

    PageManager() = default;
    /// A copy starts with no pages.
    PageManager(const PageManager& other) : eng::Component(other) {}

    [[nodiscard]] static PageManager* instance();

    /// Takes every page below the manager's node (inactive ones too), drawn off and not displayed.
    void Init();
    /// Runs each page's Init hook once, in the order the pages were taken.
    void InitPages();
    /// Adds a page living elsewhere in the scene.
    void AddPage(UIPage* page);

    template <class T> [[nodiscard]] static T* GetPage();
    /// Draws the page, marks it displayed, puts it on top and runs its show hook; onOpened runs
    /// when the page reports it opened. A displayed page plays its show hook again.
    template <class T> static void ShowPage(Callback onOpened = {}) { ShowPage(GetPage<T>(), std::move(onOpened)); }
    /// Runs the page's hide hook; onClosed runs once the page reports it closed. A page that is not
    /// displayed (or not in the scene) runs onClosed at once.
    template <class T> static void HidePage(Callback onClosed = {}) { HidePage(GetPage<T>(), std::move(onClosed)); }
    template <class T> [[nodiscard]] static bool IsPageDisplayed();
    static void ShowPage(UIPage* page, Callback onOpened = {});
    static void HidePage(UIPage* page, Callback onClosed = {});

    /// Pages report the ends of their show and hide animations.
    static void OnPageOpened(UIPage* page);
    /// The manager runs the page's Unload hook, raises PageClosed and then the callers' continuations.
    static void OnPageClosed(UIPage* page);

    static void OnPopupWindowOpened(IPopupWindow* popup);
    static void OnPopupWindowClosed(IPopupWindow* popup);
    /// A reported pop-up is open and still alive.
    [[nodiscard]] static bool IsPopupOpened();

    /// Offers the key to each displayed page that is not hiding, from the last shown down, until
    /// one takes it; true when one did.
    static bool HandleBackKey();
    /// Displayed pages, the top one first.
    [[nodiscard]] std::vector<UIPage*> ShownPages() const;

    static inline eng::Event<UIPage*> PageOpened;
    static inline eng::Event<UIPage*> PageClosed;
    static inline eng::Event<IPopupWindow*> PopupOpened;
    static inline eng::Event<IPopupWindow*> PopupClosed;

    /// Forgets the notices' listeners and the open pop-ups (tests).
    static void ResetNotices();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct Entry {
        eng::Ref<UIPage> page;
        bool hiding = false;
        std::vector<Callback> onOpened;
        std::vector<Callback> onClosed;
    };

    [[nodiscard]] UIPage* FindPage(bool (*matches)(UIPage*)) const;
    [[nodiscard]] static UIPage* Find(bool (*matches)(UIPage*));
    [[nodiscard]] Entry* EntryOf(const UIPage* page);
    void Raise(std::vector<Callback>& callbacks);
    void MoveToTop(const UIPage* page);

    std::vector<Entry> m_pages;
    std::vector<eng::Ref<UIPage>> m_order; ///< displayed pages, the top one last
};

template <class T> T* PageManager::GetPage() {
    static_assert(std::is_base_of_v<UIPage, T>, "pages derive from kit::UIPage");
    return static_cast<T*>(Find([](UIPage* p) { return dynamic_cast<T*>(p) != nullptr; }));
}

template <class T> bool PageManager::IsPageDisplayed() {
    const T* page = GetPage<T>();
    return page != nullptr && page->IsPageDisplayed();
}

} // namespace kit
