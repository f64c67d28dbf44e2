// Screen-to-UI conversion, the device number and the settings loader.
#include "game/app/GameUtility.h"

#include <fstream>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/platform/SystemServices.h"
#include "engine/camera/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/modules/resource/ResourceModule.h"
#include "framework/modules/setting/SettingModule.h"

namespace app {

eng::Vec2 GameUtility::WorldToCanvasPos(const eng::Canvas* canvas, eng::Vec3 worldPos) {
    const eng::RectTransform* rect = canvas != nullptr ? canvas->rectTransform() : nullptr;
    if (rect == nullptr) {
        return {};
    }
    const eng::Camera* camera = canvas->worldCamera();
    const eng::Vec3 screen = camera != nullptr ? camera->WorldToScreenPoint(worldPos) : worldPos;
    eng::Vec2 local;
    // As the guide masks expect, a missed plane is not looked at: the point stays (0, 0).
    (void)rect->ScreenPointToLocalPoint({screen.x, screen.y}, camera, local);
    return local;
}

int GameUtility::DeviceNumberOf(std::string_view deviceId) {
    // 32-bit FNV-1a over the identifier's bytes.
    std::uint32_t hash = 2166136261U;
    for (const char c : deviceId) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619U;
    }
    const auto value = static_cast<std::int32_t>(hash);
    return value == std::numeric_limits<std::int32_t>::min() ? value : (value < 0 ? -value : value);
}

std::string GameUtility::DeviceUniqueIdentifier() {
    return eng::SystemServices::DeviceId(); // the host's own machine id is never read
}

int GameUtility::GetDeviceIdHashCode() {
    return DeviceNumberOf(DeviceUniqueIdentifier());
}

std::shared_ptr<BrineFramework::GameSettings> GameUtility::LoadGameSettings() {
    std::shared_ptr<BrineFramework::GameSettings> settings =
        BrineFramework::ResourceModule::LoadAsset<BrineFramework::GameSettings>(
            BrineFramework::SettingModule::SETTINGS_ASSET_PATH);
    return settings != nullptr ? settings : std::make_shared<BrineFramework::GameSettings>();
}

} // namespace app
