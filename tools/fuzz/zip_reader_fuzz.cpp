// Fuzz target: any bytes as a zip archive, read with no password and with one; every entry is read.
#include "FuzzSupport.h"
#include "game/app/ZipArchive.h"

#include <vector>

using app::ZipArchiveReader;
using app::ZipError;

namespace {

void ReadAll(const std::uint8_t* data, std::size_t size, const std::string& password) {
    try {
        ZipArchiveReader reader(std::vector<std::uint8_t>(data, data + size), password);
        for (std::size_t i = 0; i < reader.Entries().size(); ++i) {
            try {
                const std::vector<std::uint8_t> bytes = reader.Read(i);
                if (!reader.Entries()[i].IsDirectory() && bytes.size() != reader.Entries()[i].size) {
                    fuzz::Fail("an entry read has another size than its directory says");
                }
            } catch (const ZipError&) {
            }
        }
    } catch (const ZipError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::SetUpOnce();
    ReadAll(data, size, "");
    ReadAll(data, size, "secret");
    return 0;
}
