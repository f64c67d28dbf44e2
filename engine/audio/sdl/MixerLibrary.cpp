/*
 * Opens SDL_mixer at run time and fills a table of function pointers, so the rest of the backend
 * calls the library through that table. The first call to either accessor does the loading, and
 * its result, good or bad, is kept for the life of the process. Get reports a failure to its
 * caller, while Api asserts that there was none, so Get has to succeed before Api is used.
 */
#include "engine/audio/sdl/MixerLibrary.h"

#include "engine/core/Assert.h"
#include "engine/platform/DynamicLibrary.h"

#include <optional>

namespace eng {

namespace {

struct Loaded {
    MixerApi api;
    std::string error; ///< empty when every function resolved
};

Loaded Load() {
    Loaded loaded;
    DynamicLibrary library = DynamicLibrary::Open({"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"});
    MixerApi& a = loaded.api;
    // The chain stops at the first name that does not resolve and leaves the later pointers null,
    // so a partly filled table must not be handed out.
    const bool all = library.IsOpen() && library.Resolve(a.Init, "Mix_Init") && library.Resolve(a.Quit, "Mix_Quit") &&
                     library.Resolve(a.OpenAudioDevice, "Mix_OpenAudioDevice") &&
                     library.Resolve(a.CloseAudio, "Mix_CloseAudio") && library.Resolve(a.QuerySpec, "Mix_QuerySpec") &&
                     library.Resolve(a.AllocateChannels, "Mix_AllocateChannels") &&
                     library.Resolve(a.LoadWAV_RW, "Mix_LoadWAV_RW") &&
                     library.Resolve(a.QuickLoad_RAW, "Mix_QuickLoad_RAW") &&
                     library.Resolve(a.FreeChunk, "Mix_FreeChunk") && library.Resolve(a.LoadMUS, "Mix_LoadMUS") &&
                     library.Resolve(a.FreeMusic, "Mix_FreeMusic") &&
                     library.Resolve(a.PlayChannelTimed, "Mix_PlayChannelTimed") &&
                     library.Resolve(a.HaltChannel, "Mix_HaltChannel") && library.Resolve(a.Pause, "Mix_Pause") &&
                     library.Resolve(a.Resume, "Mix_Resume") && library.Resolve(a.Playing, "Mix_Playing") &&
                     library.Resolve(a.GetChunk, "Mix_GetChunk") && library.Resolve(a.Volume, "Mix_Volume") &&
                     library.Resolve(a.SetPanning, "Mix_SetPanning") && library.Resolve(a.PlayMusic, "Mix_PlayMusic") &&
                     library.Resolve(a.HaltMusic, "Mix_HaltMusic") && library.Resolve(a.PauseMusic, "Mix_PauseMusic") &&
                     library.Resolve(a.ResumeMusic, "Mix_ResumeMusic") &&
                     library.Resolve(a.VolumeMusic, "Mix_VolumeMusic") &&
                     library.Resolve(a.SetMusicPosition, "Mix_SetMusicPosition");
    if (!all) {
        loaded.error = "SDL_mixer cannot be loaded: " + library.Error();
    }
    return loaded;
}

// The static local runs Load once, even with several callers. A failure is remembered too: later
// calls give the same error without trying the library again.
const Loaded& Once() {
    static const Loaded loaded = Load();
    return loaded;
}

} // namespace

const MixerApi* MixerLibrary::Get(std::string& error) {
    // The caller's string is overwritten either way, and is empty after a success.
    const Loaded& loaded = Once();
    error = loaded.error;
    return loaded.error.empty() ? &loaded.api : nullptr;
}

const MixerApi& MixerLibrary::Api() {
    const Loaded& loaded = Once();
    ENG_ASSERT(loaded.error.empty(), "SDL_mixer is used before it loaded");
    return loaded.api;
}

} // namespace eng
