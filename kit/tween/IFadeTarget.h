// What the kit's fade animation drives: an alpha and whether the faded group takes pointer input.
#pragma once

namespace kit {

/// Implemented by components (the UI toolkit's canvas group), held through eng::Ref.
class IFadeTarget {
public:
    virtual ~IFadeTarget() = default;
    [[nodiscard]] virtual float alpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
    virtual void SetBlocksRaycasts(bool blocks) = 0;
};

} // namespace kit
