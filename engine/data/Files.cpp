#include "engine/data/Files.h"

#include "engine/core/Log.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>
#include <set>
#include <system_error>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace eng::files {
namespace {

std::atomic<unsigned> s_tempCounter{0};

std::string ErrnoText(int err) {
    return std::error_code(err, std::generic_category()).message();
}

void LogFailure(std::string_view what, const Path& path, int err) {
    Log::Error(std::string(what) + " " + path.string() + ": " + ErrnoText(err));
}

Path FolderOf(const Path& path) {
    Path parent = path.parent_path();
    return parent.empty() ? Path(".") : parent;
}

bool WriteFully(int fd, std::string_view bytes) {
    const char* data = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

/// fsync of the folder makes the rename durable; some file systems refuse it, which is fine.
void SyncFolder(const Path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) {
        LogFailure("WriteAtomic: folder sync failed for", folder, errno);
    }
    ::close(fd);
}

/// The pid in "<name>.tmp-<pid>-<n>", or 0 when the entry is not such a temp file.
pid_t TempOwner(std::string_view entry, std::string_view prefix) {
    if (entry.substr(0, prefix.size()) != prefix) {
        return 0;
    }
    std::string_view rest = entry.substr(prefix.size());
    long pid = 0;
    auto [ptr, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), pid);
    if (ec != std::errc() || ptr == rest.data() || ptr == rest.data() + rest.size() || *ptr != '-' || pid <= 0) {
        return 0;
    }
    return static_cast<pid_t>(pid);
}

void CleanOnFirstWrite(const Path& path) {
    // Never destroyed: a background writer may still write while the process exits.
    static auto* mutex = new std::mutex;
    static auto* seen = new std::set<std::string>;
    {
        std::lock_guard lock(*mutex);
        if (!seen->insert(path.lexically_normal().string()).second) {
            return;
        }
    }
    RemoveStaleTemps(path);
}

// File times come from the kernel's coarse clock, a few milliseconds behind this one: a temp this process
// writes at once could look older than the process. The margin keeps it; a temp of a dead process that had
// our pid is only swept later.
const std::filesystem::file_time_type s_processStart =
    std::filesystem::file_time_type::clock::now() - std::chrono::seconds(2);

bool OlderThanThisProcess(const Path& file) {
    std::error_code ec;
    auto written = std::filesystem::last_write_time(file, ec);
    return !ec && written < s_processStart;
}

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d%H%M%S", &local);
    return buf;
}

/// Renames without replacing; errno EEXIST when the target is taken.
bool RenameNoReplace(const Path& from, const Path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return false;
    }
    // File systems without the flag: a hard link fails on a taken name.
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return true;
    }
    return false;
}

/// Opens a new "<name>.tmp-<pid>-<n>". A name can be taken when an earlier process with the
/// same pid was killed mid-write: the next number is tried.
int CreateTemp(const Path& path, std::string& temp) {
    const std::string prefix = path.string() + ".tmp-" + std::to_string(::getpid()) + "-";
    for (int attempt = 0; attempt < 1000; ++attempt) {
        temp = prefix + std::to_string(s_tempCounter.fetch_add(1));
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

} // namespace

bool WriteAtomic(const Path& path, std::string_view bytes) {
    CleanOnFirstWrite(path);
    std::string temp;
    int fd = CreateTemp(path, temp);
    if (fd < 0) {
        LogFailure("WriteAtomic: cannot create temp file for", path, errno);
        return false;
    }
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        ::fchmod(fd, old.st_mode & 07777);
    }
    const char* step = nullptr;
    if (!WriteFully(fd, bytes)) {
        step = "write failed for";
    } else if (::fsync(fd) != 0) {
        step = "fsync failed for";
    }
    int err = errno;
    if (::close(fd) != 0 && step == nullptr) {
        step = "close failed for";
        err = errno;
    }
    if (step == nullptr && ::rename(temp.c_str(), path.c_str()) != 0) {
        step = "rename failed for";
        err = errno;
    }
    if (step != nullptr) {
        ::unlink(temp.c_str());
        LogFailure(std::string("WriteAtomic: ") + step, path, err);
        return false;
    }
    SyncFolder(FolderOf(path));
    return true;
}

std::optional<std::string> ReadAll(const Path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT && errno != ENOTDIR) {
            LogFailure("ReadAll: cannot open", path, errno);
        }
        return std::nullopt;
    }
    std::string out;
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            LogFailure("ReadAll: cannot read", path, errno);
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) {
            break;
        }
        out.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return out;
}

bool Exists(const Path& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

bool Remove(const Path& path) {
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) {
        return true;
    }
    LogFailure("Remove: cannot remove", path, errno);
    return false;
}

Path SetAside(const Path& path) {
    const std::string base = path.string() + ".corrupt-" + Timestamp();
    for (int n = 0; n < 1000; ++n) {
        Path target = n == 0 ? Path(base) : Path(base + "-" + std::to_string(n));
        if (RenameNoReplace(path, target)) {
            Log::Warning("Set aside " + path.string() + " as " + target.string());
            return target;
        }
        if (errno != EEXIST) {
            LogFailure("SetAside: cannot rename", path, errno);
            return {};
        }
    }
    Log::Error("SetAside: no free name for " + path.string());
    return {};
}

bool CreateDirectories(const Path& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (std::filesystem::is_directory(dir)) {
        return true;
    }
    Log::Error("CreateDirectories: cannot create " + dir.string() + ": " + ec.message());
    return false;
}

int RemoveStaleTemps(const Path& path) {
    const std::string prefix = path.filename().string() + ".tmp-";
    std::error_code ec;
    int removed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(FolderOf(path), ec)) {
        pid_t owner = TempOwner(entry.path().filename().string(), prefix);
        if (owner == 0) {
            continue;
        }
        // Our own pid: another thread may be writing it, unless it predates this process.
        const bool stale =
            owner == ::getpid() ? OlderThanThisProcess(entry.path()) : ::kill(owner, 0) != 0 && errno == ESRCH;
        if (stale && ::unlink(entry.path().c_str()) == 0) {
            ++removed;
        }
    }
    return removed;
}

} // namespace eng::files
