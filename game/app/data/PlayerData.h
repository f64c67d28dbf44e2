// The player module: the player number and the famous quote the login and loading screens show.
#pragma once

#include <cstdint>

#include "game/app/data/BaseData.h"

namespace app {

class PlayerData final : public BaseData {
public:
    PlayerData() = default;
    void OnInit() override {}
    void OnReset() override {}
    void OnRemove() override {}

    [[nodiscard]] std::uint32_t Uid() const { return m_uid; }
    /// The quote shown under "FamousQuotes" + QuateId.
    [[nodiscard]] int QuateId() const { return m_quateId; }
    void SetQuateId(int id) { m_quateId = id; }

private:
    void SetData() {}
    void SyncData() {}

    std::uint32_t m_uid = 0; ///< player number; nothing sets it
    int m_quateId = 0;
};

} // namespace app
