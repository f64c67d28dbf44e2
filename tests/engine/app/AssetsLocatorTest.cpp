/*
 * Builds small folder trees in a temporary folder and checks how AssetsLocator::Find picks the
 * assets folder, the one that holds GameRes. It tries the start folders in order, each with its
 * parents, unless an override is passed in.
 */
#include "engine/app/AssetsLocator.h"

#include <gtest/gtest.h>

#include "engine/app/TempFolder.h"

namespace fs = std::filesystem;

TEST(AssetsLocator, WalksUpFromTheStartsToAssetsGameRes) {
    engtest::TempFolder tmp;
    fs::create_directories(tmp.path() / "repo/assets/GameRes");
    fs::create_directories(tmp.path() / "repo/build/main");
    fs::create_directories(tmp.path() / "elsewhere");
    std::string error;
    struct Case {
        const char* name;
        std::vector<fs::path> starts;
        bool found;
    };
    const Case cases[] = {
        {"from the build folder", {tmp.path() / "repo/build/main"}, true},
        {"from the repository itself", {tmp.path() / "repo"}, true},
        {"second start finds it", {tmp.path() / "elsewhere", tmp.path() / "repo/build"}, true},
        {"nowhere above", {tmp.path() / "elsewhere"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The null stands for an unset environment variable, so only the walk is tested.
        const auto found = eng::AssetsLocator::Find(c.starts, nullptr, error);
        EXPECT_EQ(found.has_value(), c.found);
        if (found) {
            EXPECT_TRUE(fs::equivalent(*found, tmp.path() / "repo/assets"));
        }
    }
    // error is shared by the cases and the last one is the one that fails, so its message is read
    // here; a successful case put after it could change that.
    EXPECT_NE(error.find("set MAHJONG_ASSETS"), std::string::npos);
}

TEST(AssetsLocator, EnvironmentOverridesAndMustBeRight) {
    engtest::TempFolder tmp;
    fs::create_directories(tmp.path() / "mine/GameRes");
    fs::create_directories(tmp.path() / "repo/assets/GameRes");
    std::string error;
    const auto found = eng::AssetsLocator::Find({tmp.path() / "repo"}, (tmp.path() / "mine").c_str(), error);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(*found, tmp.path() / "mine");

    // The repo folder holds assets/GameRes but not GameRes itself. As a start it would succeed; as
    // an override it is wrong, since no walk is made from it.
    const std::string bad = (tmp.path() / "repo").string();
    EXPECT_FALSE(eng::AssetsLocator::Find({tmp.path() / "repo"}, bad.c_str(), error).has_value())
        << "a wrong override is an error, not a silent fallback";
    EXPECT_NE(error.find("MAHJONG_ASSETS='" + bad + "' is not a folder holding GameRes"), std::string::npos);
}
