// libcurl, opened on first use, is present and has every function the HTTP client calls.
#include "engine/net/CurlLibrary.h"

#include <gtest/gtest.h>

#include <string_view>

TEST(CurlLibrary, OpensOnceWithEveryFunctionTheClientCalls) {
    std::string error = "unset";
    const eng::CurlApi* first = eng::CurlLibrary::Get(error);
    ASSERT_NE(first, nullptr) << error;
    EXPECT_EQ(error, "");
    EXPECT_EQ(eng::CurlLibrary::Get(error), first) << "resolved once per process";
    EXPECT_EQ(std::string_view(first->easy_strerror(CURLE_OK)), "No error");
}
