// Reads a remoting binary stream into a small object graph, accepting only the record kinds the
// save file is written with; never creates a type the stream names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Result.h"
#include "kit/save/Nrbf.h"

namespace kit {

struct NrbfMemberInfo {
    std::string name;
    nrbf::BinaryType type = nrbf::BinaryType::Primitive;
    nrbf::PrimitiveType primitive = nrbf::PrimitiveType::Int32; ///< for Primitive
    std::string className;                                      ///< for Class and SystemClass
    std::int32_t libraryId = 0;                                 ///< for Class
};

struct NrbfClassInfo {
    std::string name;
    bool system = false;
    std::int32_t libraryId = 0; ///< 0 for system classes
    std::vector<NrbfMemberInfo> members;
};

/// A member or array element: null, a primitive's raw bits, or a reference to an object id.
struct NrbfValue {
    enum class Kind : std::uint8_t { Null = 0, Primitive = 1, Reference = 2 };
    Kind kind = Kind::Null;
    std::uint64_t bits = 0; ///< Boolean 0/1, Int32 and Single as 32 bits, DateTime as 64
    std::int32_t ref = 0;   ///< for Reference
};

struct NrbfObject {
    enum class Kind : std::uint8_t { Instance = 0, Array = 1, String = 2 };
    Kind kind = Kind::Instance;
    std::size_t classIndex = 0; ///< Instance: into NrbfGraph::classes
    std::string elementClass;   ///< Array: the element class name
    std::int32_t elementLibrary = 0;
    std::vector<NrbfValue> values; ///< Instance: members in order; Array: elements
    std::string text;              ///< String
};

struct NrbfGraph {
    std::int32_t rootId = 0;
    std::unordered_map<std::int32_t, std::string> libraries;
    std::vector<NrbfClassInfo> classes;
    std::unordered_map<std::int32_t, NrbfObject> objects;

    /// The object with this id when it is of the kind, else nullptr.
    [[nodiscard]] const NrbfObject* Find(std::int32_t id, NrbfObject::Kind kind) const;
};

class NrbfReader {
public:
    /// Elements of every array of a stream together; more is refused as hostile.
    static constexpr std::size_t MAX_ARRAY_ELEMENTS = std::size_t{1} << 16;

    /// The graph of a whole stream, or why it is refused ("offset 12: ...").
    [[nodiscard]] static eng::Result<NrbfGraph> Read(std::string_view bytes);

private:
    explicit NrbfReader(std::string_view bytes) : m_bytes(bytes) {}

    [[nodiscard]] bool Fail(std::string reason);
    [[nodiscard]] bool Need(std::size_t count);
    [[nodiscard]] bool U8(std::uint8_t& out);
    [[nodiscard]] bool I32(std::int32_t& out);
    [[nodiscard]] bool U64(std::uint64_t& out);
    [[nodiscard]] bool Text(std::string& out);
    [[nodiscard]] bool Count(std::int32_t& out, std::size_t minBytesEach);

    [[nodiscard]] bool Header();
    [[nodiscard]] bool Records();
    [[nodiscard]] bool Library();
    [[nodiscard]] bool ClassRecord(bool system);
    [[nodiscard]] bool ClassInfo(NrbfClassInfo& info, std::int32_t& objectId);
    [[nodiscard]] bool MemberTypes(NrbfClassInfo& info);
    [[nodiscard]] bool ClassWithId();
    [[nodiscard]] bool Members(std::int32_t objectId, std::size_t classIndex);
    [[nodiscard]] bool MemberValue(const NrbfMemberInfo& member, NrbfValue& out);
    [[nodiscard]] bool Primitive(nrbf::PrimitiveType type, NrbfValue& out);
    [[nodiscard]] bool InlineString(NrbfValue& out);
    [[nodiscard]] bool Array();
    [[nodiscard]] bool ArrayElements(NrbfObject& array, std::int32_t length);
    [[nodiscard]] bool AddObject(std::int32_t id, NrbfObject object);

    std::string_view m_bytes;
    std::size_t m_pos = 0;
    std::size_t m_elements = 0;
    std::string m_error;
    NrbfGraph m_graph;
    std::unordered_map<std::int32_t, std::size_t> m_metadata; ///< class record object id -> class index
};

} // namespace kit
