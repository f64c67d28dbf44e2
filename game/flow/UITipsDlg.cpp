/*
 * Shows the level-entry tip as a chain of timed steps and keeps board input off meanwhile.
 * PlayShowTint picks the banner, starts the pop-in and schedules FadeOut, whose completion calls
 * Finish, which gives input back and runs the caller's continuation. A non-empty m_pending marks a
 * tip in progress, so each way out has to empty it and enable the raycasts again.
 */
#include "game/flow/UITipsDlg.h"

#include <string>
#include <utility>

#include "engine/data/ComponentFields.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/Tweens.h"
#include "framework/localization/LocalizeMgr.h"
#include "game/app/ConfigHelper.h"
#include "game/board/LevelController.h"
#include "game/board/RaycastController.h"

using board::LevelController;
using board::RaycastController;

using app::ConfigHelper;

namespace flow {

namespace {

// The search goes on behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty: it would match at each step and the
// loop would not end.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

} // namespace

void UITipsDlg::Register() {
    eng::RegisterWithFields<UITipsDlg>("UITipsDlg");
}

eng::Node* UITipsDlg::Root() const {
    const eng::CanvasGroup* group = tintGroupNode.Get();
    return group != nullptr ? group->node() : nullptr;
}

// Level indices start at 0 and the terms at 1: index 4 gives 4 % 3 = 1 and so the term
// EnterTheLevelTips2.
std::string UITipsDlg::TipText(int levelIndex, const std::string& passRate) {
    const int k = levelIndex % STYLES;
    std::string text = BrineFramework::LocalizeMgr::GetString(TERM + std::to_string(k + 1));
    ReplaceAll(text, "{passRate}", passRate);
    return text;
}

void UITipsDlg::PlayShowTint(std::function<void()> afterDoFunc, bool bFromSave) {
    if (m_pending) {
        // A tip still showing is replaced: its caller goes on now rather than never.
        m_stay.Kill();
        m_scale.Kill();
        m_fade.Kill();
        Finish();
    }
    eng::Node* root = Root();
    if (root != nullptr) {
        root->SetActive(false);
    }
    const int index = LevelController::LoadedLevelIndex;
    const auto& tables = ConfigHelper::Tables();
    // Config rows are looked up by level number, one above the index: index 0 reads row 1.
    const auto* row = tables != nullptr ? tables->TbGameLeveConfig().GetOrDefault(index + 1) : nullptr;
    // This exit comes before m_pending is set and input is disabled, so there is nothing to undo.
    if (row == nullptr || row->PassRate().empty() || root == nullptr || index < 0) {
        if (afterDoFunc) {
            afterDoFunc();
        }
        return;
    }
    const std::size_t k = static_cast<std::size_t>(index % STYLES);
    for (std::size_t i = 0; i < bgList.size(); ++i) {
        if (eng::Node* bg = bgList[i].Get()) {
            bg->SetActive(i == k);
        }
    }
    if (k < lbList.size() && lbList[k].Get() != nullptr) {
        lbList[k]->SetText(TipText(index, row->PassRate()));
    }
    // A missing callback becomes an empty function, because an empty m_pending would mean that no
    // tip is showing.
    m_pending = afterDoFunc ? std::move(afterDoFunc) : [] {};
    tintGroupNode->SetAlpha(0.0f);
    root->transform().SetLocalScale({0.0f, 0.0f, 1.0f});
    root->SetActive(true);
    m_scale = eng::DOScale(root, 1.0f, IN_SECONDS).SetEase(eng::Ease::OutBack).SetUpdate(true);
    m_fade = eng::DOFade(tintGroupNode.Get(), 1.0f, IN_SECONDS).SetEase(eng::Ease::OutQuad).SetUpdate(true);
    RaycastController::Disable();
    eng::Ref<UITipsDlg> self(this);
    // The delay runs from the start of the pop-in: of 3.3 seconds 0.3 go to the entrance, leaving
    // about 3 at full size, or 0.7 on a resumed level. The Ref keeps the callback from touching a
    // destroyed tip.
    m_stay = eng::Tweens::Main().DelayedCall(bFromSave ? STAY_RESUMED : STAY, [self] {
        if (UITipsDlg* tip = self.Get()) {
            tip->FadeOut();
        }
    }, true);
}

void UITipsDlg::FadeOut() {
    eng::Node* root = Root();
    if (root == nullptr) {
        Finish();
        return;
    }
    m_scale = eng::DOScale(root, OUT_SCALE, OUT_SECONDS).SetEase(eng::Ease::InBack).SetUpdate(true);
    eng::Ref<UITipsDlg> self(this);
    m_fade = eng::DOFade(tintGroupNode.Get(), 0.0f, OUT_SECONDS)
                 .SetEase(eng::Ease::InQuad)
                 .SetUpdate(true)
                 .OnComplete([self] {
                     if (UITipsDlg* tip = self.Get()) {
                         if (eng::Node* r = tip->Root()) {
                             r->SetActive(false);
                         }
                         tip->Finish();
                     }
                 });
}

void UITipsDlg::Finish() {
    RaycastController::Enable();
    // Moved out and cleared before the call, so a continuation that shows another tip does not
    // find this one still pending.
    std::function<void()> next = std::move(m_pending);
    m_pending = nullptr;
    if (next) {
        next();
    }
}

// The continuation is dropped here, not run.
void UITipsDlg::OnDestroy() {
    if (m_pending) {
        // Never leave the board locked behind a tip that went away.
        m_pending = nullptr;
        RaycastController::Enable();
    }
}

} // namespace flow
