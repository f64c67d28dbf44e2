/*
 * Turns an argument list into RunOptions in one left-to-right pass that stops at the first error.
 * ParseRunOptions splits off an inline value, hands switches to ApplySwitch and value flags to
 * ApplyValue, whose returned text becomes the error. A new value flag has to be added to both
 * TakesValue and ApplyValue: missing from the first it is refused as unknown, missing from the
 * second its value is dropped without an error.
 */
#include "engine/app/RunOptions.h"

#include <charconv>
#include <cmath>

namespace eng {
namespace {

// The parse must reach the end of the text, so "1.5s" is refused although 1.5 was read. from_chars
// also accepts "inf" and "nan", which is why the result is tested for being finite.
bool ParseSeconds(std::string_view text, double& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out) && out >= 0.0;
}

// "2.5" reads 2 and stops at the dot, so it fails the end test; a number too large for 64 bits
// fails through ec.
bool ParseFrames(std::string_view text, std::int64_t& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && out >= 0;
}

/// Stores a flag's value; returns an error text, empty when fine.
std::string ApplyValue(std::string_view flag, std::string_view value, RunOptions& o) {
    if (flag == "--data-dir") {
        if (value.empty()) {
            return "--data-dir needs a folder";
        }
        o.dataDir = std::string(value);
    } else if (flag == "--scene") {
        if (!IsValidSceneName(value)) {
            return "--scene '" + std::string(value) + "' is not a scene name (letters, digits, '_', '-', '.')";
        }
        o.scene = std::string(value);
    } else if (flag == "--seconds") {
        double s = 0.0;
        if (!ParseSeconds(value, s)) {
            return "--seconds '" + std::string(value) + "' is not a number of seconds >= 0";
        }
        o.seconds = s;
    } else if (flag == "--frames") {
        std::int64_t f = 0;
        if (!ParseFrames(value, f)) {
            return "--frames '" + std::string(value) + "' is not a whole number >= 0";
        }
        o.frames = f;
    } else if (flag == "--screenshot") {
        if (value.empty()) {
            return "--screenshot needs a file";
        }
        o.screenshot = std::string(value);
    }
    return {};
}

bool TakesValue(std::string_view flag) {
    return flag == "--data-dir" || flag == "--scene" || flag == "--seconds" || flag == "--frames" ||
           flag == "--screenshot";
}

bool IsSwitch(std::string_view flag) {
    return flag == "--headless" || flag == "--autoplay" || flag == "--help" || flag == "-h";
}

// The last branch takes whatever is left, meaning --help and -h, so callers must test IsSwitch
// first.
void ApplySwitch(std::string_view flag, RunOptions& o) {
    if (flag == "--headless") {
        o.headless = true;
    } else if (flag == "--autoplay") {
        o.autoplay = true;
    } else {
        o.help = true;
    }
}

} // namespace

bool IsValidSceneName(std::string_view name) {
    // Refusing a leading dot rules out "." and "..", and the character test below rules out path
    // separators, so a name joined to a folder stays a single file in it.
    if (name.empty() || name.size() > 128 || name.front() == '.') {
        return false;
    }
    for (const char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '-' || c == '.';
        if (!ok) {
            return false;
        }
    }
    return true;
}

RunOptionsParse ParseRunOptions(const std::vector<std::string_view>& args) {
    RunOptionsParse result;
    RunOptions& o = result.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view flag = args[i];
        std::optional<std::string_view> inlineValue;
        // Splits at the first '=', so "--data-dir=a=b" gives the value "a=b". An argument with a
        // single dash is left whole, and "-h=1" ends up as an unknown argument.
        if (const auto eq = flag.find('='); flag.starts_with("--") && eq != std::string_view::npos) {
            inlineValue = flag.substr(eq + 1);
            flag = flag.substr(0, eq);
        }
        // A switch given with a value, such as "--headless=1", falls through on purpose:
        // TakesValue is false for it, and the error then says that it takes no value.
        if (IsSwitch(flag) && !inlineValue) {
            ApplySwitch(flag, o);
            continue;
        }
        if (!TakesValue(flag)) {
            result.error = IsSwitch(flag) ? std::string(flag) + " takes no value"
                                          : "unknown argument '" + std::string(args[i]) + "'";
            return result;
        }
        if (!inlineValue) {
            if (i + 1 >= args.size()) {
                result.error = std::string(flag) + " needs a value";
                return result;
            }
            // The next argument is the value even when it starts with dashes; advancing i keeps
            // the loop from reading it again as a flag.
            inlineValue = args[++i];
        }
        result.error = ApplyValue(flag, *inlineValue, o);
        if (!result.ok()) {
            return result;
        }
    }
    // Checked after the loop so that the limit may come before or after --headless. Asking for
    // help lifts the requirement.
    if (o.headless && !o.help && !o.seconds && !o.frames) {
        result.error = "--headless needs a limit: --seconds S or --frames N";
    }
    return result;
}

RunOptionsParse ParseRunOptions(int argc, const char* const* argv) {
    std::vector<std::string_view> args;
    // Starts at 1 because argv[0] is the program name. The views point into argv, and the options
    // keep string copies.
    for (int i = 1; i < argc; ++i) {
        args.emplace_back(argv[i]);
    }
    return ParseRunOptions(args);
}

std::string RunOptionsUsage(std::string_view program) {
    return "usage: " + std::string(program) +
           " [options]\n"
           "  --headless         run without a window on the virtual clock (needs --seconds or --frames)\n"
           "  --data-dir DIR     the persistent data folder (default: the XDG data folder)\n"
           "  --scene NAME       start from this scene instead of StartScene\n"
           "  --seconds S        stop after S seconds of game time\n"
           "  --frames N         stop after N frames\n"
           "  --screenshot FILE  save the last frame as PNG\n"
           "  --autoplay         a simple bot taps free tiles\n"
           "  --help             print this text\n"
           "exit status: 0 done, 1 a run-time or data error, 2 a bad command line\n";
}

} // namespace eng
