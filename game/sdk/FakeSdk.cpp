// The scripted device's answers to the native game SDK's methods.
#include "game/sdk/FakeSdk.h"

#include <algorithm>
#include <memory>

#include "engine/data/Json.h"
#include "engine/native/FakeDevice.h"
#include "game/sdk/GPSDKMgr.h"
#include "game/sdk/GameSDKCallbackListener.h"

namespace Marrowlight::GameSDK {

namespace {

using eng::native::NativeCall;
using eng::native::Value;
using Listener = Marrowlight::GameSDK::GameSDKCallbackListener;

// Plays the native SDK's side of a scripted device. Install builds one instance, then registers a
// rule or a fixed result for each native method name. The rules capture that instance and answer
// mostly by messages to the listener object, while a few queries return their value directly. They
// share the loaded flags, the owned products, the order counter and the scripted failures, each of
// which is used up by the first matching call. Install has to run before the game calls the SDK,
// and the instance has to live as long as the rules can be called.
std::unique_ptr<FakeSdk>& Slot() {
    static std::unique_ptr<FakeSdk> s_sdk;
    return s_sdk;
}

// Returns the first argument that holds a string, skipping arguments of other types, and empty
// text when there is none. The billing rules read the product id this way.
std::string FirstText(const NativeCall& call) {
    for (const auto& arg : call.args) {
        if (const auto* text = std::get_if<std::string>(&arg.value)) {
            return *text;
        }
    }
    return {};
}

} // namespace

// Null until the first Install; the instance stays owned by Slot, so callers must not delete it.
FakeSdk* FakeSdk::Current() {
    return Slot().get();
}

FakeSdk& FakeSdk::Install(eng::native::FakeDevice& device) {
    Slot() = std::make_unique<FakeSdk>();
    FakeSdk& sdk = *Slot();
    // The device must be set before the three Install steps, because each of them dereferences it
    // at once.
    sdk.m_device = &device;
    sdk.InstallAds();
    sdk.InstallBilling();
    sdk.InstallBackend();
    return sdk;
}

void FakeSdk::SendMessage(const std::string& receiver, const std::string& payload) {
    m_device->Send(Listener::OBJECT_NAME, receiver, payload);
}

void FakeSdk::SendHostMessage(const std::string& key, const std::string& content, const std::string& uid) {
    // Building the text through the JSON writer keeps quotes and backslashes in content valid. The
    // method name below is the one that the handler registered in GPSDKMgr::Awake accepts.
    const eng::json::Json message{{"key", key}, {"content", content}, {"uid", uid}};
    m_device->Send(GPSDKMgr::OBJECT_NAME, "OnRecieveAndroidMsg", eng::json::Dump(message));
}

void FakeSdk::InstallAds() {
    auto& d = *m_device;
    d.SetRule("initAds", [this](const NativeCall&) {
        SendMessage("OnAdInitialized");
        return Value{};
    });
    // Registers one load rule. The inner lambda copies the literal pointers and the flag pointer,
    // so it stays valid after this function returns.
    auto load = [this](const char* method, const char* ok, const char* fail, bool* flag) {
        m_device->SetRule(method, [this, method, ok, fail, flag](const NativeCall&) {
            // A scripted failure hits only the named method: with "loadFullAd" scripted, a reward
            // load succeeds and the failure keeps waiting. Clearing the name makes it fail once,
            // and the loaded flag keeps its earlier value.
            if (m_failLoadMethod == method) {
                m_failLoadMethod.clear();
                SendMessage(fail, std::to_string(m_failLoadCode));
            } else {
                // Banners pass no flag, since no query here asks whether one is loaded.
                if (flag != nullptr) {
                    *flag = true;
                }
                SendMessage(ok);
            }
            return Value{};
        });
    };
    load("loadRewardAd", "OnRewardAdLoaded", "OnRewardAdLoadFailed", &m_rewardLoaded);
    load("loadFullAd", "OnFullAdLoaded", "OnFullAdLoadFailed", &m_fullLoaded);
    load("loadBannerAd", "OnBannerAdLoaded", "OnBannerAdLoadFailed", nullptr);
    d.SetRule("isRewardAdLoaded", [this](const NativeCall&) { return Value(m_rewardLoaded); });
    d.SetRule("isFullAdLoaded", [this](const NativeCall&) { return Value(m_fullLoaded); });
    d.SetRule("showRewardAd", [this](const NativeCall&) {
        // A show uses up the loaded ad, so isRewardAdLoaded answers false until the next
        // successful load.
        m_rewardLoaded = false;
        SendMessage("OnRewardAdImpression", "fake");
        // Seven fields split by bars, in the parameter order of GPSDKMgr::OnGpAdPaidCallback:
        // 0.012 is the money and USD the currency.
        SendMessage("OnAdPaid", "fake|reward-unit|REWARDED|Rewarded|fake|0.012|USD");
        SendMessage("OnRewardAdViewed");
        return Value{};
    });
    d.SetRule("showFullAd", [this](const NativeCall&) {
        m_fullLoaded = false;
        SendMessage("OnFullAdImpression", "fake");
        SendMessage("OnFullAdClosed", "0");
        return Value{};
    });
    d.SetRule("showBannerAd", [this](const NativeCall&) {
        SendMessage("OnBannerAdShown");
        return Value{};
    });
}

void FakeSdk::InstallBilling() {
    auto& d = *m_device;
    d.SetRule("startBilling", [this](const NativeCall& call) {
        const std::string product = FirstText(call);
        // Zero means that no failure is scripted, so a failure with code 0 cannot be scripted. A
        // failed purchase adds no order and no owned product.
        if (m_failPurchaseCode != 0) {
            SendMessage("OnHandlePurchaseFailed", product + "|" + std::to_string(m_failPurchaseCode));
            m_failPurchaseCode = 0;
            return Value{};
        }
        // Counting first makes the numbers start at 1: the first purchase of "coins" answers
        // "coins|GPA.fake-1|token-1". Buying it again adds a second owned entry.
        ++m_orders;
        m_owned.push_back(product);
        SendMessage("OnHandlePurchaseSuccess",
                    product + "|GPA.fake-" + std::to_string(m_orders) + "|token-" + std::to_string(m_orders));
        return Value{};
    });
    d.SetRule("handleConsumePurchase", [this](const NativeCall& call) {
        const std::string product = FirstText(call);
        // Returning before the erase is what keeps the product owned after a failed consume, so a
        // later restore still lists it.
        if (m_failConsumeCode != 0) {
            SendMessage("OnHandleConsumePurchaseFailed", product + "|" + std::to_string(m_failConsumeCode));
            m_failConsumeCode = 0;
            return Value{};
        }
        // Removes one entry only, so a product bought twice needs two consumes. A product that is
        // not owned still gets the success answer.
        auto it = std::find(m_owned.begin(), m_owned.end(), product);
        if (it != m_owned.end()) {
            m_owned.erase(it);
        }
        SendMessage("OnHandleConsumePurchaseSuccess", product);
        return Value{};
    });
    d.SetRule("queryInappStates", [this](const NativeCall&) {
        std::string ids;
        for (const std::string& id : m_owned) {
            // Each id is followed by "&", the last one too: owned a and b give
            // "a&b&|GPA.restore|token-restore", and nothing owned gives
            // "|GPA.restore|token-restore".
            ids += id + "&";
        }
        SendMessage("OnHandleRestoreSuccess", ids + "|GPA.restore|token-restore");
        return Value{};
    });
    d.SetRule("queryInappProductDetails", [this](const NativeCall&) {
        SendMessage("OnQueryProductDetailsSuccess");
        return Value{};
    });
    d.SetResult("getLocalPrice", std::string("$0.99"));
    d.SetResult("isReady", true);
}

void FakeSdk::InstallBackend() {
    auto& d = *m_device;
    d.SetResult("getUid", std::string("fake-player-0001"));
    d.SetResult("getDistinctId", std::string("fake-distinct-0001"));
    d.SetResult("getAttrNetwork", std::string("organic"));
    d.SetResult("getAttrCampaign", std::string("none"));
    d.SetRule("postUserData", [this](const NativeCall&) {
        SendMessage("OnPostUserData", "true|0");
        return Value{};
    });
    d.SetRule("getRankData", [this](const NativeCall&) {
        // The reply comes in three steps: the status, the data chunk, then the end marker as a
        // chunk of its own. The marker has to stay last.
        SendMessage("OnGetRankData", "true|0");
        SendMessage("OnGetRankDataChunk", R"({"list":[]})");
        SendMessage("OnGetRankDataChunk", Listener::END_MARKER);
        return Value{};
    });
    d.SetRule("getEventStatus", [this](const NativeCall&) {
        SendMessage("OnGetEventStatus", "true|0");
        SendMessage("OnGetEventStatusChunk", R"({"events":[]})");
        SendMessage("OnGetEventStatusChunk", Listener::END_MARKER);
        return Value{};
    });
    for (const char* method : {"startGDPR", "updateGDPR"}) {
        d.SetRule(method, [this](const NativeCall&) {
            SendMessage("OnCMPFinished", "true|0");
            return Value{};
        });
    }
    d.SetRule("login", [this](const NativeCall&) {
        // The fields match GPSDKMgr::CbLoginResult: the open id, login type 2 and error code 0.
        SendMessage("OnLogined", "fake-open-id|2|0");
        return Value{};
    });
    // Group requests answer with a success status and an empty JSON object.
    const std::pair<const char*, const char*> groups[] = {
        {"getGroupConfig", "GetGroupConfig"}, {"getGroupByUserId", "GetGroupByUserId"},
        {"recommendGroups", "RecommendGroups"}, {"searchGroups", "SearchGroups"},
        {"getGroupMembers", "GetGroupMembers"}, {"getUGPPropertyDetailsById", "GetUGPPropertyById"},
    };
    for (const auto& [method, message] : groups) {
        // The message name comes from the second text, as it can differ from the method:
        // getUGPPropertyDetailsById answers as "OnGetUGPPropertyById" and
        // "OnGetUGPPropertyByIdChunk". The rule captures the string by value because it outlives
        // this loop.
        const std::string name = std::string("On") + message;
        d.SetRule(method, [this, name](const NativeCall&) {
            SendMessage(name, "true|0");
            SendMessage(name + "Chunk", "{}");
            SendMessage(name + "Chunk", Listener::END_MARKER);
            return Value{};
        });
    }
}

} // namespace Marrowlight::GameSDK
