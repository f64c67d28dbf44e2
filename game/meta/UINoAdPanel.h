// The no-ads offer: the pack's price and its buy button.
#pragma once

#include <functional>

#include "game/views/UIPackNoAdPanelBase.h"

namespace meta {

class UINoAdPanel : public UIPackNoAdPanelBase {
public:
    /// Sets the price label from the store's price of the pack.
    void RefreshUI();
    /// The pack was delivered: the offer closes.
    void CbBuySuc();
    void CbQuerySuc() { RefreshUI(); }

protected:
    void OnCreating() override {}
    void OnOpen() override;
    void OnClicked(eng::Button* button) override;
    void OnDestroyed() override {}
    /// As the close button.
    bool OnEscButtonPressed() override;

private:
    void AddEvent();
    void Close();
};

} // namespace meta
