/*
 * Keeps one table of objects so that an id can be checked against the object it was taken from.
 * Constructing an Object takes a slot and destroying it gives the slot back for reuse, with a
 * generation that tells the old occupant from the new. Find compares both parts of the id, and
 * LivenessGuard and weak references rest on that comparison.
 */
#include "engine/scene/Object.h"

#include <vector>

namespace eng {
namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

struct Table {
    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeSlots;
    std::size_t live = 0;
};

Table& GetTable() {
    // Never destroyed: objects freed by static destructors at exit still unregister here.
    static Table* table = new Table();
    return *table;
}

} // namespace

Object::Object() : m_id(ObjectRegistry::Register(this)) {}

Object::Object(const Object& /*other*/) : m_id(ObjectRegistry::Register(this)) {}

// Keeps this object's own id and destroying flag; copying the id would give two objects one
// identity.
Object& Object::operator=(const Object& /*other*/) {
    return *this;
}

Object::~Object() {
    ObjectRegistry::Unregister(this);
}

std::function<bool()> Object::LivenessGuard() const {
    // Captures the id, not this, so the check can still be called after the object is freed.
    return [id = m_id] {
        const Object* o = ObjectRegistry::Find(id);
        return o != nullptr && !o->IsDestroying();
    };
}

Object* ObjectRegistry::Find(ObjectId id) {
    const Table& t = GetTable();
    if (id.IsNone() || id.index >= t.slots.size()) {
        return nullptr;
    }
    const Slot& s = t.slots[id.index];
    return s.generation == id.generation ? s.object : nullptr;
}

std::size_t ObjectRegistry::LiveCount() {
    return GetTable().live;
}

void ObjectRegistry::Reset() {
    Table& t = GetTable();
    t.freeSlots.clear();
    for (std::uint32_t i = 0; i < t.slots.size(); ++i) {
        t.slots[i].object = nullptr;
        ++t.slots[i].generation;
        t.freeSlots.push_back(i);
    }
    t.live = 0;
}

// Slots are never removed, so an index stays in range. The first object gets {0, 1}; freeing it
// moves the slot to generation 2, the next object gets {0, 2}, and Find({0, 1}) returns nullptr.
ObjectId ObjectRegistry::Register(Object* object) {
    Table& t = GetTable();
    std::uint32_t index = 0;
    if (!t.freeSlots.empty()) {
        index = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(t.slots.size());
        t.slots.push_back({});
    }
    t.slots[index].object = object;
    ++t.live;
    return {index, t.slots[index].generation};
}

void ObjectRegistry::Unregister(const Object* object) {
    Table& t = GetTable();
    const ObjectId id = object->id();
    // After Reset the slot may belong to someone else: only free what is still ours.
    if (id.index >= t.slots.size() || t.slots[id.index].object != object ||
        t.slots[id.index].generation != id.generation) {
        return;
    }
    Slot& s = t.slots[id.index];
    s.object = nullptr;
    ++s.generation;
    if (s.generation == 0) {
        s.generation = 1;
    }
    t.freeSlots.push_back(id.index);
    --t.live;
}

} // namespace eng
