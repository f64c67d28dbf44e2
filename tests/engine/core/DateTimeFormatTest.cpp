/*
 * Covers dates as text in both directions: custom patterns, one-letter standard formats, zone
 * fields, free parsing and parsing by a pattern. Tables pair an input with its expected result.
 * The Try functions report failure in their return value, while plain ToString logs an error and
 * writes the default form instead. Tests of zone fields pin a time zone for their scope, so the
 * machine's own zone does not matter. A last test feeds in random text to show that no input
 * crashes the formatter or the parsers.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/DotNetRandom.h"
#include "engine/core/Log.h"

using eng::DateTime;
using eng::DateTimeKind;

TEST(DateTimeFormat, CustomPatterns) {
    // A tick is 100 ns, so 1230000 ticks are 0.123 s. Three f fields give 123 and seven give
    // 1230000, while F fields drop the trailing zeros.
    const DateTime dt = DateTime::FromYmdHms(2024, 3, 5, 14, 7, 9).AddTicks(1230000);
    struct Case {
        std::string format;
        std::string out;
    };
    // A percent sign lets a single letter be read as a custom field: "%d" gives the day 5, whereas
    // "d" alone is the standard short date. Quotes and backslashes copy letters that would
    // otherwise be fields.
    const Case cases[] = {
        {"yyyy-MM-dd", "2024-03-05"},
        {"yyyyMMdd", "20240305"},
        {"HH:mm:ss", "14:07:09"},
        {"yyyy-MM-dd HH:mm:ss.fff", "2024-03-05 14:07:09.123"},
        {"ss.fffffff", "09.1230000"},
        {"ss.FFFFFFF", "09.123"},
        {"yy/M/d H:m:s", "24/3/5 14:7:9"},
        {"hh:mm tt", "02:07 PM"},
        {"h t", "2 P"},
        {"ddd, dd MMM yyyy", "Tue, 05 Mar 2024"},
        {"dddd d MMMM", "Tuesday 5 March"},
        {"'Day' d \"of\" M", "Day 5 of 3"},
        {"\\d\\a\\y d", "day 5"},
        {"%d", "5"},
        {"yyyyy", "02024"},
        {"yyyyK", "2024"}, // Unspecified has no zone
        {"%K", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        auto r = dt.TryToString(c.format);
        // Stops before value() is called on a failed result, and prints the reason.
        ASSERT_TRUE(r.ok()) << r.error();
        EXPECT_EQ(r.value(), c.out);
    }
    EXPECT_EQ(DateTime::FromYmdHms(2024, 3, 5, 0, 0, 5).ToString("ss.FFF"), "05"); // no fraction, no point
    // The 12-hour clock writes hour 0 as 12.
    EXPECT_EQ(DateTime::FromYmdHms(2024, 3, 5, 0, 30, 0).ToString("h:mm tt"), "12:30 AM");
}

TEST(DateTimeFormat, StandardFormats) {
    // The kind matters for "o", which ends in Z only for a UTC date.
    const DateTime dt = DateTime::FromYmdHms(2024, 3, 5, 14, 7, 9, DateTimeKind::Utc);
    struct Case {
        std::string format;
        std::string out;
    };
    const Case cases[] = {
        {"", "03/05/2024 14:07:09"},
        {"G", "03/05/2024 14:07:09"},
        {"d", "03/05/2024"},
        {"D", "Tuesday, 05 March 2024"},
        {"g", "03/05/2024 14:07"},
        {"s", "2024-03-05T14:07:09"},
        {"o", "2024-03-05T14:07:09.0000000Z"},
        {"u", "2024-03-05 14:07:09Z"},
        {"R", "Tue, 05 Mar 2024 14:07:09 GMT"},
        {"t", "14:07"},
        {"T", "14:07:09"},
        {"M", "March 05"},
        {"Y", "2024 March"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(dt.ToString(c.format), c.out);
    }
}

TEST(DateTimeFormat, ZoneFieldsUseTheLocalOffset) {
    eng::ScopedTimeZone zone("Asia/Shanghai");
    // Without the zone database the offsets below could not be computed, so the test stops with a
    // clear message.
    ASSERT_TRUE(zone.Found()) << "tzdata is not installed";
    const DateTime utc = DateTime::FromYmdHms(2024, 3, 5, 16, 30, 0, DateTimeKind::Utc);
    const DateTime local = utc.ToLocalTime();
    // 16:30 plus 8 hours is 00:30 on the next day.
    EXPECT_EQ(local.ToString("o"), "2024-03-06T00:30:00.0000000+08:00");
    EXPECT_EQ(local.ToString("zzz|zz|z"), "+08:00|+08|+8");
    EXPECT_EQ(utc.ToString("zzz"), "+00:00");
    EXPECT_EQ(local.ToString("u"), "2024-03-05 16:30:00Z"); // "u" writes universal time
}

TEST(DateTimeFormat, BadFormatsFailAndToStringFallsBack) {
    const DateTime dt = DateTime::FromYmdHms(2024, 3, 5);
    // Four different ways to be malformed: an unknown single letter, a quote left open, eight
    // fraction digits where a tick resolves only seven, and a backslash with nothing after it.
    EXPECT_FALSE(dt.TryToString("q").ok());
    EXPECT_FALSE(dt.TryToString("'open").ok());
    EXPECT_FALSE(dt.TryToString("ffffffff").ok());
    EXPECT_FALSE(dt.TryToString("yyyy\\").ok());
    eng::Log::SetConsole(false);
    eng::LogCapture capture;
    // Callers of ToString always get usable text here, the same as the default format gives, and
    // the mistake shows only in the log.
    EXPECT_EQ(dt.ToString("q"), "03/05/2024 00:00:00");
    EXPECT_EQ(capture.Count(eng::LogLevel::Error, "DateTime.ToString"), 1);
    eng::Log::SetConsole(true);
}

TEST(DateTimeFormat, TryParseReadsDatesAndTimes) {
    struct Case {
        std::string in;
        // Empty means the input must be refused.
        std::optional<DateTime> out;
        DateTimeKind kind = DateTimeKind::Unspecified;
    };
    const auto at = [](int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
        return DateTime::FromYmdHms(y, mo, d, h, mi, s);
    };
    // The accepted shape is a four-digit year, the same separator twice, and optionally a time
    // with at least hours and minutes. Outer spaces are ignored but other trailing text is not. A
    // fraction may have up to seven digits and is read as a decimal, so ".5" is 500 ms. Values
    // must exist in the calendar: February 30, hour 24 and minute 60 are refused.
    const Case cases[] = {
        {"2024-03-05", at(2024, 3, 5)},
        {" 2024-3-5 ", at(2024, 3, 5)},
        {"2024/03/05", at(2024, 3, 5)},
        {"2024-03-05 14:07:09", at(2024, 3, 5, 14, 7, 9)},
        {"2024-03-05T14:07", at(2024, 3, 5, 14, 7)},
        {"2024-03-05T14:07:09Z", at(2024, 3, 5, 14, 7, 9), DateTimeKind::Utc},
        {"2024-03-05T14:07:09.5Z", at(2024, 3, 5, 14, 7, 9).AddMilliseconds(500), DateTimeKind::Utc},
        {"2024-02-30", std::nullopt},
        {"2024-13-01", std::nullopt},
        {"2024-03-05 24:00:00", std::nullopt},
        {"2024-03-05 12:60", std::nullopt},
        {"24-03-05", std::nullopt},
        {"2024-03/05", std::nullopt},
        {"2024-03-05 14", std::nullopt},
        {"2024-03-05x", std::nullopt},
        {"2024-03-05T14:07:09.12345678", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("[" + c.in + "]");
        const auto r = DateTime::TryParse(c.in);
        // Fatal, so that both optionals are known to hold a value when they are dereferenced
        // below.
        ASSERT_EQ(r.has_value(), c.out.has_value());
        if (r) {
            EXPECT_EQ(*r, *c.out);
            // Needs its own check, because equality of dates ignores the kind.
            EXPECT_EQ(r->Kind(), c.kind);
        }
    }
}

TEST(DateTimeFormat, TryParseExactFollowsThePattern) {
    EXPECT_EQ(DateTime::TryParseExact("20240305", "yyyyMMdd"), DateTime::FromYmdHms(2024, 3, 5));
    EXPECT_EQ(DateTime::TryParseExact("05/03/2024 7:05", "dd/MM/yyyy H:mm"), DateTime::FromYmdHms(2024, 3, 5, 7, 5, 0));
    EXPECT_EQ(DateTime::TryParseExact("at 2024-03-05", "'at' yyyy-MM-dd"), DateTime::FromYmdHms(2024, 3, 5));
    // The K field reads the Z and turns it into the UTC kind.
    const auto utc = DateTime::TryParseExact("2024-03-05T01:02:03.250Z", "yyyy-MM-ddTHH:mm:ss.fffK");
    ASSERT_TRUE(utc);
    EXPECT_EQ(utc->Kind(), DateTimeKind::Utc);
    EXPECT_EQ(utc->Millisecond(), 250);
    // One digit short, an impossible day and a trailing space are each refused. The free parser
    // ignores outer spaces; this one does not.
    EXPECT_EQ(DateTime::TryParseExact("2024035", "yyyyMMdd"), std::nullopt);
    EXPECT_EQ(DateTime::TryParseExact("20240230", "yyyyMMdd"), std::nullopt);
    EXPECT_EQ(DateTime::TryParseExact("20240305 ", "yyyyMMdd"), std::nullopt);
    // Whatever ToString writes, TryParseExact reads back.
    const DateTime dt = DateTime::FromYmdHms(2031, 12, 9, 23, 1, 2).AddTicks(4567890);
    const char* format = "yyyy-MM-dd HH:mm:ss.fffffff";
    EXPECT_EQ(DateTime::TryParseExact(dt.ToString(format), format), dt);
}

TEST(DateTimeFormat, ArbitraryFormatsAndTextsNeverCrash) {
    // The fixed seed repeats the same texts on every run, so a crash can be reproduced.
    eng::DotNetRandom rng(8);
    // Made of digits, separators, quotes, escapes and format letters, so that many texts get past
    // the first character of a pattern.
    const std::string alphabet = "0123456789-/: TZ.'\"\\%yMdHhmsfFtKzg";
    // Results are discarded, as most texts are nonsense and only survival counts. Formatting uses
    // the two extreme dates, where a shifted value has no room left.
    for (int i = 0; i < 20000; ++i) {
        std::string s;
        // Lengths run from 0 to 11, so the empty text is covered as well.
        for (int n = rng.Next(12); n > 0; --n) {
            s.push_back(alphabet[static_cast<std::size_t>(rng.Next(static_cast<int>(alphabet.size())))]);
        }
        (void)DateTime::MaxValue().TryToString(s);
        (void)DateTime::MinValue().TryToString(s);
        (void)DateTime::TryParse(s);
        (void)DateTime::TryParseExact(s, "yyyy-MM-dd HH:mm");
        (void)DateTime::TryParseExact("2024-03-05", s);
    }
}
