/*
 * Binds the libcurl functions at run time and hands out one shared, read-only table of them. The
 * first request for the table does the loading, and its outcome, good or bad, is kept for the life
 * of the process.
 */
#include "engine/net/CurlLibrary.h"

#include "engine/platform/DynamicLibrary.h"

namespace eng {

namespace {

struct Loaded {
    CurlApi api;
    std::string error; ///< empty when every function resolved
};

// Resolving stops at the first function that fails, so the table may be partly filled; a caller
// must look at error before using api.
Loaded Load() {
    Loaded loaded;
    DynamicLibrary library = DynamicLibrary::Open({"libcurl.so.4", "libcurl-gnutls.so.4", "libcurl.so"});
    CurlApi& a = loaded.api;
    const bool all =
        library.IsOpen() && library.Resolve(a.global_init, "curl_global_init") &&
        library.Resolve(a.easy_init, "curl_easy_init") && library.Resolve(a.easy_setopt, "curl_easy_setopt") &&
        library.Resolve(a.easy_getinfo, "curl_easy_getinfo") &&
        library.Resolve(a.easy_strerror, "curl_easy_strerror") &&
        library.Resolve(a.easy_cleanup, "curl_easy_cleanup") && library.Resolve(a.multi_init, "curl_multi_init") &&
        library.Resolve(a.multi_setopt, "curl_multi_setopt") &&
        library.Resolve(a.multi_add_handle, "curl_multi_add_handle") &&
        library.Resolve(a.multi_remove_handle, "curl_multi_remove_handle") &&
        library.Resolve(a.multi_perform, "curl_multi_perform") &&
        library.Resolve(a.multi_info_read, "curl_multi_info_read") &&
        library.Resolve(a.multi_poll, "curl_multi_poll") && library.Resolve(a.multi_wakeup, "curl_multi_wakeup") &&
        library.Resolve(a.multi_cleanup, "curl_multi_cleanup");
    if (!all) {
        loaded.error = "libcurl cannot be loaded: " + library.Error();
    }
    return loaded;
}

} // namespace

const CurlApi* CurlLibrary::Get(std::string& error) {
    // A function-local static is initialised once even when threads race here; a failed load is
    // not tried again.
    static const Loaded loaded = Load();
    // Written on success too, which clears whatever text the caller had in it.
    error = loaded.error;
    return loaded.error.empty() ? &loaded.api : nullptr;
}

} // namespace eng
