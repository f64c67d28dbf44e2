/*
 * Turns engine events into unforced background saves, and into a store shutdown on quit.
 */
#include "kit/save/SaveStoreHook.h"

#include "engine/time/Time.h"
#include "kit/save/SaveStore.h"

namespace kit {

void SaveStoreHook::Update() {
    const float period = SaveStore::AutosavePeriod();
    if (period <= 0.0f) {
        return;
    }
    m_elapsed += eng::Time::deltaTime();
    if (m_elapsed >= period) {
        // Takes off whole periods and keeps the rest: with period 10, an elapsed 25 becomes 5
        // after one save.
        m_elapsed -= period * static_cast<float>(static_cast<int>(m_elapsed / period));
        SaveStore::Save(false, true);
    }
}

void SaveStoreHook::OnApplicationFocus(bool focused) {
    if (!focused) {
        SaveStore::Save(false, true);
    }
}

void SaveStoreHook::OnApplicationQuit() {
    SaveStore::Shutdown();
}

} // namespace kit
