// The SDK manager tests' fixture: player data and tables, the listener, the manager, and the fake device.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/StaticResets.h"
#include "engine/native/FakeDevice.h"
#include "engine/native/HostDelivery.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "framework/core/GameEvent.h"
#include "game/app/data/DataFixture.h"
#include "game/sdk/FakeSdk.h"
#include "game/sdk/GPSDKMgr.h"
#include "game/sdk/GameSDKCallbackListener.h"

namespace sdktest {

/// Every text sent to the analytics service, as "name content".
class AnalyticsLog {
public:
    explicit AnalyticsLog(eng::native::FakeDevice& device) : m_device(device) {}
    [[nodiscard]] std::vector<std::string> Events(const std::string& prefix = "") const {
        std::vector<std::string> out;
        for (const auto& call : m_device.CallsOf("logEvent")) {
            if (call.args.size() != 2 || eng::native::KindOf(call.args[1].value) != eng::native::Kind::Text) {
                continue;
            }
            const std::string name = eng::native::AsText(call.args[0].value);
            if (name.rfind(prefix, 0) == 0) {
                out.push_back(name + " " + eng::native::AsText(call.args[1].value));
            }
        }
        return out;
    }
    [[nodiscard]] int Count(const std::string& name) const {
        int n = 0;
        for (const auto& call : m_device.CallsOf("logEvent")) {
            n += !call.args.empty() && eng::native::AsText(call.args[0].value) == name ? 1 : 0;
        }
        return n;
    }

private:
    eng::native::FakeDevice& m_device;
};

class SdkGameFixture : public datatest::DataFixture {
protected:
    void SetUp() override {
        DataFixture::SetUp();
        eng::Log::SetConsole(false);
        eng::StaticResets::ResetAll();
        eng::native::HostDelivery::Reset();
        Marrowlight::GameSDK::GameSDKCallbackListener::RegisterWithHost();
        Register();
    }
    void TearDown() override {
        (void)eng::native::NativeBridge::Install(nullptr);
        m_device = nullptr;
        eng::Time::SetTimeScale(1.0f);
        eng::native::HostDelivery::Reset();
        eng::StaticResets::ResetAll();
        DataFixture::TearDown();
    }

    /// The fake device with the SDK's answers, pumped by the frame loop.
    Marrowlight::GameSDK::FakeSdk& UseFakeSdk() {
        auto device = std::make_unique<eng::native::FakeDevice>();
        m_device = device.get();
        m_device->Attach(engine());
        (void)eng::native::NativeBridge::Install(std::move(device));
        return Marrowlight::GameSDK::FakeSdk::Install(*m_device);
    }
    eng::native::FakeDevice& device() { return *m_device; }

    /// A manager on its own object, as the first scene holds it.
    static Marrowlight::GameSDK::GPSDKMgr& MakeManager() {
        return *eng::Node::Create(Marrowlight::GameSDK::GPSDKMgr::OBJECT_NAME)->AddComponent<Marrowlight::GameSDK::GPSDKMgr>();
    }
    /// Counts the sends of a game event id.
    struct EventCounter {
        int count = 0;
        std::vector<int> ints;
        std::vector<std::string> texts;
    };

private:
    eng::native::FakeDevice* m_device = nullptr;
};

} // namespace sdktest
