/*
 * Checks that writes to one save path land in the order they were made and that a concurrent
 * reader never finds a half-written file. Each payload is an encoded record whose gameTime serves
 * as a tag, so decoding the file tells which write landed last. Submit queues a write and WriteNow
 * reports its own success; WaitIdle comes before the final reads so that no queued write is still
 * pending.
 */
#include "kit/save/SaveWriteQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/data/Files.h"
#include "engine/data/TestFolder.h"
#include "kit/save/SaveFileFormat.h"

namespace {

std::string Save(float gameTime) {
    kit::SaveFileRecord r;
    r.gameTime = gameTime;
    r.saveObjects.push_back({1, std::string(4096, 'x'), true}); // big enough for writes to take a while
    return kit::SaveFileFormat::Encode(r);
}

// Gives -1 when decoding fails. The tests write tags of zero or more, so -1 cannot be mistaken for
// a real save.
float GameTimeOnDisk(const std::filesystem::path& path) {
    auto decoded = kit::SaveFileFormat::Decode(eng::files::ReadAll(path).value_or(""));
    return decoded.ok() ? decoded.value().gameTime : -1.0f;
}

} // namespace

TEST(SaveWriteQueue, AnOlderWriteNeverLandsAfterANewerOne) {
    eng::test::TestFolder dir;
    const auto path = dir / "save";
    kit::SaveWriteQueue queue;
    // A wrong order would depend on thread timing, so one round could pass by luck.
    for (int round = 0; round < 50; ++round) {
        SCOPED_TRACE(round);
        queue.Submit(path, Save(1.0f));
        queue.Submit(path, Save(2.0f));
        ASSERT_TRUE(queue.WriteNow(path, Save(3.0f)));
        queue.WaitIdle();
        EXPECT_EQ(GameTimeOnDisk(path), 3.0f);
    }
}

TEST(SaveWriteQueue, WritersOnManyThreadsLeaveOnlyWholeFiles) {
    eng::test::TestFolder dir;
    const auto path = dir / "save";
    kit::SaveWriteQueue queue;
    std::atomic<bool> done{false};
    std::atomic<int> broken{0};
    std::thread reader([&] {
        while (!done) {
            // The reader may run before the first write, so a file that cannot be read is not
            // counted; bytes that fail to decode are.
            if (auto bytes = eng::files::ReadAll(path); bytes && !kit::SaveFileFormat::Decode(*bytes).ok()) {
                ++broken;
            }
        }
    });
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t) {
        writers.emplace_back([&, t] {
            for (int i = 0; i < 100; ++i) {
                // Each thread makes 10 immediate writes (i = 0, 10, ... 90) and 90 queued ones, so
                // both routes compete for the same path.
                if (i % 10 == 0) {
                    (void)queue.WriteNow(path, Save(static_cast<float>(t * 1000 + i)));
                } else {
                    queue.Submit(path, Save(static_cast<float>(t * 1000 + i)));
                }
            }
        });
    }
    for (std::thread& w : writers) {
        w.join();
    }
    queue.WaitIdle();
    // Set after WaitIdle so the reader watches every write, and before the join, which would
    // otherwise wait for ever.
    done = true;
    reader.join();
    EXPECT_EQ(broken, 0);
    EXPECT_GE(GameTimeOnDisk(path), 0.0f);
    EXPECT_FALSE(queue.TakeFailure());
    int stray = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        stray += entry.path().filename() != "save";
    }
    EXPECT_EQ(stray, 0) << "no temporary file is left behind";
}
