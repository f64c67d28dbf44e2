// Base of the configuration rows, the JSON type they read and the error a bad field raises.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <stdexcept>
#include <string>

namespace cfg {

using Json = nlohmann::ordered_json;

/// Raised by a row's JSON constructor at the first field that fails its check; the table
/// that builds the row adds the file and the row to the message.
class ConfigFormatError : public std::runtime_error {
public:
    explicit ConfigFormatError(const std::string& what) : std::runtime_error(what) {}
};

/// Raised when a configuration load fails as a whole; the message names the file, the row
/// and the field, e.g. "config table game_tbshopcfg, row 3: field award is not a list".
class ConfigError : public std::runtime_error {
public:
    explicit ConfigError(const std::string& what) : std::runtime_error(what) {}
};

/// An immutable row of a configuration table.
class ConfigRowBase {
public:
    virtual ~ConfigRowBase() = default;

    /// The row's text form, for logs only (texts are not escaped).
    [[nodiscard]] virtual std::string ToString() const = 0;
    [[nodiscard]] virtual int32_t GetTypeId() const = 0;

protected:
    ConfigRowBase() = default;
    ConfigRowBase(const ConfigRowBase&) = default;
    ConfigRowBase& operator=(const ConfigRowBase&) = default;
};

} // namespace cfg
