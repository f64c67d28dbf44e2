/*
 * Tests the binary save format in both directions. Records are encoded and decoded again, the
 * encoded bytes are compared with a fixed layout, and streams built by hand or damaged at random
 * are fed to the decoder. HostileStream shares the writer's layout but lets one field at a time be
 * wrong, so a refusal can be put down to that field. The decoder reports failure through its
 * result, and whatever it accepts must survive another encode and decode unchanged.
 */
#include "kit/save/SaveFileFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/data/Json.h"
#include "kit/save/LevelSave.h"
#include "kit/save/NrbfWriter.h"
#include "kit/save/SaveNameHash.h"

namespace {

using kit::SavedDataContainer;
using kit::SaveFileFormat;
using kit::SaveFileRecord;

// Covers the container states the format must keep apart: text present or absent, and the restored
// flag set or clear.
SaveFileRecord SampleRecord() {
    kit::LevelSave level;
    level.MaxReachedLevelIndex = 3;
    level.RealLevelIndex = 3;
    level.DisplayLevelIndex = 3;
    level.LastPlayerLevelIndex = 3;
    SaveFileRecord r;
    r.saveObjects.push_back({kit::SaveNameHash("level"), eng::json::ToJsonText(level), true});
    r.saveObjects.push_back({kit::SaveNameHash("powerUp_Hint"), std::string(R"({"Amount":2})"), false});
    // No text at all, which must not come back as an empty string.
    r.saveObjects.push_back({kit::SaveNameHash("never saved"), std::nullopt, true});
    r.gameTime = 12.5f;
    r.lastExitTicks = 638'000'000'000'000'000;
    r.lastFlushTime = 3.25f;
    r.currentTime = 0.5f;
    return r;
}

int Occurrences(const std::string& haystack, std::string_view needle) {
    int n = 0;
    // The search moves on by one character, so overlapping matches count too.
    for (std::size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1)) {
        ++n;
    }
    return n;
}

} // namespace

TEST(SaveFileFormat, RoundTripKeepsEveryField) {
    const std::vector<SaveFileRecord> records = {SaveFileRecord{}, SampleRecord()};
    for (const SaveFileRecord& original : records) {
        // The container count, 0 or 3, tells the two records apart in a failure message.
        SCOPED_TRACE(original.saveObjects.size());
        auto decoded = SaveFileFormat::Decode(SaveFileFormat::Encode(original));
        ASSERT_TRUE(decoded.ok()) << decoded.error();
        EXPECT_EQ(decoded.value(), original);
    }
}

TEST(SaveFileFormat, LevelSaveIsWrittenAsCompactJsonInItsFieldOrder) {
    // A fresh object fixes the default values too, among them -1 for the last player level.
    kit::LevelSave level;
    EXPECT_EQ(eng::json::ToJsonText(level),
              R"({"MaxReachedLevelIndex":0,"RealLevelIndex":0,"DisplayLevelIndex":0,"IsPlayingRandomLevel":false,)"
              R"("LastPlayerLevelIndex":-1})");
    const std::string stored = R"({"MaxReachedLevelIndex":3,"RealLevelIndex":3,"DisplayLevelIndex":3,)"
                               R"("IsPlayingRandomLevel":false,"LastPlayerLevelIndex":3})";
    // The object is filled in place, then written again to show that reading and writing agree to
    // the character.
    ASSERT_TRUE(eng::json::FromJsonText(stored, level).ok());
    EXPECT_EQ(level.MaxReachedLevelIndex, 3);
    EXPECT_EQ(level.LastPlayerLevelIndex, 3);
    EXPECT_EQ(eng::json::ToJsonText(level), stored);
}

TEST(SaveFileFormat, StreamHasTheHeaderTheRecordOrderAndEachContainerOnce) {
    // The sample holds three containers, enough to tell a class described once from one described
    // for each object.
    const std::string bytes = SaveFileFormat::Encode(SampleRecord());
    // Header: record 0, root id 1, header id -1, version 1.0.
    const std::string header("\x00\x01\x00\x00\x00\xFF\xFF\xFF\xFF\x01\x00\x00\x00\x00\x00\x00\x00", 17);
    EXPECT_EQ(bytes.substr(0, 17), header);
    EXPECT_EQ(static_cast<std::uint8_t>(bytes[17]), 12) << "the library record follows the header";
    EXPECT_EQ(static_cast<std::uint8_t>(bytes.back()), 11) << "the stream ends with its end record";
    // Containers are in both the array and the list, but their JSON is written once.
    EXPECT_EQ(Occurrences(bytes, R"({"Amount":2})"), 1);
    // The key appears in the level's JSON and nowhere else, so one hit means that text was not
    // written for the array and again for the list.
    EXPECT_EQ(Occurrences(bytes, "MaxReachedLevelIndex"), 1);
    // The container class and its members are described once; the other containers point at it.
    const std::string containerInfo =
        std::string(SaveFileFormat::CONTAINER_CLASS) + std::string("\x03\0\0\0\x04hash", 9);
    EXPECT_EQ(Occurrences(bytes, containerInfo), 1);
    // Field names are part of the format, so renaming one would make files that other readers of
    // it do not understand.
    for (const char* member : {"saveObjects", "saveObjectsList", "gameTime", "lastExitTime", "lastFlushTime",
                               "currentTime", "_items", "_size", "_version", "hash", "json", "restored"}) {
        SCOPED_TRACE(member);
        EXPECT_NE(bytes.find(member), std::string::npos);
    }
}

TEST(SaveFileFormat, LastExitTimeIsWrittenAsALocalDateTime) {
    SaveFileRecord r;
    // Every byte differs, so a wrong byte order would show. The top byte 0x01 leaves the two kind
    // bits free, and kind 2 sets the highest one: 0x01 becomes 0x81, written last.
    r.lastExitTicks = 0x0102030405060708;
    const std::string bytes = SaveFileFormat::Encode(r);
    // Ticks in the low 62 bits, kind 2 (local) in the top two.
    const std::string word("\x08\x07\x06\x05\x04\x03\x02\x81", 8);
    EXPECT_NE(bytes.find(word), std::string::npos);
}

namespace {

/// Builds streams by hand in the writer's layout, with one thing changed.
struct HostileStream {
    std::string globalClass{SaveFileFormat::GLOBAL_CLASS};
    std::string library{SaveFileFormat::LIBRARY};
    // Changes just the declared length; one element is written whatever it says.
    std::int32_t arrayLength = 1;
    bool nullElement = false;
    // How many slots of the list's backing array are in use. That array has two slots, a container
    // and a null, so 1 is the fitting value.
    std::int32_t listSize = 1;
    float gameTime = 0.0f;
    // Kept as a byte, since a bool could not carry a value such as 7.
    std::uint8_t restoredByte = 1;

    // Object ids tie the records together: 1 is the root, 2 the library, 3 the container array, 4
    // the list, 5 the container, 6 the list's backing array and 7 the JSON string. An id used in a
    // reference must match the record written later, so change both together.
    [[nodiscard]] std::string Bytes() const {
        using kit::nrbf::BinaryType;
        using kit::nrbf::PrimitiveType;
        kit::NrbfWriter w;
        w.Header(1);
        w.Library(2, library);
        w.ClassRecord(1, globalClass,
                      {{"saveObjects", BinaryType::Class, {}, SaveFileFormat::CONTAINER_ARRAY_CLASS, 2},
                       {"saveObjectsList", BinaryType::SystemClass, {}, SaveFileFormat::LIST_CLASS, 0},
                       {"gameTime", BinaryType::Primitive, PrimitiveType::Single, {}, 0},
                       {"lastExitTime", BinaryType::Primitive, PrimitiveType::DateTime, {}, 0},
                       {"lastFlushTime", BinaryType::Primitive, PrimitiveType::Single, {}, 0},
                       {"currentTime", BinaryType::Primitive, PrimitiveType::Single, {}, 0}},
                      2, false);
        // Values follow in the order of the member list above: two references to records further
        // on, then the four times. The stream carries no names next to the values, so the order is
        // what gives them meaning.
        w.Reference(3);
        w.Reference(4);
        w.Single(gameTime);
        w.Int64(0);
        w.Single(0.0f);
        w.Single(0.0f);
        w.ClassArray(3, arrayLength, SaveFileFormat::CONTAINER_CLASS, 2);
        if (nullElement) {
            w.Null();
        } else {
            w.Reference(5);
        }
        // The list class belongs to the system, so it passes 0 and true where the other two
        // classes give library id 2 and false.
        w.ClassRecord(4, SaveFileFormat::LIST_CLASS,
                      {{"_items", BinaryType::Class, {}, SaveFileFormat::CONTAINER_ARRAY_CLASS, 2},
                       {"_size", BinaryType::Primitive, PrimitiveType::Int32, {}, 0},
                       {"_version", BinaryType::Primitive, PrimitiveType::Int32, {}, 0}},
                      0, true);
        // Items, size and version, in the order just declared.
        w.Reference(6);
        w.Int32(listSize);
        w.Int32(1);
        w.ClassRecord(5, SaveFileFormat::CONTAINER_CLASS,
                      {{"hash", BinaryType::Primitive, PrimitiveType::Int32, {}, 0},
                       {"json", BinaryType::String, {}, {}, 0},
                       {"restored", BinaryType::Primitive, PrimitiveType::Boolean, {}, 0}},
                      2, false);
        // The container's hash, which happens to equal the string's object id on the next line;
        // the two are unrelated.
        w.Int32(7);
        w.ObjectString(7, "{}");
        w.Byte(restoredByte);
        // Two slots for one container, as a list keeps spare capacity. The first slot points at
        // the same record 5 as the array does.
        w.ClassArray(6, 2, SaveFileFormat::CONTAINER_CLASS, 2);
        w.Reference(5);
        w.Null();
        w.End();
        return w.Take();
    }
};

} // namespace

// Shows that the unchanged stream is valid; without this, the refusals below could have a cause
// other than the changed field.
TEST(SaveFileFormat, HandBuiltStreamInTheWritersLayoutIsRead) {
    auto decoded = SaveFileFormat::Decode(HostileStream{}.Bytes());
    ASSERT_TRUE(decoded.ok()) << decoded.error();
    ASSERT_EQ(decoded.value().saveObjects.size(), 1u);
    EXPECT_EQ(decoded.value().saveObjects[0], (SavedDataContainer{7, std::string("{}"), true}))
        << "spare list capacity holding nulls is accepted";
}

TEST(SaveFileFormat, RefusesStreamsOfAnyOtherShape) {
    struct Case {
        const char* what;
        HostileStream stream;
    };
    std::vector<Case> cases;
    // Starts each case from a fresh valid stream, so changes never add up.
    auto add = [&](const char* what, auto change) {
        HostileStream s;
        change(s);
        cases.push_back({what, s});
    };
    add("a root of another class", [](HostileStream& s) { s.globalClass = "System.Diagnostics.Process"; });
    add("another library", [](HostileStream& s) { s.library = "Other, Version=1.0.0.0"; });
    add("a null container", [](HostileStream& s) { s.nullElement = true; });
    // Three items are claimed but the backing array has two slots.
    add("a list count past its items", [](HostileStream& s) { s.listSize = 3; });
    // The container in the first slot now lies beyond the count, where nulls alone are accepted.
    add("a list item past its count", [](HostileStream& s) { s.listSize = 0; });
    add("a non-finite time", [](HostileStream& s) { s.gameTime = std::numeric_limits<float>::quiet_NaN(); });
    add("a Boolean that is not 0 or 1", [](HostileStream& s) { s.restoredByte = 7; });
    // The decoder has to refuse the claimed length of over two thousand million elements although
    // one element follows.
    add("an array longer than the stream", [](HostileStream& s) { s.arrayLength = 0x7FFFFFFF; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto decoded = SaveFileFormat::Decode(c.stream.Bytes());
        EXPECT_FALSE(decoded.ok());
        // A refusal must also say why.
        EXPECT_FALSE(decoded.error().empty());
    }
}

TEST(SaveFileFormat, RefusesBrokenBytes) {
    const std::string valid = SaveFileFormat::Encode(SampleRecord());
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The valid header, then a library record that declares an enormous name and ends before any
    // of its text.
    std::string hugeString = valid.substr(0, 17) + std::string("\x0C\x02\x00\x00\x00\xFF\xFF\xFF\xFF\x07", 10);
    // Record kind 21 stands where the library record, kind 12, belongs.
    std::string unknownRecord = valid.substr(0, 17) + std::string("\x15\x00", 2);
    std::string trailing = valid + "x";
    std::string badVersion = valid;
    // Offset 9 is the low byte of the major version, after the record kind and two four-byte ids,
    // so the version becomes 2.0.
    badVersion[9] = 2;
    const Case cases[] = {
        {"empty", ""},
        {"not a stream", "{\"json\":true}"},
        {"cut short", valid.substr(0, valid.size() / 2)},
        {"without its end record", valid.substr(0, valid.size() - 1)},
        {"bytes after the end", trailing},
        {"another stream version", badVersion},
        {"a string length past 31 bits", hugeString},
        {"a record kind never written", unknownRecord},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(SaveFileFormat::Decode(c.bytes).ok());
    }
}

// Damages valid streams at random and asks two things of the decoder: that it returns, and that a
// record it accepts is stable.
TEST(SaveFileFormat, MutatedFilesNeverCrashAndWhatReadsBackIsStable) {
    const std::vector<std::string> seeds = {SaveFileFormat::Encode(SaveFileRecord{}),
                                            SaveFileFormat::Encode(SampleRecord()), HostileStream{}.Bytes()};
    // The fixed seed and the plain remainders below give the same edits on each run, so a reported
    // iteration can be repeated. Library distributions would not promise that across platforms.
    std::mt19937 rng(20240611u);
    int accepted = 0;
    for (int i = 0; i < 4000; ++i) {
        std::string bytes = seeds[rng() % seeds.size()];
        const int edits = 1 + static_cast<int>(rng() % 4);
        // Erasing or cutting may leave nothing, and a remainder by a size of 0 is undefined, so
        // the loop stops on empty bytes.
        for (int e = 0; e < edits && !bytes.empty(); ++e) {
            const std::size_t at = rng() % bytes.size();
            switch (rng() % 5) {
            case 0:
                bytes[at] = static_cast<char>(bytes[at] ^ (1 << (rng() % 8)));
                break;
            case 1:
                bytes[at] = static_cast<char>(rng());
                break;
            case 2:
                bytes.insert(at, 1, static_cast<char>(rng()));
                break;
            case 3:
                // May ask for more bytes than are left; erase then stops at the end.
                bytes.erase(at, 1 + rng() % 8);
                break;
            default:
                // Cuts the stream short, to nothing when the position is 0.
                bytes.resize(at);
                break;
            }
        }
        auto decoded = SaveFileFormat::Decode(bytes);
        if (decoded.ok()) {
            ++accepted;
            // Records are compared rather than bytes, since an accepted stream need not be laid
            // out just as the encoder would write it. A NaN let through would fail here, as it
            // does not equal itself.
            auto again = SaveFileFormat::Decode(SaveFileFormat::Encode(decoded.value()));
            ASSERT_TRUE(again.ok()) << "iteration " << i << ": " << again.error();
            ASSERT_EQ(again.value(), decoded.value()) << "iteration " << i;
        }
    }
    // Flips inside times, hashes and texts keep a file valid; most other edits break it.
    EXPECT_GT(accepted, 0);
    EXPECT_LT(accepted, 4000);
}
