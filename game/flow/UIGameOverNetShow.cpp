/*
 * Switches the two network marks independently of each other and picks one hint text, the
 * weak-network one winning when both flags are set.
 */
#include "game/flow/UIGameOverNetShow.h"

#include "engine/data/ComponentFields.h"
#include "framework/localization/LocalizeMgr.h"

namespace flow {

void UIGameOverNetShow::Register() {
    eng::RegisterWithFields<UIGameOverNetShow>("UIGameOverNetShow");
}

void UIGameOverNetShow::RefreshNetShow(bool bLoseNet, bool bLeakNet) {
    // Each reference is tested separately, so a layout without one part still updates the others.
    if (eng::Node* leak = leakNetObj.Get()) {
        leak->SetActive(bLeakNet);
    }
    if (eng::Node* lost = noNetObj.Get()) {
        lost->SetActive(bLoseNet);
    }
    if (eng::Text* text = hintLb.Get()) {
        text->SetText(BrineFramework::LocalizeMgr::GetString(bLeakNet ? "UINetworkDisconnectedDes1"
                                                                      : "UINetworkDisconnectedDes2"));
    }
}

} // namespace flow
