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
    EXPECT_EQ(first->Playing(-1), 0) << "no device open, nothing plays";
}
