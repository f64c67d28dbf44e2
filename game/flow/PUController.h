// The power-ups' static facade: each power-up type's registered use.
#pragma once

#include <functional>

enum class PUType : int { Hint = 0, Shuffle = 1, Undo = 2, ExtraSlot = 3 };

class PUController {
public:
    /// Uses one power-up; its before-use step runs first. False when it could not be used.
    using UseFunc = std::function<bool(std::function<void()> beforeUseFunc)>;

    PUController() = delete;

    /// Registers the behaviour of a type, replacing an earlier one; an empty one unregisters it.
    static void Register(PUType type, UseFunc use);
    /// Uses one power-up of the type; an unregistered type logs a warning and gives false.
    static bool UsePowerUp(PUType powerUpType, std::function<void()> beforeUseFunc);
    /// The analytics tool id of a type: the type plus one.
    [[nodiscard]] static int ToolId(PUType type) { return static_cast<int>(type) + 1; }
    static void ResetStatics();
};
