/*
 * Checks a record of event listeners that lets an owner drop them together. AddEvent registers
 * with the process-wide GameEvent table and notes the pair of id and handler. Clear, or giving a
 * pooled record back, removes the noted pairs, after which the record can be used again.
 */
#include "framework/core/GameEventMgr.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "framework/core/GameEvent.h"
#include "framework/core/MemoryPool.h"

using BrineFramework::EventHandler;
using BrineFramework::GameEvent;
using BrineFramework::GameEventMgr;
using BrineFramework::MemoryPool;

namespace {

int NextId() {
    // The event table is shared by the whole process, so a fresh id keeps the listeners of one
    // test from hearing another's events.
    static int next = 800000;
    return ++next;
}

struct View {
    int hits = 0;
    void OnEvent() { ++hits; }
    void OnValue(int value) { hits += value; }
};

} // namespace

TEST(GameEventMgr, ClearRemovesEveryRecordedListenerOnce) {
    eng::Log::SetConsole(false);
    const int a = NextId();
    const int b = NextId();
    View view;
    GameEventMgr record;
    eng::LogCapture log;
    record.AddEvent(a, &view, &View::OnEvent);
    record.AddEvent(a, &view, &View::OnEvent); // refused, so not recorded
    record.AddEvent(b, &view, &View::OnValue);
    EXPECT_EQ(record.Count(), 2);
    EXPECT_EQ(log.Count("Repeated Add Handler"), 1);

    record.Clear();
    EXPECT_EQ(record.Count(), 0);
    // Had the refused add been noted as well, Clear would remove the same pair twice and the
    // second removal would log this failure.
    EXPECT_EQ(log.Count("Delete handle failed"), 0);
    GameEvent::Send(a);
    GameEvent::Send(b, 3);
    EXPECT_EQ(view.hits, 0);

    // Still usable afterwards.
    record.AddEvent(a, &view, &View::OnEvent);
    GameEvent::Send(a);
    EXPECT_EQ(view.hits, 1);
    record.Clear();
}

TEST(GameEventMgr, GivingThePooledRecordBackRemovesTheOwnersListeners) {
    MemoryPool::ClearAll();
    const int id = NextId();
    View view;
    GameEventMgr* record = MemoryPool::Acquire<GameEventMgr>();
    record->AddEvent(id, &view, &View::OnEvent);
    GameEvent::Send(id);
    MemoryPool::Release(record);
    GameEvent::Send(id);
    EXPECT_EQ(view.hits, 1);

    GameEventMgr* reused = MemoryPool::Acquire<GameEventMgr>();
    // The pool hands out the same object again, so its old entries must have been dropped by now.
    EXPECT_EQ(reused, record);
    EXPECT_EQ(reused->Count(), 0);
    MemoryPool::Release(reused);
    MemoryPool::ClearAll();
}

TEST(GameEventMgr, ARecordedPairIsRemovedEvenWhenAddedElsewhere) {
    const int id = NextId();
    View view;
    EventHandler handler(&view, &View::OnEvent);
    GameEvent::AddEventListener(id, handler);
    GameEventMgr record;
    record.AddEventImp(id, handler);
    // The listener was put in through GameEvent directly; Clear goes by the noted pair, not by who
    // added it.
    record.Clear();
    GameEvent::Send(id);
    EXPECT_EQ(view.hits, 0);
}
