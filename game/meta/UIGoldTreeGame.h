// The gold-tree counter of the in-level page: collected/total golden trees while the event runs.
#pragma once

#include <memory>

#include "game/views/UIGoldTreeGameBase.h"

namespace eng {
class Node;
}

namespace meta {

/// A widget over its own view asset; the page that places it holds it and destroys it.
class UIGoldTreeGame : public UIGoldTreeGameBase {
public:
    static constexpr const char* WIDGET_ID = "goldTreeGameUI";

    /// A counter built from its view asset under parent; none when the asset cannot be built.
    static std::shared_ptr<UIGoldTreeGame> CreateUnder(eng::Node* parent);

    /// Shows or hides the counter's box; the flights above it play either way.
    void SetVisible(bool show);
    [[nodiscard]] bool Shown() const;
    /// Reloads the counts from the level's record, only while the counter is shown.
    void ShowDefaultPer();
    /// Debug mode: wins the level; otherwise the event's rules page.
    void OpenHelp();

    /// Shows the counts and a tree flying in from below, without touching a level (the gallery's sample).
    void ShowSample(int current, int max);

    [[nodiscard]] int MaxCount() const { return mMaxCnt; }
    [[nodiscard]] int CurrentCount() const { return mCurCnt; }
    [[nodiscard]] std::string LabelText() const;

protected:
    void OnOpen() override;
    void OnClicked(eng::Button* button) override;

private:
    void OnLevelShown();
    void OnGoldTreeCollected();
    void LoadCounts();
    void RefreshLabel();

    int mMaxCnt = -1;
    int mCurCnt = -1;
};

} // namespace meta
