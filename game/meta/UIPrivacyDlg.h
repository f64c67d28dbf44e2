// The privacy-consent dialog: on accept it stores the consent and runs the action it was opened with.
#pragma once

#include <functional>

#include "engine/scene/Component.h"

class UIPrivacyDlg : public eng::Component {
public:
    /// The open dialog, or none.
    [[nodiscard]] static UIPrivacyDlg* Instance();
    /// Opens the dialog on a node "UIPrivacyDlg" of the active scene; an open one takes the new action.
    static UIPrivacyDlg* Open(std::function<void()> onAgree);

    /// The accept button: stores 1 under "privacyKey4", closes the dialog and runs the action.
    void OnAgree();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::function<void()> m_onAgree;
};
