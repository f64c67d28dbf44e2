// The SDK manager: the one facade to the native services; here its service settings and attribution question.
#pragma once

#include <string>

#include "engine/scene/Component.h"

/// Placed in the first scene; the first component created becomes the instance. The backend settings come
/// from the environment (MAHJONG_REMOTE_URL, MAHJONG_REMOTE_APP_ID, MAHJONG_REMOTE_APP_SECRET), each empty
/// when unset; the secret is never logged.
class GPSDKMgr : public eng::Component {
public:
    GPSDKMgr();

    /// The live manager, or none.
    [[nodiscard]] static GPSDKMgr* Instance();

    [[nodiscard]] const std::string& remoteUrl() const { return m_remoteUrl; }
    [[nodiscard]] const std::string& remoteAppId() const { return m_remoteAppId; }
    [[nodiscard]] const std::string& remoteSecret() const { return m_remoteSecret; }

    /// Whether the install came through the reward-offer network: the attribution network contains
    /// "adjoe", case ignored. Logs the network.
    [[nodiscard]] bool GetBAdjoeNetwork() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    /// The attribution bridge's answer; off the device "unknown".
    [[nodiscard]] static std::string GetAttrNetwork();

    std::string m_remoteUrl;    ///< the backend's base address
    std::string m_remoteAppId;  ///< the game's id at the backend
    std::string m_remoteSecret; ///< the backend app secret
};
