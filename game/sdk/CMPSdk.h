// The native consent service; off the device its calls do nothing.
#pragma once

class CMPSdk {
public:
    CMPSdk() = delete;
    static void InitCMPSdk(bool /*isDebug*/) {}
};
