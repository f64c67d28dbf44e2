// The save file's bytes: the global save record written as a remoting binary stream, and read back
// only in the shape this writer produces.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Result.h"
#include "kit/save/SaveFileRecord.h"

namespace kit {

class SaveFileFormat {
public:
    // Names the records are written under; a file with other names is refused.
    static constexpr std::string_view LIBRARY = "Mahjong.Kit, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
    static constexpr std::string_view GLOBAL_CLASS = "Kit.Save.GlobalSave";
    static constexpr std::string_view CONTAINER_CLASS = "Kit.Save.SavedDataContainer";
    static constexpr std::string_view CONTAINER_ARRAY_CLASS = "Kit.Save.SavedDataContainer[]";
    static constexpr std::string_view LIST_CLASS =
        "System.Collections.Generic.List`1[[Kit.Save.SavedDataContainer, Mahjong.Kit, Version=1.0.0.0, "
        "Culture=neutral, PublicKeyToken=null]]";

    /// The whole stream: header, library, the global record, its container array, the working list
    /// (its item array, count and version) and each container once, referenced from both.
    [[nodiscard]] static std::string Encode(const SaveFileRecord& record);
    /// The record of a stream Encode wrote, or why the bytes are refused.
    [[nodiscard]] static eng::Result<SaveFileRecord> Decode(std::string_view bytes);
};

} // namespace kit
