/*
 * Builds the stream by appending to m_bytes and never goes back to patch it, so the order of calls
 * is the layout of the file. Header comes first and End last. After ClassRecord or ClassWithId the
 * caller must append one value for each member in the declared order, and after ClassArray its
 * elements; nothing here checks that.
 */
#include "kit/save/NrbfWriter.h"

#include <bit>
#include <cstring>

namespace kit {

using nrbf::BinaryType;
using nrbf::RecordType;

// Low byte first, whatever the machine's own byte order: -2 gives FE FF FF FF.
void NrbfWriter::Int32(std::int32_t value) {
    const auto u = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        Byte(static_cast<std::uint8_t>(u >> (8 * i)));
    }
}

void NrbfWriter::Int64(std::int64_t value) {
    const auto u = static_cast<std::uint64_t>(value);
    for (int i = 0; i < 8; ++i) {
        Byte(static_cast<std::uint8_t>(u >> (8 * i)));
    }
}

void NrbfWriter::Single(float value) {
    Int32(static_cast<std::int32_t>(std::bit_cast<std::uint32_t>(value)));
}

void NrbfWriter::String(std::string_view text) {
    // Low seven bits first, with the top bit set while more follow: 300 is written as AC 02. The
    // loop body runs at least once, so an empty text still gets its length byte 0.
    auto length = static_cast<std::uint32_t>(text.size());
    do {
        std::uint8_t part = length & 0x7Fu;
        length >>= 7;
        if (length != 0) {
            part |= 0x80u;
        }
        Byte(part);
    } while (length != 0);
    m_bytes.append(text);
}

void NrbfWriter::Header(std::int32_t rootId) {
    Record(RecordType::SerializedStreamHeader);
    Int32(rootId);
    Int32(-1); // header id
    Int32(nrbf::MAJOR_VERSION);
    Int32(nrbf::MINOR_VERSION);
}

void NrbfWriter::Library(std::int32_t libraryId, std::string_view name) {
    Record(RecordType::BinaryLibrary);
    Int32(libraryId);
    String(name);
}

void NrbfWriter::ClassRecord(std::int32_t objectId, std::string_view className, const std::vector<NrbfMember>& members,
                             std::int32_t libraryId, bool system) {
    Record(system ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes);
    Int32(objectId);
    String(className);
    Int32(static_cast<std::int32_t>(members.size()));
    for (const NrbfMember& m : members) {
        String(m.name);
    }
    // The type bytes need a pass of their own: the reader takes all names, then all types, then
    // the extra data.
    for (const NrbfMember& m : members) {
        Byte(static_cast<std::uint8_t>(m.type));
    }
    for (const NrbfMember& m : members) {
        switch (m.type) {
        case BinaryType::Primitive:
            Byte(static_cast<std::uint8_t>(m.primitive));
            break;
        case BinaryType::SystemClass:
            String(m.className);
            break;
        case BinaryType::Class:
            String(m.className);
            Int32(m.libraryId);
            break;
        default:
            break;
        }
    }
    // A system class must not get this id, or the reader would take its four bytes for the first
    // member value.
    if (!system) {
        Int32(libraryId);
    }
}

void NrbfWriter::ClassWithId(std::int32_t objectId, std::int32_t metadataId) {
    Record(RecordType::ClassWithId);
    Int32(objectId);
    Int32(metadataId);
}

// length must equal the number of elements appended next, with a run of nulls counted in full,
// because the reader goes on until it has that many.
void NrbfWriter::ClassArray(std::int32_t objectId, std::int32_t length, std::string_view elementClass,
                            std::int32_t libraryId) {
    Record(RecordType::BinaryArray);
    Int32(objectId);
    Byte(static_cast<std::uint8_t>(nrbf::BinaryArrayType::Single));
    Int32(1); // rank
    Int32(length);
    Byte(static_cast<std::uint8_t>(BinaryType::Class));
    String(elementClass);
    Int32(libraryId);
}

void NrbfWriter::ObjectString(std::int32_t objectId, std::string_view text) {
    Record(RecordType::BinaryObjectString);
    Int32(objectId);
    String(text);
}

void NrbfWriter::Reference(std::int32_t idRef) {
    Record(RecordType::MemberReference);
    Int32(idRef);
}

} // namespace kit
