/*
 * Passes requests to the desktop, each with a replaceable or in-process path beside the real one.
 * One mutex-guarded state holds the launcher, the hooks, the clipboard copy and the cached device
 * id. Launcher and hooks are copied out under the lock and called after it is released. The device
 * id is read from its file or created there on first use, then served from the cache until the
 * folder changes or the state is reset.
 */
#include "engine/platform/SystemServices.h"

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/data/Files.h"
#include "engine/data/Paths.h"
#include "engine/data/PlayerPrefs.h"

#include <SDL.h>

#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>

#include <array>
#include <cctype>
#include <cstring>
#include <mutex>
#include <optional>
#include <random>
#include <thread>
#include <utility>
#include "engine/core/StaticResets.h"

extern char** environ;

namespace eng {
namespace {

constexpr std::string_view DEVICE_ID_FILE = "device_id";

struct State {
    std::mutex mutex;
    SystemServices::Launcher launcher;
    std::function<void()> quitHook;
    std::function<void()> deleteAllPrefsHook;
    std::string clipboard;
    std::filesystem::path idFolder;
    std::string id;
};

// Built on first call, so static initialisers in other files can use it in whatever order they
// run.
State& TheState() {
    static State state;
    return state;
}

// Needs at least one element, because argv[0] is both the program and the name in the error. True
// means the process started, not that it succeeded: its exit status is dropped.
bool SpawnDetached(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv) {
        // The pointers borrow the caller's strings, which outlive the spawn call; the cast is
        // there because posix_spawnp takes non-const char pointers.
        args.push_back(const_cast<char*>(a.c_str()));
    }
    // The argument array must end in a null pointer.
    args.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, so strerror gets rc rather than errno.
    const int rc = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    if (rc != 0) {
        Log::Error("cannot start " + argv[0] + ": " + std::strerror(rc));
        return false;
    }
    // Reap the child so it does not linger as a zombie; the handler exits on its own.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

// Returns a view into url, valid only as long as its characters; without a colon it is empty,
// which no allowed scheme matches.
std::string_view SchemeOf(std::string_view url) {
    const std::size_t colon = url.find(':');
    return colon == std::string_view::npos ? std::string_view() : url.substr(0, colon);
}


/// The scheme for a log line, or "?" when it holds anything but scheme characters.
std::string PrintableScheme(std::string_view url) {
    const std::string_view scheme = SchemeOf(url);
    for (const char c : scheme) {
        if (std::isalnum(static_cast<unsigned char>(c)) == 0 && c != '+' && c != '-' && c != '.') {
            return "?";
        }
    }
    return std::string(scheme);
}

std::string NewUuid() {
    std::random_device device;
    std::array<unsigned char, 16> bytes{};
    // Each draw fills four bytes, lowest first, so four draws give all 16.
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        const unsigned int r = device();
        for (std::size_t k = 0; k < 4; ++k) {
            bytes[i + k] = static_cast<unsigned char>(r >> (8 * k));
        }
    }
    // Keeps the low four bits and sets the high ones: 0xAB becomes 0x4B, so the third group starts
    // with 4.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0Fu) | 0x40u); // version 4
    // Keeps six bits under a leading 10: 0xFF becomes 0xBF, so the fourth group starts with 8, 9,
    // a or b.
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3Fu) | 0x80u); // RFC 4122 variant
    static constexpr char HEX[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Dashes before bytes 4, 6, 8 and 10 land at characters 8, 13, 18 and 23, the places
        // IsDeviceId checks.
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            out.push_back('-');
        }
        out.push_back(HEX[bytes[i] >> 4]);
        out.push_back(HEX[bytes[i] & 0x0Fu]);
    }
    return out;
}

// Lets an id file that ends in a newline still pass the exact length check.
std::string_view TrimEnd(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) {
        s.remove_suffix(1);
    }
    return s;
}

// Called with the state mutex held, so nothing in here may lock it again.
std::string LoadOrCreateId(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / DEVICE_ID_FILE;
    if (const std::optional<std::string> text = files::ReadAll(file)) {
        const std::string_view stored = TrimEnd(*text);
        if (SystemServices::IsDeviceId(stored)) {
            return std::string(stored);
        }
        Log::Warning("device id file " + file.string() + " holds no id; a new id replaces it");
    }
    std::string id = NewUuid();
    if (!files::CreateDirectories(folder) || !files::WriteAtomic(file, id)) {
        Log::Error("cannot write the device id file " + file.string() + "; the id holds for this run only");
    }
    return id;
}

} // namespace

bool SystemServices::IsOpenableUrl(std::string_view url) {
    const std::string_view scheme = SchemeOf(url);
    const bool allowed = text::EqualsIgnoreCase(scheme, "http") || text::EqualsIgnoreCase(scheme, "https") || text::EqualsIgnoreCase(scheme, "mailto");
    // Something must follow the colon: "http:" has size 5, equal to scheme plus one, and is
    // refused.
    if (!allowed || url.size() <= scheme.size() + 1) {
        return false;
    }
    for (const char c : url) {
        // Unsigned, so UTF-8 bytes from 0x80 up are not taken for negative values below 0x20.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) {
            return false;
        }
    }
    return true;
}

bool SystemServices::OpenUrl(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        Log::Warning("OpenUrl refused: only http, https and mailto addresses open (scheme \"" + PrintableScheme(url) +
                     "\")");
        return false;
    }
    Launcher launcher;
    {
        // The lock ends before the launch, so a launcher may call SetLauncher without deadlocking
        // on the non-recursive mutex.
        std::lock_guard lock(TheState().mutex);
        launcher = TheState().launcher;
    }
    const std::vector<std::string> argv{"xdg-open", std::string(url)};
    return launcher ? launcher(argv) : SpawnDetached(argv);
}

void SystemServices::SetLauncher(Launcher launcher) {
    std::lock_guard lock(TheState().mutex);
    TheState().launcher = std::move(launcher);
}

void SystemServices::SetClipboard(std::string_view text) {
    State& s = TheState();
    {
        // The in-process copy is stored first, so it exists even when SDL refuses the text.
        std::lock_guard lock(s.mutex);
        s.clipboard = std::string(text);
    }
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_SetClipboardText(std::string(text).c_str()) != 0) {
        Log::Warning(std::string("clipboard: ") + SDL_GetError() + "; the text is kept inside the game");
    }
}

std::string SystemServices::GetClipboard() {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        char* text = SDL_GetClipboardText();
        if (text != nullptr) {
            std::string out(text);
            // SDL hands over ownership of the buffer, so it is freed once copied.
            SDL_free(text);
            return out;
        }
    }
    std::lock_guard lock(TheState().mutex);
    return TheState().clipboard;
}

void SystemServices::Quit() {
    std::function<void()> hook;
    {
        // Copied out so the hook can replace itself through SetQuitHook while running.
        std::lock_guard lock(TheState().mutex);
        hook = TheState().quitHook;
    }
    if (hook) {
        hook();
        return;
    }
    Engine::Quit();
}

void SystemServices::SetQuitHook(std::function<void()> hook) {
    std::lock_guard lock(TheState().mutex);
    TheState().quitHook = std::move(hook);
}

std::string SystemServices::DeviceModel() {
    utsname info{};
    if (uname(&info) != 0) {
        return "Unknown desktop";
    }
    return std::string(info.sysname) + " " + info.machine + " desktop";
}

std::string SystemServices::DeviceId() { return DeviceId(Paths::PersistentDataPath()); }

std::string SystemServices::DeviceId(const std::filesystem::path& dataFolder) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    // An empty id means nothing is cached; another folder forces a reload, as each folder keeps
    // its own id.
    if (s.id.empty() || s.idFolder != dataFolder) {
        s.id = LoadOrCreateId(dataFolder);
        s.idFolder = dataFolder;
    }
    return s.id;
}

// Checks the shape only: 36 characters, dashes in four places, hex digits of either case
// elsewhere. Version and variant bits are not looked at.
bool SystemServices::IsDeviceId(std::string_view text) {
    if (text.size() != 36) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? text[i] != '-' : std::isxdigit(static_cast<unsigned char>(text[i])) == 0) {
            return false;
        }
    }
    return true;
}

void SystemServices::DeleteAllPrefs() {
    std::function<void()> hook;
    {
        std::lock_guard lock(TheState().mutex);
        hook = TheState().deleteAllPrefsHook;
    }
    if (hook) {
        hook();
        return;
    }
    PlayerPrefs::DeleteAll();
}

void SystemServices::SetDeleteAllPrefsHook(std::function<void()> hook) {
    std::lock_guard lock(TheState().mutex);
    TheState().deleteAllPrefsHook = std::move(hook);
}

// Clears the cached id but leaves its file, so the next DeviceId call reads the same id back.
void SystemServices::Reset() {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    s.launcher = nullptr;
    s.quitHook = nullptr;
    s.deleteAllPrefsHook = nullptr;
    s.clipboard.clear();
    s.idFolder.clear();
    s.id.clear();
}

} // namespace eng

namespace {
const eng::StaticResetEntry s_staticReset("eng::SystemServices", &eng::SystemServices::Reset,
                                          eng::StaticResets::Layer::Engine);
} // namespace
