// Fuzz target: any text as a league reply (a board, or one entry); what reads writes back the same.
#include "FuzzSupport.h"
#include "game/app/data/RankData.h"

using app::RankData;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::SetUpOnce();
    const std::string_view text = fuzz::Text(data, size);
    if (auto board = RankData::RankBoardData::FromJson(text)) {
        for (const RankData::OneUserData& entry : board->boardlist) {
            const std::string once = entry.ToJson();
            const auto again = RankData::OneUserData::FromJson(once);
            if (!again || again->ToJson() != once) {
                fuzz::Fail("a board entry changes on a round trip");
            }
        }
    }
    if (auto entry = RankData::OneUserData::FromJson(text)) {
        const std::string once = entry->ToJson();
        const auto again = RankData::OneUserData::FromJson(once);
        if (!again || again->ToJson() != once) {
            fuzz::Fail("an entry changes on a round trip");
        }
    }
    return 0;
}
