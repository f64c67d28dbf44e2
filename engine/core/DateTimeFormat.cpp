/*
 * Writes date-times as text from a standard letter or a custom pattern. TryToString swaps a
 * one-letter format for its pattern in the table, moves a Local value to universal time if the
 * entry asks for it, and passes both to AppendPattern. That walks the pattern, copies literals and
 * hands each run of one field letter to AppendField, which appends to the same output string. A
 * failure travels back as a Status and the partial text is dropped; ToString logs it and falls
 * back to "G".
 */
#include <cstdio>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"

namespace eng {

namespace {

constexpr const char* kMonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                         "July",    "August",   "September", "October", "November", "December"};
// The order follows the DayOfWeek values, which AppendField uses as the index.
constexpr const char* kDayNames[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

struct StandardFormat {
    char letter;
    const char* pattern;
    bool toUtc; ///< written in universal time
};

// Letters are matched by case, so 'd' and 'D' are separate entries. Quoted parts are copied as
// they stand; without its quotes, the M in GMT would be read as the month.
constexpr StandardFormat kStandardFormats[] = {
    {'d', "MM/dd/yyyy", false},
    {'D', "dddd, dd MMMM yyyy", false},
    {'f', "dddd, dd MMMM yyyy HH:mm", false},
    {'F', "dddd, dd MMMM yyyy HH:mm:ss", false},
    {'g', "MM/dd/yyyy HH:mm", false},
    {'G', "MM/dd/yyyy HH:mm:ss", false},
    {'m', "MMMM dd", false},
    {'M', "MMMM dd", false},
    {'o', "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK", false},
    {'O', "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK", false},
    {'r', "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'", true},
    {'R', "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'", true},
    {'s', "yyyy'-'MM'-'dd'T'HH':'mm':'ss", false},
    {'t', "HH:mm", false},
    {'T', "HH:mm:ss", false},
    {'u', "yyyy'-'MM'-'dd HH':'mm':'ss'Z'", true},
    {'U', "dddd, dd MMMM yyyy HH:mm:ss", true},
    {'y', "yyyy MMMM", false},
    {'Y', "yyyy MMMM", false},
};

const StandardFormat* FindStandard(char letter) {
    for (const StandardFormat& f : kStandardFormats) {
        if (f.letter == letter) {
            return &f;
        }
    }
    return nullptr;
}

// Pads with zeros on the left but does not shorten a longer number: 2024 with minDigits 3 stays
// "2024".
void AppendNumber(std::string& out, long long value, int minDigits) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%0*lld", minDigits, value);
    out.append(buf);
}

// A count of 1 writes bare hours, 2 pads them, and 3 adds the minutes. The sign is written first
// and the rest uses the magnitude: -210 minutes gives "-03:30", with no second sign on the
// minutes.
void AppendOffset(std::string& out, TimeSpan offset, int count) {
    const std::int64_t minutesTotal = offset.Ticks() / TimeSpan::TicksPerMinute;
    const std::int64_t magnitude = minutesTotal < 0 ? -minutesTotal : minutesTotal;
    out.push_back(minutesTotal < 0 ? '-' : '+');
    AppendNumber(out, magnitude / 60, count == 1 ? 1 : 2);
    if (count >= 3) {
        out.push_back(':');
        AppendNumber(out, magnitude % 60, 2);
    }
}

/// A month or day name ("MMM" is the first three letters), or the number with count digits.
void AppendNameOrNumber(std::string& out, const char* name, int number, int count) {
    if (count >= 3) {
        const std::string_view full(name);
        out.append(count == 3 ? full.substr(0, 3) : full);
    } else {
        AppendNumber(out, number, count);
    }
}

/// "f" writes count digits of the second's fraction; "F" drops trailing zeros, and the point before
/// them when nothing is left.
void AppendFraction(std::string& out, const DateTime& dt, char c, int count) {
    std::string digits;
    // Padded to seven digits first, so that the leading zeros count: 500000 ticks is "0500000",
    // which "fff" writes as "050" and "FFF" as "05". Digits are cut, not rounded. The count must
    // be at most 7, or resize would append null characters; AppendField checks this.
    AppendNumber(digits, dt.Ticks() % TimeSpan::TicksPerSecond, 7);
    digits.resize(static_cast<std::size_t>(count));
    if (c == 'F') {
        while (!digits.empty() && digits.back() == '0') {
            digits.pop_back();
        }
        if (digits.empty() && !out.empty() && out.back() == '.') {
            out.pop_back();
        }
    }
    out.append(digits);
}

int RunLength(std::string_view f, std::size_t pos) {
    std::size_t end = pos;
    while (end < f.size() && f[end] == f[pos]) {
        ++end;
    }
    return static_cast<int>(end - pos);
}

/// Writes one field of `count` repeats of letter c; false for a field that cannot be written.
bool AppendField(std::string& out, const DateTime& dt, char c, int count) {
    switch (c) {
    case 'y': {
        const int y = dt.Year();
        // For 2005, "y" gives "5", "yy" gives "05", and three or more letters give the whole year.
        AppendNumber(out, count <= 2 ? y % 100 : y, count == 1 ? 1 : count);
        return true;
    }
    case 'M':
        AppendNameOrNumber(out, kMonthNames[dt.Month() - 1], dt.Month(), count);
        return true;
    case 'd':
        AppendNameOrNumber(out, kDayNames[static_cast<int>(dt.DayOfWeek())], dt.Day(), count);
        return true;
    case 'h':
        // On the 12-hour clock, hours 0 and 12 are both written as 12, and 13 as 1.
        AppendNumber(out, dt.Hour() % 12 == 0 ? 12 : dt.Hour() % 12, std::min(count, 2));
        return true;
    case 'H':
        AppendNumber(out, dt.Hour(), std::min(count, 2));
        return true;
    case 'm':
        AppendNumber(out, dt.Minute(), std::min(count, 2));
        return true;
    case 's':
        AppendNumber(out, dt.Second(), std::min(count, 2));
        return true;
    case 'f':
    case 'F':
        if (count > 7) {
            return false;
        }
        AppendFraction(out, dt, c, count);
        return true;
    case 't':
        out.append(dt.Hour() < 12 ? (count == 1 ? "A" : "AM") : (count == 1 ? "P" : "PM"));
        return true;
    case 'z':
        // A Utc value gets a zero offset, whatever the system zone is.
        AppendOffset(out, dt.Kind() == DateTimeKind::Utc ? TimeSpan() : dt.LocalOffset(), std::min(count, 3));
        return true;
    case 'K':
        // An Unspecified value writes nothing here, as it has no known offset.
        if (dt.Kind() == DateTimeKind::Utc) {
            out.push_back('Z');
        } else if (dt.Kind() == DateTimeKind::Local) {
            AppendOffset(out, dt.LocalOffset(), 3);
        }
        return true;
    case 'g':
        out.append("A.D.");
        return true;
    default:
        return false;
    }
}

// On failure, out may already hold the fields written so far, so the caller must discard it.
Status AppendPattern(std::string& out, const DateTime& dt, std::string_view f) {
    std::size_t pos = 0;
    while (pos < f.size()) {
        const char c = f[pos];
        if (c == '\'' || c == '"') {
            // The closing quote must be the same character, so a single quote can stand inside
            // double quotes.
            const std::size_t close = f.find(c, pos + 1);
            if (close == std::string_view::npos) {
                return Status::Fail("unclosed quote in date format \"" + std::string(f) + "\"");
            }
            out.append(f.substr(pos + 1, close - pos - 1));
            pos = close + 1;
        } else if (c == '\\' || c == '%') {
            if (pos + 1 >= f.size()) {
                return Status::Fail("nothing after '" + std::string(1, c) + "' in date format");
            }
            if (c == '\\') {
                out.push_back(f[pos + 1]);
                pos += 2;
            } else {
                ++pos; // "%d" is the field d on its own
            }
        } else if (std::string_view("yMdhHmsfFtzKg").find(c) != std::string_view::npos) {
            // The run length picks the form of the field, so the whole run is consumed at once.
            const int count = RunLength(f, pos);
            if (!AppendField(out, dt, c, count)) {
                return Status::Fail("bad field in date format \"" + std::string(f) + "\"");
            }
            pos += static_cast<std::size_t>(count);
        } else {
            out.push_back(c); // ':' and '/' are the invariant separators themselves
            ++pos;
        }
    }
    return Status::Ok();
}

} // namespace

Result<std::string> DateTime::TryToString(std::string_view format) const {
    std::string pattern(format.empty() ? "G" : format);
    DateTime value = *this;
    // Only a format of exactly one character is a standard one: "d" gives the full date, while
    // "%d" has two characters and so reaches AppendPattern, which writes the day alone.
    if (pattern.size() == 1) {
        const StandardFormat* standard = FindStandard(pattern[0]);
        if (standard == nullptr) {
            return Result<std::string>::Fail("bad standard date format \"" + std::string(format) + "\"");
        }
        pattern = standard->pattern;
        // An Unspecified value is not converted; its clock reading is written as it is.
        if (standard->toUtc && m_kind == DateTimeKind::Local) {
            value = ToUniversalTime();
        }
    }
    std::string out;
    if (Status s = AppendPattern(out, value, pattern); !s.ok()) {
        return Result<std::string>::Fail(s.error());
    }
    return Result<std::string>::Ok(std::move(out));
}

std::string DateTime::ToString(std::string_view format) const {
    auto r = TryToString(format);
    if (r.ok()) {
        return std::move(r).value();
    }
    Log::Error("DateTime.ToString: " + r.error());
    // "G" is in the table and uses only fields that AppendField accepts, so this call has a value.
    return TryToString("G").value();
}

} // namespace eng
