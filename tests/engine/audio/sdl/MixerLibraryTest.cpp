// SDL_mixer, opened on first use, is present and has every function the SDL backend calls.
#include "engine/audio/sdl/MixerLibrary.h"

#include <gtest/gtest.h>

TEST(MixerLibrary, OpensOnceWithEveryFunctionTheBackendCalls) {
    std::string error = "unset";
    const eng::MixerApi* first = eng::MixerLibrary::Get(error);
    ASSERT_NE(first, nullptr) << error;
    EXPECT_EQ(error, "");
    EXPECT_EQ(eng::MixerLibrary::Get(error), first) << "resolved once per process";
    EXPECT_EQ(&eng::MixerLibrary::Api(), first);
    // SDL_mixer keeps its channel count after closing the device, so no channel may be asked about here.
    int frequency = -1;
    EXPECT_EQ(first->QuerySpec(&frequency, nullptr, nullptr), 0) << "the call goes through: no device is open";
}
