// Zip and unzip: entry names, folders, ".meta" files, passwords, callbacks, damaged and hostile archives.
#include "game/app/ZipWrapper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/app/SaveTestFixture.h"

using app::ZipArchiveReader;
using app::ZipArchiveWriter;
using app::ZipEntry;
using app::ZipError;
using app::ZipWrapper;

namespace {

namespace fs = std::filesystem;

// Packs a small folder tree with ZipWrapper, unpacks it again and compares files, entry names,
// callback records and log lines. The fixture writes the same input tree under "in" for each test,
// and archives and unpacked folders go beside it in the same temporary folder. Recorders stand in
// for the callbacks: they note the calls and can refuse one entry by name. Names a real folder
// could not produce are packed with ZipArchiveWriter directly. Refusals mostly show as a false
// result, but an output file that cannot be created raises ZipError.
void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// A missing file gives an empty vector rather than an error. Comparing an unpacked file with its
// input still proves that it exists, because the inputs are not empty.
std::vector<std::uint8_t> Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Lists the entries in directory order. No password is needed, as the archives passed here are not
// encrypted.
std::vector<std::string> Names(const fs::path& archive) {
    std::vector<std::string> names;
    const ZipArchiveReader reader(Bytes(archive), "");
    for (const ZipEntry& entry : reader.Entries()) {
        names.push_back(entry.name);
    }
    return names;
}

// Returning false from OnPreZip leaves an entry out. The name is noted before the comparison, so
// pre also holds the refused entry, while finished shows both the result and how often it was
// reported.
struct ZipRecorder final : ZipWrapper::ZipCallback {
    bool OnPreZip(const ZipEntry& entry) override {
        pre.push_back(entry.name);
        return entry.name != skip;
    }
    void OnPostZip(const ZipEntry& entry) override { post.push_back(entry.name); }
    void OnFinished(bool result) override { finished.push_back(result); }

    std::string skip;
    std::vector<std::string> pre;
    std::vector<std::string> post;
    std::vector<bool> finished;
};

struct UnzipRecorder final : ZipWrapper::UnzipCallback {
    bool OnPreUnzip(const ZipEntry& entry) override { return entry.name != skip; }
    void OnPostUnzip(const ZipEntry& entry) override { post.push_back(entry.name); }
    void OnFinished(bool result) override { finished.push_back(result); }

    std::string skip;
    std::vector<std::string> post;
    std::vector<bool> finished;
};

class ZipWrapperTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::SetConsole(false);
        Write(In("top.txt"), "top file");
        // One repeated letter compresses far below 5000 bytes, which the size check in the round
        // trip relies on. Together with the 3 bytes of b.txt it also gives the totals used for the
        // unzip limits.
        Write(In("dir/a.txt"), std::string(5000, 'a'));
        Write(In("dir/a.txt.meta"), "meta");
        Write(In("dir/sub/b.txt"), "bee");
    }
    [[nodiscard]] fs::path In(const std::string& name) const { return m_folder.Path() / "in" / name; }
    [[nodiscard]] fs::path Out(const std::string& name) const { return m_folder.Path() / name; }

    apptest::TempFolder m_folder;
};

} // namespace

TEST_F(ZipWrapperTest, AFileAndAFolderAreNamedFromTheTopAndMetaFilesAreLeftOut) {
    eng::LogCapture log;
    ZipRecorder recorder;
    ASSERT_TRUE(ZipWrapper::Zip({In("top.txt"), In("dir")}, Out("out.zip"), "", &recorder));
    // A folder given as input keeps its own name as the first part of its entries, and each
    // folder's entry comes before its contents.
    EXPECT_EQ(Names(Out("out.zip")),
              (std::vector<std::string>{"top.txt", "dir/", "dir/a.txt", "dir/sub/", "dir/sub/b.txt"}));
    EXPECT_TRUE(log.Contains(In("dir/a.txt.meta").string() + " not to zip"));
    EXPECT_EQ(recorder.finished, std::vector<bool>{true});
    EXPECT_EQ(recorder.post.back(), "dir/") << "a folder is done after everything in it";
}

TEST_F(ZipWrapperTest, ArchivesRoundTripWithAndWithoutAPassword) {
    for (const std::string password : {"", "s3cret"}) {
        SCOPED_TRACE(password);
        const fs::path archive = Out("round" + password + ".zip");
        // The password is part of both names, so the second round cannot pass on files left by the
        // first.
        const fs::path target = Out("unpacked" + password);
        ASSERT_TRUE(ZipWrapper::Zip({In("top.txt"), In("dir")}, archive, password));
        UnzipRecorder recorder;
        ASSERT_TRUE(ZipWrapper::UnzipFile(archive, target, password, &recorder));
        EXPECT_EQ(recorder.finished, std::vector<bool>{true});
        EXPECT_EQ(Bytes(target / "top.txt"), Bytes(In("top.txt")));
        EXPECT_EQ(Bytes(target / "dir/a.txt"), Bytes(In("dir/a.txt")));
        EXPECT_EQ(Bytes(target / "dir/sub/b.txt"), Bytes(In("dir/sub/b.txt")));
        EXPECT_FALSE(fs::exists(target / "dir/a.txt.meta"));
        EXPECT_LT(fs::file_size(archive), 5000U) << "compressed";
    }
}

TEST_F(ZipWrapperTest, AWrongPasswordFailsEveryFormWithoutRaising) {
    ASSERT_TRUE(ZipWrapper::Zip({In("top.txt")}, Out("locked.zip"), "right"));
    // Byte 6 follows the 4-byte signature and the 2-byte version in the first local header. It is
    // the low byte of the flags, whose lowest bit marks encryption.
    EXPECT_EQ(Bytes(Out("locked.zip"))[6] & 1, 1) << "the entry is encrypted";
    eng::LogCapture log;
    UnzipRecorder recorder;
    EXPECT_FALSE(ZipWrapper::UnzipFile(Out("locked.zip"), Out("x"), "wrong", &recorder));
    // The random encryption header lets one wrong password in 256 pass its one-byte check: the data check
    // then refuses it, naming the wrong password as the likely cause.
    EXPECT_TRUE(log.Contains("[ZipUtility.UnzipFile]: "));
    EXPECT_TRUE(log.Contains("wrong password"));
    EXPECT_EQ(recorder.finished, std::vector<bool>{false});
    const std::vector<std::uint8_t> bytes = Bytes(Out("locked.zip"));
    // The same bytes are tried as a span and as a stream, with a wrong password and with none, so
    // each form has to report failure by its result alone.
    for (const char* password : {"wrong", ""}) {
        SCOPED_TRACE(password);
        UnzipRecorder other;
        EXPECT_FALSE(ZipWrapper::UnzipFile(std::span<const std::uint8_t>(bytes), Out("y"), password, &other));
        EXPECT_EQ(other.finished, std::vector<bool>{false});
        std::istringstream wrong(std::string(bytes.begin(), bytes.end()));
        EXPECT_FALSE(ZipWrapper::UnzipFile(&wrong, Out("y"), password));
    }
    EXPECT_FALSE(fs::exists(Out("y/top.txt")));
    // The right password opens the very same bytes, so the failures above came from the password
    // and not from the archive.
    std::istringstream stream(std::string(bytes.begin(), bytes.end()));
    EXPECT_TRUE(ZipWrapper::UnzipFile(&stream, Out("z"), "right"));
    EXPECT_EQ(Bytes(Out("z/top.txt")), Bytes(In("top.txt")));
}

TEST_F(ZipWrapperTest, DamagedArchivesAreRefused) {
    ASSERT_TRUE(ZipWrapper::Zip({In("dir")}, Out("whole.zip")));
    std::vector<std::uint8_t> bytes = Bytes(Out("whole.zip"));
    // The records that locate the entries sit at the end of a zip file, so the first half alone
    // has lost them.
    std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2));
    std::vector<std::uint8_t> flipped = bytes;
    flipped[60] ^= 0xFF; // inside the first file's data
    // A hundred equal bytes hold no record signature at all.
    std::vector<std::uint8_t> noise(100, 0x50);
    for (const std::vector<std::uint8_t>* damaged : {&cut, &flipped, &noise}) {
        EXPECT_FALSE(ZipWrapper::UnzipFile(std::span<const std::uint8_t>(*damaged), Out("d")));
    }
    // The shortened archive is tried again from disk, because the path form reads the file itself.
    // A path with no file also gives false rather than an exception.
    std::ofstream(Out("cut.zip"), std::ios::binary).write(reinterpret_cast<const char*>(cut.data()),
                                                          static_cast<std::streamsize>(cut.size()));
    EXPECT_FALSE(ZipWrapper::UnzipFile(Out("cut.zip"), Out("d")));
    EXPECT_FALSE(ZipWrapper::UnzipFile(Out("missing.zip"), Out("d")));
}

TEST_F(ZipWrapperTest, EntriesThatWouldLandOutsideTheOutputFolderAreSkipped) {
    std::ostringstream packed;
    ZipArchiveWriter writer(packed, 6, "");
    // Below the target jail/inner, "../escape.txt" would land in jail, and so would
    // "a/../../up.txt", which climbs one level more than it descends. The backslash name checks
    // that this separator counts too, and the last name is an ordinary one that must still come
    // out.
    const std::string hostile[] = {"../escape.txt", "/abs.txt", "a/../../up.txt", "..\\back.txt", "ok/fine.txt"};
    for (const std::string& name : hostile) {
        ZipEntry entry;
        entry.name = name;
        const std::string body = "x";
        writer.Add(entry, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(body.data()), 1));
    }
    // The writer has to finish before the bytes are taken, since a zip is read from the directory
    // at its end.
    writer.Finish();
    const std::string text = packed.str();
    const fs::path target = Out("jail/inner");
    UnzipRecorder recorder;
    // A skipped entry does not fail the whole unzip: the result is true and only the ordinary
    // entry reaches OnPostUnzip.
    ASSERT_TRUE(ZipWrapper::UnzipFile(std::span<const std::uint8_t>(
                                          reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                                      target, "", &recorder));
    EXPECT_EQ(recorder.post, std::vector<std::string>{"ok/fine.txt"});
    EXPECT_TRUE(fs::exists(target / "ok/fine.txt"));
    EXPECT_FALSE(fs::exists(Out("jail/escape.txt")));
    EXPECT_FALSE(fs::exists(Out("jail/up.txt")));
    EXPECT_FALSE(fs::exists(Out("back.txt")));
    EXPECT_FALSE(fs::exists("/abs.txt"));
}

TEST_F(ZipWrapperTest, AnUnzipInflatesNoMoreThanItsLimitsPerEntryAndInAll) {
    ASSERT_TRUE(ZipWrapper::Zip({In("dir")}, Out("bomb.zip"))); // a.txt inflates to 5000 bytes
    // The limits are shared by all unzips in the process, so they are put back at the end. The
    // loop uses only EXPECT checks, which do not leave the test early, so a failed case still
    // reaches the restore.
    const ZipWrapper::UnzipLimits saved = ZipWrapper::GetUnzipLimits();
    struct Case {
        const char* what;
        ZipWrapper::UnzipLimits limits;
        bool ok;
    };
    // The first number limits one entry, the second all of them together. The folder holds 5000 +
    // 3 = 5003 bytes, so 4999 is one too few for a.txt and 5002 one too few for the total.
    // Reaching a limit exactly is allowed.
    const Case cases[] = {
        {"one entry beyond its limit", {4999, 1000000}, false},
        {"the entries beyond the total", {5000, 5002}, false},
        {"within both", {5000, 5003}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZipWrapper::SetUnzipLimits(c.limits);
        eng::LogCapture log;
        UnzipRecorder recorder;
        // Each case unpacks into a folder of its own, named from its outcome and total, such as
        // "bomb-no5002".
        const fs::path target = Out(std::string("bomb-") + (c.ok ? "ok" : "no") + std::to_string(c.limits.total));
        EXPECT_EQ(ZipWrapper::UnzipFile(Out("bomb.zip"), target, "", &recorder), c.ok);
        EXPECT_EQ(recorder.finished, std::vector<bool>{c.ok});
        EXPECT_EQ(log.Contains("inflates beyond"), !c.ok);
    }
    ZipWrapper::SetUnzipLimits(saved);
}

TEST_F(ZipWrapperTest, AnEntryNeverGoesThroughALinkAlreadyInTheOutputFolder) {
    std::ostringstream packed;
    ZipArchiveWriter writer(packed, 6, "");
    const std::string body = "payload";
    // The first name passes through a linked folder, the second is itself a link to a file, and
    // the third touches no link.
    for (const char* name : {"link/evil.txt", "file-link", "plain/ok.txt"}) {
        ZipEntry entry;
        entry.name = name;
        writer.Add(entry, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(body.data()),
                                                        body.size()));
    }
    writer.Finish();
    const fs::path target = Out("linked");
    fs::create_directories(target);
    fs::create_directories(Out("elsewhere"));
    // Both links have to be in place before the unzip starts, as the test is about what it finds
    // already there.
    fs::create_directory_symlink(Out("elsewhere"), target / "link");
    Write(Out("victim.txt"), "keep");
    fs::create_symlink(Out("victim.txt"), target / "file-link");

    const std::string text = packed.str();
    eng::LogCapture log;
    UnzipRecorder recorder;
    EXPECT_TRUE(ZipWrapper::UnzipFile(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), target, "",
        &recorder));
    EXPECT_EQ(recorder.post, std::vector<std::string>{"plain/ok.txt"});
    EXPECT_FALSE(fs::exists(Out("elsewhere/evil.txt"))) << "the folder link is not followed";
    std::ifstream victim(Out("victim.txt"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(victim), {}), "keep") << "the file link is not written through";
    // One warning for each of the two refused entries.
    EXPECT_EQ(log.Count(eng::LogLevel::Warning, "follow a link"), 2);
}

TEST_F(ZipWrapperTest, CallbacksSkipEntriesAndBadArgumentsFinishFalse) {
    ZipRecorder zipper;
    // Refusing a folder drops everything below it: dir/sub/b.txt is missing from the archive too,
    // although only "dir/sub/" was named.
    zipper.skip = "dir/sub/";
    ASSERT_TRUE(ZipWrapper::Zip({In("dir")}, Out("partial.zip"), "", &zipper));
    EXPECT_EQ(Names(Out("partial.zip")), (std::vector<std::string>{"dir/", "dir/a.txt"}));

    UnzipRecorder unzipper;
    unzipper.skip = "dir/a.txt";
    // A refused entry is not written, yet the unzip goes on and still counts as a success.
    ASSERT_TRUE(ZipWrapper::UnzipFile(Out("partial.zip"), Out("p"), "", &unzipper));
    EXPECT_FALSE(fs::exists(Out("p/dir/a.txt")));
    EXPECT_TRUE(fs::is_directory(Out("p/dir")));

    struct Case {
        std::vector<fs::path> inputs;
        fs::path output;
    };
    // No inputs, no output path, and an input that does not exist. Each gives false and exactly
    // one OnFinished call, so a caller waiting on the callback is told in these cases too.
    const Case cases[] = {{{}, Out("a.zip")}, {{In("top.txt")}, fs::path()}, {{In("nothing-here")}, Out("b.zip")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output.string());
        ZipRecorder recorder;
        EXPECT_FALSE(ZipWrapper::Zip(c.inputs, c.output, "", &recorder));
        EXPECT_EQ(recorder.finished, std::vector<bool>{false});
    }
    EXPECT_FALSE(ZipWrapper::UnzipFile(static_cast<std::istream*>(nullptr), Out("n")));
    // The input is good and only the output's folder is missing. This case raises ZipError instead
    // of returning false, so callers of Zip have to handle both.
    EXPECT_THROW((void)ZipWrapper::Zip({In("top.txt")}, Out("no/such/folder/x.zip")), ZipError);
}
