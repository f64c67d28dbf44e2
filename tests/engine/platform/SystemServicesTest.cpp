/*
 * Exercises the desktop services: opening addresses, the clipboard, quitting, stored preferences
 * and the device's model and id. The services keep state for the whole process, so the fixture
 * resets them before and after each test and swaps the launcher for one that records its arguments
 * instead of starting a program. One test puts the default launcher back and runs a real child
 * process. The id and preference tests work in a temporary folder, and calling Reset between two
 * reads of the id stands for a restart of the program.
 */
#include "engine/platform/SystemServices.h"

#include "engine/audio/AudioTestFiles.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Paths.h"
#include "engine/data/PlayerPrefs.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

using audiotest::TempDir;
using audiotest::WriteFile;

namespace {

class SystemServices : public ::testing::Test {
protected:
    void SetUp() override {
        eng::SystemServices::Reset();
        eng::Log::SetConsole(false);
        // The launcher captures this fixture, so it must not be called once the test is over.
        // Returning true reports a successful start.
        eng::SystemServices::SetLauncher([this](const std::vector<std::string>& argv) {
            m_launched.push_back(argv);
            return true;
        });
    }
    void TearDown() override {
        eng::SystemServices::Reset();
        eng::Log::SetConsole(true);
    }

    // Reads the file to its end; one that cannot be opened gives an empty string.
    static std::string ReadText(const std::filesystem::path& path) {
        std::ifstream in(path);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    std::vector<std::vector<std::string>> m_launched;
    TempDir m_dir;
};

} // namespace

// The scheme may be in capitals, and spaces and shell characters must arrive unchanged in a single
// argument.
TEST_F(SystemServices, OpenUrlPassesTheAddressAsOneArgument) {
    const char* urls[] = {
        "https://example.org/privacy",
        "HTTP://example.org/a b",
        "mailto:help@example.org?subject=hi",
        "https://example.org/?q=1;rm -rf ~&x=$(id)`id`|cat",
    };
    for (const char* url : urls) {
        SCOPED_TRACE(url);
        m_launched.clear();
        EXPECT_TRUE(eng::SystemServices::OpenUrl(url));
        ASSERT_EQ(m_launched.size(), 1u);
        EXPECT_EQ(m_launched[0], (std::vector<std::string>{"xdg-open", url}));
    }
}

TEST_F(SystemServices, OpenUrlRefusesOtherAddresses) {
    eng::LogCapture capture;
    // These are std::string because one of them holds a NUL: its length of 21 covers the 20
    // characters of the address and the NUL after them, where a plain C string would end before
    // it.
    const std::string urls[] = {
        "",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "--help",
        "--help https://example.org",
        "https:",
        "example.org",
        "https://example.org/\nsecond line",
        std::string("https://example.org/\0x", 21),
        "https://example.org/\x7f",
    };
    for (const std::string& url : urls) {
        SCOPED_TRACE(url);
        EXPECT_FALSE(eng::SystemServices::OpenUrl(url));
    }
    EXPECT_TRUE(m_launched.empty());
    // One log line is expected for each refusal, the empty address included.
    EXPECT_EQ(capture.Count("OpenUrl refused"), static_cast<int>(std::size(urls)));
    EXPECT_TRUE(capture.Contains("scheme \"file\""));
}

TEST_F(SystemServices, TheDefaultLauncherStartsTheHandlerWithoutAShell) {
    // A stand-in xdg-open on PATH reports its arguments through a FIFO.
    const std::filesystem::path fifo = m_dir / "args";
    // The read end is opened before the launch, because the script's redirection would otherwise
    // block until someone reads.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::filesystem::path script = m_dir / "xdg-open";
    // Printing the argument count before the argument shows whether the address was split: one
    // whole argument gives "1|" and the address.
    WriteFile(script, "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"$ARGS_FIFO\"\n");
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    // Copied into a string, as the pointer from getenv may not survive the setenv that follows.
    const std::string oldPath = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
    ::setenv("PATH", (m_dir.path().string() + ":" + oldPath).c_str(), 1);
    ::setenv("ARGS_FIFO", fifo.c_str(), 1);
    // O_NONBLOCK lets the open return although no writer exists yet.
    const int fd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(fd, 0);

    // Null brings back the default launcher in place of the fixture's recorder.
    eng::SystemServices::SetLauncher(nullptr);
    const std::string url = "https://example.org/?a=1;touch pwned&b=$(id)";
    const bool started = eng::SystemServices::OpenUrl(url);
    ::setenv("PATH", oldPath.c_str(), 1);
    // Checked after PATH is restored, so a failure here does not leave the changed PATH to later
    // tests.
    ASSERT_TRUE(started);

    std::string got;
    pollfd pfd{fd, POLLIN, 0};
    while (::poll(&pfd, 1, 10000) > 0) {
        char buf[256];
        const ssize_t n = ::read(fd, buf, sizeof buf);
        // A read of nothing means the writer has closed only once some text has come; before that
        // the script may not have opened the FIFO yet, so the loop polls on, up to ten seconds a
        // time.
        if (n <= 0 && !got.empty()) {
            break;
        }
        got.append(buf, n > 0 ? static_cast<std::size_t>(n) : 0);
    }
    ::close(fd);
    EXPECT_EQ(got, "1|" + url);
    // A shell would have run the "touch pwned" in the address and left this file in the working
    // directory.
    EXPECT_FALSE(std::filesystem::exists("pwned"));
}

// The text set while SDL's video was running must still be there after video shuts down. The
// Chinese text checks that UTF-8 comes back unchanged.
TEST_F(SystemServices, ClipboardWorksWithoutVideoAndWithIt) {
    eng::SystemServices::SetClipboard("ID 12345");
    EXPECT_EQ(eng::SystemServices::GetClipboard(), "ID 12345");

    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    eng::SystemServices::SetClipboard("编号 678");
    EXPECT_EQ(eng::SystemServices::GetClipboard(), "编号 678");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, nullptr);
    EXPECT_EQ(eng::SystemServices::GetClipboard(), "编号 678");
}

TEST_F(SystemServices, QuitStopsTheFrameLoopUnlessAHookTakesOver) {
    eng::Engine::Main().ResetForTests();
    eng::SystemServices::Quit();
    EXPECT_TRUE(eng::Engine::IsQuitting());
    // Clears the quitting flag from the first half, so the last check shows that the hook replaced
    // the normal quit rather than adding to it.
    eng::Engine::Main().ResetForTests();
    int quits = 0;
    eng::SystemServices::SetQuitHook([&] { ++quits; });
    eng::SystemServices::Quit();
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(eng::Engine::IsQuitting());
}

TEST_F(SystemServices, DeleteAllPrefsEmptiesThePreferenceStore) {
    eng::Paths::SetPersistentDataPath(m_dir.path());
    // The path is set first and the store reloaded after it, so the writes go to the temporary
    // folder. The end of the test keeps the same order, to send the store back to its usual place.
    eng::PlayerPrefs::Reload();
    eng::PlayerPrefs::SetInt("musicBtn", 0);
    eng::PlayerPrefs::SetString("name", "x");
    eng::SystemServices::DeleteAllPrefs();
    EXPECT_FALSE(eng::PlayerPrefs::HasKey("musicBtn"));
    EXPECT_FALSE(eng::PlayerPrefs::HasKey("name"));
    eng::Paths::Reset();
    eng::PlayerPrefs::Reload();
}

// The expected text comes from uname on the running machine, for example "Linux x86_64 desktop".
TEST_F(SystemServices, DeviceModelNamesTheSystemAndMachine) {
    utsname info{};
    ASSERT_EQ(uname(&info), 0);
    EXPECT_EQ(eng::SystemServices::DeviceModel(), std::string(info.sysname) + " " + info.machine + " desktop");
}

TEST_F(SystemServices, DeviceIdLivesInThePersistentDataFolder) {
    eng::Paths::SetPersistentDataPath(m_dir.path());
    const std::string id = eng::SystemServices::DeviceId();
    EXPECT_EQ(ReadText(m_dir / "device_id"), id);
    eng::Paths::Reset();
}

TEST_F(SystemServices, DeviceIdIsMadeOnceAndKeptAcrossRuns) {
    // Neither level of this folder exists yet, so making the id has to create both.
    const std::filesystem::path folder = m_dir / "data" / "mahjong";
    const std::string id = eng::SystemServices::DeviceId(folder);
    EXPECT_TRUE(eng::SystemServices::IsDeviceId(id)) << id;
    // In the 8-4-4-4-12 form of a UUID, index 14 is the first digit of the third group, which
    // holds the version: 8 + 1 + 4 + 1 = 14.
    EXPECT_EQ(id[14], '4');
    EXPECT_EQ(ReadText(folder / "device_id"), id);
    // The id file must be the folder's sole entry, with no temporary file left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);
    eng::SystemServices::Reset(); // as a new run would
    EXPECT_EQ(eng::SystemServices::DeviceId(folder), id);

    TempDir other;
    // There is no Reset before this call, so an id remembered for one folder must not be given out
    // for another.
    EXPECT_NE(eng::SystemServices::DeviceId(other.path()), id);
}

TEST_F(SystemServices, ACorruptDeviceIdFileIsReplaced) {
    // The third text has 36 characters, the length of a real id, but no dashes, so checking the
    // length alone would let it through.
    const char* contents[] = {"", "garbage", "0123456789abcdef0123456789abcdef0123", "\xff\xfe binary"};
    for (const char* text : contents) {
        SCOPED_TRACE(text);
        // Forgets the id of the previous round, so that this round's file is really read.
        eng::SystemServices::Reset();
        eng::LogCapture capture;
        WriteFile(m_dir / "device_id", text);
        const std::string id = eng::SystemServices::DeviceId(m_dir.path());
        EXPECT_TRUE(eng::SystemServices::IsDeviceId(id));
        EXPECT_EQ(ReadText(m_dir / "device_id"), id);
        EXPECT_TRUE(capture.Contains("holds no id; a new id replaces it"));
    }
    // A stored id with a trailing newline, as an editor leaves it, is kept.
    eng::SystemServices::Reset();
    // Capital letters are kept as they are; the newline alone is dropped.
    WriteFile(m_dir / "device_id", "0A1B2C3D-4E5F-4A6B-8C7D-8E9F0A1B2C3D\n");
    EXPECT_EQ(eng::SystemServices::DeviceId(m_dir.path()), "0A1B2C3D-4E5F-4A6B-8C7D-8E9F0A1B2C3D");
}

TEST_F(SystemServices, AnUnwritableFolderStillGivesOneIdForTheRun) {
    eng::LogCapture capture;
    // A plain file stands where a parent folder is needed, so creating the folder fails whatever
    // rights the user has.
    WriteFile(m_dir / "file", "not a folder");
    const std::filesystem::path folder = m_dir / "file" / "data";
    const std::string id = eng::SystemServices::DeviceId(folder);
    EXPECT_TRUE(eng::SystemServices::IsDeviceId(id));
    EXPECT_EQ(eng::SystemServices::DeviceId(folder), id);
    // The second call answers from memory, so the failed write is reported once.
    EXPECT_EQ(capture.Count("cannot write the device id file"), 1);
}
