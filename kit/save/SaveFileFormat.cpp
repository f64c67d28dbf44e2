/*
 * Turns a SaveFileRecord into a remoting stream and back. Encode writes a fixed sequence of
 * records through NrbfWriter, with the containers reachable both from a plain array and from a
 * list object. Decode lets NrbfReader build a graph and then has Shape walk it from the root,
 * comparing classes, members and libraries with what is expected before it copies values out. The
 * member tables below serve both directions, so a change to one alters the written file and also
 * what is accepted on load.
 */
#include "kit/save/SaveFileFormat.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "kit/save/NrbfReader.h"
#include "kit/save/NrbfWriter.h"

namespace kit {

using nrbf::BinaryType;
using nrbf::PrimitiveType;

namespace {

// Fixed ids come first and containers count up from 5, so the ids after them depend on how many
// there are. Decoding does not rely on these numbers; it follows the references from the root id.
constexpr std::int32_t ROOT_ID = 1;
constexpr std::int32_t LIBRARY_ID = 2;
constexpr std::int32_t ARRAY_ID = 3;
constexpr std::int32_t LIST_ID = 4;
constexpr std::int32_t FIRST_CONTAINER_ID = 5;

// The order here is a contract: Encode appends the values in it, and Root picks them by position,
// for example v[3] for lastExitTime.
std::vector<NrbfMember> GlobalMembers() {
    return {
        {"saveObjects", BinaryType::Class, {}, SaveFileFormat::CONTAINER_ARRAY_CLASS, LIBRARY_ID},
        {"saveObjectsList", BinaryType::SystemClass, {}, SaveFileFormat::LIST_CLASS, 0},
        {"gameTime", BinaryType::Primitive, PrimitiveType::Single, {}, 0},
        {"lastExitTime", BinaryType::Primitive, PrimitiveType::DateTime, {}, 0},
        {"lastFlushTime", BinaryType::Primitive, PrimitiveType::Single, {}, 0},
        {"currentTime", BinaryType::Primitive, PrimitiveType::Single, {}, 0},
    };
}

// List reads _items as values[0] and _size as values[1]; the value of _version is not looked at on
// load.
std::vector<NrbfMember> ListMembers() {
    return {
        {"_items", BinaryType::Class, {}, SaveFileFormat::CONTAINER_ARRAY_CLASS, LIBRARY_ID},
        {"_size", BinaryType::Primitive, PrimitiveType::Int32, {}, 0},
        {"_version", BinaryType::Primitive, PrimitiveType::Int32, {}, 0},
    };
}

std::vector<NrbfMember> ContainerMembers() {
    return {
        {"hash", BinaryType::Primitive, PrimitiveType::Int32, {}, 0},
        {"json", BinaryType::String, {}, {}, 0},
        {"restored", BinaryType::Primitive, PrimitiveType::Boolean, {}, 0},
    };
}

// Only the first container carries the class layout; the others name its id and hold just their
// values. A container without JSON writes a null and uses up no string id: with strings starting
// at 8 and the second of three containers lacking JSON, the ids used are 8 and 9.
void WriteContainers(NrbfWriter& out, const SaveFileRecord& record, std::int32_t firstStringId) {
    std::int32_t stringId = firstStringId;
    for (std::size_t i = 0; i < record.saveObjects.size(); ++i) {
        const SavedDataContainer& c = record.saveObjects[i];
        const auto id = FIRST_CONTAINER_ID + static_cast<std::int32_t>(i);
        if (i == 0) {
            out.ClassRecord(id, SaveFileFormat::CONTAINER_CLASS, ContainerMembers(), LIBRARY_ID, false);
        } else {
            out.ClassWithId(id, FIRST_CONTAINER_ID);
        }
        out.Int32(c.hash);
        if (c.json) {
            out.ObjectString(stringId++, *c.json);
        } else {
            out.Null();
        }
        out.Boolean(c.restored);
    }
}

// Called for the plain array and for the list's items, so both refer to the same container
// objects. The plain array is written before the containers, which works because the reader keeps
// references as ids.
void WriteContainerArray(NrbfWriter& out, std::int32_t id, std::int32_t count) {
    out.ClassArray(id, count, SaveFileFormat::CONTAINER_CLASS, LIBRARY_ID);
    for (std::int32_t i = 0; i < count; ++i) {
        out.Reference(FIRST_CONTAINER_ID + i);
    }
}

/// Checks a decoded graph against the shapes Encode writes and builds the record from it.
class Shape {
public:
    // Keeps a reference only, so the graph must outlive this object.
    explicit Shape(const NrbfGraph& graph) : m_graph(graph) {}

    eng::Result<SaveFileRecord> Build() {
        SaveFileRecord record;
        if (!Root(record)) {
            return eng::Result<SaveFileRecord>::Fail(m_error);
        }
        return eng::Result<SaveFileRecord>::Ok(std::move(record));
    }

private:
    bool Fail(std::string reason) {
        m_error = std::move(reason);
        return false;
    }

    // Libraries are compared by name, since the id is just a number chosen within one stream. An
    // id without a library record gives false.
    [[nodiscard]] bool OurLibrary(std::int32_t id) const {
        auto it = m_graph.libraries.find(id);
        return it != m_graph.libraries.end() && it->second == SaveFileFormat::LIBRARY;
    }

    // Members must agree in number, order, name and type, because the callers pick values by
    // position afterwards.
    [[nodiscard]] bool SameMembers(const NrbfClassInfo& info, const std::vector<NrbfMember>& expected) const {
        if (info.members.size() != expected.size()) {
            return false;
        }
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const NrbfMemberInfo& m = info.members[i];
            const NrbfMember& e = expected[i];
            if (m.name != e.name || m.type != e.type) {
                return false;
            }
            if (e.type == BinaryType::Primitive && m.primitive != e.primitive) {
                return false;
            }
            if ((e.type == BinaryType::Class || e.type == BinaryType::SystemClass) && m.className != e.className) {
                return false;
            }
            if (e.type == BinaryType::Class && !OurLibrary(m.libraryId)) {
                return false;
            }
        }
        return true;
    }

    /// The instance with this id when its class is the expected one, else nullptr (and a reason).
    const NrbfObject* Instance(std::int32_t id, std::string_view className, bool system,
                               const std::vector<NrbfMember>& members) {
        const NrbfObject* o = m_graph.Find(id, NrbfObject::Kind::Instance);
        if (o == nullptr) {
            Fail("object " + std::to_string(id) + " is missing or not a class instance");
            return nullptr;
        }
        const NrbfClassInfo& info = m_graph.classes[o->classIndex];
        // Once this passes, the instance has one value per expected member and its primitives have
        // the expected type, so callers may index values without further checks. Reference members
        // may still be null or point to nothing suitable.
        if (info.name != className || info.system != system || (!system && !OurLibrary(info.libraryId)) ||
            !SameMembers(info, members)) {
            Fail("object " + std::to_string(id) + " is of class '" + info.name + "', not of the expected shape");
            return nullptr;
        }
        return o;
    }

    bool Float(const NrbfValue& v, float& out, const char* name) {
        // The low 32 bits are the float's own bit pattern: 0x3F800000 is 1.0, while 0x7F800000 is
        // infinity and is refused.
        out = std::bit_cast<float>(static_cast<std::uint32_t>(v.bits));
        return std::isfinite(out) || Fail(std::string(name) + " is not a finite number");
    }

    bool Root(SaveFileRecord& record) {
        const NrbfObject* root = Instance(m_graph.rootId, SaveFileFormat::GLOBAL_CLASS, false, GlobalMembers());
        if (root == nullptr) {
            return false;
        }
        const std::vector<NrbfValue>& v = root->values;
        if (!Float(v[2], record.gameTime, "gameTime") || !Float(v[4], record.lastFlushTime, "lastFlushTime") ||
            !Float(v[5], record.currentTime, "currentTime")) {
            return false;
        }
        // The kind in the top two bits is dropped, so any kind is accepted. The range test comes
        // before the cast to a signed tick count.
        const std::uint64_t ticks = v[3].bits & nrbf::DATETIME_TICKS_MASK;
        if (ticks > static_cast<std::uint64_t>(eng::DateTime::MaxTicks)) {
            return Fail("lastExitTime is out of range");
        }
        record.lastExitTicks = static_cast<std::int64_t>(ticks);
        return Containers(v[0], record.saveObjects) && List(v[1]);
    }

    /// The array member: null (no containers) or a reference to a container array.
    bool Containers(const NrbfValue& member, std::vector<SavedDataContainer>& out) {
        if (member.kind == NrbfValue::Kind::Null) {
            return true;
        }
        const NrbfObject* array = Array(member.ref);
        if (array == nullptr) {
            return false;
        }
        for (const NrbfValue& element : array->values) {
            if (element.kind != NrbfValue::Kind::Reference) {
                return Fail("the container array holds a null");
            }
            // Containers are copied in array order, and one that is referenced twice gives two
            // entries. If a later one fails, Build discards the whole record, so a partly filled
            // out is never returned.
            SavedDataContainer c;
            if (!Container(element.ref, c)) {
                return false;
            }
            out.push_back(std::move(c));
        }
        return true;
    }

    /// The working list is rebuilt from the array on load; it is only checked.
    bool List(const NrbfValue& member) {
        if (member.kind == NrbfValue::Kind::Null) {
            return true;
        }
        const NrbfObject* list = Instance(member.ref, SaveFileFormat::LIST_CLASS, true, ListMembers());
        if (list == nullptr) {
            return false;
        }
        if (list->values[0].kind == NrbfValue::Kind::Null) {
            return Fail("the working list has no item array");
        }
        const NrbfObject* items = Array(list->values[0].ref);
        if (items == nullptr) {
            return false;
        }
        // Goes back to a signed 32-bit value so that stored bits of 0xFFFFFFFF read as -1 and are
        // refused.
        const auto size = static_cast<std::int32_t>(static_cast<std::uint32_t>(list->values[1].bits));
        if (size < 0 || static_cast<std::size_t>(size) > items->values.size()) {
            return Fail("the working list's count is out of range");
        }
        // Items past the count are the list's spare capacity: nulls only.
        for (std::size_t i = 0; i < items->values.size(); ++i) {
            const NrbfValue& e = items->values[i];
            const bool inList = i < static_cast<std::size_t>(size);
            SavedDataContainer ignored;
            // With four items and a count of 2, items 0 and 1 must be valid containers and items 2
            // and 3 null. What Container reads here is thrown away.
            if (inList && (e.kind != NrbfValue::Kind::Reference || !Container(e.ref, ignored))) {
                // An empty m_error means Container was not called, so the item was a null;
                // otherwise Container has already set a more exact reason, which must not be
                // overwritten.
                return m_error.empty() ? Fail("the working list holds a null") : false;
            }
            if (!inList && e.kind != NrbfValue::Kind::Null) {
                return Fail("the working list holds items past its count");
            }
        }
        return true;
    }

    // An empty array passes too, since the element class is stored with the array itself and not
    // taken from its elements.
    const NrbfObject* Array(std::int32_t id) {
        const NrbfObject* a = m_graph.Find(id, NrbfObject::Kind::Array);
        if (a == nullptr || a->elementClass != SaveFileFormat::CONTAINER_CLASS || !OurLibrary(a->elementLibrary)) {
            Fail("object " + std::to_string(id) + " is not a container array");
            return nullptr;
        }
        return a;
    }

    bool Container(std::int32_t id, SavedDataContainer& out) {
        const NrbfObject* c = Instance(id, SaveFileFormat::CONTAINER_CLASS, false, ContainerMembers());
        if (c == nullptr) {
            return false;
        }
        out.hash = static_cast<std::int32_t>(static_cast<std::uint32_t>(c->values[0].bits));
        out.restored = c->values[2].bits != 0;
        // A null leaves json without a value, which keeps missing text apart from an empty string.
        // A reference must lead to a string object.
        if (c->values[1].kind == NrbfValue::Kind::Reference) {
            const NrbfObject* text = m_graph.Find(c->values[1].ref, NrbfObject::Kind::String);
            if (text == nullptr) {
                return Fail("container " + std::to_string(id) + " has no JSON text");
            }
            out.json = text->text;
        }
        return true;
    }

    const NrbfGraph& m_graph;
    std::string m_error;
};

} // namespace

std::string SaveFileFormat::Encode(const SaveFileRecord& record) {
    const auto count = static_cast<std::int32_t>(record.saveObjects.size());
    // Ids follow on without gaps: with two containers they take 5 and 6, the list's item array 7
    // and the JSON strings 8 and up. With none, the item array itself gets 5.
    const std::int32_t itemsId = FIRST_CONTAINER_ID + count;
    NrbfWriter out;
    out.Header(ROOT_ID);
    out.Library(LIBRARY_ID, LIBRARY);
    out.ClassRecord(ROOT_ID, GLOBAL_CLASS, GlobalMembers(), LIBRARY_ID, false);
    // The root's six values follow in the order of GlobalMembers. Both references point forward to
    // objects written further down.
    out.Reference(ARRAY_ID);
    out.Reference(LIST_ID);
    out.Single(record.gameTime);
    // Clears the top two bits so that the kind can be put there: 2 << 62 sets just the highest bit
    // above the ticks.
    const auto ticks = static_cast<std::uint64_t>(record.lastExitTicks) & nrbf::DATETIME_TICKS_MASK;
    out.Int64(static_cast<std::int64_t>(ticks | (nrbf::DATETIME_KIND_LOCAL << nrbf::DATETIME_KIND_SHIFT)));
    out.Single(record.lastFlushTime);
    out.Single(record.currentTime);

    WriteContainerArray(out, ARRAY_ID, count);

    out.ClassRecord(LIST_ID, LIST_CLASS, ListMembers(), 0, true);
    out.Reference(itemsId);
    out.Int32(count); // _size
    out.Int32(count); // _version: one change per item added

    // Strings are numbered from the id after the item array, although that array is written only
    // after them; ids need to be unique, not in order.
    WriteContainers(out, record, itemsId + 1);
    WriteContainerArray(out, itemsId, count);
    out.End();
    return out.Take();
}

eng::Result<SaveFileRecord> SaveFileFormat::Decode(std::string_view bytes) {
    eng::Result<NrbfGraph> graph = NrbfReader::Read(bytes);
    if (!graph.ok()) {
        return eng::Result<SaveFileRecord>::Fail(graph.error());
    }
    // The graph is a local that outlives the temporary Shape, and the record gets its own copies
    // of the texts, so nothing refers to the graph after the return.
    return Shape(graph.value()).Build();
}

} // namespace kit
