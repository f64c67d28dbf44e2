// The native backend-data service; off the device its calls do nothing.
#pragma once

#include <string>

class RemoteDataSdk {
public:
    RemoteDataSdk() = delete;
    static void InitRemoteDataSdk(const std::string& /*url*/, const std::string& /*appId*/) {}
    static void SetRemoteAppSecret(const std::string& /*appSecret*/) {}
};
