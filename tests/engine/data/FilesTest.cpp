/*
 * Checks the file helpers against real folders, with forked child processes standing in for
 * writers that fail or die. The central promise is that WriteAtomic replaces a file through a temp
 * file and a rename, so a reader finds either the old contents or the new ones. Temp names carry
 * the target name, the writer's pid and a number, and RemoveStaleTemps uses them to tell leftovers
 * from files still being written. The remaining tests cover reading, removing, setting aside and
 * creating folders, including which failures are logged and which are silent.
 */
#include "engine/data/Files.h"

#include "engine/data/TestFolder.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
namespace files = eng::files;

// Sorted because directory_iterator gives entries in no set order, and the tests compare the
// result with a fixed list.
std::vector<std::string> Entries(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

/// The pid of a process that has exited and been reaped.
/// A pid no process can hold (past the kernel's pid_max), so it reads as dead even on a busy
/// machine where a finished child's pid comes back quickly.
pid_t DeadPid() {
    // This fallback stands when the /proc file cannot be opened or holds no number, and the
    // function then returns 4194305.
    long pidMax = 4194304;
    if (std::FILE* f = std::fopen("/proc/sys/kernel/pid_max", "r")) {
        if (std::fscanf(f, "%ld", &pidMax) != 1) {
            pidMax = 4194304;
        }
        std::fclose(f);
    }
    return static_cast<pid_t>(pidMax + 1);
}

} // namespace

TEST(Files, WriteAtomicCreatesAndReplacesLeavingNoTempFiles) {
    eng::test::TestFolder dir;
    const fs::path path = dir / "save.json";
    ASSERT_TRUE(files::WriteAtomic(path, "first"));
    // The length is passed explicitly because the text has a zero byte in the middle. Built from
    // the bare literal, the string would end after "sec" and the test would not show that all 6
    // bytes survive.
    ASSERT_TRUE(files::WriteAtomic(path, std::string("sec\0nd", 6)));
    EXPECT_EQ(files::ReadAll(path), std::string("sec\0nd", 6));
    // Writing nothing must leave an empty file, which ReadAll reports as an empty string and not
    // as a missing value.
    ASSERT_TRUE(files::WriteAtomic(path, ""));
    EXPECT_EQ(files::ReadAll(path), "");
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"save.json"});
}

// Covers a failure at either end of the write. A missing parent folder stops the temp file from
// being created, and a folder in the target's place stops the final rename, after the temp file
// exists. The last check shows that this temp file was cleaned up.
TEST(Files, WriteAtomicFailuresReportAndLeaveNoTrace) {
    eng::test::TestFolder dir;
    eng::test::QuietLog log;
    EXPECT_FALSE(files::WriteAtomic(dir / "missing" / "save.json", "x"));
    EXPECT_TRUE(log.Contains("cannot create temp file"));

    fs::create_directory(dir / "taken");
    // The child folder makes the target non-empty, so its survival shows that the failed rename
    // did not disturb what was there.
    fs::create_directory(dir / "taken" / "child");
    EXPECT_FALSE(files::WriteAtomic(dir / "taken", "x"));
    EXPECT_TRUE(log.Contains("rename failed"));
    EXPECT_TRUE(fs::is_directory(dir / "taken" / "child"));
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"taken"});
}

TEST(Files, FailedWriteKeepsTheOldFile) {
    eng::test::TestFolder dir;
    const fs::path path = dir / "save.json";
    ASSERT_TRUE(files::WriteAtomic(path, "old contents"));
    // The size limit and the ignored signal apply to a whole process, so they are set in a child
    // and the test runner keeps its own. The child leaves through _exit, which skips destructors
    // and exit handlers that belong to the parent. Its status is inverted: 0 means that
    // WriteAtomic reported failure, as wanted.
    pid_t child = ::fork();
    if (child == 0) {
        // A file size limit makes the write itself fail part way.
        std::signal(SIGXFSZ, SIG_IGN);
        // Four bytes is less than the new text, so the write runs out of room part way. SIGXFSZ
        // has to be ignored first, since its default action would kill the child before the error
        // could be returned.
        rlimit limit{4, 4};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        eng::Log::SetConsole(false);
        ::_exit(files::WriteAtomic(path, "new contents, longer than four bytes") ? 1 : 0);
    }
    int status = 0;
    // Waiting here makes sure the child has finished before the file and the folder are inspected.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write must report failure";
    EXPECT_EQ(files::ReadAll(path), "old contents");
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"save.json"});
}

// Kills a process that rewrites one file without pause, 200 times over, and checks after each kill
// that the file is entirely one of the two contents. The two differ in both letter and length, so
// a truncated or mixed file matches neither.
TEST(Files, KilledWriterLeavesOldOrNewFileWhole) {
    eng::test::TestFolder dir;
    const fs::path path = dir / "player.json";
    const std::string a(96 * 1024, 'a');
    const std::string b(160 * 1024, 'b');
    ASSERT_TRUE(files::WriteAtomic(path, a));
    // The fixed seed repeats the same sequence of delays on every run, though the moment a kill
    // lands still depends on the machine.
    std::mt19937 random(12345);
    int seenA = 0;
    int seenB = 0;
    for (int round = 0; round < 200; ++round) {
        // The pipe lets the child say that its first write is done. Without it the kill could
        // arrive before the child had written at all, and the round would only see the file left
        // by the previous one.
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        pid_t child = ::fork();
        if (child == 0) {
            ::close(ready[0]);
            // The loop has no exit; the child runs until it is killed. In round 0 it begins with b
            // and in round 1 with a, then alternates.
            for (int n = 0;; ++n) {
                // Each round starts with the other content, so a loaded machine still sees both.
                (void)files::WriteAtomic(path, ((n + round) % 2 == 0) ? b : a);
                // One byte is enough, and it is sent after the first write alone, because the
                // parent reads just once and then closes its end.
                if (n == 0) {
                    (void)!::write(ready[1], "x", 1);
                }
            }
        }
        ::close(ready[1]);
        char byte = 0;
        // Blocks until the child's first write has finished. If the child died early, the read
        // would return 0, since the parent has already closed its own write end.
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        ::close(ready[0]);
        // Busy-wait a random number of steps so the kill lands in every phase of a write.
        volatile unsigned spin = 0;
        // The counter is volatile so that the compiler cannot drop the loop and with it the delay.
        for (unsigned i = random() % 400000; i > 0; --i) {
            spin = spin + 1;
        }
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        // The child has been reaped by now, so nothing is changing the file while it is read.
        auto contents = files::ReadAll(path);
        ASSERT_TRUE(contents.has_value()) << "round " << round;
        ASSERT_TRUE(*contents == a || *contents == b) << "round " << round << ": torn file of " << contents->size();
        (*contents == a ? seenA : seenB)++;
    }
    // Both contents must have turned up; otherwise the rounds would prove nothing about replacing
    // one with the other.
    EXPECT_GT(seenA, 0);
    EXPECT_GT(seenB, 0);
    // Writers killed in mid-write may leave temp files under their own pids. Those processes are
    // gone, so one sweep must leave just the target.
    files::RemoveStaleTemps(path);
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"player.json"});
}

// Sets up temp files that must go and others that must stay, then sweeps once. A temp file is
// stale when its pid belongs to no running process, or when it carries our pid but is older than
// this process. A name whose pid part is not a number, or that belongs to another target, is left
// alone.
TEST(Files, StaleTempsOfDeadWritersAreRemoved) {
    eng::test::TestFolder dir;
    const fs::path path = dir / "prefs.json";
    const std::string dead = "prefs.json.tmp-" + std::to_string(DeadPid()) + "-3";
    const std::vector<std::string> kept = {
        "prefs.json.tmp-" + std::to_string(::getpid()) + "-0", // this process may be writing it
        "prefs.json.tmp-1-0",                                  // a living process
        "prefs.json.tmp-x-0",
        "other.json.tmp-" + std::to_string(DeadPid()) + "-0",
    };
    // These names are used as ordinary targets to get the files in place. prefs.json itself is not
    // written in this test, so no earlier write sweeps its temps and the count below belongs to
    // the explicit call.
    for (const auto& name : kept) {
        ASSERT_TRUE(files::WriteAtomic(dir / name, "k"));
    }
    ASSERT_TRUE(files::WriteAtomic(dir / dead, "d"));
    // Same pid as ours but older than this process: left by a killed process whose pid came back.
    const std::string reused = "prefs.json.tmp-" + std::to_string(::getpid()) + "-7";
    ASSERT_TRUE(files::WriteAtomic(dir / reused, "r"));
    // Moving the time back one hour puts the file before the start of this process, so the
    // matching pid no longer protects it.
    fs::last_write_time(dir / reused, fs::file_time_type::clock::now() - std::chrono::hours(1));
    // Ours, written a moment ago: the file clock may date it a little before the process started.
    const std::string fresh = "prefs.json.tmp-" + std::to_string(::getpid()) + "-8";
    ASSERT_TRUE(files::WriteAtomic(dir / fresh, "f"));
    fs::last_write_time(dir / fresh, fs::file_time_type::clock::now() - std::chrono::milliseconds(200));
    // The two removed are the dead writer's file and the backdated one with our pid.
    EXPECT_EQ(files::RemoveStaleTemps(path), 2);
    EXPECT_TRUE(files::Exists(dir / fresh));
    EXPECT_FALSE(files::Exists(dir / dead));
    EXPECT_FALSE(files::Exists(dir / reused));
    for (const auto& name : kept) {
        EXPECT_TRUE(files::Exists(dir / name)) << name;
    }
}

// Nothing calls RemoveStaleTemps here: the first write to sweep.json has to clear the dead
// writer's file by itself. The leftover is planted before that write, since a later one is not
// covered by this test.
TEST(Files, FirstWriteOfATargetSweepsItsStaleTemps) {
    eng::test::TestFolder dir;
    const fs::path path = dir / "sweep.json";
    const fs::path stale = dir / ("sweep.json.tmp-" + std::to_string(DeadPid()) + "-0");
    ASSERT_TRUE(files::WriteAtomic(stale, "half"));
    ASSERT_TRUE(files::WriteAtomic(path, "whole"));
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"sweep.json"});
}

TEST(Files, TakenTempNamesAreSkipped) {
    eng::test::TestFolder dir;
    const fs::path path = dir / "taken.json";
    // Names this process would pick next, held by a writer that still looks alive.
    const std::string prefix = "taken.json.tmp-" + std::to_string(::getpid()) + "-";
    // The held files are new and carry this process's pid, so a sweep must spare them, and
    // WriteAtomic has to move on to a number that is free.
    for (int n = 0; n < 300; ++n) {
        std::ofstream(dir / (prefix + std::to_string(n))) << "busy";
    }
    ASSERT_TRUE(files::WriteAtomic(path, "written"));
    EXPECT_EQ(files::ReadAll(path), "written");
}

// Separates an absent file from one that cannot be read. Absence is a normal answer: ReadAll gives
// no value, Remove succeeds, and nothing is logged. Reading a folder also gives no value, but
// leaves a log line.
TEST(Files, ReadAllExistsAndRemove) {
    eng::test::TestFolder dir;
    eng::test::QuietLog log;
    const fs::path path = dir / "data.bin";
    EXPECT_FALSE(files::ReadAll(path).has_value());
    EXPECT_FALSE(files::Exists(path));
    EXPECT_TRUE(files::Remove(path)) << "removing a missing file leaves no file: fine";
    EXPECT_TRUE(log.Lines().empty()) << "a missing file is not an error";

    ASSERT_TRUE(files::WriteAtomic(path, "bytes"));
    EXPECT_TRUE(files::Exists(path));
    EXPECT_FALSE(files::Exists(dir.Path())) << "a folder is not a file";
    EXPECT_TRUE(files::Remove(path));
    EXPECT_FALSE(files::Exists(path));

    EXPECT_FALSE(files::ReadAll(dir.Path()).has_value());
    EXPECT_TRUE(log.Contains("cannot read"));
}

// Sets aside three broken files of the same name in quick succession. The names hold fourteen
// digits, which may repeat between files, so an optional "-N" ending keeps them apart.
TEST(Files, SetAsideKeepsEverySetAsideFile) {
    eng::test::TestFolder dir;
    eng::test::QuietLog log;
    const fs::path path = dir / "prefs.json";
    std::vector<fs::path> aside;
    for (const char* contents : {"{broken", "{broken again", "{and again"}) {
        ASSERT_TRUE(files::WriteAtomic(path, contents));
        fs::path moved = files::SetAside(path);
        ASSERT_FALSE(moved.empty());
        EXPECT_FALSE(files::Exists(path));
        // Setting a file aside moves it with its contents untouched, and the original name becomes
        // free for a new file.
        EXPECT_EQ(files::ReadAll(moved), contents);
        EXPECT_EQ(moved.parent_path(), dir.Path());
        EXPECT_TRUE(std::regex_match(moved.filename().string(), std::regex(R"(prefs\.json\.corrupt-\d{14}(-\d+)?)")))
            << moved;
        aside.push_back(moved);
    }
    EXPECT_EQ(Entries(dir.Path()).size(), 3u) << "no set-aside file replaced another";
    EXPECT_TRUE(log.Contains("Set aside"));
    // With no file to move, the answer is an empty path, so callers can tell that nothing was set
    // aside.
    EXPECT_TRUE(files::SetAside(dir / "none.json").empty());
}

// A folder that already exists counts as success, so the call can be repeated. A plain file in the
// middle of the path cannot become a folder, and that is a logged failure.
TEST(Files, CreateDirectories) {
    eng::test::TestFolder dir;
    eng::test::QuietLog log;
    EXPECT_TRUE(files::CreateDirectories(dir / "a/b/c"));
    EXPECT_TRUE(fs::is_directory(dir / "a/b/c"));
    EXPECT_TRUE(files::CreateDirectories(dir / "a/b/c"));
    ASSERT_TRUE(files::WriteAtomic(dir / "plain", "x"));
    EXPECT_FALSE(files::CreateDirectories(dir / "plain/sub"));
    EXPECT_TRUE(log.Contains("cannot create"));
}
