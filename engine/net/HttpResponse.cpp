/*
 * Stores response headers as a plain list, keeping order and duplicates, and searches it from the
 * front.
 */
#include "engine/net/HttpResponse.h"

#include "engine/core/Text.h"

namespace eng {

void HttpHeaders::Add(std::string name, std::string value) { m_entries.emplace_back(std::move(name), std::move(value)); }

void HttpHeaders::AppendToLast(std::string_view more) {
    if (m_entries.empty()) {
        // A continuation with no header before it is dropped.
        return;
    }
    std::string& value = m_entries.back().second;
    if (!value.empty() && !more.empty()) {
        // "a" continued by "b" becomes "a b"; an empty side adds no space.
        value.push_back(' ');
    }
    value += more;
}

// The view points into the stored value, so it lasts only until the headers change.
std::optional<std::string_view> HttpHeaders::Find(std::string_view name) const {
    for (const auto& [key, value] : m_entries) {
        if (text::EqualsIgnoreCase(key, name)) {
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
