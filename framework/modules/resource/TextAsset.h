// A text or binary file loaded as it stands.
#pragma once

#include <string>
#include <utility>

#include "framework/modules/resource/Asset.h"

namespace BrineFramework {

class TextAsset : public Asset {
public:
    TextAsset() = default;
    explicit TextAsset(std::string text) : m_text(std::move(text)) {}

    [[nodiscard]] const std::string& text() const { return m_text; }
    /// The same contents read as bytes.
    [[nodiscard]] const std::string& bytes() const { return m_text; }

private:
    std::string m_text;
};

} // namespace BrineFramework
