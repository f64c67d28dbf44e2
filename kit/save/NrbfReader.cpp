/*
 * Decodes a whole byte stream into an NrbfGraph in one forward pass, or stops at the first thing
 * it does not accept. Read checks the header and then loops over the top-level records, whose
 * handlers take their fields through helpers such as U8, I32 and Text; these check the bytes left
 * and advance the shared m_pos. A class layout is stored before its first instance is read, since
 * only the layout tells how many values follow and of what type. References stay plain ids and are
 * not resolved here, so a record may point to one that comes later.
 */
#include "kit/save/NrbfReader.h"

#include <algorithm>
#include <string>
#include <utility>

namespace kit {

using nrbf::BinaryType;
using nrbf::PrimitiveType;
using nrbf::RecordType;

namespace {

constexpr std::uint32_t MAX_STRING_BYTES = 0x7FFF'FFFFu;

// Must list the same codes as Primitive, which reads the values. The enum has a fixed underlying
// type, so any byte may be cast to it, and an unlisted one falls out of the switch.
[[nodiscard]] bool KnownPrimitive(std::uint8_t code) {
    switch (static_cast<PrimitiveType>(code)) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Int32:
    case PrimitiveType::Single:
    case PrimitiveType::DateTime:
        return true;
    }
    return false;
}

} // namespace

// An id that exists but belongs to another kind of object also gives nullptr. The pointer leads
// into the graph's own map and must not outlive it.
const NrbfObject* NrbfGraph::Find(std::int32_t id, NrbfObject::Kind kind) const {
    auto it = objects.find(id);
    return it != objects.end() && it->second.kind == kind ? &it->second : nullptr;
}

eng::Result<NrbfGraph> NrbfReader::Read(std::string_view bytes) {
    NrbfReader reader(bytes);
    if (!reader.Header() || !reader.Records()) {
        return eng::Result<NrbfGraph>::Fail(std::move(reader.m_error));
    }
    return eng::Result<NrbfGraph>::Ok(std::move(reader.m_graph));
}

bool NrbfReader::Fail(std::string reason) {
    // The first reason wins. A caller may call Fail again after a helper has failed, as Header
    // does on an empty stream, and the earlier, more exact text and offset are kept.
    if (m_error.empty()) {
        m_error = "offset " + std::to_string(m_pos) + ": " + std::move(reason);
    }
    return false;
}

bool NrbfReader::Need(std::size_t count) {
    // Compares with the bytes left instead of adding count to m_pos, so a huge count cannot wrap
    // around. This relies on m_pos never passing the size: bytes are consumed only after this
    // check.
    return count <= m_bytes.size() - m_pos || Fail("the stream ends early");
}

bool NrbfReader::U8(std::uint8_t& out) {
    if (!Need(1)) {
        return false;
    }
    out = static_cast<std::uint8_t>(m_bytes[m_pos++]);
    return true;
}

bool NrbfReader::I32(std::int32_t& out) {
    if (!Need(4)) {
        return false;
    }
    // Little-endian, put together unsigned so that the last byte can set the sign bit: FE FF FF FF
    // becomes 0xFFFFFFFE, which is -2.
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i) {
        u |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(m_bytes[m_pos++])) << (8 * i);
    }
    out = static_cast<std::int32_t>(u);
    return true;
}

bool NrbfReader::U64(std::uint64_t& out) {
    if (!Need(8)) {
        return false;
    }
    out = 0;
    for (int i = 0; i < 8; ++i) {
        out |= static_cast<std::uint64_t>(static_cast<std::uint8_t>(m_bytes[m_pos++])) << (8 * i);
    }
    return true;
}

// The length comes seven bits at a time, lowest group first, with the top bit set while more
// follow: AC 02 gives 0x2C + (2 << 7) = 300. The text bytes are copied without a check of their
// encoding.
bool NrbfReader::Text(std::string& out) {
    std::uint32_t length = 0;
    for (int i = 0;; ++i) {
        std::uint8_t part = 0;
        if (!U8(part)) {
            return false;
        }
        // Four parts give 28 bits, so the fifth may add only three. The same test refuses a
        // continuation bit there, which ends the loop after five bytes at most.
        if (i == 4 && part > 0x07) {
            return Fail("a string length beyond 31 bits");
        }
        length |= static_cast<std::uint32_t>(part & 0x7Fu) << (7 * i);
        if ((part & 0x80u) == 0) {
            break;
        }
    }
    if (length > MAX_STRING_BYTES || !Need(length)) {
        return false;
    }
    out.assign(m_bytes.substr(m_pos, length));
    m_pos += length;
    return true;
}

// Dividing the bytes left avoids an overflowing product, but minBytesEach must not be 0. With 10
// bytes left and 1 byte each, a count of 10 passes and 11 is refused.
bool NrbfReader::Count(std::int32_t& out, std::size_t minBytesEach) {
    if (!I32(out)) {
        return false;
    }
    if (out < 0) {
        return Fail("a negative count");
    }
    // Every counted item takes bytes, so a count beyond what is left is a lie.
    return static_cast<std::size_t>(out) <= (m_bytes.size() - m_pos) / minBytesEach ||
           Fail("a count beyond the stream");
}

bool NrbfReader::Header() {
    std::uint8_t type = 0;
    std::int32_t headerId = 0;
    std::int32_t major = 0;
    std::int32_t minor = 0;
    if (!U8(type) || type != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader)) {
        return Fail("no stream header");
    }
    if (!I32(m_graph.rootId) || !I32(headerId) || !I32(major) || !I32(minor)) {
        return false;
    }
    if (major != nrbf::MAJOR_VERSION || minor != nrbf::MINOR_VERSION) {
        return Fail("stream version " + std::to_string(major) + "." + std::to_string(minor));
    }
    return true;
}

bool NrbfReader::Records() {
    while (true) {
        std::uint8_t type = 0;
        if (!U8(type)) {
            return false;
        }
        bool ok = false;
        switch (static_cast<RecordType>(type)) {
        case RecordType::BinaryLibrary:
            ok = Library();
            break;
        case RecordType::ClassWithMembersAndTypes:
            ok = ClassRecord(false);
            break;
        case RecordType::SystemClassWithMembersAndTypes:
            ok = ClassRecord(true);
            break;
        case RecordType::ClassWithId:
            ok = ClassWithId();
            break;
        case RecordType::BinaryArray:
            ok = Array();
            break;
        case RecordType::MessageEnd:
            return m_pos == m_bytes.size() || Fail("bytes after the end of the stream");
        default:
            // Steps back over the type byte so the error gives the offset of the record: a bad
            // type at offset 17 has already moved m_pos to 18.
            --m_pos;
            return Fail("record type " + std::to_string(type) + " is not accepted here");
        }
        if (!ok) {
            return false;
        }
    }
}

bool NrbfReader::Library() {
    std::int32_t id = 0;
    std::string name;
    if (!I32(id) || !Text(name)) {
        return false;
    }
    if (!m_graph.libraries.emplace(id, std::move(name)).second) {
        return Fail("library id " + std::to_string(id) + " given twice");
    }
    return true;
}

// The library id follows the member types and is there only for non-system classes; its library
// record must have come earlier. The values of the first instance come right after.
bool NrbfReader::ClassRecord(bool system) {
    NrbfClassInfo info;
    info.system = system;
    std::int32_t objectId = 0;
    if (!ClassInfo(info, objectId) || !MemberTypes(info)) {
        return false;
    }
    if (!system) {
        if (!I32(info.libraryId)) {
            return false;
        }
        if (!m_graph.libraries.contains(info.libraryId)) {
            return Fail("class " + info.name + " names an unknown library");
        }
    }
    if (m_metadata.contains(objectId)) {
        return Fail("object id " + std::to_string(objectId) + " given twice");
    }
    m_graph.classes.push_back(std::move(info));
    // An index is kept because a pointer into classes would go stale when the vector grows.
    // ClassWithId finds it later under this object's id.
    const std::size_t index = m_graph.classes.size() - 1;
    m_metadata.emplace(objectId, index);
    return Members(objectId, index);
}

bool NrbfReader::ClassInfo(NrbfClassInfo& info, std::int32_t& objectId) {
    std::int32_t count = 0;
    // A name takes at least its length byte, hence 1 byte per member; this bounds the resize below
    // by the size of the input.
    if (!I32(objectId) || !Text(info.name) || !Count(count, 1)) {
        return false;
    }
    info.members.resize(static_cast<std::size_t>(count));
    for (NrbfMemberInfo& member : info.members) {
        if (!Text(member.name)) {
            return false;
        }
    }
    return true;
}

// Two passes, because the type bytes of all members come before any extra data. An Int32, a String
// and a Class member give three type bytes, then one primitive code, then a class name and library
// id; String adds nothing.
bool NrbfReader::MemberTypes(NrbfClassInfo& info) {
    for (NrbfMemberInfo& member : info.members) {
        std::uint8_t type = 0;
        if (!U8(type)) {
            return false;
        }
        member.type = static_cast<BinaryType>(type);
        if (member.type != BinaryType::Primitive && member.type != BinaryType::String &&
            member.type != BinaryType::SystemClass && member.type != BinaryType::Class) {
            return Fail("member " + member.name + " of class " + info.name + " has binary type " +
                        std::to_string(type));
        }
    }
    for (NrbfMemberInfo& member : info.members) {
        if (member.type == BinaryType::Primitive) {
            std::uint8_t code = 0;
            if (!U8(code)) {
                return false;
            }
            if (!KnownPrimitive(code)) {
                return Fail("member " + member.name + " has primitive type " + std::to_string(code));
            }
            member.primitive = static_cast<PrimitiveType>(code);
        } else if (member.type == BinaryType::SystemClass) {
            if (!Text(member.className)) {
                return false;
            }
        } else if (member.type == BinaryType::Class) {
            if (!Text(member.className) || !I32(member.libraryId)) {
                return false;
            }
        }
    }
    return true;
}

// Another instance of a layout already seen. metadataId must be the id of an earlier full class
// record; the id of an object read through here is not in m_metadata and is refused.
bool NrbfReader::ClassWithId() {
    std::int32_t objectId = 0;
    std::int32_t metadataId = 0;
    if (!I32(objectId) || !I32(metadataId)) {
        return false;
    }
    auto it = m_metadata.find(metadataId);
    if (it == m_metadata.end()) {
        return Fail("class metadata " + std::to_string(metadataId) + " is not known");
    }
    return Members(objectId, it->second);
}

// Values carry no names or count, so they are read strictly in layout order. The owner is added
// after its inline strings, so if one of them has the same id, it is the owner that fails as a
// duplicate.
bool NrbfReader::Members(std::int32_t objectId, std::size_t classIndex) {
    NrbfObject object;
    object.kind = NrbfObject::Kind::Instance;
    object.classIndex = classIndex;
    // No class record is added while members are read, so the reference stays valid.
    const std::vector<NrbfMemberInfo>& members = m_graph.classes[classIndex].members;
    object.values.resize(members.size());
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (!MemberValue(members[i], object.values[i])) {
            return false;
        }
    }
    return AddObject(objectId, std::move(object));
}

// A primitive has no record byte before it, other members do. A String member takes inline text or
// null, a class member a reference or null, so objects never nest and reading does not recurse.
bool NrbfReader::MemberValue(const NrbfMemberInfo& member, NrbfValue& out) {
    if (member.type == BinaryType::Primitive) {
        return Primitive(member.primitive, out);
    }
    std::uint8_t type = 0;
    if (!U8(type)) {
        return false;
    }
    switch (static_cast<RecordType>(type)) {
    case RecordType::ObjectNull:
        out.kind = NrbfValue::Kind::Null;
        return true;
    case RecordType::BinaryObjectString:
        if (member.type != BinaryType::String) {
            break;
        }
        return InlineString(out);
    case RecordType::MemberReference:
        if (member.type == BinaryType::String) {
            break;
        }
        out.kind = NrbfValue::Kind::Reference;
        return I32(out.ref);
    default:
        break;
    }
    --m_pos;
    return Fail("member " + member.name + " holds record type " + std::to_string(type));
}

bool NrbfReader::Primitive(PrimitiveType type, NrbfValue& out) {
    out.kind = NrbfValue::Kind::Primitive;
    switch (type) {
    case PrimitiveType::Boolean: {
        std::uint8_t b = 0;
        if (!U8(b)) {
            return false;
        }
        if (b > 1) {
            return Fail("a Boolean of value " + std::to_string(b));
        }
        out.bits = b;
        return true;
    }
    case PrimitiveType::Int32:
    case PrimitiveType::Single: {
        std::int32_t v = 0;
        if (!I32(v)) {
            return false;
        }
        // Goes through uint32_t so a negative value is not sign-extended: -1 is stored as
        // 0x00000000FFFFFFFF.
        out.bits = static_cast<std::uint32_t>(v);
        return true;
    }
    case PrimitiveType::DateTime:
        return U64(out.bits);
    }
    return Fail("an unknown primitive");
}

// Splits the string into an object of its own and a reference to it, so the text is looked up by
// id like other objects.
bool NrbfReader::InlineString(NrbfValue& out) {
    std::int32_t id = 0;
    NrbfObject text;
    text.kind = NrbfObject::Kind::String;
    if (!I32(id) || !Text(text.text)) {
        return false;
    }
    out.kind = NrbfValue::Kind::Reference;
    out.ref = id;
    return AddObject(id, std::move(text));
}

bool NrbfReader::Array() {
    std::int32_t id = 0;
    std::uint8_t arrayType = 0;
    std::int32_t rank = 0;
    std::int32_t length = 0;
    std::uint8_t elementType = 0;
    NrbfObject array;
    array.kind = NrbfObject::Kind::Array;
    if (!I32(id) || !U8(arrayType) || !I32(rank)) {
        return false;
    }
    if (arrayType != static_cast<std::uint8_t>(nrbf::BinaryArrayType::Single) || rank != 1) {
        return Fail("only one-dimensional arrays are accepted");
    }
    if (!I32(length) || !U8(elementType)) {
        return false;
    }
    // A run of nulls lets a few bytes stand for many elements, so the bytes left are no bound
    // here. The limit is shared by all arrays of the stream: after one of 65000 elements the next
    // may have at most 536.
    if (length < 0 || static_cast<std::size_t>(length) > MAX_ARRAY_ELEMENTS - m_elements) {
        return Fail("an array of " + std::to_string(length) + " elements");
    }
    if (elementType != static_cast<std::uint8_t>(BinaryType::Class)) {
        return Fail("only arrays of class instances are accepted");
    }
    if (!Text(array.elementClass) || !I32(array.elementLibrary)) {
        return false;
    }
    m_elements += static_cast<std::size_t>(length);
    return ArrayElements(array, length) && AddObject(id, std::move(array));
}

bool NrbfReader::ArrayElements(NrbfObject& array, std::int32_t length) {
    const auto total = static_cast<std::size_t>(length);
    array.values.reserve(std::min(total, m_bytes.size() - m_pos));
    while (array.values.size() < total) {
        std::uint8_t type = 0;
        if (!U8(type)) {
            return false;
        }
        const std::size_t left = total - array.values.size();
        std::size_t nulls = 0;
        switch (static_cast<RecordType>(type)) {
        case RecordType::MemberReference: {
            NrbfValue v;
            v.kind = NrbfValue::Kind::Reference;
            if (!I32(v.ref)) {
                return false;
            }
            array.values.push_back(v);
            continue;
        }
        case RecordType::ObjectNull:
            nulls = 1;
            break;
        case RecordType::ObjectNullMultiple256: {
            std::uint8_t n = 0;
            if (!U8(n)) {
                return false;
            }
            nulls = n;
            break;
        }
        case RecordType::ObjectNullMultiple: {
            std::int32_t n = 0;
            if (!I32(n)) {
                return false;
            }
            // A negative run is turned into one more than fits, so the check below refuses it.
            nulls = n < 0 ? left + 1 : static_cast<std::size_t>(n);
            break;
        }
        default:
            --m_pos;
            return Fail("an array element of record type " + std::to_string(type));
        }
        // With length 4 and one reference read, left is 3: a run of 3 fills the array, a run of 4
        // is refused.
        if (nulls == 0 || nulls > left) {
            return Fail("a run of nulls past the end of its array");
        }
        array.values.resize(array.values.size() + nulls);
    }
    return true;
}

// Instances, arrays and strings share one id space, so a second object with a used id is refused
// whatever its kind.
bool NrbfReader::AddObject(std::int32_t id, NrbfObject object) {
    if (id == 0) {
        return Fail("object id 0");
    }
    if (!m_graph.objects.emplace(id, std::move(object)).second) {
        return Fail("object id " + std::to_string(id) + " given twice");
    }
    return true;
}

} // namespace kit
