/*
 * Exercises cancellation sources, the tokens read from them, callback registrations and linked
 * sources. Cancel runs callbacks synchronously, so most tests register lambdas that change locals
 * and check those right after the call, with no frame stepped. The later tests follow the state
 * behind a token through moves, links to parents and destruction, using its node count to see what
 * is still registered.
 */
#include "engine/task/CancellationTokenSource.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "TaskFixture.h"

namespace {

// Shares its name with the type under test, so the tests must write eng:: to reach the real class.
class CancellationTokenSource : public eng::test::TaskFixture {};

TEST_F(CancellationTokenSource, CallbacksRunOnceInsideCancelLastRegisteredFirst) {
    eng::CancellationTokenSource source;
    std::vector<int> order;
    auto first = source.Token().Register([&] { order.push_back(1); });
    auto second = source.Token().Register([&] { order.push_back(2); });
    auto disposed = source.Token().Register([&] { order.push_back(3); });
    // A disposed registration is out of the list before Cancel runs, so 3 never shows up in the
    // order.
    disposed.Dispose();
    source.Cancel();
    // The second call finds the source already cancelled and runs nothing, otherwise 2 and 1 would
    // appear twice.
    source.Cancel();
    EXPECT_EQ(order, (std::vector<int>{2, 1}));
    auto late = source.Token().Register([&] { order.push_back(4); });
    EXPECT_EQ(order, (std::vector<int>{2, 1, 4})) << "registering on a cancelled token runs at once";
    EXPECT_FALSE(late.IsActive());
}

TEST_F(CancellationTokenSource, ThrowingCallbackIsLoggedAndTheOthersStillRun) {
    eng::LogCapture capture;
    eng::CancellationTokenSource source;
    bool ran = false;
    // Registered first and therefore called last: ran can become true only if the loop goes on
    // after the throw from the later registration.
    auto quiet = source.Token().Register([&] { ran = true; });
    auto loud = source.Token().Register([] { throw std::runtime_error("listener broke"); });
    source.Cancel();
    EXPECT_TRUE(ran);
    EXPECT_EQ(capture.Count(eng::LogLevel::Error, "cancellation callback failed: listener broke"), 1);
}

TEST_F(CancellationTokenSource, CallbackMayDestroyTheSourceAndItsOwnRegistration) {
    auto source = std::make_unique<eng::CancellationTokenSource>();
    std::optional<eng::CancellationRegistration> self;
    int calls = 0;
    // Runs second, because other was registered later. It destroys its own registration and then
    // the source while Cancel is still on the stack, so Cancel may not rely on either of them
    // afterwards.
    self = source->Token().Register([&] {
        ++calls;
        self.reset();
        source.reset();
    });
    auto other = source->Token().Register([&] { ++calls; });
    source->Cancel();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(source, nullptr);
}

TEST_F(CancellationTokenSource, TokensReadTheSourceAndDefaultTokensNeverCancel) {
    // A default token belongs to no source, so it can be passed wherever cancellation is not
    // wanted.
    eng::CancellationToken none;
    EXPECT_FALSE(none.CanBeCanceled());
    EXPECT_NO_THROW(none.ThrowIfCancellationRequested());
    eng::CancellationTokenSource source;
    eng::CancellationToken token = source.Token();
    EXPECT_TRUE(token.CanBeCanceled());
    EXPECT_EQ(token, source.Token());
    EXPECT_FALSE(token.IsCancellationRequested());
    source.Cancel();
    EXPECT_TRUE(token.IsCancellationRequested());
    EXPECT_THROW(token.ThrowIfCancellationRequested(), eng::OperationCanceled);
    // The cancelled state travels with the move. The old object then reports not cancelled, and
    // calling Cancel on it is still allowed.
    eng::CancellationTokenSource moved = std::move(source);
    EXPECT_TRUE(moved.IsCancellationRequested());
    EXPECT_FALSE(source.IsCancellationRequested()); // NOLINT(bugprone-use-after-move): moved-from stays usable
    source.Cancel();
}

TEST_F(CancellationTokenSource, LinkedSourceCancelsWithAnyParentButNotTheOtherWay) {
    eng::CancellationTokenSource a;
    eng::CancellationTokenSource b;
    // The empty third token has no source to link to and is accepted in the list.
    auto linked = eng::CancellationTokenSource::CreateLinkedTokenSource({a.Token(), b.Token(), {}});
    linked.Cancel();
    EXPECT_FALSE(a.IsCancellationRequested());
    auto second = eng::CancellationTokenSource::CreateLinkedTokenSource({a.Token(), b.Token()});
    b.Cancel();
    EXPECT_TRUE(second.IsCancellationRequested());
    auto third = eng::CancellationTokenSource::CreateLinkedTokenSource({b.Token()});
    EXPECT_TRUE(third.IsCancellationRequested()) << "a parent already cancelled cancels at once";
}

TEST_F(CancellationTokenSource, DestroyedLinkedSourceLeavesItsParentClean) {
    eng::CancellationTokenSource parent;
    {
        auto linked = eng::CancellationTokenSource::CreateLinkedTokenSource({parent.Token()});
        // The link is one registration in the parent's shared state, and it has to go when the
        // linked source dies.
        EXPECT_EQ(parent.Token().State()->NodeCount(), 1u);
    }
    EXPECT_EQ(parent.Token().State()->NodeCount(), 0u);
    // Would call into the destroyed linked source if its registration had stayed behind.
    parent.Cancel();
}

} // namespace
