// The gold-tree event's badge on the main menu: the count-down to the end of the event day and the
// no-network mark.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace eng {
class Node;
class Text;
} // namespace eng

namespace meta {

class UIGoldTreeCount : public eng::Component {
public:
    /// Hidden without a board or without the event's button; otherwise shown with the count-down running.
    void CheckStartCount();
    /// Shows the no-network mark exactly while no board from the backend is held (full game only).
    void RefreshNetSp();
    void ForceRefreshIcon() { RefreshNetSp(); }
    /// Asks the backend for the league board.
    static void DelayReqRank();

    [[nodiscard]] bool Counting() const { return bStart; }
    [[nodiscard]] const std::string& ShownText() const { return m_shown; }

    template <class V> void VisitFields(V& v) {
        v("timeText", timeText);
        v("noNetSp", noNetSp);
        v("rankLb", rankLb);
    }
    static void Register();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnLeaderBoard(const std::string& content);
    void ShowTime(const std::string& text);

    eng::Ref<eng::Text> timeText;
    eng::Ref<eng::Node> noNetSp;
    eng::Ref<eng::Text> rankLb;
    bool bStart = false;
    float timeCount = 0.0f; ///< seconds of scaled time the badge has run
    int lastTime = -1;      ///< the whole second last shown
    bool m_listening = false;
    std::string m_shown;
};

} // namespace meta
