// What a tap may pick: a press, a release over the same object, and the press feedback.
#pragma once

namespace board {

class IClickableObject {
public:
    virtual ~IClickableObject() = default;
    /// Called on press; isValid true makes the object the current press.
    virtual void OnObjectClicked(bool& isValid) = 0;
    /// The press ended over the object that accepted it.
    virtual void OnObjectReleased() = 0;
    virtual void PlayLongPresssAnim() = 0;
    /// Ends the press feedback; with bResetTran the node's pose comes back too.
    virtual void RecoverLongPressAnim(bool bResetTran) = 0;
};

} // namespace board
