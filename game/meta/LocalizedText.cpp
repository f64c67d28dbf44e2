/*
 * Keeps a localisation term on a label and writes its translation into the Text beside it, at once
 * when the term is set and again on each refresh. Register also hands the other meta scene
 * components their registration.
 */
#include "game/meta/LocalizedText.h"

#include "game/meta/GoldTreeEffMgr.h"
#include "game/meta/UIGoldTreeCount.h"
#include "game/meta/UIAwardTips.h"
#include "game/meta/UIStoryBook.h"
#include "game/meta/UIUserInfoDlg.h"

#include "engine/scene/Node.h"
#include "engine/data/ComponentFields.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizeMgr.h"

namespace meta {

void LocalizedText::SetTerm(std::string term) {
    m_term = std::move(term);
    Refresh();
}

void LocalizedText::Refresh() {
    // Without a term the Text keeps what it shows, so clearing the term does not blank the label.
    if (m_term.empty()) {
        return;
    }
    if (auto* text = node()->GetComponent<eng::Text>()) {
        text->SetText(BrineFramework::LocalizeMgr::GetString(m_term));
    }
}

void LocalizedText::Register() {
    eng::RegisterWithFields<LocalizedText>("LocalizedText");
    UIAwardTips::Register();
    GoldTreeEffMgr::Register();
    UIGoldTreeCount::Register();
    PhotoPanelButton::Register();
    MainMenuHead::Register();
}

} // namespace meta
