// A page of the page manager: a screen shown and hidden by its type, with hooks the manager calls.
#pragma once

#include "engine/scene/Component.h"

namespace kit {

/// Hooks, in the order of the manager's hook table: Init (once), PlayShowAnimation (each show),
/// PlayHideAnimation (each hide), Unload (when the page has closed), OnEscButtonPressed (back key).
/// A page reports PageManager::OnPageOpened when its show animation is done and
/// PageManager::OnPageClosed when its hide animation is done (at once when it has none).
class UIPage : public eng::Component {
public:
    [[nodiscard]] bool IsPageDisplayed() const { return m_displayed; }

    virtual void Init() {}
    virtual void PlayShowAnimation() = 0;
    virtual void PlayHideAnimation() = 0;
    /// Default: the page is marked not displayed and stops being drawn.
    virtual void Unload();
    /// Default: the key is taken and nothing happens, so it cannot leave the page.
    [[nodiscard]] virtual bool OnEscButtonPressed() { return true; }

    /// Turns drawing on or off: the canvas on the page's node when it has one, else the node.
    void SetDrawn(bool drawn);
    [[nodiscard]] bool IsDrawn() const;

protected:
    void SetDisplayed(bool displayed) { m_displayed = displayed; }

private:
    friend class PageManager;
    bool m_displayed = false;
    bool m_initialised = false;
};

} // namespace kit
