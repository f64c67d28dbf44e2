// A shared library opened at run time, for optional dependencies loaded only when first needed.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace eng {

/// Owns one dlopen handle; closing is left to process exit so resolved functions stay valid.
class DynamicLibrary {
public:
    DynamicLibrary() = default;
    DynamicLibrary(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(const DynamicLibrary&) = delete;
    DynamicLibrary(DynamicLibrary&& other) noexcept;
    DynamicLibrary& operator=(DynamicLibrary&& other) noexcept;
    ~DynamicLibrary() = default;

    /// Opens the first of the names that loads (sonames, looked up as the dynamic loader does).
    /// On failure the library stays closed and Error names every name tried and why it failed.
    [[nodiscard]] static DynamicLibrary Open(std::initializer_list<const char*> names);

    [[nodiscard]] bool IsOpen() const { return m_handle != nullptr; }
    /// The name that opened, or empty.
    [[nodiscard]] const std::string& Name() const { return m_name; }
    /// Why the last Open or Resolve failed; empty when nothing failed.
    [[nodiscard]] const std::string& Error() const { return m_error; }

    /// The address of a symbol, or nullptr (and Error names it).
    [[nodiscard]] void* Symbol(const char* name);

    /// Sets `function` to the symbol of that name; false (and `function` null) when it is missing.
    template <class F> bool Resolve(F*& function, const char* name) {
        function = reinterpret_cast<F*>(Symbol(name));
        return function != nullptr;
    }

private:
    void* m_handle = nullptr;
    std::string m_name;
    std::string m_error;
};

} // namespace eng
