// A small fixture for the SDK tests: clean listener and bridge statics, off the device or on the fake one.
#pragma once

#include <memory>

#include "engine/EngineFixture.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/native/FakeDevice.h"
#include "engine/native/HostDelivery.h"
#include "game/sdk/GameSDKCallbackListener.h"

namespace sdktest {

class SdkFixture : public engtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        eng::Log::SetConsole(false);
        eng::StaticResets::ResetAll();
        eng::native::HostDelivery::Reset();
        Marrowlight::GameSDK::GameSDKCallbackListener::RegisterWithHost();
    }
    void TearDown() override {
        (void)eng::native::NativeBridge::Install(nullptr);
        m_device = nullptr;
        eng::native::HostDelivery::Reset();
        eng::StaticResets::ResetAll();
        EngineFixture::TearDown();
    }

    /// Installs the fake device, pumped by the frame loop.
    eng::native::FakeDevice& UseFakeDevice() {
        auto device = std::make_unique<eng::native::FakeDevice>();
        m_device = device.get();
        m_device->Attach(engine());
        (void)eng::native::NativeBridge::Install(std::move(device));
        return *m_device;
    }
    eng::native::FakeDevice& device() { return *m_device; }

    /// A message to the listener, as the native side sends it.
    static bool Message(std::string_view name, const std::string& payload = "") {
        return Marrowlight::GameSDK::GameSDKCallbackListener::Receive(name, payload);
    }

private:
    eng::native::FakeDevice* m_device = nullptr;
};

} // namespace sdktest
