/*
 * Runs a rating prompt whose two pages share one dialog. Opening it shows the star page with
 * nothing chosen; a click on a star button goes through CheckBtnClick to SetStar, which keeps the
 * number in m_star. The yes button then acts on m_star: five stars open the app's URL and close
 * the dialog, fewer switch to the second page. There the submit button closes the dialog once some
 * text is entered.
 */
#include "game/meta/UIRatesDlg.h"

#include <string>

#include "engine/data/PlayerPrefs.h"
#include "engine/platform/SystemServices.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/app/data/GameData.h"

using app::GameData;

namespace meta {

namespace {

constexpr int STAR_COUNT = 5;
constexpr std::size_t STAR_DIGIT_INDEX = 7; ///< "starBtn" is 7 characters long

template <class T> eng::Node* NodeOf(const eng::Ref<T>& ref) {
    return ref.Get() != nullptr ? ref->node() : nullptr;
}

void SetShown(eng::Node* node, bool on) {
    if (node != nullptr) {
        node->SetActive(on);
    }
}

} // namespace

void UIRatesDlg::OnOpen() {
    UIRatesDlgBase::OnOpen();
    ShowRateStar();
}

void UIRatesDlg::ShowRateStar() {
    SetShown(NodeOf(node1), true);
    SetShown(NodeOf(node2), false);
    starObjList = {NodeOf(star1), NodeOf(star2), NodeOf(star3), NodeOf(star4), NodeOf(star5)};
    rateTextList = {NodeOf(rateLb1), NodeOf(rateLb2), NodeOf(rateLb3), NodeOf(rateLb4), NodeOf(rateLb5)};
    // The lists have to be filled before this call, because SetStar walks them to hide every star
    // and label.
    SetStar(0);
}

// With star 3, stars 1 to 3 and label 3 are shown and yes is enabled; with 0, all are hidden and
// yes is disabled.
void UIRatesDlg::SetStar(int star) {
    m_star = star;
    for (int i = 1; i <= STAR_COUNT; ++i) {
        if (static_cast<std::size_t>(i) <= starObjList.size()) {
            SetShown(starObjList[i - 1].Get(), i <= star);
        }
        if (static_cast<std::size_t>(i) <= rateTextList.size()) {
            SetShown(rateTextList[i - 1].Get(), i == star);
        }
    }
    if (TButton* yes = yesBtn.Get()) {
        yes->SetInteractable(star > 0);
    }
}

void UIRatesDlg::ShowRateText() {
    SetShown(NodeOf(node1), false);
    SetShown(NodeOf(node2), true);
}

void UIRatesDlg::CheckBtnClick(eng::Button* btn) {
    if (btn == nullptr) {
        return;
    }
    const std::string& name = btn->node()->name();
    // The length test makes sure a character follows the prefix: "starBtn3" has 8, and index 7
    // holds '3'.
    if (name.find("starBtn") == std::string::npos || name.size() <= STAR_DIGIT_INDEX) {
        return;
    }
    const char digit = name[STAR_DIGIT_INDEX];
    if (digit >= '0' && digit <= '9') {
        SetStar(digit - '0');
    }
}

void UIRatesDlg::OnClicked(eng::Button* button) {
    UIRatesDlgBase::OnClicked(button);
    // Runs for every button; those without a star name drop out inside.
    CheckBtnClick(button);
    if (button == submitBtn.Get()) {
        // With an empty field the click does nothing and the page stays open.
        if (inputField.Get() != nullptr && !inputField->text().empty()) {
            (void)CloseSelf();
        }
    } else if (button == closeBtn.Get()) {
        (void)CloseSelf();
    } else if (button == noBtn.Get()) {
        eng::PlayerPrefs::SetInt(LATER_KEY, 1);
        (void)CloseSelf();
    } else if (button == yesBtn.Get()) {
        if (m_star < STAR_COUNT) {
            ShowRateText();
        } else {
            eng::SystemServices::OpenUrl(GameData::AppUrl());
            (void)CloseSelf();
        }
    }
}

} // namespace meta
