/*
 * Turns a failed check into a single error line with its place, message and condition text.
 * AssertFailed then ends the process, while CheckFailed returns so that the macro can leave the
 * calling function.
 */
#include "engine/core/Assert.h"

#include <cstdlib>
#include <string>

#include "engine/core/Log.h"

namespace eng::detail {

void AssertFailed(const char* condition, std::string_view message, const char* file, int line) {
    Log::Error(std::string(file) + ":" + std::to_string(line) + ": assertion failed: " + condition + ": " +
               std::string(message));
    std::abort();
}

void CheckFailed(const char* condition, std::string_view message, const char* file, int line) {
    Log::Error(std::string(file) + ":" + std::to_string(line) + ": " + std::string(message) + " (" + condition + ")");
}

} // namespace eng::detail
