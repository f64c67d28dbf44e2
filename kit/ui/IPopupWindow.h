// A pop-up window of the page manager: components that pause under pop-ups ask whether one is open.
#pragma once

namespace kit {

/// Implemented by components; the page manager holds them weakly.
class IPopupWindow {
public:
    virtual ~IPopupWindow() = default;
    [[nodiscard]] virtual bool IsOpened() const = 0;
};

} // namespace kit
