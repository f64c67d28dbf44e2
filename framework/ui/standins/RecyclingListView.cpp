/*
 * Keeps live nodes only for the rows near the viewport. Layout, run on each LateUpdate, walks all
 * indexes from the top, releases rows that left the view and asks the provider for those that
 * entered it. The provider usually calls NewListViewItem, which prefers an idle item to a new
 * copy. m_items owns the items, while m_shown and m_heights are indexed by row and must match
 * m_itemCount. Until InitListView has supplied a provider, Layout does nothing.
 */
#include "framework/ui/standins/RecyclingListView.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Node.h"

namespace BrineFramework {

namespace {
// Assumed for rows not yet measured, so the content length is an estimate at first: with a spacing
// of 10, unmeasured row 2 starts at 220.
constexpr float DEFAULT_HEIGHT = 100.0f;
} // namespace

void RecyclingListView::InitListView(int itemCount, Provider provider) {
    m_provider = std::move(provider);
    for (const std::string& entry : m_templates) {
        if (eng::Node* t = TemplateOf(entry.substr(0, entry.find('=')))) {
            t->SetActive(false);
        }
    }
    SetListItemCount(itemCount, true);
}

eng::Node* RecyclingListView::TemplateOf(const std::string& name) const {
    eng::RectTransform* content = m_content.Get();
    if (content == nullptr) {
        return nullptr;
    }
    for (const std::string& entry : m_templates) {
        const std::size_t eq = entry.find('=');
        if (entry.substr(0, eq) == name) {
            // An entry "Row=Items/Row" answers to "Row" and is looked up at "Items/Row"; without
            // "=" the entry is both name and path.
            return content->node()->Find(eq == std::string::npos ? entry : entry.substr(eq + 1));
        }
    }
    return nullptr;
}

RecyclingListItem* RecyclingListView::NewListViewItem(const std::string& templateName) {
    for (auto& item : m_items) {
        // An item counts as idle until Layout gives it an index, so a second request for the same
        // template before then returns the same item.
        if (item->templateName == templateName && item->itemIndex < 0 && item->node.Get() != nullptr) {
            item->node->SetActive(true);
            return item.get();
        }
    }
    eng::Node* original = TemplateOf(templateName);
    if (original == nullptr) {
        eng::Log::Error("RecyclingListView: no item template " + templateName);
        return nullptr;
    }
    eng::Node* copy = eng::Instantiate(*original, m_content->node());
    // The template was hidden by InitListView, hence the explicit activation of the copy.
    copy->SetActive(true);
    if (auto* rect = copy->GetComponent<eng::RectTransform>()) { // laid from the content's top
        rect->SetAnchorMin({0.5f, 1.0f});
        rect->SetAnchorMax({0.5f, 1.0f});
    }
    auto item = std::make_shared<RecyclingListItem>();
    item->node = copy;
    item->templateName = templateName;
    item->itemId = m_nextId++;
    m_items.push_back(std::move(item));
    return m_items.back().get();
}

void RecyclingListView::SetListItemCount(int itemCount, bool resetPos) {
    // Rows past the new end are released before the resize, which would otherwise drop their
    // pointers and leave the nodes visible and never idle. Going from 10 to 4 releases rows 9 down
    // to 4.
    for (int i = static_cast<int>(m_shown.size()) - 1; i >= 0; --i) {
        if (i >= itemCount) {
            Release(i);
        }
    }
    m_itemCount = std::max(0, itemCount);
    m_shown.resize(m_itemCount, nullptr);
    m_heights.resize(m_itemCount, 0.0f);
    if (resetPos) {
        SetScrollOffset(0.0f);
    }
    Layout();
}

void RecyclingListView::RefreshAllShownItem() {
    m_refreshAll = true;
    Layout();
}

void RecyclingListView::SetScrollOffset(float offset) {
    if (eng::RectTransform* content = m_content.Get()) {
        content->SetAnchoredPosition({content->anchoredPosition().x, std::max(0.0f, offset)});
    }
}

float RecyclingListView::scrollOffset() const {
    const eng::RectTransform* content = m_content.Get();
    return content != nullptr ? std::max(0.0f, content->anchoredPosition().y) : 0.0f;
}

std::vector<const RecyclingListItem*> RecyclingListView::ShownItems() const {
    std::vector<const RecyclingListItem*> out;
    for (const RecyclingListItem* item : m_shown) {
        if (item != nullptr) {
            out.push_back(item);
        }
    }
    return out;
}

float RecyclingListView::HeightOf(int index) const {
    return m_heights[index] > 0.0f ? m_heights[index] : DEFAULT_HEIGHT;
}

float RecyclingListView::ViewportHeight() const {
    const auto* rect = node()->GetComponent<eng::RectTransform>();
    return rect != nullptr ? rect->rect().height : 0.0f;
}

void RecyclingListView::Release(int index) {
    if (index < static_cast<int>(m_shown.size()) && m_shown[index] != nullptr) {
        m_shown[index]->itemIndex = -1;
        if (eng::Node* n = m_shown[index]->node.Get()) {
            n->SetActive(false);
        }
        m_shown[index] = nullptr;
    }
}

void RecyclingListView::Layout() {
    eng::RectTransform* content = m_content.Get();
    if (content == nullptr || !m_provider) {
        return;
    }
    const float top = scrollOffset();
    const float bottom = top + ViewportHeight();
    // Cleared before the walk so one request gives one refresh. The early return above leaves the
    // flag set, so a request made before there is a provider is kept.
    const bool refresh = std::exchange(m_refreshAll, false);
    float y = 0.0f;
    for (int i = 0; i < m_itemCount; ++i) {
        const float h = HeightOf(i);
        // For rows of 100 without spacing and a view from 250 to 550, rows 2 to 5 touch the view
        // and rows 1 to 6 are kept.
        const bool inView = y + h >= top - h && y <= bottom + h; // one item of margin each side
        if (!inView) {
            Release(i);
        } else if (m_shown[i] == nullptr || refresh) {
            // On a refresh this makes the old item idle first, so the provider can be handed the
            // same one back instead of a new copy.
            Release(i);
            RecyclingListItem* item = m_provider(*this, i);
            if (item != nullptr && item->node.Get() != nullptr) {
                item->itemIndex = i;
                m_shown[i] = item;
                if (const auto* r = item->node->GetComponent<eng::RectTransform>()) {
                    m_heights[i] = r->sizeDelta().y;
                }
            }
        }
        if (RecyclingListItem* item = m_shown[i]) {
            if (auto* r = item->node->GetComponent<eng::RectTransform>()) {
                // Gives the position of the item's middle, negative because rows run downward: a
                // row of height 50 at y 100 goes to -125.
                r->SetAnchoredPosition({0.0f, -y - HeightOf(i) * 0.5f});
            }
        }
        y += HeightOf(i) + m_spacing;
    }
    // Takes off the spacing added after the last row: three rows of 100 with spacing 10 end at 330
    // and give 320. The clamp covers an empty list.
    content->SetSizeWithCurrentAnchors(eng::RectAxis::Vertical, std::max(0.0f, y - m_spacing));
}

} // namespace BrineFramework
