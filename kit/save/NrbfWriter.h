// Appends the remoting stream's primitives and records to a byte buffer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kit/save/Nrbf.h"

namespace kit {

/// One member of a class record: its name, binary type and the extra type text when it needs one.
struct NrbfMember {
    std::string_view name;
    nrbf::BinaryType type = nrbf::BinaryType::Primitive;
    nrbf::PrimitiveType primitive = nrbf::PrimitiveType::Int32; ///< for Primitive
    std::string_view className;                                 ///< for Class and SystemClass
    std::int32_t libraryId = 0;                                 ///< for Class
};

class NrbfWriter {
public:
    [[nodiscard]] const std::string& bytes() const { return m_bytes; }
    [[nodiscard]] std::string Take() { return std::move(m_bytes); }

    void Byte(std::uint8_t value) { m_bytes.push_back(static_cast<char>(value)); }
    void Int32(std::int32_t value);
    void Int64(std::int64_t value);
    void Single(float value);
    void Boolean(bool value) { Byte(value ? 1 : 0); }
    /// A 7-bit encoded length followed by the UTF-8 bytes.
    void String(std::string_view text);

    void Header(std::int32_t rootId);
    void Library(std::int32_t libraryId, std::string_view name);
    /// A class record with its member types; system classes have no library.
    void ClassRecord(std::int32_t objectId, std::string_view className, const std::vector<NrbfMember>& members,
                     std::int32_t libraryId, bool system);
    void ClassWithId(std::int32_t objectId, std::int32_t metadataId);
    /// A one-dimensional array of class instances; its elements follow as references.
    void ClassArray(std::int32_t objectId, std::int32_t length, std::string_view elementClass, std::int32_t libraryId);
    void ObjectString(std::int32_t objectId, std::string_view text);
    void Reference(std::int32_t idRef);
    void Null() { Byte(static_cast<std::uint8_t>(nrbf::RecordType::ObjectNull)); }
    void End() { Byte(static_cast<std::uint8_t>(nrbf::RecordType::MessageEnd)); }

private:
    void Record(nrbf::RecordType type) { Byte(static_cast<std::uint8_t>(type)); }

    std::string m_bytes;
};

} // namespace kit
