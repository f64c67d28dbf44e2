// The error the framework's services raise to their callers.
#pragma once

#include <stdexcept>
#include <string>

namespace BrineFramework {

/// Raised for a caller's mistake (an invalid record, type or path); the message says which.
class FrameworkError : public std::runtime_error {
public:
    explicit FrameworkError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace BrineFramework
