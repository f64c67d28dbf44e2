#include "game/app/DisStripCode.h"

#include "engine/scene/ComponentRegistry.h"

namespace app {

void DisStripCode::Register() {
    eng::RegisterComponent<DisStripCode>("DisStripCode");
}

// Only a build that strips unused component code needs this hook to name types; ours strips none.
void DisStripCode::Awake() {}

} // namespace app
