/*
 * Fills a recycling list with the stored account ids and reports the one clicked. Opening takes a
 * snapshot of the ids and registers an item builder, which the list then calls by index. A click
 * goes from the cell's button through the cell's callback to the panel, which calls the opener and
 * then closes itself.
 */
#include "game/app/AccountUI.h"

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIWidget.h"
#include "framework/ui/standins/RecyclingListView.h"
#include "game/app/AccountData.h"

namespace app {

void AccountCell::SetItemData(const std::string& id) {
    if (eng::Text* label = nameText.Get()) {
        label->SetText(id);
    }
}

std::string AccountCell::Id() const {
    const eng::Text* label = nameText.Get();
    return label != nullptr ? label->text() : std::string();
}

void AccountCell::OnClicked(eng::Button* button) {
    AccountCellBase::OnClicked(button);
    // The id handed on is read back from the label, so it is the text last shown by SetItemData.
    if (button == emptyButton.Get() && callback) {
        callback(Id());
    }
}

void AccountUI::OnOpen(std::function<void(const std::string&)> onPicked) {
    callback = std::move(onPicked);
    accountIds = AccountData::GetAccountIds();
    totalCount = static_cast<int>(accountIds.size());
    if (BrineFramework::RecyclingListView* list = loopListView.Get()) {
        list->InitListView(totalCount, [this](BrineFramework::RecyclingListView& lv, int index) {
            return OnGetItemByIndex(lv, index);
        });
    } else {
        eng::Log::Error("AccountUI: the view has no recycling list");
    }
}

BrineFramework::RecyclingListItem* AccountUI::OnGetItemByIndex(BrineFramework::RecyclingListView& list, int index) {
    if (index < 0 || index >= totalCount) {
        return nullptr;
    }
    BrineFramework::RecyclingListItem* item = list.NewListViewItem(CELL_TEMPLATE);
    if (item == nullptr) {
        return nullptr;
    }
    // An item can come back for another index, so its cell widget is made on first use only. The
    // itemId as text is the widget's key, by which later passes find the same cell and just change
    // its text.
    if (!item->isInitHandlerCalled) {
        item->isInitHandlerCalled = true;
        item->userStringData = std::to_string(item->itemId);
        auto* slot = item->node->GetComponent<BrineFramework::UIWidgetBehaviour>();
        if (auto cell = BrineFramework::CreateWidget<AccountCell>(*this, item->userStringData, slot)) {
            cell->Init([this](const std::string& id) { Picked(id); });
        }
    }
    if (auto cell = GetWidget<AccountCell>(item->userStringData)) {
        cell->SetItemData(accountIds[static_cast<std::size_t>(index)]);
    }
    return item;
}

void AccountUI::Picked(const std::string& id) {
    // The close tears the panel down: keep what the call needs first.
    std::function<void(const std::string&)> onPicked = callback;
    if (onPicked) {
        onPicked(id);
    }
    (void)CloseSelf();
}

} // namespace app
