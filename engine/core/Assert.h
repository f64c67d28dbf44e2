// The engine's assertions: programmer errors abort, release-path checks log and return.
#pragma once

#include <string_view>

namespace eng::detail {
// Must not return: the compiler may treat whatever follows the call as unreachable. The condition
// arrives as source text, so ENG_ASSERT(n > 0, "empty") logs "n > 0" and not the value of n. The
// macro evaluates msg only on failure, so building a message costs nothing on the passing path,
// and a side effect placed in it would not happen there.
[[noreturn]] void AssertFailed(const char* condition, std::string_view message, const char* file, int line);
// Returns to the macro, which then leaves the calling function. The sense is the reverse of
// ENG_ASSERT, as the condition names the bad case: ENG_FAIL_COND(index < 0, "bad index") logs and
// returns for -1 and carries on for 0. In ENG_FAIL_COND_V the value is evaluated after the
// logging, and only when the check fails.
void CheckFailed(const char* condition, std::string_view message, const char* file, int line);
} // namespace eng::detail

/// A programmer error: logs and aborts.
#define ENG_ASSERT(cond, msg)                                                                                         \
    do {                                                                                                               \
        if (!(cond)) {                                                                                                 \
            ::eng::detail::AssertFailed(#cond, (msg), __FILE__, __LINE__);                                           \
        }                                                                                                              \
    } while (false)

/// When cond holds, logs file and line and returns value.
#define ENG_FAIL_COND_V(cond, value, msg)                                                                             \
    do {                                                                                                               \
        if (cond) {                                                                                                    \
            ::eng::detail::CheckFailed(#cond, (msg), __FILE__, __LINE__);                                            \
            return value;                                                                                              \
        }                                                                                                              \
    } while (false)

/// When cond holds, logs file and line and returns.
#define ENG_FAIL_COND(cond, msg)                                                                                      \
    do {                                                                                                               \
        if (cond) {                                                                                                    \
            ::eng::detail::CheckFailed(#cond, (msg), __FILE__, __LINE__);                                            \
            return;                                                                                                    \
        }                                                                                                              \
    } while (false)
