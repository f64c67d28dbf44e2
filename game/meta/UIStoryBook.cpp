/*
 * Builds the story book from the background rows: the view makes one cell per category, each cell
 * makes one picture per row, and tapping an unlocked picture opens the info dialog with that row.
 * Cells and pictures are copies of template nodes in the view, hidden once the copying is done.
 * Locks and finish marks are worked out from the saved level while the book is being built, not
 * updated afterwards. The pass dialog and the menu button that opens the book are here too.
 */
#include "game/meta/UIStoryBook.h"

#include <algorithm>

#include "engine/anim/KeyframeAnimation.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/TransformExtensions.h"
#include "framework/localization/LocalizeMgr.h"
#include "framework/modules/GameModule.h"
#include "framework/ui/UIModule.h"
#include "framework/ui/UIWidget.h"
#include "game/app/GPUserDataManager.h"
#include "game/app/data/GameData.h"
#include "game/app/data/StoryBookData.h"
#include "game/meta/AlertDlg.h"
#include "game/meta/MetaViewHelpers.h"
#include "kit/audio/AudioController.h"

using app::GPUserDataManager;
using app::GameData;
using app::StoryBookData;

namespace meta {

namespace {

// One more than the saved level number, and 1 without a save: a saved 19 gives 20.
int CurrentLevel() {
    const GPUserDataManager* save = GPUserDataManager::Instance();
    return (save != nullptr ? save->GetLevelNum() : 0) + 1;
}

std::string L(const std::string& term) {
    return BrineFramework::LocalizeMgr::GetString(term);
}

// A null node gives a null slot, so callers can pass the result of a failed lookup straight on.
BrineFramework::UIWidgetBehaviour* SlotOf(eng::Node* node) {
    return node != nullptr ? node->GetComponent<BrineFramework::UIWidgetBehaviour>() : nullptr;
}

/// A copy of the template beside it, placed as the template is laid out by its parent.
eng::Node* CopyBeside(eng::Node* original) {
    eng::Node* copy = eng::Instantiate(*original, original->parent());
    copy->transform().SetLocalPosition({0, 0, 0});
    copy->transform().SetLocalEulerAngles({0, 0, 0});
    copy->transform().SetLocalScale({1, 1, 1});
    // Shows the copy even when the template itself is inactive.
    copy->SetActive(true);
    return copy;
}

void SetText(const eng::Ref<eng::Text>& text, const std::string& value) {
    if (text.Get() != nullptr) {
        text->SetText(value);
    }
}

} // namespace

// A missing row counts as locked. With StartLevel 21 the picture is locked at current level 20 and
// opens at 21.
void UIStoryGridWidget::SetCellData(const GameBgRow& row) {
    m_cfg = row;
    SetBlock(row == nullptr || CurrentLevel() < row->StartLevel());
}

void UIStoryGridWidget::SetBlock(bool locked) {
    m_bLock = locked;
    meta::SetShown(meta::NodeOf(lockSp), locked);
    // The null check matters when SetBlock(false) is called before a row is set: the picture then
    // falls back to the dark sprite instead of reading the row.
    const std::string name = locked || m_cfg == nullptr ? "dark" : m_cfg->Path();
    const std::string sprite = LoadSprite("SceneIcon", name);
    // When no sprite is found, the image keeps what it showed before.
    if (icon.Get() != nullptr && !sprite.empty()) {
        icon->SetSprite(sprite);
    }
}

void UIStoryGridWidget::OnClicked(eng::Button* button) {
    UIStoryGridNodeBase::OnClicked(button);
    if (button != bgButton.Get()) {
        return;
    }
    if (m_bLock) {
        AlertDlg::ShowDlg(L("UIPhotoAlbumPhotoLockTips"));
        return;
    }
    if (BrineFramework::UIModule* ui = BrineFramework::GameModule::UI()) {
        // The module and the row are parameters, not captures: a coroutine keeps its parameters in
        // its own frame, while captures would die with this temporary lambda at the first
        // suspension. The row's shared pointer also keeps it alive if the picture goes away while
        // the dialog opens.
        [](BrineFramework::UIModule* module, GameBgRow row) -> eng::Task<void> {
            if (auto dlg = co_await module->OpenPanelAsync<UIStoryInfoDlg>()) {
                dlg->SetCellData(row);
            }
        }(ui, m_cfg).Forget();
    }
}

void UIStoryBookCellWidget::OnOpen() {
    UIStoryCellNodeBase::OnOpen();
    // SetCellData copies this template, so it has to be found before the rows arrive.
    oriGridNodeObj = meta::NodeOf(storyGridNode_RectTransform);
}

// Adds to what the cell already holds: a second call would append more copies and pictures, not
// replace the first ones.
void UIStoryBookCellWidget::SetCellData(const std::vector<GameBgRow>& rows) {
    if (!rows.empty()) {
        SetText(countryNameText, L(rows.front()->CountryName()));
    }
    // Seeds for the running range, replaced by the first row. Rows 1-20 and 21-40 write "1-20" and
    // then "1-40", so the last text covers the whole group in whatever order the rows come.
    int min = MIN_START;
    int max = 0;
    eng::Node* original = oriGridNodeObj.Get();
    for (const GameBgRow& row : rows) {
        max = std::max(max, row->EndLevel());
        min = std::min(min, row->StartLevel());
        SetText(levelRangeText, L("Level") + " " + std::to_string(min) + "-" + std::to_string(max));
        // Without a template no pictures are made, but the loop goes on so that the range still
        // takes in the remaining rows.
        if (original == nullptr) {
            continue;
        }
        eng::Node* copy = CopyBeside(original);
        // The row's id keeps the names apart within the cell: row 7 becomes "grid7".
        auto picture = BrineFramework::CreateWidget<UIStoryGridWidget>(*this, "grid" + std::to_string(row->Id()),
                                                                       SlotOf(copy));
        if (picture != nullptr) {
            picture->SetCellData(row);
            m_pictures.push_back(picture);
        }
    }
    meta::SetShown(original, false);
    meta::SetShown(meta::NodeOf(finishSp), CurrentLevel() >= max);
}

void UIStoryBookView::OnCreating() {
    UIStoryBookViewBase::OnCreating();
    InitOriUI();
    PlayClip("UIStoryBookView_In");
}

void UIStoryBookView::InitOriUI() {
    oriCellNodeObj = meta::NodeOf(storyCellNode_RectTransform);
    eng::Node* original = oriCellNodeObj.Get();
    const StoryBookData* book = GameData::StoryBook();
    // Leaving here skips the hiding at the end, so the template stays as the scene set it.
    if (original == nullptr || book == nullptr) {
        return;
    }
    for (const auto& [category, rows] : book->GetCfgDic()) { // a map: categories in ascending order
        eng::Node* copy = CopyBeside(original);
        auto cell = BrineFramework::CreateWidget<UIStoryBookCellWidget>(*this, "cell" + std::to_string(category),
                                                                        SlotOf(copy));
        if (cell == nullptr) {
            continue;
        }
        m_cellList.push_back(cell);
        cell->SetCellData(rows);
    }
    original->SetActive(false);
}

// A missing animation or clip is passed over; closing doesn't depend on it, since the timer in
// OnClicked runs either way.
void UIStoryBookView::PlayClip(const char* clip) {
    eng::KeyframeAnimation* anim = uIStoryBookView.Get();
    if (anim != nullptr && anim->HasClip(clip)) {
        (void)anim->Play(clip);
    }
}

void UIStoryBookView::OnClicked(eng::Button* button) {
    UIStoryBookViewBase::OnClicked(button);
    if (button != backButton.Get()) {
        return;
    }
    PlayClip("UIStoryBookView_Out");
    // The delay leaves time for the closing clip. A tap at 0 s and another at 0.3 s restart the
    // wait, so the book closes at 0.8 s.
    Unschedule(m_closing); // a second tap replays the clip; the book closes once
    m_closing = Delay(CLOSE_DELAY, [this] { (void)CloseSelf(); });
}

void UIStoryInfoDlg::SetCellData(const GameBgRow& row) {
    if (row == nullptr) {
        return;
    }
    SetText(titleText, L(row->Name()));
    SetText(descLb, L(row->Desc()));
    SetText(name2Text, L(row->Name2()));
    // Uses the same Path as the small picture, but from the "SceneBg" set and with a prefix: path
    // "a" loads "bg_a".
    const std::string sprite = LoadSpriteBg("SceneBg", "bg_" + row->Path());
    if (bg.Get() != nullptr && !sprite.empty()) {
        bg->SetSprite(sprite);
    }
}

void UIStoryInfoDlg::OnClicked(eng::Button* button) {
    UIStoryInfoDlgBase::OnClicked(button);
    if (button == backButton.Get()) {
        (void)CloseSelf();
    }
}

// A null row leaves the dialog as it was. The level range comes from this one row, not from its
// whole group.
void UIStoryBgPassDlg::RefreshUI(const GameBgRow& row) {
    if (row == nullptr) {
        return;
    }
    SetText(titleText, L(row->Name()));
    SetText(descLb, L(row->Desc()));
    SetText(levelRangeLb, L("LevelName") + " " + std::to_string(row->StartLevel()) + "-" +
                              std::to_string(row->EndLevel()));
    const std::string sprite = LoadSpriteBg("SceneBg", "bg_" + row->Path());
    if (bg.Get() != nullptr && !sprite.empty()) {
        bg->SetSprite(sprite);
    }
}

void UIStoryBgPassDlg::OnClicked(eng::Button* button) {
    UIStoryBgPassDlgBase::OnClicked(button);
    if (button == okBtn.Get()) {
        // The callback runs from a copy, so it may replace or clear EndAction while running. It
        // comes before DestroySelf, so the dialog still exists during the call.
        std::function<void()> action = EndAction;
        if (action) {
            action();
        }
        (void)DestroySelf();
    }
}

void PhotoPanelButton::Awake() {
    if (auto* button = node()->GetComponent<eng::Button>()) {
        // The listener holds a Ref instead of a bare pointer, so a click that comes after this
        // component is gone does nothing.
        button->onClick.Add([ref = eng::Ref<PhotoPanelButton>(this)] {
            if (PhotoPanelButton* self = ref.Get()) {
                self->OnClick();
            }
        });
    }
}

void PhotoPanelButton::OnClick() {
    if (BrineFramework::UIModule* ui = BrineFramework::GameModule::UI()) {
        [](BrineFramework::UIModule* module) -> eng::Task<void> {
            (void)co_await module->OpenPanelAsync<UIStoryBookView>();
            // Plays once the opening has finished, whether or not it produced a view.
            kit::AudioController::PlayButtonSound();
        }(ui).Forget();
    }
}

void PhotoPanelButton::Register() {
    eng::RegisterComponent<PhotoPanelButton>("PhotoPanelButton");
}

} // namespace meta
