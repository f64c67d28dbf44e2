/*
 * Pins the exact output of the 16-bit resampler for different speeds, start frames, looping and
 * channel layouts. The ramp inputs change by 100 a frame, so an output value shows which source
 * frame, or which point between two, it came from.
 */
#include "engine/audio/Resample.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Samples = std::vector<std::int16_t>;

struct Case {
    const char* name;
    double pitch;
    std::size_t start;
    bool loop;
    Samples expected;
};

} // namespace

TEST(Resample, SpeedOffsetAndLoopGiveTheRightFrames) {
    const Samples mono = {0, 100, 200, 300, 400, 500, 600, 700};
    // At pitch 0.5 from frame 6 the read positions are 6, 6.5, 7 and 7.5, giving 600, 650, 700 and
    // 700: past the last frame its value is held. With a loop, 7.5 blends frames 7 and 0 instead,
    // giving 350, and one full turn of 8 frames yields 16.
    const Case cases[] = {
        {"pitch 1 from the start is a copy", 1.0, 0, false, mono},
        {"pitch 2 takes every other frame", 2.0, 0, false, {0, 200, 400, 600}},
        {"pitch 0.5 interpolates between frames", 0.5, 6, false, {600, 650, 700, 700}},
        {"an offset plays the rest", 1.0, 5, false, {500, 600, 700}},
        {"a loop from an offset turns once", 1.0, 5, true, {500, 600, 700, 0, 100, 200, 300, 400}},
        {"a loop interpolates across its seam", 0.5, 7, true,
         {700, 350, 0, 50, 100, 150, 200, 250, 300, 350, 400, 450, 500, 550, 600, 650}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(eng::ResampleS16(mono.data(), mono.size(), 1, c.pitch, c.start, c.loop), c.expected);
    }
}

TEST(Resample, KeepsChannelsInterleaved) {
    const Samples stereo = {0, -10, 100, -110, 200, -210, 300, -310};
    // The count is in frames, not samples: 4 frames of 2 channels make the 8 values.
    EXPECT_EQ(eng::ResampleS16(stereo.data(), 4, 2, 2.0, 0, false), (Samples{0, -10, 200, -210}));
}

TEST(Resample, NothingToPlayGivesAnEmptyBuffer) {
    const Samples mono = {1, 2, 3};
    EXPECT_TRUE(eng::ResampleS16(mono.data(), 3, 1, 1.0, 3, false).empty());
    // A pitch of zero would never move the read position forward, so it has to give an empty
    // buffer.
    EXPECT_TRUE(eng::ResampleS16(mono.data(), 3, 1, 0.0, 0, false).empty());
    EXPECT_TRUE(eng::ResampleS16(nullptr, 3, 1, 1.0, 0, false).empty());
    EXPECT_TRUE(eng::ResampleS16(mono.data(), 0, 1, 1.0, 0, false).empty());
}
