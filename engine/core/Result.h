// Results of operations that can fail for an expected reason: a value or a reason, never both.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "engine/core/Assert.h"

namespace eng {

/// A value, or the reason it could not be made. Reading the value of a failure is a programmer error.
template <class T> class Result {
public:
    [[nodiscard]] static Result Ok(T value) { return Result(std::move(value)); }
    [[nodiscard]] static Result Fail(std::string reason) { return Result(Failure{std::move(reason)}); }

    [[nodiscard]] bool ok() const { return m_value.has_value(); }
    [[nodiscard]] explicit operator bool() const { return ok(); }

    [[nodiscard]] const T& value() const& {
        ENG_ASSERT(ok(), "Result::value() of a failure: " + m_error);
        return *m_value;
    }
    [[nodiscard]] T& value() & {
        ENG_ASSERT(ok(), "Result::value() of a failure: " + m_error);
        return *m_value;
    }
    [[nodiscard]] T&& value() && {
        ENG_ASSERT(ok(), "Result::value() of a failure: " + m_error);
        return std::move(*m_value);
    }
    /// The value, or fallback when this is a failure.
    [[nodiscard]] T value_or(T fallback) const& { return ok() ? *m_value : std::move(fallback); }

    /// The reason of a failure; empty when ok.
    [[nodiscard]] const std::string& error() const { return m_error; }

private:
    struct Failure {
        std::string reason;
    };
    explicit Result(T value) : m_value(std::move(value)) {}
    explicit Result(Failure failure) : m_error(std::move(failure.reason)) {}

    std::optional<T> m_value;
    std::string m_error;
};

/// Success, or the reason of a failure.
template <> class Result<void> {
public:
    [[nodiscard]] static Result Ok() { return Result(true, {}); }
    [[nodiscard]] static Result Fail(std::string reason) { return Result(false, std::move(reason)); }

    [[nodiscard]] bool ok() const { return m_ok; }
    [[nodiscard]] explicit operator bool() const { return m_ok; }
    /// The reason of a failure; empty when ok.
    [[nodiscard]] const std::string& error() const { return m_error; }

private:
    Result(bool ok, std::string reason) : m_ok(ok), m_error(std::move(reason)) {}

    bool m_ok = false;
    std::string m_error;
};

using Status = Result<void>;

} // namespace eng
