// The story book: one country cell per background group, a picture per background, locked until reached.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/app/config/TbGameBgShow.h"
#include "game/views/UIStoryBgPassDlgBase.h"
#include "game/views/UIStoryBookViewBase.h"
#include "game/views/UIStoryCellNodeBase.h"
#include "game/views/UIStoryGridNodeBase.h"
#include "game/views/UIStoryInfoDlgBase.h"

namespace meta {

using GameBgRow = std::shared_ptr<const cfg::Game::GameBgCfg>;

// One background's picture: it shows the row's icon, or a dark one while locked, and its tap leads
// to the info dialog or to the lock tip.
class UIStoryGridWidget : public UIStoryGridNodeBase {
public:
    void SetCellData(const GameBgRow& row);
    void SetBlock(bool locked);
    [[nodiscard]] bool locked() const { return m_bLock; }

protected:
    void OnClicked(eng::Button* button) override;

private:
    // Kept for the tap, which hands it to the info dialog; null until SetCellData.
    GameBgRow m_cfg;
    // Starts locked, so a tap before any row is set only shows the tip.
    bool m_bLock = true;
};

// One group's cell: name, level range, finish mark and the pictures copied from its template.
class UIStoryBookCellWidget : public UIStoryCellNodeBase {
public:
    // Starting value for the lowest start level; a group whose levels all start above it would
    // show this number instead.
    static constexpr int MIN_START = 19999;

    void SetCellData(const std::vector<GameBgRow>& rows);
    // Returns a copy of the list; the widgets in it are shared with the cell.
    [[nodiscard]] std::vector<std::shared_ptr<UIStoryGridWidget>> Pictures() const { return m_pictures; }

protected:
    void OnOpen() override;

private:
    // The node each picture is copied from, hidden afterwards.
    eng::Ref<eng::Node> oriGridNodeObj;
    std::vector<std::shared_ptr<UIStoryGridWidget>> m_pictures;
};

class UIStoryBookView : public UIStoryBookViewBase {
public:
    static constexpr float CLOSE_DELAY = 0.5f; ///< seconds, scaled

    [[nodiscard]] const std::vector<std::shared_ptr<UIStoryBookCellWidget>>& Cells() const { return m_cellList; }

protected:
    void OnCreating() override;
    void OnClicked(eng::Button* button) override;

private:
    void InitOriUI();
    void PlayClip(const char* clip);

    eng::Ref<eng::Node> oriCellNodeObj;
    std::vector<std::shared_ptr<UIStoryBookCellWidget>> m_cellList;
    // The pending close, kept so another back tap can cancel it; null until the first tap.
    std::shared_ptr<BrineFramework::Timer> m_closing;
};

class UIStoryInfoDlg : public UIStoryInfoDlgBase {
public:
    void SetCellData(const GameBgRow& row);

protected:
    void OnClicked(eng::Button* button) override;
};

class UIStoryBgPassDlg : public UIStoryBgPassDlgBase {
public:
    // Optional; called on the OK tap, just before the dialog destroys itself.
    std::function<void()> EndAction;
    void RefreshUI(const GameBgRow& row);

protected:
    void OnClicked(eng::Button* button) override;
};

/// The main menu's story-book button: opens the book.
class PhotoPanelButton : public eng::Component {
public:
    void OnClick();
    static void Register();

protected:
    void Awake() override;
};

} // namespace meta
