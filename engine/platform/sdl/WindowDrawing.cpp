/*
 * Picks software or accelerated drawing from GL's renderer string, which a forked child fetches.
 * Start opens a pipe and forks; the child makes a hidden GL context, writes the string into the
 * pipe and exits. Finish polls the read end, reaps the child and hands back what arrived.
 * ChooseWindowDrawing then matches that answer against known names of CPU rasterizers.
 */
#include "engine/platform/sdl/WindowDrawing.h"

#include <SDL.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>

namespace eng {
namespace {

constexpr unsigned GL_RENDERER_NAME = 0x1F01;
// Caps both the child's write and the parent's read buffer. POSIX pipes take at least 512 bytes in
// one atomic write, so the answer goes out whole.
constexpr std::size_t MAX_ANSWER = 256;

// The lambda takes unsigned char because tolower is undefined for negative values, which bytes
// above 127 would be as signed char.
std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

/// Runs in the child: makes a hidden GL window and context, writes the renderer string, never returns.
[[noreturn]] void AnswerProbe(int fd) {
    const char* name = nullptr;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        SDL_Window* window = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        SDL_GLContext context = window != nullptr ? SDL_GL_CreateContext(window) : nullptr;
        using GetString = const unsigned char* (*)(unsigned);
        // Each step runs only when the one before succeeded, so a failure anywhere leaves name
        // null and the child exits with nothing written.
        auto* getString =
            context != nullptr ? reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")) : nullptr;
        name = getString != nullptr ? reinterpret_cast<const char*>(getString(GL_RENDERER_NAME)) : nullptr;
    }
    if (name != nullptr) {
        const std::size_t length = std::min(std::strlen(name), MAX_ANSWER);
        (void)!write(fd, name, length);
    }
    // _exit skips the atexit handlers, static destructors and stdio flushing that the fork copied
    // from the parent.
    _exit(name != nullptr ? 0 : 1);
}

} // namespace

bool IsSoftwareRasterizer(std::string_view glRenderer) {
    static constexpr std::array<std::string_view, 8> SOFTWARE = {
        "llvmpipe", "softpipe",    "swrast",      "software rasterizer",
        "lavapipe", "swiftshader", "gdi generic", "basic render driver"};
    // Entries are lower case and match as substrings, so "GDI Generic" is found through "gdi
    // generic" with any text around it.
    const std::string name = Lower(glRenderer);
    return std::any_of(SOFTWARE.begin(), SOFTWARE.end(),
                       [&](std::string_view s) { return name.find(s) != std::string::npos; });
}

WindowDrawing ChooseWindowDrawing(const std::optional<std::string>& glRenderer) {
    if (!glRenderer || glRenderer->empty() || IsSoftwareRasterizer(*glRenderer)) {
        return WindowDrawing::Software;
    }
    return WindowDrawing::Accelerated;
}

// A timeout of 0 doesn't wait: a child still running is killed and reaped, and the pipe is closed.
GlRendererProbe::~GlRendererProbe() {
    (void)Finish(0);
}

bool GlRendererProbe::Start() {
    int fds[2] = {-1, -1};
    // A positive m_pid means a probe is under way; testing it first keeps its pid and descriptor
    // from being overwritten and opens no second pipe.
    if (m_pid > 0 || pipe(fds) != 0) {
        return false;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        AnswerProbe(fds[1]);
    }
    // The parent must drop its copy of the write end, or the read in Finish would never see end of
    // file after the child exits.
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        return false;
    }
    m_pid = pid;
    m_fd = fds[0];
    return true;
}

std::optional<std::string> GlRendererProbe::Finish(int timeoutMs) {
    if (m_pid <= 0) {
        return std::nullopt;
    }
    std::string answer;
    std::array<char, MAX_ANSWER> buffer{};
    pollfd wait{m_fd, POLLIN, 0};
    // The child writes once and exits: read until end of file or the time is up.
    while (poll(&wait, 1, timeoutMs) > 0) {
        const ssize_t got = read(m_fd, buffer.data(), buffer.size());
        if (got <= 0) {
            break;
        }
        answer.append(buffer.data(), static_cast<std::size_t>(got));
    }
    int status = 0;
    // Zero means the child is still running. After SIGKILL the blocking waitpid collects it, so no
    // zombie stays behind.
    if (waitpid(m_pid, &status, WNOHANG) == 0) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, &status, 0);
    }
    close(m_fd);
    // Marks the probe as idle, so a second Finish, such as the destructor's, returns at once and
    // Start may run again.
    m_pid = -1;
    m_fd = -1;
    if (answer.empty()) {
        return std::nullopt;
    }
    return answer;
}

} // namespace eng
