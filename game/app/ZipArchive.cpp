// The zip archive over libzip, written to and read from memory buffers.
#include "game/app/ZipArchive.h"

#include <zip.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace app {

namespace {

// Packs entries into a zip archive and unpacks them through libzip, working in memory. The
// writer's Add queues entries, and Finish closes the archive, reads its buffer back and sends the
// bytes to the output stream; a writer destroyed without Finish sends nothing. The reader lists
// the entries in its constructor, and Read then inflates one by its index, chunk by chunk.
constexpr std::size_t CHUNK = 64 * 1024;

// Returns a copy, since libzip's text belongs to the error object and must not be used once that
// is finalized.
std::string ErrorText(zip_error_t* error) {
    return error != nullptr ? zip_error_strerror(error) : "unknown error";
}

/// Seconds since the epoch of a local date and time, as the archive stores it.
std::time_t ToTimeT(const eng::DateTime& t) {
    std::tm parts{};
    // The zip format's date field counts years from 1980 in seven bits, so 2107 is the last;
    // tm_year counts from 1900, so 1975 becomes 80.
    parts.tm_year = std::clamp(t.Year(), 1980, 2107) - 1900;
    parts.tm_mon = t.Month() - 1;
    parts.tm_mday = t.Day();
    parts.tm_hour = t.Hour();
    parts.tm_min = t.Minute();
    parts.tm_sec = t.Second();
    // A negative value lets mktime work out whether daylight saving applies on that date.
    parts.tm_isdst = -1;
    return std::mktime(&parts);
}

eng::DateTime FromTimeT(std::time_t seconds) {
    std::tm parts{};
    if (localtime_r(&seconds, &parts) != nullptr) {
        if (const std::optional<eng::DateTime> t =
                eng::DateTime::TryFromYmdHms(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour,
                                             parts.tm_min, parts.tm_sec, eng::DateTimeKind::Local)) {
            return *t;
        }
    }
    // Reached when the time cannot be converted or gives no valid date; the entry then gets the
    // format's earliest date.
    return eng::DateTime::FromYmdHms(1980, 1, 1, 0, 0, 0, eng::DateTimeKind::Local);
}

} // namespace

struct ZipArchiveWriter::Impl {
    zip_source_t* buffer = nullptr; ///< where the archive is written, kept past zip_close
    zip_t* archive = nullptr;
};

ZipArchiveWriter::ZipArchiveWriter(std::ostream& out, int level, std::string password)
    : m_out(out), m_level(level), m_password(std::move(password)), m_impl(std::make_unique<Impl>()) {
    zip_error_t error;
    zip_error_init(&error);
    m_impl->buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (m_impl->buffer != nullptr) {
        // The archive takes over one reference to the source and closing releases it; this extra
        // one lets Finish read the buffer afterwards.
        zip_source_keep(m_impl->buffer);
        m_impl->archive = zip_open_from_source(m_impl->buffer, ZIP_TRUNCATE, &error);
    }
    const std::string reason = ErrorText(&error);
    zip_error_fini(&error);
    if (m_impl->archive == nullptr) {
        throw ZipError("cannot start an archive: " + reason);
    }
}

ZipArchiveWriter::~ZipArchiveWriter() {
    // Still set when Finish was not called: the queued entries are dropped unwritten, and then the
    // kept buffer reference is released.
    if (m_impl->archive != nullptr) {
        zip_discard(m_impl->archive);
    }
    if (m_impl->buffer != nullptr) {
        zip_source_free(m_impl->buffer);
    }
}

void ZipArchiveWriter::Add(const ZipEntry& entry, std::span<const std::uint8_t> data) {
    zip_t* archive = m_impl->archive;
    if (archive == nullptr) {
        throw ZipError("the archive is already finished");
    }
    zip_int64_t index = -1;
    if (entry.IsDirectory()) {
        index = zip_dir_add(archive, entry.name.c_str(), ZIP_FL_ENC_UTF_8);
    } else {
        // The archive reads its sources when it is closed: it gets a copy it frees itself.
        void* copy = std::malloc(std::max<std::size_t>(data.size(), 1));
        // At least one byte was requested, because malloc(0) may return null without being out of
        // memory.
        if (copy == nullptr) {
            throw ZipError("no memory for " + entry.name);
        }
        // An empty span may hold a null pointer, which memcpy must not get even for 0 bytes.
        if (!data.empty()) {
            std::memcpy(copy, data.data(), data.size());
        }
        // The final 1 hands the copy to libzip, which releases it with free, so it has to come
        // from malloc.
        zip_source_t* source = zip_source_buffer(archive, copy, data.size(), 1);
        if (source == nullptr) {
            std::free(copy);
            throw ZipError("cannot add " + entry.name + ": " + ErrorText(zip_get_error(archive)));
        }
        // A file added again under the same name replaces the earlier one.
        index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (index < 0) {
            // The archive owns the source only after a successful add; freeing it here frees the
            // copy too.
            zip_source_free(source);
        }
    }
    if (index < 0) {
        throw ZipError("cannot add " + entry.name + ": " + ErrorText(zip_get_error(archive)));
    }
    const auto at = static_cast<zip_uint64_t>(index);
    // The chain stops at the first failing call, so the error text below is about that call.
    // Directories get only a time, and an empty password leaves a file unencrypted.
    const bool ok =
        zip_file_set_mtime(archive, at, ToTimeT(entry.dateTime), 0) == 0 &&
        (entry.IsDirectory() ||
         (zip_set_file_compression(archive, at, ZIP_CM_DEFLATE, static_cast<zip_uint32_t>(m_level)) == 0 &&
          (m_password.empty() ||
           zip_file_set_encryption(archive, at, ZIP_EM_TRAD_PKWARE, m_password.c_str()) == 0)));
    if (!ok) {
        throw ZipError("cannot set up " + entry.name + ": " + ErrorText(zip_get_error(archive)));
    }
}

void ZipArchiveWriter::Finish() {
    zip_t* archive = m_impl->archive;
    if (archive == nullptr) {
        return;
    }
    // The queued data is compressed and written here, so trouble with an earlier entry may only
    // show now.
    if (zip_close(archive) != 0) {
        const std::string reason = ErrorText(zip_get_error(archive));
        // A failed close leaves the archive open, so it must be discarded, after its error text
        // has been copied.
        zip_discard(archive);
        m_impl->archive = nullptr;
        throw ZipError("cannot finish the archive: " + reason);
    }
    // A successful close has freed the handle; null keeps the destructor from discarding it and
    // makes a second Finish do nothing.
    m_impl->archive = nullptr;
    zip_source_t* buffer = m_impl->buffer;
    std::vector<char> bytes;
    if (zip_source_open(buffer) == 0) {
        if (zip_source_seek(buffer, 0, SEEK_END) == 0) {
            const zip_int64_t size = zip_source_tell(buffer);
            bytes.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
            if (zip_source_seek(buffer, 0, SEEK_SET) != 0 ||
                zip_source_read(buffer, bytes.data(), bytes.size()) != static_cast<zip_int64_t>(bytes.size())) {
                // A short read is treated as no read, so a partial archive does not reach the
                // stream.
                bytes.clear();
            }
        }
        zip_source_close(buffer);
    }
    // The steps above do not throw; each failure leaves bytes empty and is reported here.
    if (bytes.empty()) {
        throw ZipError("cannot read the finished archive back");
    }
    m_out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    m_out.flush();
    // Tested after the flush, so a failure that shows only when buffered bytes go out is caught
    // too.
    if (!m_out) {
        throw ZipError("cannot write the archive");
    }
}

// The archive is discarded here, so a constructor that throws after opening it leaks nothing.
struct ZipArchiveReader::Impl {
    zip_t* archive = nullptr;
    // Has to be spelled out, since declaring the copy constructor removes the implicit default
    // one.
    Impl() = default;
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;
    ~Impl() {
        if (archive != nullptr) {
            zip_discard(archive);
        }
    }
};

ZipArchiveReader::ZipArchiveReader(std::vector<std::uint8_t> bytes, std::string password)
    : m_password(std::move(password)), m_bytes(std::move(bytes)), m_impl(std::make_unique<Impl>()) {
    zip_error_t error;
    zip_error_init(&error);
    // The 0 means libzip neither copies nor frees the bytes, so m_bytes must stay unchanged for as
    // long as the archive is open.
    zip_source_t* source = zip_source_buffer_create(m_bytes.data(), m_bytes.size(), 0, &error);
    if (source != nullptr) {
        m_impl->archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
        if (m_impl->archive == nullptr) {
            // A failed open leaves the source with the caller.
            zip_source_free(source);
        }
    }
    const std::string reason = ErrorText(&error);
    zip_error_fini(&error);
    if (m_impl->archive == nullptr) {
        throw ZipError("not a zip archive: " + reason);
    }
    const zip_int64_t count = zip_get_num_entries(m_impl->archive, 0);
    // Entries are stored in archive order, so a position in m_entries is also the libzip index
    // that Read passes on.
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(m_impl->archive, static_cast<zip_uint64_t>(i), 0, &stat) != 0 ||
            (stat.valid & ZIP_STAT_NAME) == 0) {
            throw ZipError("a damaged central directory");
        }
        ZipEntry entry;
        entry.name = stat.name;
        entry.size = (stat.valid & ZIP_STAT_SIZE) != 0 ? stat.size : 0;
        entry.dateTime = FromTimeT((stat.valid & ZIP_STAT_MTIME) != 0 ? stat.mtime : 0);
        m_entries.push_back(std::move(entry));
    }
}

ZipArchiveReader::~ZipArchiveReader() = default;

std::vector<std::uint8_t> ZipArchiveReader::Read(std::size_t index, std::uint64_t limit) const {
    if (index >= m_entries.size()) {
        throw ZipError("no entry " + std::to_string(index));
    }
    const std::string& name = m_entries[index].name;
    zip_file_t* file = zip_fopen_index_encrypted(m_impl->archive, index, 0,
                                                 m_password.empty() ? nullptr : m_password.c_str());
    if (file == nullptr) {
        const int code = zip_error_code_zip(zip_get_error(m_impl->archive));
        // An encrypted entry opened without a password is reported the same way as one opened with
        // a wrong password.
        if (code == ZIP_ER_WRONGPASSWD || code == ZIP_ER_NOPASSWD) {
            throw ZipError("wrong password for " + name);
        }
        throw ZipError("cannot open " + name + ": " + ErrorText(zip_get_error(m_impl->archive)));
    }
    std::vector<std::uint8_t> out;
    std::vector<std::uint8_t> chunk(CHUNK);
    for (;;) {
        const zip_int64_t n = zip_fread(file, chunk.data(), chunk.size());
        if (n < 0) {
            const std::string reason = ErrorText(zip_file_get_error(file));
            zip_fclose(file);
            // Traditional zip encryption checks very little of the password on opening, so a wrong
            // one can get through and show up only as bad data.
            throw ZipError("damaged data in " + name + " (" + reason + "), or a wrong password");
        }
        if (n == 0) {
            break;
        }
        // Counts the bytes really produced, not the recorded size, and does so before storing
        // them. With a limit of 100000, a first chunk of 65536 leaves room for 34464 more; exactly
        // the limit is accepted.
        if (out.size() + static_cast<std::uint64_t>(n) > limit) {
            zip_fclose(file);
            throw ZipError(name + " inflates beyond " + std::to_string(limit) + " bytes");
        }
        out.insert(out.end(), chunk.begin(), chunk.begin() + n);
    }
    // Closing can still report an error after the last chunk, so the bytes are returned only once
    // it succeeds.
    if (zip_fclose(file) != 0) {
        throw ZipError("damaged data in " + name);
    }
    return out;
}

} // namespace app
