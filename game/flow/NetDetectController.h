// The connectivity detector: probes a public web page, flags a lost or weak network, asks for the no-network
// dialog and takes the server time from the reply's date header. Off unless switched on (MAHJONG_NET_DETECT=1).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/Http.h"
#include "engine/scene/Component.h"

namespace flow {

class NetDetectController : public eng::Component {
public:
    static constexpr const char* TYPE_NAME = "NetDetectController";
    static constexpr float HEARTBEAT_PERIOD = 5.0f; ///< scaled seconds between heartbeat probes
    static constexpr int HEARTBEAT_TIMEOUT = 5;     ///< seconds; a heartbeat probe never outlives its period
    static constexpr float LOST_LIMIT = 1.0f;       ///< a probe failing faster than this: the network is lost
    static constexpr const char* DEFAULT_URL = "https://www.example.com/";

    /// The detector's switch; off unless the setting MAHJONG_NET_DETECT is "1".
    static inline bool BCheckOpen = false;
    static inline bool bShowDlg = true;
    static inline int m_timeOut = 0; ///< seconds, 0 = none
    static inline std::string dectectUrl = DEFAULT_URL;

    [[nodiscard]] static NetDetectController* Instance();
    /// Reads the switch and the address from the settings (MAHJONG_NET_DETECT, MAHJONG_NET_DETECT_URL).
    static void LoadSettings();

    static void Detect();
    static void RetryDetect();
    static void ExcuteDetect();
    static void HeartBeatDetect();
    void StartCheck();
    void StartHeartBeat();
    void StopHeartBeat() { bHeartBeat = false; }
    static void SetTimeOut(int seconds) { m_timeOut = seconds; }
    static void ResetNetState();
    [[nodiscard]] static bool GetIsLoseNet() { return isLoseNet; }
    [[nodiscard]] static bool GetIsLeakNet() { return isLeakNet; }
    [[nodiscard]] static bool GetIsBadNet() { return isLoseNet || isLeakNet; }
    /// True while no no-network dialog is open.
    [[nodiscard]] static bool CanPlay();
    /// How often a failed probe asked for the no-network dialog.
    [[nodiscard]] static int NoNetDialogRequests() { return s_noNetDialogRequests; }
    [[nodiscard]] std::size_t RunningProbes() const { return m_probes.size(); }
    [[nodiscard]] bool IsHeartBeating() const { return bHeartBeat; }

    /// The time-out of a heartbeat probe: the set one, but never none and never past the heartbeat's period.
    [[nodiscard]] static int HeartbeatTimeout() { return m_timeOut > 0 && m_timeOut < HEARTBEAT_TIMEOUT ? m_timeOut : HEARTBEAT_TIMEOUT; }
    /// Seconds since 1970 of an HTTP date ("Sun, 06 Nov 1994 08:49:37 GMT"); none when it does not parse.
    [[nodiscard]] static std::optional<std::int64_t> ParseHttpDate(std::string_view text);
    /// A finished probe: the server time on success, the lost or weak flag on failure.
    void OnProbeEnded(const eng::HttpResponse& response, float elapsed, bool showDlg);

    static void Register();
    static void ResetStatics();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    [[nodiscard]] static bool ProbesAllowed();
    void StopProbes();
    void StartProbe(int timeoutSeconds);
    /// The no-network dialog, unless one is open or opening.
    static void OpenNoNetDialog();

    bool bHeartBeat = false;
    float heartBeatTime = 0.0f;
    std::vector<eng::HttpRequestId> m_probes;

    static inline bool isLoseNet = false;
    static inline bool isLeakNet = false;
    static inline bool s_noNetDialogOpening = false; ///< its view is loading
    static inline int s_noNetDialogRequests = 0;
};

} // namespace flow
