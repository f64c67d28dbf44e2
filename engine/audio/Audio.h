// The audio module's entry: the current backend and the clip cache.
#pragma once

#include "engine/audio/AudioBackend.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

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
    /// The same for an asset path ("Assets/GameRes/Audio/tap", extension optional).
    [[nodiscard]] static std::shared_ptr<AudioClip> LoadClipAsset(std::string_view assetPath);
    /// The asset path of a clip whose file lies under the assets root; nothing otherwise.
    [[nodiscard]] static std::optional<std::string> AssetPathOf(const AudioClip& clip);
    static void ClearClipCache();

    /// Back to a null backend: closes the device. The frame loop calls it before exiting.
    static void Shutdown() { SetBackend(nullptr); }

    /// The backend, or nullptr once static destruction has taken it (destructors use this).
    [[nodiscard]] static AudioBackend* TryBackend();
};

} // namespace eng
