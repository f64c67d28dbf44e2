// The native game SDK as the scripted device plays it: answers by method name, as messages on later frames.
#pragma once

#include <string>
#include <vector>

namespace eng::native {
class FakeDevice;
}

namespace Marrowlight::GameSDK {

/// Ads load and show (a rewarded show ends with its viewed message, an interstitial always with its closed
/// message), purchases succeed and wait to be consumed, restores return what is owned and not consumed,
/// backend calls answer with small well-formed replies. Tests script failures and extra messages.
class FakeSdk {
public:
    /// Installs the answers on the device; the returned object holds the scripted state.
    static FakeSdk& Install(eng::native::FakeDevice& device);
    [[nodiscard]] static FakeSdk* Current();

    /// The next load of that method ("loadRewardAd", "loadFullAd", "loadBannerAd") fails with the code.
    void FailNextLoad(const std::string& method, int code) {
        m_failLoadMethod = method;
        m_failLoadCode = code;
    }
    /// The next consume fails with the code; the product stays owned.
    void FailNextConsume(int code) { m_failConsumeCode = code; }
    /// The next purchase fails with the code.
    void FailNextPurchase(int code) { m_failPurchaseCode = code; }
    /// A host message {key, content, uid} to the SDK manager on the next frame.
    void SendHostMessage(const std::string& key, const std::string& content = "", const std::string& uid = "");
    /// A message to the listener on the next frame.
    void SendMessage(const std::string& receiver, const std::string& payload = "");

    [[nodiscard]] const std::vector<std::string>& Owned() const { return m_owned; }
    void SetOwned(std::vector<std::string> owned) { m_owned = std::move(owned); }

private:
    void InstallAds();
    void InstallBilling();
    void InstallBackend();

    eng::native::FakeDevice* m_device = nullptr;
    bool m_rewardLoaded = false;
    bool m_fullLoaded = false;
    std::string m_failLoadMethod;
    int m_failLoadCode = 0;
    int m_failConsumeCode = 0;
    int m_failPurchaseCode = 0;
    int m_orders = 0;
    std::vector<std::string> m_owned; ///< bought and not consumed
};

} // namespace Marrowlight::GameSDK
