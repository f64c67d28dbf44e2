// The badge's listening to the red-dot tree and its active state.
#include "game/app/RedDotUI.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "framework/modules/ModuleFields.h"
#include "framework/reddot/RedDotMgr.h"

namespace app {

namespace {

/// Guarded, so a badge freed without its OnDestroy (a scene torn down whole) is never called.
TreeNode::Listener Handler(RedDotUI* badge) {
    // Adding and removing both build their listener here, so a change to how it is bound reaches
    // both.
    TreeNode::Listener listener(badge, &RedDotUI::OnRedDotChangeHandler);
    listener.SetGuard(badge->LivenessGuard());
    return listener;
}

} // namespace

void RedDotUI::Awake() {
    if (!redDotKey.empty()) {
        (void)RedDotMgr::Instance().AddListener(redDotKey, Handler(this));
        // The key is noted apart from redDotKey, which is public and may be changed while the old
        // path is still listened to.
        m_listeningKey = redDotKey;
    }
}

void RedDotUI::OnDestroy() {
    StopListening();
}

void RedDotUI::StopListening() {
    // An empty key means nothing is registered, so a repeated call does nothing.
    if (!m_listeningKey.empty()) {
        RedDotMgr::Instance().RemoveListener(m_listeningKey, Handler(this));
        m_listeningKey.clear();
    }
}

void RedDotUI::RegisterRedDotNode(const std::string& key) {
    // This must come before m_listeningKey is overwritten, as that holds one path and the earlier
    // listener could no longer be removed.
    StopListening();
    redDotKey = key;
    if (!key.empty()) {
        (void)RedDotMgr::Instance().AddListener(key, Handler(this));
        m_listeningKey = key;
    }
    // The value is read directly, so the badge need not wait for a change; an empty key counts as
    // 0 and hides it.
    const int value = key.empty() ? 0 : RedDotMgr::Instance().GetValue(key);
    m_show = value > 0;
    m_count = value;
    Refresh();
}

void RedDotUI::OnRedDotChangeHandler(int count) {
    m_show = count > 0;
    m_count = count;
    Refresh();
}

void RedDotUI::Refresh() {
    if (node() != nullptr) {
        node()->SetActive(m_show);
    }
}

void RedDotUI::Register() {
    eng::RegisterComponent<RedDotUI>("RedDotUI", [](RedDotUI& badge, const eng::json::Json& j, eng::LoadContext& ctx) {
        (void)BrineFramework::ReadField(j, "redDotKey", badge.redDotKey, ctx);
    });
}

} // namespace app
