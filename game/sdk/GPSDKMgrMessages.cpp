// The SDK manager's host messages: reading {key, content, uid}, the router and the app shortcut notice.
#include "engine/core/Log.h"
#include "engine/core/Utf16.h"
#include "engine/data/Json.h"
#include "engine/native/HostDelivery.h"
#include "game/app/data/GameData.h"
#include "game/sdk/GPSDKCallbackHandler.h"
#include "game/sdk/GPSDKMgr.h"

using app::GameData;

namespace Marrowlight::GameSDK {

namespace {

struct HostMessage {
    std::string key;
    std::string content;
    std::string uid;
    template <class V> void Visit(V& v) {
        v("key", key);
        v("content", content);
        v("uid", uid);
    }
};

/// The form the player-record post accepts: not blank and at least three characters.
bool IsAcceptedUid(const std::string& uid) {
    bool blank = true;
    for (char c : uid) {
        blank = blank && (c == ' ' || (c >= '\t' && c <= '\r'));
    }
    return !blank && eng::Utf16Length(uid) >= 3;
}

} // namespace

void GPSDKMgr::OnRecieveAndroidMsg(const std::string& msg1) {
    if (msg1.empty()) {
        return;
    }
    HostMessage message;
    const eng::Status status = eng::json::FromJsonText(msg1, message);
    if (!status.ok()) {
        eng::Log::Error("OnRecieveAndroidMsg parse failed: " + status.error());
        return;
    }
    if (message.key.empty()) {
        return;
    }
    if (!message.uid.empty() && !IsAcceptedUid(message.uid)) {
        eng::Log::Warning("OnRecieveAndroidMsg: the uid is not a player id; the stored one stays");
        message.uid.clear();
    }
    TriggerJavaDataCallback(message.key, message.content, message.uid);
}

void GPSDKMgr::TriggerJavaDataCallback(const std::string& key, const std::string& content, const std::string& uid) {
    eng::Log::Info("TriggerJavaDataCallback key = " + key + ", content = " + content);
    if (m_callbackHandler) {
        m_callbackHandler->OnRecieveJavaData(key, content, uid);
    }
    if (key == "ShortcutToggleGame") {
        NotifyShortcutToggleGameRequested();
        return;
    }
    RouteAdRules(key, content);
}

void GPSDKMgr::NotifyShortcutToggleGameRequested() {
    (void)OnShortcutToggleGameRequested.Invoke();
}

void GPSDKMgr::GetLeaderBoardByJson(const std::string& jsonStr) {
    // No leaderboard request leaves the game; the request is only logged.
    eng::Log::Info("GetLeaderBoardByJson " + jsonStr);
}

void GPSDKMgr::SubmitPlayerScoreByJson(const std::string& jsonStr) {
    // No score submission leaves the game; it is only logged.
    eng::Log::Info("SubmitPlayerScoreByJson " + jsonStr);
}

bool GPSDKMgr::GetBHideRankBoard() const {
    return GameData::BHideNewFunc();
}

} // namespace Marrowlight::GameSDK
