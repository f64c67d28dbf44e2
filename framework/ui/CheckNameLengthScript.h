// CheckNameLengthScript: limits the name typed into a text input by a weighted character count.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/InputField.h"

namespace BrineFramework {

/// Weights count UTF-16 units: 1 for a "narrow" unit, 2 otherwise, by SplitType; each half of a
/// surrogate pair weighs 2. A cut keeps the units up to the first that would pass the limit, and
/// never keeps the first half of a pair without the second.
class CheckNameLengthScript : public eng::Component {
public:
    enum class SplitType : int { ASCII = 1, GB = 2, Unicode = 3, UTF8 = 4 };

    CheckNameLengthScript() = default;
    /// A copy listens to its own input once it starts.
    CheckNameLengthScript(const CheckNameLengthScript& other);

    eng::Ref<eng::InputField> input;
    int CHARACTER_LIMIT = 10;
    SplitType m_SplitType = SplitType::ASCII;

    /// The input's current text cut to the limit ("" without an input).
    [[nodiscard]] std::string GetSplitName() const;
    /// Replaces the input's text with GetSplitName().
    void Check();

    /// The first limit + 1 units of text, then cut by the weights of type; "" for an unknown type.
    [[nodiscard]] static std::string SplitName(std::string_view text, int limit, SplitType type);
    /// The weight of one UTF-16 unit for type.
    [[nodiscard]] static int Weight(char16_t unit, SplitType type);

    template <class V>
    void VisitFields(V& v) {
        v("input", input);
        v("CHARACTER_LIMIT", CHARACTER_LIMIT);
        v("m_SplitType", m_SplitType);
    }

protected:
    /// Listens to every change of the input's text (the text passed is not used).
    void Start() override;

private:
    eng::Connection m_onChanged;
};

} // namespace BrineFramework
