// The listener's receivers, generated from its table, and the few with payloads of their own.
#include "game/sdk/GameSDKCallbackListener.h"

#include <functional>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/core/Text.h"
#include "engine/native/HostDelivery.h"
#include "game/sdk/SdkPayload.h"

namespace Marrowlight::GameSDK {

namespace {

using Receiver = void (*)(const std::string&);

// Turns named text messages from the host into typed events. RegisterWithHost passes the host a
// callback into Receive, which looks the method name up in a table and calls the receiver found
// there; that receiver parses the text and invokes its event, or drops a text it cannot parse.
// Long results arrive in chunks that gather in named builders until an end marker comes. Most
// receivers are generated from macro tables, which also supply the lookup rows, so function and
// row stay in step. Log lines written through Info and Warn appear only while debugMode is on.
void Info(const std::string& line) {
    if (GameSDKCallbackListener::debugMode) {
        eng::Log::Info(line);
    }
}

// Checks debugMode itself, so a rejected payload leaves no trace in the log while the flag is off.
void Warn(const std::string& line) {
    if (GameSDKCallbackListener::debugMode) {
        eng::Log::Warning(line);
    }
}

// For the tag OnX and a failed status with code 5, the line ends in ", errorCode is 5-------".
std::string StatusLine(std::string_view tag, const payload::Status& status) {
    return "-------" + std::string(tag) + ": isSuccess is " + payload::BoolText(status.isSuccess) +
           ", errorCode is " + std::to_string(status.errorCode) + "-------";
}

// The map lives inside the function, so it is built on first use and does not depend on the
// initialisation order of other statics. The transparent comparator lets BuilderText search with a
// string_view without making a string.
std::map<std::string, std::string, std::less<>>& Builders() {
    static std::map<std::string, std::string, std::less<>> s_builders;
    return s_builders;
}

std::string& Builder(const char* name) {
    // Indexing creates an empty builder the first time a name is used. References to map entries
    // stay valid when other names are added, but not after ResetStatics clears the map.
    return Builders()[name];
}

/// Adds a chunk, or at the end marker hands over the whole text and empties the builder first, so a
/// failing subscriber never leaves a result behind for the next one.
template <typename F>
void AppendChunk(std::string& builder, const std::string& chunk, F&& onCompleted) {
    // The marker must be the whole chunk; a longer chunk that merely contains it is added as data.
    // The chunks "ab" and "cd" followed by the marker give "abcd", and a marker on its own
    // completes with an empty text.
    if (chunk != GameSDKCallbackListener::END_MARKER) {
        builder += chunk;
        return;
    }
    // The text moves to a local before the callback runs, so a subscriber that causes new chunks
    // to arrive starts from an empty builder. The builder reference is not used after the
    // callback, which matters if that callback resets the statics.
    std::string text = std::move(builder);
    // A moved-from string has an unspecified value, so the clear is what guarantees that it is
    // empty.
    builder.clear();
    onCompleted(text);
}

// Parses a status text and calls exactly one of the two callbacks, or neither when the text does
// not parse. The error code reaches only onFail. The group receivers pass an empty onSuccess
// because their success event comes from the chunk receiver, once the data is complete.
template <typename S, typename F>
void HandleStatusMessage(std::string_view tag, const std::string& status, S&& onSuccess, F&& onFail) {
    const std::optional<payload::Status> parsed = payload::ParseStatus(status);
    if (!parsed) {
        Warn(std::string(tag) + ": Invalid status format.");
        return;
    }
    // Info checks the flag too, but testing it here avoids building the status line when nothing
    // would be logged.
    if (GameSDKCallbackListener::debugMode) {
        Info(StatusLine(tag, *parsed));
    }
    if (parsed->isSuccess) {
        onSuccess();
    } else {
        onFail(parsed->errorCode);
    }
}

} // namespace

/// The receivers, with unqualified access to the listener's events.
struct ListenerAccess : GameSDKCallbackListener {
// Each row becomes a static function with the Receiver signature, which lets the table store it as
// a plain function pointer. The payload parameter has no name because these messages act on their
// arrival alone.
#define SDK_NONE_RECEIVER(msg, event, line)                                                                     \
    static void msg(const std::string&) {                                                                       \
        Info(line);                                                                                             \
        event.Invoke();                                                                                         \
    }
    // The same row list is expanded again in Table, so one added row yields both the function and
    // its lookup entry.
    SDK_NONE_RECEIVERS(SDK_NONE_RECEIVER)
#undef SDK_NONE_RECEIVER

#define SDK_CODE_RECEIVER(msg, event, prefix, withCode, suffix, warning)                                        \
    static void msg(const std::string& text) {                                                                  \
        const std::optional<std::int32_t> code = payload::ParseInt(text);                                       \
        if (!code) {                                                                                            \
            if (debugMode) {                                                                                    \
                Warn(warning + text);                                                                           \
            }                                                                                                   \
            return;                                                                                             \
        }                                                                                                       \
        if (debugMode) {                                                                                        \
            Info(std::string(prefix) + ((withCode) ? text : std::string()) + suffix);                           \
        }                                                                                                       \
        event.Invoke(*code);                                                                                    \
    }
    SDK_CODE_RECEIVERS(SDK_CODE_RECEIVER)
#undef SDK_CODE_RECEIVER

#define SDK_TEXT_RECEIVER(msg, event, prefix, withText, suffix)                                                 \
    static void msg(const std::string& text) {                                                                  \
        if (debugMode) {                                                                                        \
            Info(std::string(prefix) + ((withText) ? text : std::string()) + suffix);                           \
        }                                                                                                       \
        event.Invoke(text);                                                                                     \
    }
    SDK_TEXT_RECEIVERS(SDK_TEXT_RECEIVER)
#undef SDK_TEXT_RECEIVER

#define SDK_COMMON_STATUS_RECEIVER(msg, success, fail)                                                          \
    static void msg(const std::string& text) {                                                                  \
        HandleStatusMessage(#msg, text, [] { success.Invoke(); }, [](int code) { fail.Invoke(code); });         \
    }
    SDK_COMMON_STATUS_RECEIVERS(SDK_COMMON_STATUS_RECEIVER)
#undef SDK_COMMON_STATUS_RECEIVER

#define SDK_BACKEND_STATUS_RECEIVER(msg, onSuccess, onFail, warning)                                            \
    static void msg(const std::string& text) {                                                                  \
        const std::optional<payload::Status> status = payload::ParseStatus(text);                               \
        if (!status) {                                                                                          \
            Warn(warning);                                                                                      \
            return;                                                                                             \
        }                                                                                                       \
        if (debugMode) {                                                                                        \
            Info(StatusLine(#msg, *status));                                                                    \
        }                                                                                                       \
        const int code = status->errorCode;                                                                     \
        if (status->isSuccess) {                                                                                \
            onSuccess;                                                                                          \
        } else {                                                                                                \
            onFail;                                                                                             \
        }                                                                                                       \
    }
    SDK_BACKEND_STATUS_RECEIVERS(SDK_BACKEND_STATUS_RECEIVER)
#undef SDK_BACKEND_STATUS_RECEIVER

#define SDK_GROUP_RECEIVERS(K, M, B)                                                                            \
    static void On##M(const std::string& text) {                                                                \
        HandleStatusMessage("On" #M, text, [] {}, [](int code) { On##K##FailEvent.Invoke(code); });             \
    }                                                                                                           \
    static void On##M##Chunk(const std::string& chunk) {                                                        \
        AppendChunk(Builder(#B), chunk, [](const std::string& all) { On##K##SuccessEvent.Invoke(all); });       \
    }
    SDK_GROUP_KINDS(SDK_GROUP_RECEIVERS)
#undef SDK_GROUP_RECEIVERS

    static void OnAdPaid(const std::string& text);
    // A handwritten receiver is reached through Receive only if SDK_SPECIAL_RECEIVERS has a row
    // for it, and a row naming a function that does not exist fails to compile. Adding one
    // therefore takes a declaration, a definition and a row.
    static void OnBannerAdLoadFailed(const std::string& text);
    static void OnRemoteConfigLoaded(const std::string& text);
    static void OnCMPFinished(const std::string& text);
    static void OnHandlePurchaseSuccess(const std::string& text);
    static void OnHandlePurchaseFailed(const std::string& text);
    static void OnHandleRestoreSuccess(const std::string& text);
    static void OnHandleRestoreFailed(const std::string& text);
    static void OnHandleConsumePurchaseFailed(const std::string& text);
    static void OnGetRankDataChunk(const std::string& chunk);
    static void OnGetEventStatusChunk(const std::string& chunk);
    static void OnGroupChatMessageReceivedChunk(const std::string& chunk);
    static void OnLogined(const std::string& text);
    static void OnAssetStatusUpdated(const std::string& text);
    static void OnGetAssetPathSuccess(const std::string& text);

    // This helper and the two below lack the Receiver signature and cannot be table entries.
    // Receivers call them with a callback that invokes their own event, so the parsing is written
    // once.
    static void ChunkWithEmptyCheck(const char* builder, const std::string& chunk, const char* doneLine,
                                    const char* emptyLine, const std::function<void(const std::string&)>& raise);
    static void FailureWithCode(const std::string& text, const char* prefix, const char* warning,
                                const std::function<void(const std::string&, int)>& raise);
    static void Purchase(const std::string& text, const char* prefix,
                         const std::function<void(const std::string&, const std::string&, const std::string&)>& raise);

    static const std::map<std::string, Receiver, std::less<>>& Table();
};

// Expects exactly seven fields, with the money amount at index 5. The event gets them in the same
// order, with that one converted to a number.
void ListenerAccess::OnAdPaid(const std::string& text) {
    const std::vector<std::string> f = payload::Split(text);
    if (f.size() != 7) {
        Warn("OnAdPaid: Invalid message format, expected 7 parts");
        return;
    }
    // Parsing comes before the log line and the event, so an amount that is not a number stops the
    // whole message and subscribers get no partial record.
    const std::optional<double> money = payload::ParseDouble(f[5]);
    if (!money) {
        Warn("OnAdPaid: Invalid adMoney value");
        return;
    }
    Info("-------onAdPaid: adPlatform is " + f[0] + ", adId is " + f[1] + ", adType is " + f[2] +
         ", adTypeDisplayed is " + f[3] + ", adNetwork is " + f[4] + ", adMoney is " + eng::text::ToString(*money) +
         ", currency is " + f[6] + "-------");
    OnAdPaidEvent.Invoke(f[0], f[1], f[2], f[3], f[4], *money, f[6]);
}

void ListenerAccess::OnBannerAdLoadFailed(const std::string& text) {
    // Logged before parsing, so the raw text shows up in a debug log even when it turns out not to
    // be a number.
    Info("-------OnBannerAdLoadFailed. ErrorCode is " + text + "-------");
    const std::optional<std::int32_t> code = payload::ParseInt(text);
    if (!code) {
        Warn("OnBannerAdLoadFailed. Invalid error code message: " + text);
        return;
    }
    OnBannerAdLoadFailEvent.Invoke(*code);
}

void ListenerAccess::OnRemoteConfigLoaded(const std::string& text) {
    const std::optional<bool> success = payload::ParseBool(text);
    if (!success) {
        Warn("Invalid error code message: " + text);
        return;
    }
    // Goes straight to the engine log instead of through Info, so this line appears whatever
    // debugMode says.
    eng::Log::Info(std::string("OnRemoteConfigLoaded ") + payload::BoolText(*success));
    OnRemoteConfigLoadedEvent.Invoke(*success);
}

// Success and failure share one event here, which carries both the flag and the code, unlike the
// status receivers that split them into two events.
void ListenerAccess::OnCMPFinished(const std::string& text) {
    const std::optional<payload::Status> status = payload::ParseStatus(text);
    if (!status) {
        Warn("onCMPFinished: Invalid error code message: " + text);
        return;
    }
    Info("-------onCMPFinished-------");
    OnCMPFinishedEvent.Invoke(status->isSuccess, status->errorCode);
}

// Shared by purchase and restore. The fields are product id, order id and transaction id in that
// order, and any other count is dropped before the callback.
void ListenerAccess::Purchase(
    const std::string& text, const char* prefix,
    const std::function<void(const std::string&, const std::string&, const std::string&)>& raise) {
    const std::vector<std::string> f = payload::Split(text);
    if (f.size() != 3) {
        Warn("Invalid purchaseInfo format.");
        return;
    }
    Info(std::string(prefix) + f[0] + ", orderId is " + f[1] + ", transactionId is " + f[2] + "-------");
    raise(f[0], f[1], f[2]);
}

// Shared by the failed purchase, restore and consume messages, each supplying its own log prefix,
// warning and event.
void ListenerAccess::FailureWithCode(const std::string& text, const char* prefix, const char* warning,
                                     const std::function<void(const std::string&, int)>& raise) {
    const std::vector<std::string> f = payload::Split(text);
    // The second field is read only when there are exactly two, so the one check below covers a
    // wrong count as well as a code that is not a number. The fields "p1" and "7" raise ("p1", 7),
    // while "p1" alone gives nullopt and a warning.
    const std::optional<std::int32_t> code = f.size() == 2 ? payload::ParseInt(f[1]) : std::nullopt;
    if (!code) {
        Warn(warning);
        return;
    }
    Info(std::string(prefix) + f[0] + ", errorCode is " + f[1] + "-------");
    raise(f[0], *code);
}

// The lambda captures nothing and just forwards to the static event; the callback is what
// separates this receiver from the restore one, apart from the log prefix.
void ListenerAccess::OnHandlePurchaseSuccess(const std::string& text) {
    Purchase(text, "-------OnHandlePurchaseSuccess: productId is ",
             [](const std::string& p, const std::string& o, const std::string& t) { OnPurchaseSuccessEvent.Invoke(p, o, t); });
}

void ListenerAccess::OnHandleRestoreSuccess(const std::string& text) {
    Purchase(text, "-------OnHandleRestoreSuccess: productId is ",
             [](const std::string& p, const std::string& o, const std::string& t) { OnRestoreSuccessEvent.Invoke(p, o, t); });
}

void ListenerAccess::OnHandlePurchaseFailed(const std::string& text) {
    FailureWithCode(text, "-------OnHandlePurchaseFailed: productId is ", "Invalid purchaseFailInfo format.",
                    [](const std::string& p, int c) { OnPurchaseFailEvent.Invoke(p, c); });
}

void ListenerAccess::OnHandleRestoreFailed(const std::string& text) {
    FailureWithCode(text, "-------OnHandleRestoreFailed: productId is ", "Invalid purchaseFailInfo format.",
                    [](const std::string& p, int c) { OnRestoreFailEvent.Invoke(p, c); });
}

void ListenerAccess::OnHandleConsumePurchaseFailed(const std::string& text) {
    FailureWithCode(text, "-------OnHandleConsumePurchaseFailed: productId is ",
                    "OnHandleConsumePurchaseFailed: Invalid consumeFailInfo format.",
                    [](const std::string& p, int c) { OnConsumeFailEvent.Invoke(p, c); });
}

// Gathers chunks as AppendChunk does but treats an empty result differently: a marker with no text
// before it logs a warning and raises nothing, where AppendChunk would hand over an empty string.
void ListenerAccess::ChunkWithEmptyCheck(const char* builder, const std::string& chunk, const char* doneLine,
                                         const char* emptyLine, const std::function<void(const std::string&)>& raise) {
    std::string& text = Builder(builder);
    if (chunk != END_MARKER) {
        text += chunk;
        return;
    }
    // Written for an empty result as well, so in a debug log this line can be followed directly by
    // the empty warning.
    Info(doneLine);
    if (text.empty()) {
        Warn(emptyLine);
        return;
    }
    // Taking the text out and clearing the builder before the callback means the next transfer
    // starts empty, even if a subscriber throws.
    const std::string all = std::move(text);
    text.clear();
    raise(all);
}

// The builder name is the key shared by successive chunks and the one BuilderText looks up, so it
// must stay the same for the whole transfer.
void ListenerAccess::OnGetRankDataChunk(const std::string& chunk) {
    ChunkWithEmptyCheck("rankDataBuilder", chunk, "-------OnGetRankDataChunk:  rankData Receive Completed.-------",
                        "rankDataStr is empty.", [](const std::string& all) { OnGetRankDataSuccessEvent.Invoke(all); });
}

void ListenerAccess::OnGetEventStatusChunk(const std::string& chunk) {
    ChunkWithEmptyCheck("eventStatusBuilder", chunk,
                        "-------OnGetEventStatusChunk:  eventData Receive Completed.-------", "eventStatusStr is empty.",
                        [](const std::string& all) { OnGetEventStatusSuccessEvent.Invoke(all); });
}

// Uses AppendChunk, so a marker without text before it still raises the event, with an empty
// string.
void ListenerAccess::OnGroupChatMessageReceivedChunk(const std::string& chunk) {
    AppendChunk(Builder("groupChatMessageBuilder"), chunk,
                [](const std::string& all) { OnGroupChatMessageReceivedEvent.Invoke(all); });
}

// Needs an open id, a login type and an error code. A wrong count or a number that does not parse
// returns without a log line, so no event is raised and nothing is reported.
void ListenerAccess::OnLogined(const std::string& text) {
    const std::vector<std::string> f = payload::Split(text);
    if (f.size() != 3) {
        return;
    }
    const std::optional<std::int32_t> type = payload::ParseInt(f[1]);
    const std::optional<std::int32_t> error = payload::ParseInt(f[2]);
    if (!type || !error) {
        return;
    }
    Info("-------OnLogined: openId is " + f[0] + ", loginType is " + f[1] + ", errorCode is " + f[2] + "-------");
    OnLoginedEvent.Invoke(f[0], *type, *error);
}

// Raises the event only when there are six fields and the five after the asset name parse as
// numbers.
void ListenerAccess::OnAssetStatusUpdated(const std::string& text) {
    const std::vector<std::string> f = payload::Split(text);
    // These start empty and stay so when the field count is wrong, so the single check further
    // down catches both a bad count and a bad number.
    std::optional<std::int32_t> status, error, percent;
    // Byte counts are 64-bit because a size above 2,147,483,647 bytes would not fit the 32-bit
    // type used for the other numbers.
    std::optional<std::int64_t> total, downloaded;
    if (f.size() == 6) {
        status = payload::ParseInt(f[1]);
        error = payload::ParseInt(f[2]);
        total = payload::ParseLong(f[3]);
        downloaded = payload::ParseLong(f[4]);
        percent = payload::ParseInt(f[5]);
    }
    if (!status || !error || !total || !downloaded || !percent) {
        Warn("Invalid assetUpdatedStatus format. The assetUpdatedStatus message is " + text);
        return;
    }
    Info("--- OnAssetStatusUpdated: The assetName is " + f[0] + ", The assetStatus is " + std::to_string(*status) +
         ", The errorCode is " + std::to_string(*error) + ", The totalBytes is " + std::to_string(*total) +
         ", The byteDownloaded is " + std::to_string(*downloaded) + ", The transferProgressPercentage is " +
         std::to_string(*percent));
    OnAssetStatusUpdatedEvent.Invoke(f[0], *status, *error, *total, *downloaded, *percent);
}

// Takes exactly two fields, name and path; another count is ignored without a warning.
void ListenerAccess::OnGetAssetPathSuccess(const std::string& text) {
    const std::vector<std::string> f = payload::Split(text);
    if (f.size() != 2) {
        return;
    }
    Info("--- OnGetAssetPathSuccess: The assetName is " + f[0] + ", The assetPath is " + f[1]);
    OnGetAssetPathSuccessEvent.Invoke(f[0], f[1]);
}

// Built on the first call and unchanged afterwards, so ResetStatics leaves it alone. The
// transparent comparator allows lookup by string_view without a copy.
const std::map<std::string, Receiver, std::less<>>& ListenerAccess::Table() {
    static const std::map<std::string, Receiver, std::less<>> s_table = [] {
        std::map<std::string, Receiver, std::less<>> table;
// The variadic part swallows the columns a row has beyond its name, so one macro fits row lists of
// different widths. If two rows had the same name, emplace would keep the first.
#define SDK_ROW(msg, ...) table.emplace(#msg, &ListenerAccess::msg);
        SDK_NONE_RECEIVERS(SDK_ROW)
        SDK_CODE_RECEIVERS(SDK_ROW)
        SDK_TEXT_RECEIVERS(SDK_ROW)
        SDK_COMMON_STATUS_RECEIVERS(SDK_ROW)
        SDK_BACKEND_STATUS_RECEIVERS(SDK_ROW)
        SDK_SPECIAL_RECEIVERS(SDK_ROW)
#undef SDK_ROW
#define SDK_GROUP_ROWS(K, M, B)                                                                                 \
    table.emplace("On" #M, &ListenerAccess::On##M);                                                             \
    table.emplace("On" #M "Chunk", &ListenerAccess::On##M##Chunk);
        SDK_GROUP_KINDS(SDK_GROUP_ROWS)
#undef SDK_GROUP_ROWS
        return table;
    }();
    return s_table;
}

namespace {

// A namespace-scope object is constructed during static initialisation, so the reset function is
// handed over without a call from the listener's own methods.
const eng::StaticResetEntry s_reset("GameSDKCallbackListener", &GameSDKCallbackListener::ResetStatics);

} // namespace

// The result tells whether a receiver has this name, not whether an event was raised: a known
// method with a malformed payload still returns true. Names must match exactly, including case.
bool GameSDKCallbackListener::Receive(std::string_view method, const std::string& payload) {
    const auto& table = ListenerAccess::Table();
    auto it = table.find(method);
    if (it == table.end()) {
        return false;
    }
    it->second(payload);
    return true;
}

// The list is made once from the table and comes out in sorted order, because the table is an
// ordered map.
const std::vector<std::string>& GameSDKCallbackListener::ReceiverNames() {
    static const std::vector<std::string> s_names = [] {
        std::vector<std::string> names;
        for (const auto& [name, fn] : ListenerAccess::Table()) {
            names.push_back(name);
        }
        return names;
    }();
    return s_names;
}

// Looks the name up with find instead of indexing, so asking about an unused builder does not
// create one. An unknown name and an empty builder both give an empty string.
std::string GameSDKCallbackListener::BuilderText(std::string_view builderName) {
    auto it = Builders().find(builderName);
    return it != Builders().end() ? it->second : std::string();
}

int GameSDKCallbackListener::BuilderCount() {
    // The count comes from the tables, not from the map, so it does not depend on which builders
    // have been used so far. With two group kinds it would be 5. A further handwritten chunk
    // receiver with its own builder needs this number raised.
    int n = 3; // rank data, event status, group-chat messages
#define SDK_COUNT(K, M, B) ++n;
    SDK_GROUP_KINDS(SDK_COUNT)
#undef SDK_COUNT
    return n;
}

// The callback captures nothing and reaches static state only, so it does not depend on a listener
// object being alive.
void GameSDKCallbackListener::RegisterWithHost() {
    eng::native::HostDelivery::Register(OBJECT_NAME,
                                        [](std::string_view method, const std::string& payload) {
                                            // Passes the result on, so the host side learns when a
                                            // method name has no receiver.
                                            return Receive(method, payload);
                                        });
}

// Drops the subscribers, half-received texts and the debug flag. A transfer cut by a reset loses
// its first part: "ab", a reset, "cd" and the marker deliver just "cd". The host registration is
// not touched here.
void GameSDKCallbackListener::ResetStatics() {
// Works from the event table, so an event declared outside that table and the group kinds would
// keep its subscribers after a reset.
#define SDK_CLEAR(name, signature) name.Clear();
    SDK_LISTENER_EVENTS(SDK_CLEAR)
#undef SDK_CLEAR
#define SDK_CLEAR_GROUP(K, M, B)                                                                                \
    On##K##SuccessEvent.Clear();                                                                                \
    On##K##FailEvent.Clear();
    SDK_GROUP_KINDS(SDK_CLEAR_GROUP)
#undef SDK_CLEAR_GROUP
    Builders().clear();
    debugMode = false;
}

void GameSDKCallbackListener::Awake() {
    RegisterWithHost();
}

// Switches logging off again, so debugMode has to be turned on after Start to have a lasting
// effect.
void GameSDKCallbackListener::Start() {
    debugMode = false;
}

void GameSDKCallbackListener::OnDestroy() {
    // The statics outlive the object; the host keeps delivering to a later listener.
}

} // namespace Marrowlight::GameSDK
