// The server's version record: its defaults and its JSON form.
#include "game/app/ServerVersions.h"

#include <gtest/gtest.h>

#include "engine/data/Json.h"

using app::ServerVersions;

// Pins the version record's defaults, its exact JSON text, and how reading treats absent or
// mistyped members. The defaults are compared as one literal, so renaming or reordering a member
// fails the test. The second test then reads a full, a partial and a bad document.
TEST(ServerVersions, DefaultsAreAnEmptyTagVersionZeroAndResourcesAtZeroZeroZero) {
    const ServerVersions versions;
    EXPECT_EQ(versions.tag, "");
    EXPECT_EQ(versions.big_version, 0);
    EXPECT_EQ(versions.big_version_url, "");
    EXPECT_EQ(versions.res_version, "0.0.0");
    EXPECT_EQ(versions.web_res_url, "");
    EXPECT_EQ(eng::json::ToJsonText(versions),
              R"({"tag":"","big_version":0,"big_version_url":"","res_version":"0.0.0","web_res_url":""})");
}

TEST(ServerVersions, RoundTripsThroughJsonAndMissingMembersKeepTheirDefaults) {
    ServerVersions written;
    written.tag = "release";
    written.big_version = 12;
    written.big_version_url = "https://example.com/app";
    written.res_version = "1.2.3";
    written.web_res_url = "https://example.com/res";
    ServerVersions read;
    ASSERT_TRUE(eng::json::FromJsonText(eng::json::ToJsonText(written), read, eng::json::Mode::Strict).ok());
    EXPECT_EQ(read, written);

    ServerVersions partial;
    ASSERT_TRUE(eng::json::FromJsonText(R"({"big_version": 3})", partial).ok());
    EXPECT_EQ(partial.big_version, 3);
    EXPECT_EQ(partial.res_version, "0.0.0");

    ServerVersions kept = written;
    // The quoted "3" is a string where a number belongs, so the strict read fails. The record
    // started as a copy of the full one, so its big_version must still be 12.
    EXPECT_FALSE(eng::json::FromJsonText(R"({"big_version": "3"})", kept, eng::json::Mode::Strict).ok());
    EXPECT_EQ(kept, written) << "a failed read leaves the record as it was";
}
