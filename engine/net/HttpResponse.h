// The result of an HTTP request: status, headers with case-insensitive lookup, body, error.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

/// Response headers in the order received; names compare without case ("date" finds "Date").
class HttpHeaders {
public:
    void Add(std::string name, std::string value);
    /// Appends to the last header's value (a folded continuation line).
    void AppendToLast(std::string_view more);
    void Clear() { m_entries.clear(); }

    /// The first header of that name.
    [[nodiscard]] std::optional<std::string_view> Find(std::string_view name) const;
    /// The first header of that name, or "" when there is none.
    [[nodiscard]] std::string Get(std::string_view name) const;
    [[nodiscard]] bool Contains(std::string_view name) const { return Find(name).has_value(); }
    [[nodiscard]] const std::vector<std::pair<std::string, std::string>>& All() const { return m_entries; }
    [[nodiscard]] std::size_t Size() const { return m_entries.size(); }

private:
    std::vector<std::pair<std::string, std::string>> m_entries;
};

struct HttpResponse {
    bool ok = false;       ///< a whole response with a 2xx status
    int status = 0;        ///< the HTTP status; 0 when no response came
    bool timedOut = false; ///< the time-out ended the request
    HttpHeaders headers;   ///< of the final response after redirects
    std::string body;
    std::string error; ///< why ok is false; empty when ok
};

} // namespace eng
