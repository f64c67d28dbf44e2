// The scene's audio listener: the node sounds are heard from. The desktop mix is not positional,
// so it only marks the place; the global volume and pause live in eng::AudioListener.
#pragma once

#include "engine/scene/Component.h"

namespace BrineFramework {

class SceneAudioListener : public eng::Component {
public:
    static constexpr const char* TYPE_NAME = "AudioListener";
    /// Registers the type under TYPE_NAME.
    static void Register();
};

} // namespace BrineFramework
