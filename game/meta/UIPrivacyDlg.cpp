// The privacy-consent dialog.
#include "game/meta/UIPrivacyDlg.h"

#include "engine/data/PlayerPrefs.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "game/meta/UIGameFunc.h"

namespace {

eng::Ref<UIPrivacyDlg> s_instance;

} // namespace

UIPrivacyDlg* UIPrivacyDlg::Instance() {
    return s_instance.Get();
}

UIPrivacyDlg* UIPrivacyDlg::Open(std::function<void()> onAgree) {
    UIPrivacyDlg* dialog = Instance();
    if (dialog == nullptr) {
        dialog = eng::Node::Create("UIPrivacyDlg")->AddComponent<UIPrivacyDlg>();
    }
    dialog->m_onAgree = std::move(onAgree);
    return dialog;
}

void UIPrivacyDlg::Awake() {
    if (s_instance.Get() == nullptr) {
        s_instance = this;
    }
}

void UIPrivacyDlg::OnDestroy() {
    if (s_instance == this) {
        s_instance.Reset();
    }
}

void UIPrivacyDlg::OnAgree() {
    eng::PlayerPrefs::SetInt(UIGameFunc::PRIVACY_KEY, 1);
    (void)eng::PlayerPrefs::Save();
    std::function<void()> action = std::move(m_onAgree);
    m_onAgree = nullptr;
    if (s_instance == this) {
        s_instance.Reset();
    }
    eng::Destroy(node());
    if (action) {
        action();
    }
}
