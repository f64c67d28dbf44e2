// The power-up registry's least part.
#include "game/flow/PUController.h"

#include "engine/core/StaticResets.h"
#include "engine/scene/ComponentRegistry.h"

namespace {
const eng::StaticResetEntry s_reset("PUUIController", &PUUIController::ResetStatics);
}

void PUController::Register() {
    eng::RegisterComponent<PUController>(TYPE_NAME);
}
