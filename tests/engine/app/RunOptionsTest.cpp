/*
 * Checks the command line parser: a list of arguments goes through Parse and comes back as one
 * result holding the options and an error text. Accepted lines are judged by the option values,
 * refused ones by a piece of the error text. The usage text is checked separately for the names of
 * the flags.
 */
#include "engine/app/RunOptions.h"

#include <gtest/gtest.h>

namespace {

// Takes a vector so that a braced list can be written at the call, {} being an empty command line.
// The views point into string literals, which outlive the result.
eng::RunOptionsParse Parse(std::vector<std::string_view> args) {
    return eng::ParseRunOptions(args);
}

} // namespace

TEST(RunOptions, ParsesEveryFlagInBothForms) {
    // Mixes the two ways of giving a value: --scene= and --frames= join it with an equals sign,
    // the others take the next argument.
    const auto r = Parse({"--headless", "--data-dir", "/tmp/d", "--scene=GameScene", "--seconds", "2.5", "--frames=10",
                          "--screenshot", "out.png", "--autoplay"});
    // Stops the test on a failed parse, before the optionals below are dereferenced.
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.dataDir, "/tmp/d");
    EXPECT_EQ(r.options.scene, "GameScene");
    EXPECT_DOUBLE_EQ(*r.options.seconds, 2.5);
    EXPECT_EQ(*r.options.frames, 10);
    EXPECT_EQ(r.options.screenshot, "out.png");
    EXPECT_TRUE(r.options.autoplay);
}

TEST(RunOptions, DefaultsAndRepeatedFlags) {
    const auto none = Parse({});
    ASSERT_TRUE(none.ok());
    EXPECT_FALSE(none.options.headless);
    EXPECT_TRUE(none.options.scene.empty());
    EXPECT_FALSE(none.options.seconds.has_value());
    const auto twice = Parse({"--frames", "1", "--frames", "5"});
    EXPECT_EQ(*twice.options.frames, 5) << "the last value wins";
    // --headless alone is refused in the table below; with --help beside it, the help request must
    // still come through.
    EXPECT_TRUE(Parse({"--help", "--headless"}).options.help) << "help needs no limit";
}

TEST(RunOptions, BadCommandLinesSayWhatIsWrong) {
    struct Case {
        std::vector<std::string_view> args;
        const char* expected;
    };
    // The expected text is a fragment of the error. "-1" after --frames must be read as its value
    // and not as another flag, "3x" shows that trailing characters are refused, and --headless=yes
    // comes with --frames 1 so that a missing limit cannot be the cause.
    const Case cases[] = {
        {{"--fast"}, "unknown argument '--fast'"},
        {{"extra"}, "unknown argument 'extra'"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "-1"}, "--frames '-1' is not a whole number >= 0"},
        {{"--frames", "3x"}, "--frames '3x' is not a whole number"},
        {{"--seconds", "abc"}, "--seconds 'abc' is not a number of seconds >= 0"},
        {{"--seconds", "inf"}, "--seconds 'inf' is not a number"},
        {{"--seconds=-2"}, "--seconds '-2' is not a number"},
        {{"--headless"}, "--headless needs a limit"},
        {{"--headless=yes", "--frames", "1"}, "--headless takes no value"},
        {{"--scene", "../../etc/passwd"}, "is not a scene name"},
        {{"--scene", ".hidden"}, "is not a scene name"},
        {{"--scene="}, "is not a scene name"},
        {{"--data-dir="}, "--data-dir needs a folder"},
    };
    for (const Case& c : cases) {
        std::string joined;
        for (auto a : c.args) {
            joined += std::string(a) + " ";
        }
        SCOPED_TRACE(joined);
        const auto r = Parse(c.args);
        EXPECT_FALSE(r.ok());
        EXPECT_NE(r.error.find(c.expected), std::string::npos) << r.error;
    }
}

TEST(RunOptions, UsageNamesEveryFlag) {
    const std::string usage = eng::RunOptionsUsage("mahjong");
    for (const char* flag :
         {"--headless", "--data-dir", "--scene", "--seconds", "--frames", "--screenshot", "--autoplay"}) {
        SCOPED_TRACE(flag);
        EXPECT_NE(usage.find(flag), std::string::npos);
    }
}
