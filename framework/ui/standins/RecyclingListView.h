// RecyclingListView: a vertical list whose items are made on demand from named templates and reused.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"

namespace BrineFramework {

class RecyclingListView;

/// One shown item: a copy of a template, reused for other indexes of the same template.
struct RecyclingListItem {
    eng::Ref<eng::Node> node;
    std::string templateName;
    int itemId = 0;                  ///< unique per list, given when the item is made
    int itemIndex = -1;              ///< the index it shows now
    bool isInitHandlerCalled = false;
    std::string userStringData;
};

/// Placed on the viewport of a scroll view; `content` is the scrolled rectangle (top-anchored, pivot at
/// its top). `templates` names the item templates among the content's children, each "Name" or
/// "Name=childPath"; they are hidden.
/// Items are laid from the top with `spacing` between them, only those inside the viewport exist (plus
/// one of margin); the provider gives the item of an index, usually through NewListViewItem.
class RecyclingListView : public eng::Component {
public:
    using Provider = std::function<RecyclingListItem*(RecyclingListView& list, int index)>;

    void InitListView(int itemCount, Provider provider);
    /// An idle item of the template, or a new copy of it; nullptr for an unknown template.
    RecyclingListItem* NewListViewItem(const std::string& templateName);
    /// Changes the count; resetPos scrolls back to the top.
    void SetListItemCount(int itemCount, bool resetPos = true);
    /// Runs the provider again for every shown item.
    void RefreshAllShownItem();
    /// Scrolls so the content's top is `offset` above the viewport's top.
    void SetScrollOffset(float offset);

    [[nodiscard]] int itemCount() const { return m_itemCount; }
    [[nodiscard]] float scrollOffset() const;
    /// The shown items, in index order.
    [[nodiscard]] std::vector<const RecyclingListItem*> ShownItems() const;
    /// Every item made so far (shown or idle).
    [[nodiscard]] int MadeItemCount() const { return static_cast<int>(m_items.size()); }

    template <class V> void VisitFields(V& v) {
        v("content", m_content);
        v("templates", m_templates);
        v("spacing", m_spacing);
    }

protected:
    void LateUpdate() override { Layout(); }

private:
    void Layout();
    void Release(int index);
    [[nodiscard]] float HeightOf(int index) const;
    [[nodiscard]] float ViewportHeight() const;
    [[nodiscard]] eng::Node* TemplateOf(const std::string& name) const;

    eng::Ref<eng::RectTransform> m_content;
    std::vector<std::string> m_templates;
    float m_spacing = 0.0f;

    Provider m_provider;
    int m_itemCount = 0;
    int m_nextId = 0;
    std::vector<std::shared_ptr<RecyclingListItem>> m_items;
    std::vector<RecyclingListItem*> m_shown; ///< by index; nullptr when not shown
    std::vector<float> m_heights;            ///< by index; 0 until its item was made
    bool m_refreshAll = false;
};

} // namespace BrineFramework
