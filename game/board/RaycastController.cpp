// Tap picking and the input switch.
#include "game/board/RaycastController.h"

void RaycastController::Init() {
    isActive = true;
}

void RaycastController::Enable() {
    isActive = true;
}
