// Record and type codes of the remoting binary stream the save file is written in.
#pragma once

#include <cstdint>

namespace kit::nrbf {

enum class RecordType : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
};

enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class PrimitiveType : std::uint8_t {
    Boolean = 1,
    Int32 = 8,
    Single = 11,
    DateTime = 13,
};

enum class BinaryArrayType : std::uint8_t { Single = 0 };

/// DateTime values carry their kind in the top two bits of the 64-bit word.
constexpr std::uint64_t DATETIME_TICKS_MASK = 0x3FFF'FFFF'FFFF'FFFFull;
constexpr int DATETIME_KIND_SHIFT = 62;
constexpr std::uint64_t DATETIME_KIND_LOCAL = 2;

constexpr std::int32_t MAJOR_VERSION = 1;
constexpr std::int32_t MINOR_VERSION = 0;

} // namespace kit::nrbf
