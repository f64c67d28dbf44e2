// The second debug dialog: item inputs and two lists, with its list cell and records. Nothing opens it but
// GameApp::InitGMView, which nothing calls; it has no behaviour of its own.
#pragma once

#include <functional>
#include <string>

#include "engine/core/OrderedMap.h"
#include "game/views/GMCellBase.h"
#include "game/views/GMDlgBase.h"

namespace flow {

class GMDlg : public GMDlgBase {
public:
    GMDlg() = default;
};

/// A cell of the dialog's lists: a click calls the callback with the cell's index.
class GMCell : public GMCellBase {
public:
    void AddListener(std::function<void(int)> callback) { callBack = std::move(callback); }
    void UpdateUI(const std::string& text, int value);
    [[nodiscard]] int Index() const { return index; }

protected:
    void OnClicked(eng::Button* button) override;

private:
    std::function<void(int)> callBack;
    int index = 0;
};

struct GMData {
    eng::OrderedMap<std::string, int> commandDic;
    std::string configKey;
};

struct GMSelectData {
    int itemId = 0;
    std::string desc;
};

} // namespace flow
