#include "engine/data/TextureFileInfo.h"

#include <cstdint>
#include <fstream>
#include <string>

namespace eng {
namespace {

/// Most headers fit in the first block read; a JPEG with long metadata before its frame is read whole.
constexpr std::size_t PREFIX_BYTES = 4096;
constexpr std::string_view PNG_SIGNATURE{"\x89PNG\r\n\x1a\n", 8};
constexpr std::size_t PNG_IHDR_END = 24; ///< signature, chunk length, "IHDR", width, height
constexpr std::uint32_t PNG_IHDR_LENGTH = 13;

std::uint32_t BigEndian(std::string_view bytes, std::size_t at, std::size_t count) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

std::optional<TextureFileInfo> Sized(std::uint32_t width, std::uint32_t height) {
    const auto max = static_cast<std::uint32_t>(TextureFileInfo::MAX_SIDE);
    if (width == 0 || height == 0 || width > max || height > max) {
        return std::nullopt;
    }
    return TextureFileInfo{static_cast<int>(width), static_cast<int>(height)};
}

std::optional<TextureFileInfo> ParsePng(std::string_view bytes) {
    if (bytes.size() < PNG_IHDR_END || BigEndian(bytes, 8, 4) != PNG_IHDR_LENGTH || bytes.substr(12, 4) != "IHDR") {
        return std::nullopt;
    }
    return Sized(BigEndian(bytes, 16, 4), BigEndian(bytes, 20, 4));
}

/// Start-of-frame markers: every C0 to CF but DHT (C4), JPG (C8) and DAC (CC).
bool IsFrameHeader(unsigned char marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

/// Markers without a length: SOI, TEM and the restart markers.
bool IsStandalone(unsigned char marker) {
    return marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7);
}

std::optional<TextureFileInfo> ParseJpeg(std::string_view bytes) {
    std::size_t at = 2; // past SOI
    while (at < bytes.size()) {
        if (static_cast<unsigned char>(bytes[at]) != 0xFF) {
            return std::nullopt;
        }
        while (at < bytes.size() && static_cast<unsigned char>(bytes[at]) == 0xFF) {
            ++at; // fill bytes
        }
        if (at >= bytes.size()) {
            return std::nullopt;
        }
        const auto marker = static_cast<unsigned char>(bytes[at++]);
        if (IsStandalone(marker)) {
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA || at + 2 > bytes.size()) {
            return std::nullopt; // the image or its scan ends before any frame header
        }
        const std::uint32_t length = BigEndian(bytes, at, 2);
        if (length < 2) {
            return std::nullopt;
        }
        if (IsFrameHeader(marker)) {
            // Length, precision, then height and width; a height of 0 is given later (DNL): left to the decoder.
            if (length < 8 || at + 7 > bytes.size()) {
                return std::nullopt;
            }
            return Sized(BigEndian(bytes, at + 5, 2), BigEndian(bytes, at + 3, 2));
        }
        at += length;
    }
    return std::nullopt;
}

std::string ReadPrefix(const std::filesystem::path& file, std::size_t limit) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return {};
    }
    std::string bytes(limit, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(limit));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

} // namespace

std::optional<TextureFileInfo> TextureFileInfo::Parse(std::string_view bytes) {
    if (bytes.substr(0, PNG_SIGNATURE.size()) == PNG_SIGNATURE) {
        return ParsePng(bytes);
    }
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
        static_cast<unsigned char>(bytes[1]) == 0xD8) {
        return ParseJpeg(bytes);
    }
    return std::nullopt;
}

std::optional<TextureFileInfo> TextureFileInfo::Read(const std::filesystem::path& file) {
    const std::string prefix = ReadPrefix(file, PREFIX_BYTES);
    if (auto info = Parse(prefix)) {
        return info;
    }
    const bool jpegCutShort = prefix.size() == PREFIX_BYTES && prefix.substr(0, 2) == "\xFF\xD8";
    std::error_code error;
    const std::uintmax_t size = jpegCutShort ? std::filesystem::file_size(file, error) : 0;
    if (!jpegCutShort || error || size <= PREFIX_BYTES) {
        return std::nullopt;
    }
    return Parse(ReadPrefix(file, static_cast<std::size_t>(size)));
}

} // namespace eng
