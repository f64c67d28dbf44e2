/*
 * Runs the profile dialog, where the player picks an avatar, edits the name and copies the id, and
 * keeps the main menu's avatar in step. A tap on an avatar only changes m_myHeadId; the OK button
 * checks the name's length, stores the avatar in the user record and sends UserHeadChange, which
 * makes the menu avatar read the record again. The name reaches the record through the
 * sensitive-check events, whose handlers store the text they carry.
 */
#include "game/meta/UIUserInfoDlg.h"

#include "engine/core/Utf16.h"
#include "engine/data/ComponentFields.h"
#include "engine/platform/SystemServices.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "framework/core/GameEvent.h"
#include "framework/localization/LocalizeMgr.h"
#include "framework/ui/UIWidget.h"
#include "game/app/EventNameDef.h"
#include "game/app/GPUserData.h"
#include "game/app/GPUserDataManager.h"
#include "game/app/data/GameData.h"
#include "game/meta/AlertDlg.h"
#include "game/meta/MetaViewHelpers.h"
#include "game/meta/UIRankCells.h"
#include "kit/audio/AudioController.h"

using app::EventNameDef;
using app::GPUserData;
using app::GPUserDataManager;
using app::GameData;

namespace meta {

namespace {

// Hands out a reference, so setters called on it change the shared record and later reads see the
// change.
GPUserData& Record() {
    return GPUserDataManager::GPUserData();
}

void PlaySpread() {
    kit::AudioController::PlaySound("buttonSoundSpread");
}

} // namespace

void UserHead::OnOpen() {
    UserHeadNodeBase::OnOpen();
    SetBSelected(false);
}

void UserHead::SetBSelected(bool selected) {
    mbSelected = selected;
    meta::SetShown(meta::NodeOf(bSel), selected);
}

// The id is kept even when no sprite is found, so GetHeadId returns what was asked for and not
// what is on screen.
void UserHead::UpdateIcon(int headId) {
    mHeadId = headId;
    const std::string sprite = meta::AvatarSprite(std::to_string(headId));
    if (icon.Get() != nullptr && !sprite.empty()) {
        icon->SetSprite(sprite);
    }
}

void UserHead::OnClicked(eng::Button* button) {
    UserHeadNodeBase::OnClicked(button);
    if (button == emptyButton.Get()) {
        // Calls a copy, so the callback may replace OnClickCb while it runs.
        if (std::function<void(UserHead&)> cb = OnClickCb) {
            cb(*this);
        }
    }
}

void UIUserInfoDlg::OnOpen() {
    UIUserInfoDlgBase::OnOpen();
    // The dialog can open more than once; an existing event manager means these handlers were
    // added before, and adding them again would run each one twice per event.
    if (!HasEventMgr()) {
        AddUIEvent(static_cast<int>(EventNameDef::SensitiveCheckSuc), this, &UIUserInfoDlg::CbSdkSuc);
        AddUIEvent(static_cast<int>(EventNameDef::SensitiveCheckException), this, &UIUserInfoDlg::CbSdkException);
        AddUIEvent(static_cast<int>(EventNameDef::SensitiveCheckError), this, &UIUserInfoDlg::CbSdkError);
    }
    InitFrames();
    InitName();
}

void UIUserInfoDlg::InitFrames() {
    // Read again at every opening, so a choice that was tapped but not confirmed is dropped.
    m_myHeadId = Record().userhead();
    eng::Node* heads = meta::NodeOf(headNode);
    if (!m_built) { // the widgets are made once per dialog
        m_built = true;
        // Bounded by both the choice count and the nodes present: eight children give ids 1 to 8.
        // The null check stands before childCount() so that a missing parent node ends the loop at
        // once.
        for (int id = 1; id <= CHOICE_COUNT && heads != nullptr && id - 1 < heads->childCount(); ++id) {
            auto head = BrineFramework::CreateWidget<UserHead>(*this, "userhead" + std::to_string(id),
                                                               SlotOf(heads->GetChild(id - 1)));
            if (head != nullptr) {
                head->OnClickCb = [this](UserHead& tapped) { OnHeadClick(tapped); };
                mChoseHeadList.push_back(head);
            }
        }
        myHead = BrineFramework::CreateWidget<UserHead>(*this, "myuserhead", SlotOf(meta::NodeOf(myHeadNode)));
    }
    // Position sets the avatar: entry 0 shows avatar 1. A saved id beyond the list leaves no
    // choice marked.
    for (std::size_t i = 0; i < mChoseHeadList.size(); ++i) {
        mChoseHeadList[i]->UpdateIcon(static_cast<int>(i) + 1);
        mChoseHeadList[i]->SetBSelected(static_cast<int>(i) + 1 == m_myHeadId);
    }
    RefreshMyHead();
}

void UIUserInfoDlg::InitName() {
    // On the first opening the field is filled before the listener is added, so this fill doesn't
    // count as typing.
    UpdateName();
    if (eng::InputField* input = nameInput.Get(); input != nullptr && !m_nameListening) {
        m_nameListening = true; // removed with every listener when the dialog unbinds its controls
        input->onValueChanged.Add([ref = eng::Ref<eng::InputField>(input), self = weak_from_this()](const std::string& text) {
            // The dialog is held weakly: the input field doesn't keep it alive, and a change after
            // its destruction is ignored.
            if (auto dlg = std::static_pointer_cast<UIUserInfoDlg>(self.lock()); dlg != nullptr && !dlg->IsDestroyed()) {
                dlg->OnNameInputChanged(text);
            }
        });
    }
    if (iDText.Get() != nullptr) {
        iDText->SetText(Record().uid());
    }
}

void UIUserInfoDlg::UpdateName() {
    myName = Record().username();
    if (nameInput.Get() != nullptr) {
        nameInput->SetText(myName);
    }
}

void UIUserInfoDlg::RefreshMyHead() {
    if (myHead != nullptr) {
        myHead->UpdateIcon(m_myHeadId);
    }
}

// Marks the tapped head by address, which clears the mark on the others. The preview keeps the old
// avatar until OK is accepted, where RefreshMyHead runs.
void UIUserInfoDlg::OnHeadClick(UserHead& head) {
    PlaySpread();
    for (const auto& choice : mChoseHeadList) {
        choice->SetBSelected(choice.get() == &head);
    }
    m_myHeadId = head.GetHeadId();
}

void UIUserInfoDlg::OnNameInputChanged(const std::string& text) {
    // Enabled first and switched off again below for empty text, so the button recovers as soon as
    // something is typed.
    if (okBtn.Get() != nullptr) {
        okBtn->SetInteractable(true);
    }
    // Fifteen units are cut to 12; the nested call then sees 12, which isn't too long, and the
    // recursion stops there. The count is in UTF-16 units, so a character outside the basic plane,
    // such as many emoji, takes two.
    if (eng::Utf16Length(text) > NAME_LONGEST) {
        if (nameInput.Get() != nullptr) {
            nameInput->SetText(eng::Utf16Substring(text, 0, NAME_LONGEST)); // runs this listener again
        }
    } else if (text.empty() && okBtn.Get() != nullptr) {
        okBtn->SetInteractable(false);
    }
}

void UIUserInfoDlg::CheckSetUserInfo() {
    PlaySpread();
    // A missing field counts as length 0 and gets the too-short tip. Lengths 3 to 12 pass; 2 and
    // 13 are refused before anything is stored.
    const int n = nameInput.Get() != nullptr ? eng::Utf16Length(nameInput->text()) : 0;
    if (n < NAME_SHORTEST) {
        AlertDlg::ShowDlg(BrineFramework::LocalizeMgr::GetString("UI_EnterNamePanel_Tips1"));
        return;
    }
    if (n > NAME_LONGEST) {
        AlertDlg::ShowDlg(BrineFramework::LocalizeMgr::GetString("UI_EnterNamePanel_Tips2"));
        return;
    }
    // Stored before the event is sent, because MainMenuHead reads the id from the record and not
    // from the event.
    Record().SetUserhead(m_myHeadId);
    BrineFramework::GameEvent::Send(EventNameDef::UserHeadChange);
    RefreshMyHead();
}

void UIUserInfoDlg::CopyId() {
    // Without an id text the clipboard is overwritten with an empty string.
    eng::SystemServices::SetClipboard(iDText.Get() != nullptr ? iDText->text() : std::string());
    PlaySpread();
}

void UIUserInfoDlg::OnClicked(eng::Button* button) {
    UIUserInfoDlgBase::OnClicked(button);
    if (button == closeButton.Get()) {
        (void)CloseSelf();
    } else if (button == okBtn.Get()) {
        CheckSetUserInfo();
    } else if (button == copyIdBtn.Get()) {
        CopyId();
    }
}

// Stores the name and closes; the exception handler below stores it too but leaves the dialog
// open.
void UIUserInfoDlg::CbSdkSuc(std::string text) {
    Record().SetUsername(text);
    UpdateName();
    (void)CloseSelf();
}

void UIUserInfoDlg::CbSdkException(std::string text) {
    Record().SetUsername(text);
    UpdateName();
}

// Neither the record nor the field changes here, so the player can try again.
void UIUserInfoDlg::CbSdkError(std::string) {
    AlertDlg::ShowDlg(BrineFramework::LocalizeMgr::GetString("UINetworkDisconnectedDes1"));
}

void UIUserInfoDlg::OnDestroying() {
    UIUserInfoDlgBase::OnDestroying();
}

void MainMenuHead::Start() {
    if (!GameData::BFromStartScene()) {
        return; // the image keeps what the scene gave it
    }
    // Applied once by hand, since the event only tells of later changes.
    CbUserHeadChange();
    BrineFramework::GameEvent::AddEventListener(static_cast<int>(EventNameDef::UserHeadChange), this, &MainMenuHead::CbUserHeadChange);
    m_listening = true;
}

void MainMenuHead::CbUserHeadChange() {
    const std::string sprite = meta::AvatarSprite(std::to_string(Record().userhead()));
    if (headIcon.Get() != nullptr && !sprite.empty()) {
        headIcon->SetSprite(sprite);
    }
}

void MainMenuHead::OnViewDestroy() {
    // Start may have returned before adding the listener, so only an added one is removed. It is
    // bound to this object and must not outlive it.
    if (m_listening) {
        BrineFramework::GameEvent::RemoveEventListener(static_cast<int>(EventNameDef::UserHeadChange), this,
                                                       &MainMenuHead::CbUserHeadChange);
    }
}

void MainMenuHead::Register() {
    eng::RegisterWithFields<MainMenuHead>("MainMenuHead");
}

} // namespace meta
