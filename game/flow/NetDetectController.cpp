// The connectivity detector.
#include "game/flow/NetDetectController.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Ref.h"
#include "engine/time/Time.h"
#include "framework/modules/GameModule.h"
#include "framework/ui/UIModule.h"
#include "game/app/GPUserDataManager.h"
#include "game/app/data/GameData.h"
#include "game/board/RaycastController.h"
#include "game/flow/GameController.h"
#include "game/meta/NoNetHintDlg.h"

using board::RaycastController;
using meta::NoNetHintDlg;

using app::GPUserDataManager;
using app::GameData;

namespace flow {

namespace {

// Probes a web address to learn whether the network is up, passes the server's clock to GameData
// and can open the no-network dialog on failure. Detect, RetryDetect and HeartBeatDetect are
// static entries that check their gates and hand over to the live instance, which runs a single
// check or a repeating heartbeat. Both go through StartProbe, and the reply lands in OnProbeEnded.
// The settings and dialog flags are static and shared by these entries. Awake has to run first,
// since it sets the instance and loads the settings.
eng::Ref<NetDetectController> s_instance;
const eng::StaticResetEntry s_reset("NetDetectController", &NetDetectController::ResetStatics);

void SetLoadingMark(bool shown) {
    if (BrineFramework::UIModule* ui = BrineFramework::GameModule::UI()) {
        ui->SetBLoading(shown);
    }
}

// Accepts digits only, so signs and blanks fail, and out is written only on success. "08" gives 8.
bool ReadInt(std::string_view text, std::size_t pos, std::size_t len, int& out) {
    if (pos + len > text.size()) {
        return false;
    }
    int value = 0;
    for (std::size_t i = pos; i < pos + len; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
        value = value * 10 + (text[i] - '0');
    }
    out = value;
    return true;
}

/// Days from 1970-01-01 of a civil date (proleptic Gregorian).
std::int64_t DaysFromCivil(int y, int m, int d) {
    // Counts years from March, so a leap day falls at the end of the year and needs no special
    // case. For 6 November 1994: era 4, yoe 394, doy 250, doe 144155, and 584388 + 144155 - 719468
    // = 9075 days.
    y -= m <= 2 ? 1 : 0;
    // Subtracting 399 makes the division round down for a negative year; January of year 0 becomes
    // year -1 and belongs to era -1.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return static_cast<std::int64_t>(era) * 146097 + doe - 719468;
}

} // namespace

void NetDetectController::Register() {
    eng::RegisterComponent<NetDetectController>(TYPE_NAME);
}

NetDetectController* NetDetectController::Instance() {
    return s_instance.Get();
}

void NetDetectController::LoadSettings() {
    const char* on = std::getenv("MAHJONG_NET_DETECT");
    // Probing is opt-in: an unset variable or a value other than "1" leaves it off.
    BCheckOpen = on != nullptr && std::string_view(on) == "1";
    const char* url = std::getenv("MAHJONG_NET_DETECT_URL");
    dectectUrl = url != nullptr && *url != '\0' ? url : DEFAULT_URL;
}

void NetDetectController::Awake() {
    s_instance = this;
    LoadSettings();
    // The hook is a static function, so it holds no pointer to this component; once the instance
    // is gone, ExcuteDetect returns without probing.
    NoNetHintDlg::SetRetryDetect(&NetDetectController::RetryDetect);
    // The board takes no taps while the no-network dialog is open.
    RaycastController::SetNoNetHintDlgProbe([] { return NoNetHintDlg::instance() != nullptr; });
}

bool NetDetectController::CanPlay() {
    return NoNetHintDlg::instance() == nullptr;
}

void NetDetectController::OpenNoNetDialog() {
    BrineFramework::UIModule* ui = BrineFramework::GameModule::UI();
    // The instance check covers a dialog that exists, the flag one that is still being opened.
    // Without the flag, two failures close together could each request a panel.
    if (ui == nullptr || s_noNetDialogOpening || NoNetHintDlg::instance() != nullptr) {
        return;
    }
    s_noNetDialogOpening = true;
    // The lambda captures nothing because its temporary object dies at the end of this statement,
    // while the coroutine may still be suspended. The module comes in as a parameter, which the
    // coroutine frame keeps.
    [](BrineFramework::UIModule& module) -> eng::Task<void> {
        (void)co_await module.OpenPanelAsync<NoNetHintDlg>();
        s_noNetDialogOpening = false;
    }(*ui).Forget();
}

void NetDetectController::OnDestroy() {
    StopProbes();
    // A newer controller may have taken the slot in its own Awake; only the current holder clears
    // it.
    if (s_instance == this) {
        s_instance.Reset();
    }
}

bool NetDetectController::ProbesAllowed() {
    return BCheckOpen && GameData::BFromStartScene() && !GPUserDataManager::Instance()->GetBNoAd();
}

void NetDetectController::Detect() {
    if (!ProbesAllowed()) {
        return;
    }
    // Set before the probe starts, because StartProbe copies the flag into the request.
    bShowDlg = true;
    SetTimeOut(3);
    ExcuteDetect();
}

void NetDetectController::RetryDetect() {
    if (!BCheckOpen) {
        return;
    }
    SetTimeOut(1);
    // A failed retry updates the loss flags but opens no dialog from its own reply.
    bShowDlg = false;
    ExcuteDetect();
}

void NetDetectController::ExcuteDetect() {
    NetDetectController* self = Instance();
    // Levels 1 to 3 are not probed; HeartBeatDetect applies the same limit.
    if (!ProbesAllowed() || self == nullptr || GPUserDataManager::Instance()->GetLevelNum() <= 3) {
        return;
    }
    // A single check ends a running heartbeat, so Update stops sending probes until
    // HeartBeatDetect is called again.
    self->bHeartBeat = false;
    self->StartCheck();
}

void NetDetectController::HeartBeatDetect() {
    NetDetectController* self = Instance();
    if (!ProbesAllowed() || self == nullptr || GPUserDataManager::Instance()->GetLevelNum() <= 3) {
        return;
    }
    self->StartHeartBeat();
}

void NetDetectController::StartCheck() {
    if (!BCheckOpen) {
        return;
    }
    ResetNetState();
    // Earlier probes are cancelled first, so that an older reply does not overwrite the state just
    // reset.
    StopProbes();
    StartProbe(m_timeOut);
}

void NetDetectController::StartHeartBeat() {
    if (!BCheckOpen) {
        return;
    }
    ResetNetState();
    bShowDlg = false;
    bHeartBeat = true;
    heartBeatTime = 0.0f;
    StopProbes();
    // The first heartbeat probe goes out at once; Update sends the later ones, each a full period
    // after the last.
    StartProbe(HeartbeatTimeout());
}

void NetDetectController::ResetNetState() {
    isLoseNet = false;
    isLeakNet = false;
}

void NetDetectController::StopProbes() {
    for (const eng::HttpRequestId id : m_probes) {
        eng::Http::Cancel(id);
    }
    // The loading mark is touched only if there was a probe to cancel.
    if (!m_probes.empty()) {
        SetLoadingMark(false);
    }
    m_probes.clear();
}

void NetDetectController::StartProbe(int timeoutSeconds) {
    // Copied now because bShowDlg is shared and may change before the reply; the reply follows the
    // choice made when its probe began.
    const bool showDlg = bShowDlg;
    const float started = GameController::SceneTime();
    if (showDlg) {
        SetLoadingMark(true);
    }
    // The callback may run after this component is destroyed, so it holds a Ref and checks it
    // rather than using this.
    eng::Ref<NetDetectController> self = this;
    // The id is known only once Get returns, after the callback has been built, so the two share
    // it through this pointer.
    auto id = std::make_shared<eng::HttpRequestId>(0);
    *id = eng::Http::Get(dectectUrl, timeoutSeconds, [self, id, started, showDlg](const eng::HttpResponse& response) {
        if (NetDetectController* live = self.Get()) {
            std::erase(live->m_probes, *id);
            live->OnProbeEnded(response, GameController::SceneTime() - started, showDlg);
        }
    });
    m_probes.push_back(*id);
}

void NetDetectController::OnProbeEnded(const eng::HttpResponse& response, float elapsed, bool showDlg) {
    SetLoadingMark(false);
    // A reply that is ok counts as a working network even when its date is missing or unreadable;
    // the server time is then left as it was.
    if (response.ok) {
        const std::string date = response.headers.Get("date");
        if (date.empty()) {
            return;
        }
        const std::optional<std::int64_t> seconds = ParseHttpDate(date);
        if (!seconds) {
            eng::Log::Info("NetDetectController: the date header does not parse, taken as missing: " + date);
            return;
        }
        eng::Log::Info("真实 UTC 时间戳: " + std::to_string(*seconds));
        GameData::SetServerTime(*seconds);
        return;
    }
    // The time to failure tells the two cases apart: a quick failure means no network, one that
    // takes LOST_LIMIT or longer means a weak one. Exactly one flag ends up set.
    isLoseNet = elapsed < LOST_LIMIT;
    isLeakNet = elapsed >= LOST_LIMIT;
    if (showDlg && CanPlay() && !s_noNetDialogOpening) {
        ++s_noNetDialogRequests;
        eng::Log::Info("NetDetectController: the network is " + std::string(isLoseNet ? "lost" : "weak"));
        OpenNoNetDialog();
    }
}

void NetDetectController::Update() {
    if (!bHeartBeat) {
        return;
    }
    heartBeatTime += eng::Time::deltaTime();
    if (heartBeatTime >= HEARTBEAT_PERIOD) {
        heartBeatTime = 0.0f;
        bShowDlg = false;
        StartProbe(HeartbeatTimeout());
    }
}

std::optional<std::int64_t> NetDetectController::ParseHttpDate(std::string_view text) {
    // "Sun, 06 Nov 1994 08:49:37 GMT"
    static constexpr std::array<std::string_view, 12> MONTHS = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    while (!text.empty() && (text.back() == ' ' || text.back() == '\r' || text.back() == '\n')) {
        text.remove_suffix(1);
    }
    // The length is tested first, which keeps the later fixed offsets in range. The weekday's
    // letters are not checked, only the comma and space after them.
    if (text.size() != 29 || text.substr(3, 2) != ", " || text.substr(25) != " GMT") {
        return std::nullopt;
    }
    int day = 0;
    int year = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    const auto month = std::find(MONTHS.begin(), MONTHS.end(), text.substr(8, 3));
    if (month == MONTHS.end() || !ReadInt(text, 5, 2, day) || !ReadInt(text, 12, 4, year) ||
        !ReadInt(text, 17, 2, hour) || !ReadInt(text, 20, 2, minute) || !ReadInt(text, 23, 2, second) ||
        text[7] != ' ' || text[11] != ' ' || text[16] != ' ' || text[19] != ':' || text[22] != ':') {
        return std::nullopt;
    }
    const int monthNumber = static_cast<int>(month - MONTHS.begin()) + 1;
    static constexpr std::array<int, 12> DAYS = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // The table holds 29 for February, cut to 28 outside leap years: 1900 gets 28, 2000 gets 29.
    const int monthDays = monthNumber == 2 && !leap ? 28 : DAYS[monthNumber - 1];
    // Second 60 is let through for leap seconds and counted as 59 below, so the result stays
    // within the same minute.
    if (day < 1 || day > monthDays || hour > 23 || minute > 59 || second > 60) {
        return std::nullopt;
    }
    // For the sample date above: 9075 * 86400 + 8 * 3600 + 49 * 60 + 37 = 784111777.
    return DaysFromCivil(year, monthNumber, day) * 86400 + hour * 3600 + minute * 60 + std::min(second, 59);
}

// Puts back the defaults, with probing off until the next Awake reloads the settings. The instance
// slot is left to OnDestroy.
void NetDetectController::ResetStatics() {
    BCheckOpen = false;
    bShowDlg = true;
    m_timeOut = 0;
    dectectUrl = DEFAULT_URL;
    isLoseNet = false;
    isLeakNet = false;
    s_noNetDialogOpening = false;
    s_noNetDialogRequests = 0;
}

} // namespace flow
