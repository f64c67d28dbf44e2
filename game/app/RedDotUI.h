// The badge: shows its node while its red-dot counter is above 0.
#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace app {

/// Placed on a badge node of a view asset, with the red-dot path in "redDotKey" (may be empty).
class RedDotUI : public eng::Component {
public:
    std::string redDotKey; ///< the red-dot path listened to; set in the view asset

    [[nodiscard]] bool Show() const { return m_show; }
    [[nodiscard]] int Count() const { return m_count; }

    /// Listens to key instead of any earlier key, and shows its current value at once.
    void RegisterRedDotNode(const std::string& key);
    /// The counter's change: shown exactly while count > 0.
    void OnRedDotChangeHandler(int count);
    /// The same, for a badge driven by hand.
    void SetCount(int count) { OnRedDotChangeHandler(count); }
    /// The node is active exactly while Show is true.
    void Refresh();

    /// Registers the component type "RedDotUI" with its field redDotKey.
    static void Register();

protected:
    /// Listens to redDotKey when it is set; the node keeps the active state its asset gave it.
    void Awake() override;
    void OnDestroy() override;

private:
    void StopListening();

    bool m_show = false;
    int m_count = 0;
    std::string m_listeningKey; ///< the path listened to; empty when none
};

} // namespace app
