/*
 * Cuts a name to a weighted length while it is being typed. Start subscribes to the input; each
 * change runs Check, which passes the text through SplitName and writes the result back. SplitName
 * adds up Weight unit by unit and stops before the limit is passed. A cut text fits the limit, so
 * cutting it again alters nothing.
 */
#include "framework/ui/CheckNameLengthScript.h"

#include "engine/core/Log.h"
#include "engine/core/Utf16.h"
#include "engine/scene/Node.h"

namespace BrineFramework {
namespace {

bool IsSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDFFF; }
bool IsHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }

/// The UTF-8 bytes of one unit; a lone surrogate encodes as U+FFFD.
std::string Utf8OfUnit(char16_t u) {
    std::string bytes;
    eng::AppendUtf8(bytes, IsSurrogate(u) ? eng::kReplacementCharacter : static_cast<char32_t>(u));
    return bytes;
}

// Works from the lowest bit, putting each new one in front; there are no leading zeros, so 5 gives
// "101".
std::string Binary(unsigned char byte) {
    if (byte == 0) {
        return "0";
    }
    std::string bits;
    for (; byte != 0; byte >>= 1) {
        bits.insert(bits.begin(), static_cast<char>('0' + (byte & 1)));
    }
    return bits;
}

void LogUtf8Unit(std::string_view text, char16_t unit) {
    const std::string bytes = Utf8OfUnit(unit);
    std::string line = "[" + std::string(text) + "]";
    for (char b : bytes) {
        line += Binary(static_cast<unsigned char>(b)) + "  ";
    }
    eng::Log::Info(line);
    eng::Log::Info("字节数=" + std::to_string(bytes.size()));
}

} // namespace

// m_onChanged is not copied: that connection calls Check on the source object through its captured
// this.
CheckNameLengthScript::CheckNameLengthScript(const CheckNameLengthScript& other)
    : eng::Component(other), input(other.input), CHARACTER_LIMIT(other.CHARACTER_LIMIT),
      m_SplitType(other.m_SplitType) {}

void CheckNameLengthScript::Start() {
    eng::InputField* field = input.Get();
    if (field == nullptr) {
        eng::Log::Warning("CheckNameLengthScript on '" + node()->Path() + "': no input");
        return;
    }
    m_onChanged = field->onValueChanged.Connect([this](const std::string&) { Check(); });
}

std::string CheckNameLengthScript::GetSplitName() const {
    const eng::InputField* field = input.Get();
    return field != nullptr ? SplitName(field->text(), CHARACTER_LIMIT, m_SplitType) : std::string();
}

void CheckNameLengthScript::Check() {
    if (eng::InputField* field = input.Get()) {
        field->SetText(GetSplitName());
    }
}

// 'é' (0xE9) weighs 1 as Unicode and 2 under the other types; '?' weighs 2 under ASCII only.
int CheckNameLengthScript::Weight(char16_t unit, SplitType type) {
    if (IsSurrogate(unit)) {
        return 2;
    }
    switch (type) {
    case SplitType::ASCII: return unit < 0x80 && unit != u'?' ? 1 : 2;
    case SplitType::GB:
    case SplitType::UTF8: return unit < 0x80 ? 1 : 2;
    case SplitType::Unicode: return unit <= 0xFF ? 1 : 2;
    }
    return 2;
}

std::string CheckNameLengthScript::SplitName(std::string_view text, int limit, SplitType type) {
    if (type != SplitType::ASCII && type != SplitType::GB && type != SplitType::Unicode && type != SplitType::UTF8) {
        return "";
    }
    // Each unit weighs at least 1, so limit + 1 units are enough to find the cut. A pair split at
    // the end of head cannot survive, as the last of limit + 1 units never fits.
    const std::string head = eng::Utf16Substring(text, 0, limit < 0 ? 0 : limit + 1);
    const std::u16string units = eng::ToUtf16(head);
    if (type == SplitType::UTF8) {
        eng::Log::Info("temp =============== " + head);
    }
    std::size_t kept = 0;
    int total = 0;
    for (; kept < units.size(); ++kept) {
        if (type == SplitType::UTF8) {
            LogUtf8Unit(head, units[kept]);
        }
        // With limit 10 under ASCII, "abcd" and four wide units reach 4 + 3 * 2 = 10, and the
        // fourth wide one is dropped.
        const int weight = Weight(units[kept], type);
        if (total + weight > limit) {
            break;
        }
        total += weight;
    }
    // A character beyond 16 bits stays whole or goes whole.
    if (kept > 0 && kept < units.size() && IsHighSurrogate(units[kept - 1])) {
        // With limit 3 a single pair stops at its second half, as 2 + 2 > 3, and the first half
        // goes too.
        --kept;
    }
    return eng::FromUtf16(std::u16string_view(units).substr(0, kept));
}

} // namespace BrineFramework
