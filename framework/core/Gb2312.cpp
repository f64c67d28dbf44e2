// GB2312 encoding through the C library's converter.
#include <iconv.h>

#include <cerrno>
#include <mutex>

#include "engine/core/Log.h"
#include "framework/core/PinyinTable.h"

namespace BrineFramework::pinyin {
namespace {

// One converter for the process. An iconv handle must not be used by two threads at once, so each
// conversion holds the lock.
struct Converter {
    std::mutex lock;
    iconv_t handle = reinterpret_cast<iconv_t>(-1);
    Converter() {
        handle = iconv_open("GB2312", "UTF-8");
        if (handle == reinterpret_cast<iconv_t>(-1)) {
            eng::Log::Error("GB2312 encoding is not available; pinyin helpers give empty texts");
        }
    }
    ~Converter() {
        if (handle != reinterpret_cast<iconv_t>(-1)) {
            iconv_close(handle);
        }
    }
};

Converter& Shared() {
    // Opened on first use, so a failed open is logged once and later calls just return no value.
    static Converter converter;
    return converter;
}

} // namespace

std::optional<std::string> EncodeGb2312(std::string_view utf8) {
    Converter& converter = Shared();
    std::lock_guard lock(converter.lock);
    if (converter.handle == reinterpret_cast<iconv_t>(-1)) {
        return std::nullopt;
    }
    iconv(converter.handle, nullptr, nullptr, nullptr, nullptr); // reset the shift state
    // A UTF-8 character takes at least one byte and a GB2312 one at most two, so twice the input
    // is enough: a 3-byte ideograph gets 10 bytes and uses 2.
    std::string out(utf8.size() * 2 + 4, '\0');
    char* in = const_cast<char*>(utf8.data());
    std::size_t inLeft = utf8.size();
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    // Malformed or cut-off UTF-8 fails the whole text; no partial result is returned.
    if (iconv(converter.handle, &in, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) {
        return std::nullopt;
    }
    out.resize(out.size() - outLeft);
    return out;
}

} // namespace BrineFramework::pinyin
