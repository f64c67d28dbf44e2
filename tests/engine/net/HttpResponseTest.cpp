/*
 * Checks the header list of a response: names match in any case, entries keep their order and
 * spelling, and a continuation line extends the entry before it.
 */
#include "engine/net/HttpResponse.h"

#include <gtest/gtest.h>

TEST(HttpHeaders, LookupIgnoresCaseAndTakesTheFirstOfAName) {
    eng::HttpHeaders headers;
    headers.Add("Set-Cookie", "a=1");
    headers.Add("Date", "Tue, 15 Nov 1994 08:12:31 GMT");
    headers.Add("set-cookie", "b=2");
    headers.Add("Empty", "");
    const char* names[] = {"date", "DATE", "Date", "dAtE"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(headers.Get(name), "Tue, 15 Nov 1994 08:12:31 GMT");
    }
    EXPECT_EQ(headers.Get("SET-COOKIE"), "a=1");
    EXPECT_TRUE(headers.Contains("empty"));
    // Only whole names match, not a prefix of "Date".
    EXPECT_FALSE(headers.Contains("Dat"));
    EXPECT_EQ(headers.Get("absent"), "");
    // The repeated cookie keeps its own entry, although Get gives only the first.
    EXPECT_EQ(headers.Size(), 4u);
    EXPECT_EQ(headers.All()[2].first, "set-cookie");
}

TEST(HttpHeaders, AContinuationJoinsTheLastValue) {
    eng::HttpHeaders headers;
    // With no entry to extend, the text is dropped and creates none.
    headers.AppendToLast("ignored"); // nothing to join yet
    headers.Add("X-Long", "one");
    headers.AppendToLast("two");
    EXPECT_EQ(headers.Get("x-long"), "one two");
    EXPECT_EQ(headers.Size(), 1u);
}
