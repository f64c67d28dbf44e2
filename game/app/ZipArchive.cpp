// The zip format over zlib's raw deflate, with the traditional PKWARE encryption for passwords.
#include "game/app/ZipArchive.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <limits>
#include <random>

namespace {

constexpr std::uint32_t LOCAL_SIGNATURE = 0x04034b50;
constexpr std::uint32_t CENTRAL_SIGNATURE = 0x02014b50;
constexpr std::uint32_t END_SIGNATURE = 0x06054b50;
constexpr std::uint16_t METHOD_STORED = 0;
constexpr std::uint16_t METHOD_DEFLATE = 8;
constexpr std::uint16_t FLAG_ENCRYPTED = 1;
constexpr std::uint16_t FLAG_DESCRIPTOR = 8;
constexpr std::uint16_t FLAG_UTF8 = 0x800;
constexpr std::size_t ENCRYPTION_HEADER = 12;
constexpr std::size_t MAX_COMMENT = 0xFFFF;

void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

/// Little-endian reads that raise ZipError past the end.
class Cursor {
public:
    Cursor(const std::vector<std::uint8_t>& bytes, std::uint64_t at) : m_bytes(bytes), m_at(at) {}
    std::uint32_t U16() { return Byte() | (Byte() << 8); }
    std::uint32_t U32() { return U16() | (U16() << 16); }
    std::string Text(std::size_t n) {
        Need(n);
        std::string s(m_bytes.begin() + static_cast<std::ptrdiff_t>(m_at),
                      m_bytes.begin() + static_cast<std::ptrdiff_t>(m_at + n));
        m_at += n;
        return s;
    }
    void Skip(std::uint64_t n) {
        Need(n);
        m_at += n;
    }
    [[nodiscard]] std::uint64_t At() const { return m_at; }

private:
    std::uint32_t Byte() {
        Need(1);
        return m_bytes[m_at++];
    }
    void Need(std::uint64_t n) const {
        if (m_at > m_bytes.size() || n > m_bytes.size() - m_at) {
            throw ZipError("the archive is cut short");
        }
    }
    const std::vector<std::uint8_t>& m_bytes;
    std::uint64_t m_at;
};

/// The traditional PKWARE stream cipher.
class ZipCrypto {
public:
    explicit ZipCrypto(const std::string& password) {
        for (const char c : password) {
            Update(static_cast<std::uint8_t>(c));
        }
    }
    std::uint8_t Encrypt(std::uint8_t plain) {
        const std::uint8_t cipher = plain ^ Stream();
        Update(plain);
        return cipher;
    }
    std::uint8_t Decrypt(std::uint8_t cipher) {
        const std::uint8_t plain = cipher ^ Stream();
        Update(plain);
        return plain;
    }

private:
    static std::uint32_t Crc(std::uint32_t crc, std::uint8_t b) {
        const std::uint8_t in[1] = {b};
        // zlib's crc32 works on the complemented value.
        return ~static_cast<std::uint32_t>(::crc32(~crc & 0xFFFFFFFFU, in, 1)) & 0xFFFFFFFFU;
    }
    std::uint8_t Stream() const {
        const std::uint32_t t = (m_keys[2] | 2U) & 0xFFFFU;
        return static_cast<std::uint8_t>((t * (t ^ 1U)) >> 8);
    }
    void Update(std::uint8_t b) {
        m_keys[0] = Crc(m_keys[0], b);
        m_keys[1] = (m_keys[1] + (m_keys[0] & 0xFFU)) * 134775813U + 1U;
        m_keys[2] = Crc(m_keys[2], static_cast<std::uint8_t>(m_keys[1] >> 24));
    }
    std::array<std::uint32_t, 3> m_keys{0x12345678U, 0x23456789U, 0x34567890U};
};

std::vector<std::uint8_t> Deflate(std::span<const std::uint8_t> data, int level) {
    z_stream z{};
    if (deflateInit2(&z, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw ZipError("deflate could not start");
    }
    std::vector<std::uint8_t> out(deflateBound(&z, static_cast<uLong>(data.size())));
    z.next_in = const_cast<Bytef*>(data.data()); // zlib does not write its input
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    if (result != Z_STREAM_END) {
        throw ZipError("deflate failed");
    }
    return out;
}

std::vector<std::uint8_t> Inflate(std::span<const std::uint8_t> data, std::uint64_t expected) {
    z_stream z{};
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK) {
        throw ZipError("inflate could not start");
    }
    std::vector<std::uint8_t> out;
    std::array<std::uint8_t, 16384> chunk{};
    z.next_in = const_cast<Bytef*>(data.data()); // zlib does not write its input
    z.avail_in = static_cast<uInt>(data.size());
    int result = Z_OK;
    while (result == Z_OK) {
        z.next_out = chunk.data();
        z.avail_out = static_cast<uInt>(chunk.size());
        result = inflate(&z, Z_NO_FLUSH);
        out.insert(out.end(), chunk.data(), chunk.data() + (chunk.size() - z.avail_out));
        if (out.size() > expected) {
            break; // more than the directory says: damaged
        }
    }
    inflateEnd(&z);
    if (result != Z_STREAM_END || out.size() != expected) {
        throw ZipError("an entry's compressed data is damaged");
    }
    return out;
}

/// The encryption header (random bytes closed by the checksum's high byte), then the body, encrypted.
std::vector<std::uint8_t> Seal(const std::vector<std::uint8_t>& body, std::uint32_t crc, const std::string& password) {
    ZipCrypto crypto(password);
    std::vector<std::uint8_t> sealed;
    sealed.reserve(body.size() + ENCRYPTION_HEADER);
    std::random_device random;
    for (std::size_t i = 0; i + 1 < ENCRYPTION_HEADER; ++i) {
        sealed.push_back(crypto.Encrypt(static_cast<std::uint8_t>(random())));
    }
    sealed.push_back(crypto.Encrypt(static_cast<std::uint8_t>(crc >> 24)));
    for (const std::uint8_t b : body) {
        sealed.push_back(crypto.Encrypt(b));
    }
    return sealed;
}

std::uint32_t DosTime(const eng::DateTime& t) {
    const int year = std::clamp(t.Year(), 1980, 2107);
    const std::uint32_t date = static_cast<std::uint32_t>(((year - 1980) << 9) | (t.Month() << 5) | t.Day());
    const std::uint32_t time = static_cast<std::uint32_t>((t.Hour() << 11) | (t.Minute() << 5) | (t.Second() / 2));
    return (date << 16) | time;
}

eng::DateTime FromDosTime(std::uint32_t dos) {
    const int day = static_cast<int>((dos >> 16) & 0x1F);
    const int month = static_cast<int>((dos >> 21) & 0x0F);
    const std::optional<eng::DateTime> t = eng::DateTime::TryFromYmdHms(
        static_cast<int>((dos >> 25) + 1980), month, day, static_cast<int>((dos >> 11) & 0x1F),
        static_cast<int>((dos >> 5) & 0x3F), static_cast<int>((dos & 0x1F) * 2), eng::DateTimeKind::Local);
    return t.value_or(eng::DateTime::FromYmdHms(1980, 1, 1, 0, 0, 0, eng::DateTimeKind::Local));
}

} // namespace

ZipArchiveWriter::ZipArchiveWriter(std::ostream& out, int level, std::string password)
    : m_out(out), m_level(level), m_password(std::move(password)) {}

void ZipArchiveWriter::Put(std::span<const std::uint8_t> bytes) {
    m_out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!m_out) {
        throw ZipError("the archive could not be written");
    }
    m_offset += bytes.size();
}

void ZipArchiveWriter::Add(const ZipEntry& entry, std::span<const std::uint8_t> data) {
    constexpr std::uint64_t LIMIT = std::numeric_limits<std::uint32_t>::max() - ENCRYPTION_HEADER;
    if (data.size() >= LIMIT || m_offset >= LIMIT || entry.name.size() > 0xFFFF || m_entries.size() >= 0xFFFF) {
        throw ZipError("the entry " + entry.name + " is too large for the archive");
    }
    Written w;
    w.entry = entry;
    w.entry.size = data.size();
    w.crc = static_cast<std::uint32_t>(::crc32(0, data.data(), static_cast<uInt>(data.size())));
    w.method = entry.IsDirectory() ? METHOD_STORED : METHOD_DEFLATE;
    w.flags = FLAG_UTF8 | (m_password.empty() || entry.IsDirectory() ? 0 : FLAG_ENCRYPTED);
    w.dosTime = DosTime(entry.dateTime);
    w.offset = static_cast<std::uint32_t>(m_offset);
    std::vector<std::uint8_t> body = w.method == METHOD_DEFLATE ? Deflate(data, m_level)
                                                               : std::vector<std::uint8_t>(data.begin(), data.end());
    if ((w.flags & FLAG_ENCRYPTED) != 0) {
        body = Seal(body, w.crc, m_password);
    }
    w.compressedSize = static_cast<std::uint32_t>(body.size());
    std::vector<std::uint8_t> header;
    Put32(header, LOCAL_SIGNATURE);
    Put16(header, 20);
    Put16(header, w.flags);
    Put16(header, w.method);
    Put32(header, w.dosTime);
    Put32(header, w.crc);
    Put32(header, w.compressedSize);
    Put32(header, static_cast<std::uint32_t>(data.size()));
    Put16(header, static_cast<std::uint32_t>(entry.name.size()));
    Put16(header, 0);
    header.insert(header.end(), entry.name.begin(), entry.name.end());
    Put(header);
    Put(body);
    m_entries.push_back(std::move(w));
}

void ZipArchiveWriter::Finish() {
    std::vector<std::uint8_t> directory;
    for (const Written& w : m_entries) {
        Put32(directory, CENTRAL_SIGNATURE);
        Put16(directory, 20);
        Put16(directory, 20);
        Put16(directory, w.flags);
        Put16(directory, w.method);
        Put32(directory, w.dosTime);
        Put32(directory, w.crc);
        Put32(directory, w.compressedSize);
        Put32(directory, static_cast<std::uint32_t>(w.entry.size));
        Put16(directory, static_cast<std::uint32_t>(w.entry.name.size()));
        Put16(directory, 0);
        Put16(directory, 0);
        Put16(directory, 0);
        Put16(directory, 0);
        Put32(directory, w.entry.IsDirectory() ? 0x10U : 0U);
        Put32(directory, w.offset);
        directory.insert(directory.end(), w.entry.name.begin(), w.entry.name.end());
    }
    const auto start = static_cast<std::uint32_t>(m_offset);
    std::vector<std::uint8_t> end;
    Put32(end, END_SIGNATURE);
    Put16(end, 0);
    Put16(end, 0);
    Put16(end, static_cast<std::uint32_t>(m_entries.size()));
    Put16(end, static_cast<std::uint32_t>(m_entries.size()));
    Put32(end, static_cast<std::uint32_t>(directory.size()));
    Put32(end, start);
    Put16(end, 0);
    Put(directory);
    Put(end);
    m_out.flush();
}

ZipArchiveReader::ZipArchiveReader(std::vector<std::uint8_t> bytes, std::string password)
    : m_bytes(std::move(bytes)), m_password(std::move(password)) {
    constexpr std::size_t END_SIZE = 22;
    if (m_bytes.size() < END_SIZE) {
        throw ZipError("the data is no zip archive");
    }
    std::size_t endAt = m_bytes.size() - END_SIZE;
    const std::size_t lowest = m_bytes.size() - END_SIZE - std::min(MAX_COMMENT, m_bytes.size() - END_SIZE);
    while (Cursor(m_bytes, endAt).U32() != END_SIGNATURE) {
        if (endAt == lowest) {
            throw ZipError("the data is no zip archive");
        }
        --endAt;
    }
    Cursor end(m_bytes, endAt + 10);
    const std::uint32_t count = end.U16();
    end.Skip(4);
    Cursor central(m_bytes, end.U32());
    for (std::uint32_t i = 0; i < count; ++i) {
        if (central.U32() != CENTRAL_SIGNATURE) {
            throw ZipError("the archive's directory is damaged");
        }
        central.Skip(4);
        Location where;
        where.flags = static_cast<std::uint16_t>(central.U16());
        where.method = static_cast<std::uint16_t>(central.U16());
        const std::uint32_t dos = central.U32();
        where.dosTime = static_cast<std::uint16_t>(dos & 0xFFFF);
        where.crc = central.U32();
        where.compressedSize = central.U32();
        ZipEntry entry;
        entry.size = central.U32();
        const std::uint32_t nameLength = central.U16();
        const std::uint32_t extraLength = central.U16();
        const std::uint32_t commentLength = central.U16();
        central.Skip(8);
        where.localOffset = central.U32();
        entry.name = central.Text(nameLength);
        entry.dateTime = FromDosTime(dos);
        central.Skip(extraLength + commentLength);
        m_entries.push_back(std::move(entry));
        m_locations.push_back(where);
    }
}

std::vector<std::uint8_t> ZipArchiveReader::Read(std::size_t index) const {
    const Location& where = m_locations.at(index);
    Cursor local(m_bytes, where.localOffset);
    if (local.U32() != LOCAL_SIGNATURE) {
        throw ZipError("the entry " + m_entries[index].name + " is damaged");
    }
    local.Skip(22);
    const std::uint32_t nameLength = local.U16();
    const std::uint32_t extraLength = local.U16();
    local.Skip(nameLength + extraLength);
    const std::uint64_t dataAt = local.At();
    local.Skip(where.compressedSize);
    std::vector<std::uint8_t> body(m_bytes.begin() + static_cast<std::ptrdiff_t>(dataAt),
                                   m_bytes.begin() + static_cast<std::ptrdiff_t>(dataAt + where.compressedSize));
    if ((where.flags & FLAG_ENCRYPTED) != 0) {
        if (m_password.empty() || body.size() < ENCRYPTION_HEADER) {
            throw ZipError("the entry " + m_entries[index].name + " needs a password");
        }
        ZipCrypto crypto(m_password);
        for (std::uint8_t& b : body) {
            b = crypto.Decrypt(b);
        }
        const std::uint8_t check = (where.flags & FLAG_DESCRIPTOR) != 0 ? static_cast<std::uint8_t>(where.dosTime >> 8)
                                                                       : static_cast<std::uint8_t>(where.crc >> 24);
        if (body[ENCRYPTION_HEADER - 1] != check) {
            throw ZipError("wrong password for the entry " + m_entries[index].name);
        }
        body.erase(body.begin(), body.begin() + ENCRYPTION_HEADER);
    }
    std::vector<std::uint8_t> data;
    if (where.method == METHOD_STORED) {
        if (body.size() != m_entries[index].size) {
            throw ZipError("the entry " + m_entries[index].name + " is damaged");
        }
        data = std::move(body);
    } else if (where.method == METHOD_DEFLATE) {
        data = Inflate(body, m_entries[index].size);
    } else {
        throw ZipError("the entry " + m_entries[index].name + " uses an unknown compression");
    }
    if (static_cast<std::uint32_t>(::crc32(0, data.data(), static_cast<uInt>(data.size()))) != where.crc) {
        throw ZipError("the entry " + m_entries[index].name + " fails its checksum");
    }
    return data;
}
