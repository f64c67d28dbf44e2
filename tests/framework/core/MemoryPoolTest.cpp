/*
 * Checks a process-wide pool that hands out, takes back and counts IMemory records, with one
 * collection per concrete type. Records pass from Acquire to the caller and return through
 * Release, which clears them and queues them for reuse; Add and Remove change only the stock of
 * free ones. The tests read the effect through the MemoryPoolInfo counters and through a count of
 * live Note objects. Because the pool and its strict-check switch are static, the fixture resets
 * both around each test.
 */
#include "framework/core/MemoryPool.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "framework/core/FrameworkError.h"

using BrineFramework::FrameworkError;
using BrineFramework::IMemory;
using BrineFramework::MemoryPool;
using BrineFramework::MemoryPoolInfo;
using BrineFramework::MemoryType;

namespace {

// Raised by Note's constructor and lowered by its destructor, so a test can tell that records were
// really deleted and not merely counted as removed. Tests compare it with a value taken at their
// start rather than with zero.
int s_liveRecords = 0;

struct Note : IMemory {
    Note() { ++s_liveRecords; }
    ~Note() override { --s_liveRecords; }
    void Clear() override {
        text.clear();
        ++clears;
    }
    std::string text;
    int clears = 0;
};

struct Other : IMemory {
    void Clear() override {}
};

// Stays abstract because it does not override Clear, which makes it a type the pool cannot create.
struct AbstractRecord : IMemory {};
struct NotARecord {};

class MemoryPoolTest : public ::testing::Test {
protected:
    // Strict checking is switched off here, so a test that needs it must turn it on itself.
    void SetUp() override {
        MemoryPool::ClearAll();
        MemoryPool::SetEnableStrictCheck(false);
        eng::Log::SetConsole(false);
    }
    void TearDown() override {
        MemoryPool::ClearAll();
        MemoryPool::SetEnableStrictCheck(false);
    }

    // Returns a snapshot, so counters read from it do not follow later pool calls; fetch it again
    // after each change. If the type has no collection, the test is marked as failed and zeros are
    // returned so that it can run on.
    static MemoryPoolInfo InfoOf(std::type_index type) {
        for (const MemoryPoolInfo& info : MemoryPool::GetAllMemoryPoolInfos()) {
            if (info.Type() == type) {
                return info;
            }
        }
        ADD_FAILURE() << "no collection";
        return MemoryPoolInfo(type, 0, 0, 0, 0, 0, 0);
    }

    // Takes a plain function pointer, so only lambdas without captures fit. An action that does
    // not throw gives "(no error)", which then fails the comparison with the expected message.
    static std::string MessageOf(void (*action)()) {
        try {
            action();
        } catch (const FrameworkError& error) {
            return error.what();
        }
        return "(no error)";
    }
};

} // namespace

TEST_F(MemoryPoolTest, AcquireOnAnEmptyPoolCreatesARecord) {
    Note* note = MemoryPool::Acquire<Note>();
    ASSERT_NE(note, nullptr);
    MemoryPoolInfo info = InfoOf(typeid(Note));
    EXPECT_EQ(info.AddMemoryCount(), 1);
    EXPECT_EQ(info.AcquireMemoryCount(), 1);
    EXPECT_EQ(info.UsingMemoryCount(), 1);
    EXPECT_EQ(info.UnusedMemoryCount(), 0);
    MemoryPool::Release(note);
}

TEST_F(MemoryPoolTest, ReleasedRecordComesBackClearedWithoutANewOne) {
    Note* note = MemoryPool::Acquire<Note>();
    note->text = "kept";
    MemoryPool::Release(note);
    Note* again = MemoryPool::Acquire<Note>();
    // The same address proves reuse, and the counters agree: two acquires but only one record
    // created.
    EXPECT_EQ(again, note);
    EXPECT_TRUE(again->text.empty());
    MemoryPoolInfo info = InfoOf(typeid(Note));
    EXPECT_EQ(info.AddMemoryCount(), 1);
    EXPECT_EQ(info.AcquireMemoryCount(), 2);
    EXPECT_EQ(info.ReleaseMemoryCount(), 1);
    EXPECT_EQ(info.UsingMemoryCount(), 1);
    MemoryPool::Release(again);
}

// The free list works as a queue. Twenty records are released in order and must come back in that
// same order, even though the list has to grow while they are being stored.
TEST_F(MemoryPoolTest, FreeRecordsComeBackOldestReleaseFirst) {
    std::vector<Note*> notes;
    for (int i = 0; i < 20; ++i) { // past the first growth of the free list
        notes.push_back(MemoryPool::Acquire<Note>());
    }
    for (Note* note : notes) {
        MemoryPool::Release(note);
    }
    for (Note* expected : notes) {
        EXPECT_EQ(MemoryPool::Acquire<Note>(), expected);
    }
    for (Note* note : notes) {
        MemoryPool::Release(note);
    }
}

TEST_F(MemoryPoolTest, ReleasingARecordOfAnUnseenTypeCreatesItsCollection) {
    // The pool takes over an object it never handed out. In use is acquired minus released, here 0
    // - 1 = -1, and the added count stays 0 because the pool did not create the note.
    MemoryPool::Release(new Note());
    EXPECT_EQ(MemoryPool::Count(), 1);
    MemoryPoolInfo info = InfoOf(typeid(Note));
    EXPECT_EQ(info.UsingMemoryCount(), -1);
    EXPECT_EQ(info.UnusedMemoryCount(), 1);
    EXPECT_EQ(info.AddMemoryCount(), 0);
}

TEST_F(MemoryPoolTest, AddThenRemoveDropsOnlyWhatIsFree) {
    int before = s_liveRecords;
    MemoryPool::Add<Note>(3);
    EXPECT_EQ(s_liveRecords, before + 3);
    // Asking for more than is free is allowed: of the five requested only three exist, and the
    // removed counter goes up by those three.
    MemoryPool::Remove<Note>(5);
    EXPECT_EQ(s_liveRecords, before);
    MemoryPoolInfo info = InfoOf(typeid(Note));
    EXPECT_EQ(info.AddMemoryCount(), 3);
    EXPECT_EQ(info.RemoveMemoryCount(), 3);
    EXPECT_EQ(info.UnusedMemoryCount(), 0);
}

TEST_F(MemoryPoolTest, RemoveAllAndClearAllDropEveryFreeRecord) {
    int before = s_liveRecords;
    MemoryPool::Add<Note>(2);
    MemoryPool::RemoveAll<Note>();
    EXPECT_EQ(InfoOf(typeid(Note)).RemoveMemoryCount(), 2);
    MemoryPool::Add<Note>(4);
    MemoryPool::Add<Other>(1);
    MemoryPool::ClearAll();
    EXPECT_EQ(s_liveRecords, before);
    // ClearAll drops the collections themselves along with their records, so the counters start
    // again. That is why the Acquire below shows one record added and none removed, in spite of
    // the earlier calls.
    EXPECT_TRUE(MemoryPool::GetAllMemoryPoolInfos().empty());
    EXPECT_EQ(MemoryPool::Count(), 0);

    Note* note = MemoryPool::Acquire<Note>();
    MemoryPoolInfo info = InfoOf(typeid(Note));
    EXPECT_EQ(info.AddMemoryCount(), 1);
    EXPECT_EQ(info.RemoveMemoryCount(), 0);
    MemoryPool::Release(note);
}

TEST_F(MemoryPoolTest, InfosFollowTheOrderOfFirstUse) {
    MemoryPool::Add<Other>(1);
    MemoryPool::Add<Note>(1);
    std::vector<MemoryPoolInfo> infos = MemoryPool::GetAllMemoryPoolInfos();
    ASSERT_EQ(infos.size(), 2u);
    EXPECT_EQ(infos[0].Type(), std::type_index(typeid(Other)));
    EXPECT_EQ(infos[1].Type(), std::type_index(typeid(Note)));
}

// Strict mode decides only how the refusal is reported: an exception when on, an error in the log
// when off. In both modes the record must not enter the free list twice, and the counters must
// stay as the first release left them.
TEST_F(MemoryPoolTest, ASecondReleaseIsRefusedWithOrWithoutStrictChecks) {
    for (bool strict : {true, false}) {
        SCOPED_TRACE(strict ? "strict" : "not strict");
        MemoryPool::ClearAll();
        MemoryPool::SetEnableStrictCheck(strict);
        eng::LogCapture log;
        Note* note = MemoryPool::Acquire<Note>();
        MemoryPool::Release(note);
        // Written after the first release, so finding the text empty later shows that the second
        // call cleared the record before refusing it.
        note->text = "dirty";
        if (strict) {
            try {
                MemoryPool::Release(note);
                ADD_FAILURE() << "no error";
            } catch (const FrameworkError& error) {
                EXPECT_STREQ(error.what(), "The memory has been released.");
            }
        } else {
            MemoryPool::Release(note);
            EXPECT_EQ(log.Count(eng::LogLevel::Error, "The memory has been released."), 1);
        }
        EXPECT_TRUE(note->text.empty()) << "a refused release still clears";
        MemoryPoolInfo info = InfoOf(typeid(Note));
        EXPECT_EQ(info.UnusedMemoryCount(), 1);
        EXPECT_EQ(info.ReleaseMemoryCount(), 1);
        EXPECT_EQ(info.UsingMemoryCount(), 0);
        // One record is free, so the first call takes it and the second must create another. Had
        // the note been queued twice, both calls would return the same pointer.
        Note* first = MemoryPool::Acquire<Note>();
        Note* second = MemoryPool::Acquire<Note>();
        EXPECT_NE(first, second) << "one record handed to two owners";
        MemoryPool::Release(first);
        MemoryPool::Release(second);
    }
}

// A MemoryType value and a template argument must lead to the same collection. The sums show it:
// one record made by Acquire plus two added gives 3, and Remove(1) followed by RemoveAll on the
// remaining two also gives 3.
TEST_F(MemoryPoolTest, RunTimeTypeFormsShareTheTypedCollection) {
    IMemory* record = MemoryPool::Acquire(MemoryType::Of<Note>());
    ASSERT_NE(dynamic_cast<Note*>(record), nullptr);
    MemoryPool::Release(record);
    EXPECT_EQ(MemoryPool::Acquire<Note>(), record);
    MemoryPool::Release(record);
    MemoryPool::Add(MemoryType::Of<Note>(), 2);
    MemoryPool::Remove(MemoryType::Of<Note>(), 1);
    MemoryPool::RemoveAll(MemoryType::Of<Note>());
    EXPECT_EQ(MemoryPool::Count(), 1);
    MemoryPoolInfo info = InfoOf(typeid(Note));
    EXPECT_EQ(info.AddMemoryCount(), 3);
    EXPECT_EQ(info.RemoveMemoryCount(), 3);
}

// The collection comes into being through Release, not Acquire. The first Acquire takes the
// released note; the second finds nothing free, so the collection must still be able to build a
// Note.
TEST_F(MemoryPoolTest, ReleaseFirstThenAcquireByTypeMakesRecords) {
    MemoryPool::Release(new Note());
    Note* reused = MemoryPool::Acquire<Note>();
    Note* made = MemoryPool::Acquire<Note>();
    EXPECT_NE(made, nullptr);
    MemoryPool::Release(reused);
    MemoryPool::Release(made);
}

TEST_F(MemoryPoolTest, InvalidRecordsAndTypesFailWithTheirMessages) {
    // The message is a std::string because two of the expected texts are put together at run time
    // from the type's full name.
    struct Case {
        const char* name;
        bool strict;
        void (*action)();
        std::string message;
    };
    const std::string notRecordName = BrineFramework::FullTypeName<NotARecord>();
    // An empty type is reported with a different text depending on strict mode, while a class
    // without IMemory gives the same text in both.
    const std::vector<Case> cases = {
        {"release of no record", false, [] { MemoryPool::Release(nullptr); }, "Memory is invalid."},
        {"empty type, strict", true, [] { (void)MemoryPool::Acquire(MemoryType()); }, "Memory type is invalid."},
        {"empty type", false, [] { (void)MemoryPool::Acquire(MemoryType()); }, "MemoryType is invalid."},
        {"empty type, remove", false, [] { MemoryPool::RemoveAll(MemoryType()); }, "MemoryType is invalid."},
        {"abstract type", true, [] { MemoryPool::Add(MemoryType::Of<AbstractRecord>(), 1); },
         "Memory type is not a non-abstract class type."},
        {"value type", true, [] { (void)MemoryPool::Acquire(MemoryType::Of<int>()); },
         "Memory type is not a non-abstract class type."},
        {"class without IMemory", true, [] { (void)MemoryPool::Acquire(MemoryType::Of<NotARecord>()); },
         "Memory type '" + notRecordName + "' is invalid."},
        {"class without IMemory, not strict", false, [] { (void)MemoryPool::Acquire(MemoryType::Of<NotARecord>()); },
         "Memory type '" + notRecordName + "' is invalid."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryPool::SetEnableStrictCheck(c.strict);
        EXPECT_EQ(MessageOf(c.action), c.message);
    }
    MemoryPool::SetEnableStrictCheck(false);
    // Checked once after all cases, since none of them may register a collection before it fails.
    EXPECT_EQ(MemoryPool::Count(), 0) << "a failed call leaves no collection behind";
}

// Each thread holds at most one Note and one Other at a time, so the threads keep competing for
// the same two collections. A lost update would show in the totals: 4 * 2000 = 8000 acquires and
// as many releases.
TEST_F(MemoryPoolTest, SeveralThreadsKeepTheCountersWhole) {
    constexpr int kThreads = 4;
    constexpr int kRounds = 2000;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([] {
            for (int i = 0; i < kRounds; ++i) {
                Note* a = MemoryPool::Acquire<Note>();
                Other* b = MemoryPool::Acquire<Other>();
                MemoryPool::Release(a);
                MemoryPool::Release(b);
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    MemoryPoolInfo info = InfoOf(typeid(Note));
    EXPECT_EQ(info.AcquireMemoryCount(), kThreads * kRounds);
    EXPECT_EQ(info.ReleaseMemoryCount(), kThreads * kRounds);
    EXPECT_EQ(info.UsingMemoryCount(), 0);
    // How many notes get created depends on the timing of the threads, so the number is not fixed
    // here. Once all are returned, every created one must be free.
    EXPECT_EQ(info.UnusedMemoryCount(), info.AddMemoryCount());
}
