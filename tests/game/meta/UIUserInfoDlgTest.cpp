// The profile: the saved avatar and name at open, the name cut and checks, OK saving the avatar only.
#include "game/meta/UIUserInfoDlg.h"

#include <gtest/gtest.h>

#include "engine/platform/SystemServices.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "framework/core/GameEvent.h"
#include "game/app/EventNameDef.h"
#include "game/app/GPUserData.h"
#include "game/app/GPUserDataManager.h"
#include "game/meta/AlertDlg.h"
#include "game/meta/MetaFixture.h"

using meta::AlertDlg;
using meta::UIUserInfoDlg;

using app::EventNameDef;
using app::GPUserData;
using app::GPUserDataManager;

namespace {

// Each test gets a fixed UID, so the id shown in the dialog and the copied one can be compared
// with a known text.
class UIUserInfoDlgTest : public metatest::MetaFixture {
protected:
    void SetUp() override {
        MetaFixture::SetUp();
        GPUserDataManager::Instance()->SetUID("uid-1234567890");
    }
    std::shared_ptr<UIUserInfoDlg> Open() {
        auto dlg = UI().OpenPanel<UIUserInfoDlg>();
        EXPECT_NE(dlg, nullptr);
        StepTime(0.3);
        return dlg;
    }
    static eng::InputField* Name(const UIUserInfoDlg& dlg) { return Part<eng::InputField>(dlg, "Frame/nameInput"); }
    static GPUserData& Record() { return GPUserDataManager::GPUserData(); }
};

} // namespace

TEST_F(UIUserInfoDlgTest, ANewPlayerSeesAvatarOneAndTheDefaultName) {
    auto dlg = Open();
    ASSERT_EQ(dlg->choices().size(), 12U);
    EXPECT_EQ(dlg->myHeadId(), 1);
    // The choices are in id order and start at 1, so the choice at index i stands for avatar i +
    // 1. Just one is selected, the one saved in the record.
    for (std::size_t i = 0; i < dlg->choices().size(); ++i) {
        EXPECT_EQ(dlg->choices()[i]->selected(), i == 0);
        EXPECT_EQ(dlg->choices()[i]->GetHeadId(), static_cast<int>(i) + 1);
    }
    EXPECT_EQ(dlg->preview()->GetHeadId(), 1);
    EXPECT_EQ(Name(*dlg)->text(), Record().username());
    EXPECT_EQ(Part<eng::Text>(*dlg, "Frame/iDText")->text(), "uid-1234567890");
}

TEST_F(UIUserInfoDlgTest, ChoosingAndClosingSavesNothing) {
    auto dlg = Open();
    // Index 6 is avatar 7. It is tapped twice because the choices act as a group in which one
    // stays selected, so a second tap must not switch it off.
    Press(Part<eng::Button>(*dlg->choices()[6], "emptyButton"));
    Press(Part<eng::Button>(*dlg->choices()[6], "emptyButton"));
    EXPECT_TRUE(dlg->choices()[6]->selected()) << "a second tap keeps it selected";
    EXPECT_FALSE(dlg->choices()[0]->selected());
    EXPECT_EQ(dlg->myHeadId(), 7);
    EXPECT_EQ(dlg->preview()->GetHeadId(), 1) << "the preview waits for OK";
    Press(Part<eng::Button>(*dlg, "Frame/closeButton"));
    EXPECT_FALSE(UI().ExistPanel<UIUserInfoDlg>());
    // The choice lived only in the dialog, so closing it leaves the saved avatar at 1.
    EXPECT_EQ(Record().userhead(), 1);
}

TEST_F(UIUserInfoDlgTest, OkSavesTheAvatarOnlyForANameOfThreeToTwelve) {
    int changes = 0;
    // The handler is kept in a variable because the same object is needed to remove it. It writes
    // to a local counter, so it must be gone before the test returns.
    BrineFramework::EventHandler onChange(eng::Delegate<void()>([&] { ++changes; }));
    BrineFramework::GameEvent::AddEventListener(EventNameDef::UserHeadChange, onChange);
    const std::string savedName = Record().username();
    auto dlg = Open();
    Press(Part<eng::Button>(*dlg->choices()[6], "emptyButton"));
    // Two characters are one too few. The refusal shows a toast and blocks the whole save, so the
    // avatar picked above is not stored either.
    Name(*dlg)->SetText("Al");
    Press(Part<eng::Button>(*dlg, "Frame/okBtn"));
    EXPECT_EQ(Record().userhead(), 1) << "too short";
    EXPECT_EQ(AlertDlg::haveCount(), 1);
    // Three characters is the shortest name accepted. The same avatar choice is still pending, so
    // OK now stores 7 and moves the preview to it.
    Name(*dlg)->SetText("Ann");
    Press(Part<eng::Button>(*dlg, "Frame/okBtn"));
    EXPECT_EQ(Record().userhead(), 7);
    EXPECT_EQ(dlg->preview()->GetHeadId(), 7);
    // Two presses of OK led to one event, so the refused one announced nothing.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Record().username(), savedName) << "the typed name is not stored";
    // OK does not close the dialog.
    EXPECT_TRUE(UI().ExistPanel<UIUserInfoDlg>());
    BrineFramework::GameEvent::RemoveEventListener(EventNameDef::UserHeadChange, onChange);
}

TEST_F(UIUserInfoDlgTest, ALongNameIsCutToTwelveAndAnEmptyOneDisablesOk) {
    auto dlg = Open();
    // Twenty letters go in and the first twelve stay. The cut is made as the text is set, with no
    // need to press OK.
    Name(*dlg)->SetText("abcdefghijklmnopqrst");
    EXPECT_EQ(Name(*dlg)->text(), "abcdefghijkl");
    // Fourteen characters of three UTF-8 bytes each are cut to twelve, which is 36 bytes. Counting
    // bytes would have left only four, so the limit has to be applied to UTF-16 units.
    Name(*dlg)->SetText("名字名字名字名字名字名字名字");
    EXPECT_EQ(Name(*dlg)->text(), "名字名字名字名字名字名字") << "twelve UTF-16 units, no character split";
    Name(*dlg)->SetText("");
    // An empty name switches the button off, unlike a name that is too short, which leaves it on
    // and is refused when pressed.
    EXPECT_FALSE(Part<eng::Button>(*dlg, "Frame/okBtn")->interactable());
    Name(*dlg)->SetText("Bob");
    EXPECT_TRUE(Part<eng::Button>(*dlg, "Frame/okBtn")->interactable());
}

TEST_F(UIUserInfoDlgTest, SensitiveWordResultsSetTheNameAndCopyPutsTheIdOnTheClipboard) {
    auto dlg = Open();
    Press(Part<eng::Button>(*dlg, "Frame/copyIdBtn"));
    EXPECT_EQ(eng::SystemServices::GetClipboard(), "uid-1234567890");
    // Both results store the name that comes with them. They differ in what follows: the exception
    // result puts the name in the field and keeps the dialog open, while the success result closes
    // it.
    BrineFramework::GameEvent::Send(EventNameDef::SensitiveCheckException, std::string("Checked"));
    EXPECT_EQ(Record().username(), "Checked");
    EXPECT_EQ(Name(*dlg)->text(), "Checked");
    EXPECT_TRUE(UI().ExistPanel<UIUserInfoDlg>());
    BrineFramework::GameEvent::Send(EventNameDef::SensitiveCheckSuc, std::string("Final"));
    EXPECT_EQ(Record().username(), "Final");
    EXPECT_FALSE(UI().ExistPanel<UIUserInfoDlg>());
    // The closed dialog must have removed its listeners, or a late result would overwrite the
    // stored name.
    BrineFramework::GameEvent::Send(EventNameDef::SensitiveCheckSuc, std::string("Late"));
    EXPECT_EQ(Record().username(), "Final") << "nobody listens once closed";
    // The clipboard belongs to the shared system services, so they are reset to keep the copied id
    // out of later tests.
    eng::SystemServices::Reset();
}
