// The privacy-consent prompt: links to the privacy policy and the terms of service, and an accept button that
// stores the consent and runs the action it was opened with.
#pragma once

#include <functional>
#include <memory>

#include "game/views/UIPrivacyDlgBase.h"

namespace meta {

class UIPrivacyDlg : public UIPrivacyDlgBase {
public:
    static constexpr int POLICY_SHOWN = 0;
    static constexpr int POLICY_ACCEPTED = 1;

    using UIPrivacyDlgBase::Open;

    /// The open prompt, or none.
    [[nodiscard]] static std::shared_ptr<UIPrivacyDlg> Instance();
    /// Opens the prompt on the Panel layer (an open one takes the new action); none when it cannot open.
    static std::shared_ptr<UIPrivacyDlg> Open(std::function<void()> onAgree);

    /// The accept button: stores 1 under "privacyKey4", closes the prompt, then runs the action.
    void OnAgree();

    std::function<void()> afterClickAction; ///< run after the consent; may be empty

protected:
    void OnOpen() override;
    void OnClicked(eng::Button* button) override;
};

} // namespace meta
