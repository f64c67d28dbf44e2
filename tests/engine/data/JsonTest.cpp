/*
 * Checks how records are turned into JSON text and back. A record lists its fields once in a Visit
 * template, and the same list serves writing and reading. FromJson begins from the record's
 * defaults, while OverwriteText changes just the fields that the text holds. Strict mode stops
 * with an error that names the path of the bad field; Lenient mode keeps the default, logs the
 * field and goes on. The parser is also held to the results and error texts of the JSON library it
 * builds on.
 */
#include "engine/data/Json.h"

#include "engine/core/Log.h"
#include "engine/core/OrderedMap.h"
#include "engine/data/TestFolder.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using eng::json::Json;
using eng::json::Mode;

// The jump to 7 shows that the enum travels as its number: a position in the list would give 2 for
// Blue.
enum class Colour : int { Red = 0, Green = 1, Blue = 7 };

// The strings passed in Visit are the JSON keys, and their order is the order of the written text.
// Renaming or reordering them changes the expected texts in the tests below.
struct Entry {
    int levelId = 0;
    int playCount = 0;
    template <class V> void Visit(V& v) {
        v("levelId", levelId);
        v("playCount", playCount);
    }
};

struct Inner {
    int x = 1;
    std::string label = "inner";
    template <class V> void Visit(V& v) {
        v("x", x);
        v("label", label);
    }
};

// Holds one field for each kind the tests exercise, from plain numbers to nested records and an
// optional. The defaults matter: many tests tell "left alone" from "read" by finding a == 5, f ==
// 0.5 or list == {1, 2}.
struct Sample {
    int a = 5;
    float f = 0.5f;
    std::int64_t ticks = 0;
    double d = 0.0;
    bool flag = true;
    std::string s = "hi";
    Colour colour = Colour::Green;
    std::vector<int> list{1, 2};
    std::vector<Entry> entries;
    Inner inner;
    std::optional<int> maybe;
    template <class V> void Visit(V& v) {
        v("a", a);
        v("f", f);
        v("ticks", ticks);
        v("d", d);
        v("flag", flag);
        v("s", s);
        v("colour", colour);
        v("list", list);
        v("entries", entries);
        v("inner", inner);
        v("maybe", maybe);
    }
};

// Covers maps whose values are records and maps whose values are plain numbers.
struct Book {
    eng::OrderedMap<std::string, Entry> pages;
    eng::OrderedMap<std::string, int> counts;
    template <class V> void Visit(V& v) {
        v("pages", pages);
        v("counts", counts);
    }
};

// For tests that need a document to work with. A parse error marks the test as failed but does not
// stop it, and the caller goes on with a null document.
Json ParseOk(const std::string& text) {
    auto parsed = eng::json::Parse(text);
    EXPECT_TRUE(parsed.ok()) << parsed.error();
    return parsed.ok() ? parsed.value() : Json();
}

} // namespace

TEST(Json, WritesFieldsInDeclarationOrder) {
    Sample sample;
    sample.entries = {{3, 4}};
    sample.maybe = 9;
    EXPECT_EQ(eng::json::ToJsonText(sample),
              R"({"a":5,"f":0.5,"ticks":0,"d":0.0,"flag":true,"s":"hi","colour":1,"list":[1,2],)"
              R"("entries":[{"levelId":3,"playCount":4}],"inner":{"x":1,"label":"inner"},"maybe":9})");
    // An empty optional is still written, as null, so the set of keys does not depend on the
    // values.
    sample.maybe.reset();
    EXPECT_TRUE(eng::json::ToJson(sample)["maybe"].is_null());
}

// The digits must be the fewest that give the same float again: one third is "0.33333334", not the
// longer text that its value as a double would need. Whole values keep ".0", which marks them as
// floats in the text.
TEST(Json, FloatsAreWrittenInShortestFormAndReadBackExactly) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {0.1f, "0.1"},
        {1.0f, "1.0"},
        {-2.75f, "-2.75"},
        {1.0f / 3.0f, "0.33333334"},
        {123456.7f, "123456.7"},
        {16777216.0f, "16777216.0"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
        {-0.0f, "-0.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Sample sample;
        sample.f = c.value;
        Json json = eng::json::ToJson(sample);
        EXPECT_EQ(eng::json::Dump(json["f"]), c.text);
        Sample back;
        ASSERT_TRUE(eng::json::FromJsonText(eng::json::Dump(json), back, Mode::Strict).ok());
        // The bits are compared because -0.0f == 0.0f is true, and a lost sign would go unseen.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back.f), std::bit_cast<std::uint32_t>(c.value));
    }
}

// JSON has no way to write NaN, so the value becomes null and the loss is logged.
TEST(Json, NonFiniteFloatIsWrittenAsNull) {
    eng::test::QuietLog log;
    Sample sample;
    sample.f = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(eng::json::ToJson(sample)["f"].is_null());
    EXPECT_TRUE(log.Contains("non-finite"));
}

// The values include both ends of the range and 2^53 + 1, which is 9007199254740993. A double
// cannot hold that number and would turn it into 9007199254740992, so any detour through floating
// point shows up here.
TEST(Json, SixtyFourBitIntegersSurviveTheText) {
    for (std::int64_t ticks : {std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min(),
                               (std::int64_t{1} << 53) + 1, std::int64_t{638400000000000001}}) {
        SCOPED_TRACE(ticks);
        Sample sample;
        sample.ticks = ticks;
        std::string text = eng::json::ToJsonText(sample);
        EXPECT_NE(text.find(std::to_string(ticks)), std::string::npos);
        Sample back;
        ASSERT_TRUE(eng::json::FromJsonText(text, back, Mode::Strict).ok());
        EXPECT_EQ(back.ticks, ticks);
    }
}

// The values are chosen to differ from the defaults, and several sit on an edge: an empty list, an
// optional that holds 0, and text with quotes and bytes beyond ASCII.
TEST(Json, RoundTripKeepsEveryField) {
    Sample sample;
    sample.a = -3;
    sample.f = 2.5f;
    sample.d = 0.1;
    sample.flag = false;
    sample.s = "tiles \"quoted\" \xE4\xB8\xAD";
    sample.colour = Colour::Blue;
    sample.list = {};
    sample.entries = {{1, 2}, {3, 4}};
    sample.inner = {42, "deep"};
    sample.maybe = 0;
    Sample back;
    // The text holds an empty list, so neither this 9 nor the default {1, 2} may be left after the
    // read.
    back.list = {9};
    ASSERT_TRUE(eng::json::FromJsonText(eng::json::ToJsonText(sample, 2), back, Mode::Strict).ok());
    // Sample has no equality operator, so the two records are compared as JSON documents.
    EXPECT_EQ(eng::json::ToJson(back), eng::json::ToJson(sample));
}

// The path grows with the nesting: a list adds its index and a nested record adds a dot and its
// field, as in entries[1].playCount. Strict mode refuses 5.0 for an int although the value is
// whole, and a number of the right kind that does not fit gets its own wording.
TEST(Json, StrictReadNamesTheFieldAndItsPath) {
    struct Case {
        const char* text;
        const char* reason;
    };
    const Case cases[] = {
        {R"({"a":"5"})", "field a: expected int, got string"},
        {R"({"a":1.5})", "field a: expected int, got float"},
        {R"({"a":5.0})", "field a: expected int, got float"},
        {R"({"a":null})", "field a: expected int, got null"},
        {R"({"a":3000000000})", "field a: expected int, got out-of-range number 3000000000"},
        {R"({"ticks":18446744073709551615})", "field ticks: expected int64, got out-of-range number"},
        {R"({"f":1e300})", "field f: expected float, got out-of-range number"},
        {R"({"flag":1})", "field flag: expected bool, got int"},
        {R"({"s":7})", "field s: expected string, got int"},
        {R"({"colour":"Blue"})", "field colour: expected int, got string"},
        {R"({"list":{}})", "field list: expected array, got object"},
        {R"({"list":[1,"2"]})", "field list[1]: expected int, got string"},
        {R"({"entries":[{"levelId":1},{"playCount":true}]})", "field entries[1].playCount: expected int, got bool"},
        {R"({"inner":{"x":[]}})", "field inner.x: expected int, got array"},
        {R"({"inner":3})", "field inner: expected object, got int"},
        {R"({"maybe":"x"})", "field maybe: expected int, got string"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Sample sample;
        // The default is 5, so 77 afterwards shows that a failed read neither filled the record in
        // part nor reset it to its defaults.
        sample.a = 77;
        eng::Status status = eng::json::FromJson(ParseOk(c.text), sample, Mode::Strict);
        ASSERT_FALSE(status.ok());
        // Looks for a part of the message, because some rows leave out the number that follows
        // "out-of-range number".
        EXPECT_NE(status.error().find(c.reason), std::string::npos) << status.error();
        EXPECT_EQ(sample.a, 77) << "a failed read leaves the record as it was";
    }
}

// Wrong kinds do not fail a lenient read: the field keeps its default and the fields around it are
// still read. Log lines are grouped by field, not by element. Both entries have a bad levelId, so
// one line names entries[0].levelId and says that 2 members are like it.
TEST(Json, LenientReadKeepsDefaultsOfWrongKindsAndLogsEachFieldOnce) {
    eng::test::QuietLog log;
    Sample sample;
    Json json = ParseOk(R"({"a":"x","s":"read","entries":[{"levelId":"1","playCount":2},)"
                        R"({"levelId":"3","playCount":4}],"list":[1,null,3],"inner":{"x":false,"label":"ok"}})");
    ASSERT_TRUE(eng::json::FromJson(json, sample, Mode::Lenient).ok());
    EXPECT_EQ(sample.a, 5);
    EXPECT_EQ(sample.s, "read");
    ASSERT_EQ(sample.entries.size(), 2u);
    EXPECT_EQ(sample.entries[0].levelId, 0);
    EXPECT_EQ(sample.entries[1].playCount, 4);
    // The null element becomes 0 instead of being dropped, so the elements after it keep their
    // positions.
    EXPECT_EQ(sample.list, (std::vector<int>{1, 0, 3}));
    EXPECT_EQ(sample.inner.x, 1);
    EXPECT_EQ(sample.inner.label, "ok");
    EXPECT_EQ(log.Count("field a: expected int, got string"), 1);
    EXPECT_EQ(log.Count("field entries[0].levelId: expected int, got string"), 1);
    EXPECT_EQ(log.Count("entries[1].levelId"), 0) << "one line per field, not per element";
    EXPECT_EQ(log.Count("2 members like it"), 1);
    EXPECT_EQ(log.Count("field list[1]"), 1);
    EXPECT_EQ(log.Count("field inner.x"), 1);
}

// Integers are welcome in a float field in both modes, but a float is accepted for an int just in
// Lenient mode and when it is whole. The 5.0 row equals the default and cannot show this by
// itself; the 12.0 row does, and 12.5 falls back to 5.
TEST(Json, NumberKindsAcrossFields) {
    struct Case {
        const char* text;
        Mode mode;
        bool ok;
        int a;
        float f;
    };
    // The last two rows mark the edge for floats. 3.4028235e38 lies a little above the largest
    // float but still rounds to it, while 3.4028236e38 would round to infinity and is refused.
    const Case cases[] = {
        {R"({"f":3})", Mode::Strict, true, 5, 3.0f},
        {R"({"f":-7})", Mode::Lenient, true, 5, -7.0f},
        {R"({"a":-2147483648})", Mode::Strict, true, -2147483648, 0.5f},
        {R"({"a":2147483647})", Mode::Strict, true, 2147483647, 0.5f},
        {R"({"a":2147483648})", Mode::Lenient, true, 5, 0.5f},
        {R"({"a":5.0})", Mode::Lenient, true, 5, 0.5f},
        {R"({"a":12.0})", Mode::Lenient, true, 12, 0.5f},
        {R"({"a":12.5})", Mode::Lenient, true, 5, 0.5f},
        {R"({"a":1e30})", Mode::Lenient, true, 5, 0.5f},
        {R"({"a":-2147483649})", Mode::Strict, false, 5, 0.5f},
        {R"({"f":3.4028235e38})", Mode::Strict, true, 5, std::numeric_limits<float>::max()},
        {R"({"f":-3.4028236e38})", Mode::Strict, false, 5, 0.5f},
    };
    eng::test::QuietLog log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Sample sample;
        eng::Status status = eng::json::FromJson(ParseOk(c.text), sample, c.mode);
        EXPECT_EQ(status.ok(), c.ok) << status.error();
        EXPECT_EQ(sample.a, c.a);
        EXPECT_EQ(sample.f, c.f);
    }
}

// Zeta comes before alpha in the text because it was inserted first; sorted keys would swap them.
// Reading follows the order of the text in the same way.
TEST(Json, OrderedMapsKeepTheirOrderBothWays) {
    Book book;
    book.counts.Insert("zeta", 1);
    book.counts.Insert("alpha", 2);
    book.pages.Insert("b", {1, 2});
    EXPECT_EQ(eng::json::ToJsonText(book),
              R"({"pages":{"b":{"levelId":1,"playCount":2}},"counts":{"zeta":1,"alpha":2}})");

    Book back;
    // This entry must vanish. Maps are replaced as a whole even by OverwriteText, which otherwise
    // keeps what the text does not mention.
    back.counts.Insert("stale", 9);
    ASSERT_TRUE(eng::json::OverwriteText(R"({"counts":{"m":3,"c":4,"x":5}})", back, Mode::Strict).ok());
    EXPECT_EQ(back.counts.Keys(), (std::vector<std::string>{"m", "c", "x"})) << "a map is replaced whole";
    EXPECT_EQ(*back.counts.Find("c"), 4);

    // A map key becomes a step of the error path, here the b in pages.b.levelId.
    eng::Status bad = eng::json::FromJsonText(R"({"pages":{"b":{"levelId":"1"}}})", back, Mode::Strict);
    ASSERT_FALSE(bad.ok());
    EXPECT_EQ(bad.error(), "field pages.b.levelId: expected int, got string");
}

// Keys missing from the text leave their fields alone, and a key the record does not know is
// ignored. Nested records merge field by field, so inner.label stays while inner.x changes, but a
// list takes the new contents entirely.
TEST(Json, OverwriteKeepsFieldsTheTextLacks) {
    Sample sample;
    sample.a = 10;
    sample.s = "kept";
    sample.list = {7, 8, 9};
    sample.inner = {3, "kept too"};
    sample.maybe = 4;
    ASSERT_TRUE(eng::json::OverwriteText(R"({"s":"new","list":[1],"inner":{"x":9},"unknown":true})", sample).ok());
    EXPECT_EQ(sample.a, 10);
    EXPECT_EQ(sample.s, "new");
    EXPECT_EQ(sample.list, (std::vector<int>{1})) << "lists are replaced whole";
    EXPECT_EQ(sample.inner.x, 9);
    EXPECT_EQ(sample.inner.label, "kept too") << "nested records merge field by field";
    EXPECT_EQ(sample.maybe, 4);
    // A null that is present differs from a key that is absent: it empties the optional, which the
    // call above left at 4.
    ASSERT_TRUE(eng::json::OverwriteText(R"({"maybe":null})", sample).ok());
    EXPECT_FALSE(sample.maybe.has_value());
}

// The counterpart of the overwrite test. The record's earlier values, 10 and {7}, are dropped and
// the missing fields return to their defaults. An unknown key is no error, even in Strict mode.
TEST(Json, FromJsonStartsFromDefaults) {
    Sample sample;
    sample.a = 10;
    sample.list = {7};
    ASSERT_TRUE(eng::json::FromJsonText(R"({"s":"x","other":[1,2]})", sample, Mode::Strict).ok());
    EXPECT_EQ(sample.a, 5);
    EXPECT_EQ(sample.list, (std::vector<int>{1, 2}));
    EXPECT_EQ(sample.s, "x");
}

// Lenient mode forgives bad fields, not a bad document: without an object at the top there is
// nothing to read fields from. The record keeps its value of 99 and is not reset to defaults.
TEST(Json, DocumentOfTheWrongKindFailsInEveryMode) {
    for (Mode mode : {Mode::Lenient, Mode::Strict}) {
        for (const char* text : {"[]", "3", "null", "\"text\""}) {
            SCOPED_TRACE(text);
            Sample sample;
            sample.a = 99;
            eng::Status status = eng::json::FromJsonText(text, sample, mode);
            EXPECT_FALSE(status.ok());
            EXPECT_NE(status.error().find("expected object"), std::string::npos) << status.error();
            EXPECT_EQ(sample.a, 99);
        }
    }
}

TEST(Json, ParseErrorsCarryLineAndColumn) {
    // The stray bracket is on the third line of the text, which the message must say. The
    // library's own "[json.exception" prefix must be cut off.
    auto bad = eng::json::Parse("{\n  \"a\": 1,\n  \"b\": ]\n}");
    ASSERT_FALSE(bad.ok());
    EXPECT_NE(bad.error().find("line 3, column"), std::string::npos) << bad.error();
    EXPECT_EQ(bad.error().find("[json.exception"), std::string::npos);

    // Besides empty and unfinished texts, these cover characters after the end of the document,
    // single quotes and a trailing comma, all of which are refused.
    for (const char* text : {"", "   ", "{", "{\"a\":1}x", "{'a':1}", "[1,]"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(eng::json::Parse(text).ok());
    }
    Sample sample;
    EXPECT_FALSE(eng::json::FromJsonText("{\"a\":", sample).ok());
}

// Uses Json::parse as the measure for both outcomes. Where it accepts a text, the two documents
// must match in value and in dumped text; where it throws, our parser must fail as well.
TEST(Json, ParseMakesTheDocumentAndTheErrorsOfTheLibrarysOwnParser) {
    const char* texts[] = {
        "{}", "[]", "null", "true", "-0", "18446744073709551615", "-9223372036854775808", "1.5e300", "\"\\u00e9\"",
        R"({"b": 1, "a": [1, {"z": [], "y": {}}, "x"], "c": {"k": null}})",
        R"({"dup": 1, "other": 2, "dup": [3]})", // the first place, the last value
        R"([[[]], [{}], [{"a": [{"b": [0.25, -1, "\ud83d\ude00"]}]}]])",
        R"({"k0":0,"k1":1,"k2":2,"k3":3,"k4":4,"k5":5,"k6":6,"k7":7,"k8":8,"k9":9,"k10":10,"k11":11,"k12":12,
            "k13":13,"k14":14,"k15":15,"k16":16,"k17":{"deep":[1,2,3]}})",
        "{\"a\": 1,}", "[1 2]", "{\"a\" 1}", "\"\\x\"", "01", "[1, 2", "\xff",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        // Parsed ahead of the try block, so an exception caught below can come from the library's
        // side but not from this call, which must report errors through its result.
        const eng::Result<Json> parsed = eng::json::Parse(text);
        try {
            const Json expected = Json::parse(text);
            ASSERT_TRUE(parsed.ok()) << parsed.error();
            EXPECT_EQ(parsed.value(), expected);
            EXPECT_EQ(parsed.value().dump(), expected.dump()) << "the same members in the same order";
        } catch (const Json::exception& e) {
            ASSERT_FALSE(parsed.ok());
            // Our message has to be a piece of the library's, which allows a dropped prefix but no
            // rewording.
            EXPECT_NE(std::string(e.what()).find(parsed.error()), std::string::npos) << e.what();
        }
    }
}

// The limit is inclusive: MAX_DEPTH nested arrays parse and one more is refused. Both texts close
// all their brackets, so depth is the sole reason for the failure.
TEST(Json, ParseRefusesDeepNesting) {
    std::string deep(eng::json::MAX_DEPTH + 1, '[');
    deep += std::string(eng::json::MAX_DEPTH + 1, ']');
    auto parsed = eng::json::Parse(deep);
    ASSERT_FALSE(parsed.ok());
    EXPECT_NE(parsed.error().find("nesting"), std::string::npos);

    std::string fine(eng::json::MAX_DEPTH, '[');
    fine += std::string(eng::json::MAX_DEPTH, ']');
    EXPECT_TRUE(eng::json::Parse(fine).ok());
}

TEST(Json, DumpNeverThrowsOnInvalidUtf8) {
    Sample sample;
    sample.s = "bad \xFF\xFE byte";
    std::string text;
    EXPECT_NO_THROW(text = eng::json::ToJsonText(sample));
    // These three bytes are U+FFFD in UTF-8, the replacement character that stands in for bytes
    // that are not valid text.
    EXPECT_NE(text.find("\xEF\xBF\xBD"), std::string::npos);
}

// Without a second argument the text is compact; with 2, each level is indented by two more spaces
// and each element gets its own line.
TEST(Json, DumpIndents) {
    Json json = ParseOk(R"({"a":[1,2]})");
    EXPECT_EQ(eng::json::Dump(json), R"({"a":[1,2]})");
    EXPECT_EQ(eng::json::Dump(json, 2), "{\n  \"a\": [\n    1,\n    2\n  ]\n}");
}
