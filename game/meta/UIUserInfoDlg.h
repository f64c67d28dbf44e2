// The player profile: twelve avatars to choose from, the name field and the player id with a copy button.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "framework/ui/GPViewBase.h"
#include "game/views/UIUserInfoDlgBase.h"
#include "game/views/UserHeadNodeBase.h"

namespace meta {

class UserHead : public UserHeadNodeBase {
public:
    std::function<void(UserHead&)> OnClickCb;

    [[nodiscard]] int GetHeadId() const { return mHeadId; }
    [[nodiscard]] bool selected() const { return mbSelected; }
    void SetBSelected(bool selected);
    void UpdateFrame(int frameId) { mFrameId = frameId; }
    /// Shows the avatar of the id (ids outside 1 to 12 show avatar 1).
    void UpdateIcon(int headId);

protected:
    void OnOpen() override;
    void OnClicked(eng::Button* button) override;

private:
    int mHeadId = 1;
    int mFrameId = 0;
    bool mbSelected = false;
};

class UIUserInfoDlg : public UIUserInfoDlgBase {
public:
    static constexpr int CHOICE_COUNT = 12;
    static constexpr int NAME_SHORTEST = 3;  ///< UTF-16 units
    static constexpr int NAME_LONGEST = 12; ///< UTF-16 units

    void OnHeadClick(UserHead& head);
    void OnNameInputChanged(const std::string& text);
    void CheckSetUserInfo();
    void CopyId();
    void CbSdkSuc(std::string text);
    void CbSdkException(std::string text);
    void CbSdkError(std::string text);

    [[nodiscard]] int myHeadId() const { return m_myHeadId; }
    [[nodiscard]] const std::vector<std::shared_ptr<UserHead>>& choices() const { return mChoseHeadList; }
    [[nodiscard]] UserHead* preview() const { return myHead.get(); }

protected:
    void OnOpen() override;
    void OnClicked(eng::Button* button) override;
    void OnDestroying() override;

private:
    void InitFrames();
    void InitName();
    void UpdateName();
    void RefreshMyHead();

    std::vector<std::shared_ptr<UserHead>> mChoseHeadList;
    std::shared_ptr<UserHead> myHead;
    int m_myHeadId = 1;
    std::string myName;
    bool m_nameListening = false;
    bool m_built = false;
};

/// The main menu's avatar: follows the saved avatar in the full game.
class MainMenuHead : public BrineFramework::GPViewBase {
public:
    void CbUserHeadChange();
    template <class V> void VisitFields(V& v) { v("headIcon", headIcon); }
    static void Register();

protected:
    void Start() override;
    void OnViewDestroy() override;

private:
    eng::Ref<eng::Image> headIcon;
    bool m_listening = false;
};

} // namespace meta
