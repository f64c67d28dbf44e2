// Fuzz target: any text as the player's save record; what it accepts must write a record that reads back
// to the same text.
#include "FuzzSupport.h"
#include "game/app/GPUserData.h"

using app::GPUserData;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::SetUpOnce();
    GPUserData record;
    if (!record.LoadFromJson(fuzz::Text(data, size)).ok()) {
        return 0;
    }
    const std::string once = record.GetFullDataJson();
    GPUserData again;
    if (!again.LoadFromJson(once).ok()) {
        fuzz::Fail("the record's own text does not read back");
    }
    if (again.GetFullDataJson() != once) {
        fuzz::Fail("the record changes on a round trip");
    }
    return 0;
}
