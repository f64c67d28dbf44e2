// The kinds of sound whose volume the player switches: music and sound effects.
#pragma once

namespace kit {

enum class AudioType : int { Music = 0, Sound = 1 };

constexpr int AUDIO_TYPE_COUNT = 2;

} // namespace kit
