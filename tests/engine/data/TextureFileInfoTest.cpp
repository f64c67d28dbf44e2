/*
 * Checks that the pixel size of a PNG or JPEG can be had from its header bytes alone. Small
 * builders assemble headers byte by byte, so one test can feed Parse whole, cut and malformed
 * input without any file. A second test has SDL_image write real files and compares what Read
 * reports with the size the decoder gives.
 */
#include "engine/data/TextureFileInfo.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "engine/app/TempFolder.h"

namespace engtest {
namespace {

// Takes integers so that zero bytes and values above 127 can be listed plainly; a C string literal
// would end at its first zero.
std::string Bytes(std::initializer_list<int> values) {
    std::string out;
    for (const int v : values) {
        out.push_back(static_cast<char>(v));
    }
    return out;
}

// Builds the 8-byte signature, a chunk length of 13, the chunk name and 13 bytes of data, 29 bytes
// in all, with no checksum after them. Sizes go in big-endian: 720 is 0x2D0 and becomes 0, 0, 2,
// 0xD0. The width fills bytes 16 to 19 and the height 20 to 23, so a cut to 20 bytes keeps the
// width and loses the height.
std::string Png(std::uint32_t width, std::uint32_t height, const char* chunk = "IHDR") {
    std::string out = Bytes({0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13});
    out += chunk;
    for (const std::uint32_t v : {width, height}) {
        out += Bytes({static_cast<int>(v >> 24 & 0xFF), static_cast<int>(v >> 16 & 0xFF),
                      static_cast<int>(v >> 8 & 0xFF), static_cast<int>(v & 0xFF)});
    }
    return out + Bytes({8, 6, 0, 0, 0});
}

/// A segment: marker, then a length that counts itself and the payload.
std::string Segment(int marker, const std::string& payload) {
    // The length has two bytes, so a payload may hold at most 65533. The 14-byte JFIF payload
    // gives 16, written as 0x00 0x10.
    const auto length = static_cast<int>(payload.size() + 2);
    return Bytes({0xFF, marker, length >> 8, length & 0xFF}) + payload;
}

// The frame payload stores height before width, the reverse of PNG, then three components of three
// bytes each. For 640 by 280 the size bytes are 0x01 0x18 0x02 0x80.
std::string Frame(int width, int height) {
    return Bytes({8, height >> 8, height & 0xFF, width >> 8, width & 0xFF, 3, 1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1});
}

const std::string SOI = Bytes({0xFF, 0xD8});

TEST(TextureFileInfo, HeadersGiveTheSizeAndAnythingElseNone) {
    // A size of nullopt means that Parse must refuse the bytes. The cut JPEG keeps 8 bytes, which
    // end after the high byte of the height; the 0xE1 segment claims length 1, less than the 2
    // bytes of the length field itself.
    const struct {
        const char* what;
        std::string bytes;
        std::optional<std::pair<int, int>> size;
    } cases[] = {
        {"png", Png(720, 1560), std::pair{720, 1560}},
        {"png cut inside its header", Png(720, 1560).substr(0, 20), std::nullopt},
        {"png whose first chunk is not IHDR", Png(4, 4, "IDAT"), std::nullopt},
        {"png of no pixels", Png(0, 7), std::nullopt},
        {"png over the largest side", Png(eng::TextureFileInfo::MAX_SIDE + 1, 2), std::nullopt},
        {"jpeg, baseline frame after APP0", SOI + Segment(0xE0, "JFIF" + std::string(10, '\0')) + Segment(0xC0, Frame(640, 280)),
         std::pair{640, 280}},
        {"jpeg, progressive frame after fill bytes and tables", SOI + Bytes({0xFF, 0xFF}) + Segment(0xDB, std::string(65, 1)) +
                                                                   Segment(0xC4, std::string(20, 2)) + Segment(0xC2, Frame(33, 17)),
         std::pair{33, 17}},
        {"jpeg whose scan comes before any frame", SOI + Segment(0xDA, std::string(8, 0)) + Segment(0xC0, Frame(9, 9)),
         std::nullopt},
        {"jpeg cut inside its frame", (SOI + Segment(0xC0, Frame(9, 9))).substr(0, 8), std::nullopt},
        {"jpeg whose height comes later", SOI + Segment(0xC0, Frame(9, 0)), std::nullopt},
        {"jpeg with a segment shorter than its length field", SOI + Bytes({0xFF, 0xE1, 0, 1}), std::nullopt},
        {"jpeg with junk between segments", SOI + "junk" + Segment(0xC0, Frame(9, 9)), std::nullopt},
        {"text", "not an image", std::nullopt},
        {"nothing", "", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto info = eng::TextureFileInfo::Parse(c.bytes);
        // Must stop the test on a mismatch, since the lines below dereference c.size whenever info
        // is set.
        ASSERT_EQ(info.has_value(), c.size.has_value());
        if (info) {
            EXPECT_EQ(info->width, c.size->first);
            EXPECT_EQ(info->height, c.size->second);
        }
    }
}

TEST(TextureFileInfo, FilesWrittenByTheImageLibraryAgreeWithItsDecoder) {
    TempFolder folder;
    // Unequal sides make a swap of width and height show up.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 37, 21, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 10, 200, 30, 255));
    const std::filesystem::path png = folder.path() / "a.png";
    const std::filesystem::path jpeg = folder.path() / "a.jpg";
    ASSERT_EQ(IMG_SavePNG(s, png.string().c_str()), 0) << IMG_GetError();
    ASSERT_EQ(IMG_SaveJPG(s, jpeg.string().c_str(), 90), 0) << IMG_GetError();
    SDL_FreeSurface(s);

    // A JPEG whose frame header lies past the first block read: 10 KB of metadata after its start.
    std::ifstream in(jpeg, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The new segment goes in after the two start bytes, which have to stay first in a JPEG.
    const std::filesystem::path tagged = folder.path() / "tagged.jpg";
    // The unnamed stream closes at the end of the statement, so the whole file is on disk before
    // the loop opens it.
    std::ofstream(tagged, std::ios::binary) << bytes.substr(0, 2) + Segment(0xE1, std::string(10000, 'x')) +
                                                   bytes.substr(2);

    for (const auto& file : {png, jpeg, tagged}) {
        SCOPED_TRACE(file.filename().string());
        SDL_Surface* decoded = IMG_Load(file.string().c_str());
        ASSERT_NE(decoded, nullptr) << IMG_GetError();
        const auto info = eng::TextureFileInfo::Read(file);
        ASSERT_TRUE(info.has_value());
        EXPECT_EQ(info->width, decoded->w);
        EXPECT_EQ(info->height, decoded->h);
        SDL_FreeSurface(decoded);
    }
    // A path that can't be opened gives an empty result, the same answer as unusable content.
    EXPECT_FALSE(eng::TextureFileInfo::Read(folder.path() / "absent.png").has_value());
}

} // namespace
} // namespace engtest
