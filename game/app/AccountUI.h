// The account picker: a list of the stored account ids; picking one hands it to the opener and closes the
// picker. Nothing in the game opens it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/ui/IUIOpen.h"
#include "game/views/AccountCellBase.h"
#include "game/views/AccountUIBase.h"

namespace BrineFramework {
class RecyclingListView;
struct RecyclingListItem;
} // namespace BrineFramework

namespace app {

/// One account id; a click hands the shown id to the callback.
class AccountCell : public AccountCellBase {
public:
    void Init(std::function<void(const std::string&)> onPicked) { callback = std::move(onPicked); }
    void SetItemData(const std::string& id);
    [[nodiscard]] std::string Id() const;

protected:
    void OnClicked(eng::Button* button) override;

private:
    std::function<void(const std::string&)> callback;
};

class AccountUI : public AccountUIBase, public BrineFramework::IUIOpen<std::function<void(const std::string&)>> {
public:
    static constexpr const char* CELL_TEMPLATE = "AccountCell";

    void OnOpen(std::function<void(const std::string&)> onPicked) override;
    /// The list item of an index with its cell set up, or none outside the list.
    BrineFramework::RecyclingListItem* OnGetItemByIndex(BrineFramework::RecyclingListView& list, int index);

    [[nodiscard]] const std::vector<std::string>& AccountIds() const { return accountIds; }
    [[nodiscard]] BrineFramework::RecyclingListView* List() const { return loopListView.Get(); }

private:
    void Picked(const std::string& id);

    std::function<void(const std::string&)> callback;
    std::vector<std::string> accountIds;
    int totalCount = 0;
};

} // namespace app
