// Forward declarations of the audio module.
#pragma once

#include <cstdint>

namespace eng {

class AudioBackend;
class AudioClip;
class AudioSource;
class NullAudioBackend;
class SdlAudioBackend;
struct VoiceParams;

/// A playing sound inside a backend; 0 is none. Ids are never reused.
using VoiceId = std::uint64_t;

} // namespace eng
