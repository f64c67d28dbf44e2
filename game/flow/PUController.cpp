// The power-ups' registry of uses.
#include "game/flow/PUController.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"

namespace {

std::array<PUController::UseFunc, 4>& Uses() {
    static std::array<PUController::UseFunc, 4> s_uses;
    return s_uses;
}

bool Valid(PUType type) {
    const int i = static_cast<int>(type);
    return i >= 0 && i < 4;
}

const eng::StaticResetEntry s_reset("PUController", &PUController::ResetStatics);

} // namespace

void PUController::Register(PUType type, UseFunc use) {
    if (Valid(type)) {
        Uses()[static_cast<int>(type)] = std::move(use);
    }
}

bool PUController::UsePowerUp(PUType powerUpType, std::function<void()> beforeUseFunc) {
    if (!Valid(powerUpType) || !Uses()[static_cast<int>(powerUpType)]) {
        eng::Log::Warning("[Power Ups]: Power up with type " + std::to_string(static_cast<int>(powerUpType)) +
                          " isn't registered.");
        return false;
    }
    const UseFunc use = Uses()[static_cast<int>(powerUpType)];
    return use(std::move(beforeUseFunc));
}

void PUController::ResetStatics() {
    Uses() = {};
}
