#include "engine/net/HttpResponse.h"

#include <cctype>

namespace eng {
namespace {

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

} // namespace

void HttpHeaders::Add(std::string name, std::string value) { m_entries.emplace_back(std::move(name), std::move(value)); }

void HttpHeaders::AppendToLast(std::string_view more) {
    if (m_entries.empty()) {
        return;
    }
    std::string& value = m_entries.back().second;
    if (!value.empty() && !more.empty()) {
        value.push_back(' ');
    }
    value += more;
}

std::optional<std::string_view> HttpHeaders::Find(std::string_view name) const {
    for (const auto& [key, value] : m_entries) {
        if (EqualsNoCase(key, name)) {
            return std::string_view(value);
        }
    }
    return std::nullopt;
}

std::string HttpHeaders::Get(std::string_view name) const {
    const std::optional<std::string_view> value = Find(name);
    return value ? std::string(*value) : std::string();
}

} // namespace eng
