// The build's settings asset: log and debug switches, channel, build number and version text.
#pragma once

#include <string>

#include "framework/modules/resource/Asset.h"
#include "framework/modules/setting/SettingTypes.h"

namespace BrineFramework {

/// Read from "Assets/GameRes/Settings/GameSettings.json"; every field may be left out.
class GameSettings : public Asset {
public:
    bool logMode = false;     ///< the platform logger writes information and warnings exactly when true
    bool gmMode = false;      ///< debug (GM) mode, copied to SettingModule::GmMode
    bool hotUpdate = true;    ///< kept for the asset's authors; nothing reads it
    int game60 = 0;           ///< kept for the asset's authors; nothing reads it
    bool gmJumpLevel = false; ///< debug level jump, copied to SettingModule::BGMJumpLevel
    Languages language = Languages::ChineseSimplified;
    ServerURLType urlType = ServerURLType::INTRA_URL;
    ChannelPlatform platform = ChannelPlatform::None;
    int appVersion = 1; ///< app build number; a higher one than stored clears the bundle cache once
    int major = 0;
    int minor = 0;
    int build = 0;

    /// "major.minor.build".
    [[nodiscard]] std::string GetVersion() const;
    /// This build has no hot-update server.
    [[nodiscard]] std::string GetUploadHotupURL() const { return {}; }

    template <class V> void Visit(V& v) {
        v("logMode", logMode);
        v("gmMode", gmMode);
        v("hotUpdate", hotUpdate);
        v("game60", game60);
        v("gmJumpLevel", gmJumpLevel);
        v("language", language);
        v("urlType", urlType);
        v("platform", platform);
        v("appVersion", appVersion);
        v("major", major);
        v("minor", minor);
        v("build", build);
    }
};

} // namespace BrineFramework
