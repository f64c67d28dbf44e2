// PreferenceExtensions: truth values in the preference store, kept as the ints 1 and 0.
#pragma once

#include <string_view>

#include "engine/data/PlayerPrefs.h"

namespace BrineFramework {

class PreferenceExtensions {
public:
    static void SetBool(std::string_view key, bool value) { eng::PlayerPrefs::SetInt(key, value ? 1 : 0); }
    /// value when the key holds no int.
    [[nodiscard]] static bool GetBool(std::string_view key, bool value) {
        return eng::PlayerPrefs::GetInt(key, value ? 1 : 0) != 0;
    }
};

} // namespace BrineFramework
