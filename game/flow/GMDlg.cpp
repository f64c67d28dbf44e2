/*
 * Fills a debug list cell's label and index, and hands that index to the cell's callback on a
 * click.
 */
#include "game/flow/GMDlg.h"

#include "engine/ui/Text.h"

namespace flow {

void GMCell::UpdateUI(const std::string& text, int value) {
    index = value;
    if (eng::Text* label = descText.Get()) {
        label->SetText(text);
    }
}

void GMCell::OnClicked(eng::Button* button) {
    GMCellBase::OnClicked(button);
    // Other buttons, and clicks before AddListener, are ignored here.
    if (button == this->button.Get() && callBack) {
        callBack(index);
    }
}

} // namespace flow
