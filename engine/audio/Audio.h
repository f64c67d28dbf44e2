// The audio module's entry: the current backend and the clip cache.
#pragma once

#include "engine/audio/AudioBackend.h"

#include <filesystem>
#include <memory>

namespace eng {

/// Main thread only. Until a backend is set, a NullAudioBackend serves.
class Audio {
public:
    /// Replaces the backend (nullptr gives a fresh null backend). The old one is destroyed, and
    /// with it every voice; the listener's volume and pause carry over; the clip cache is emptied.
    static void SetBackend(std::unique_ptr<AudioBackend> backend);
    [[nodiscard]] static AudioBackend& Backend();
    /// The current backend when it is the null one (tests read its play records), else nullptr.
    [[nodiscard]] static NullAudioBackend* NullBackend();

    /// Loads a clip through the backend, cached by path; a failed load is logged once and
    /// answers nullptr until the cache is emptied.
    [[nodiscard]] static std::shared_ptr<AudioClip> LoadClip(const std::filesystem::path& path);
    static void ClearClipCache();

    /// Back to a null backend: closes the device. The frame loop calls it before exiting.
    static void Shutdown() { SetBackend(nullptr); }

    /// The backend, or nullptr once static destruction has taken it (destructors use this).
    [[nodiscard]] static AudioBackend* TryBackend();
};

} // namespace eng
