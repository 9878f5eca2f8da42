#pragma once
// The framework's format texts ("%s", "%d", "%ld", "%Id", "%I64d", "%.1f", ...) in one place. Every argument
// keeps the type it was passed with, so a conversion reads exactly the bits the framework would read from
// it: "%ld" takes 32 bits (Windows longs are 32-bit), "%Id" a pointer-sized number, "%I64d" and "%lld" 64
// bits, "%hd" 16 bits; a narrower argument is extended by its own signedness first. "%s" and "%S" take a
// text of either width (a narrow text is UTF-8) and "(null)" stands for a missing one. A conversion that is
// malformed, unsupported ("%n", "%a") or lacks its argument is copied to the output unchanged.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <type_traits>

class FormatArg {
public:
    template <class T>
    FormatArg(const T& value);  // NOLINT(google-explicit-constructor): built from each argument of Format

    // The argument as the 64 bits a conversion truncates to its own width: a signed number sign-extended,
    // a floating number truncated towards zero, a pointer its address.
    std::uint64_t Bits() const;
    double Number() const;
    const wchar_t* WideText() const { return m_kind == Kind::WideText ? m_wide : nullptr; }
    const char* NarrowText() const { return m_kind == Kind::NarrowText ? m_narrow : nullptr; }

private:
    enum class Kind : unsigned char { Signed, Unsigned, Floating, WideText, NarrowText, Pointer };

    Kind m_kind = Kind::Signed;
    union {
        std::int64_t m_signed = 0;
        std::uint64_t m_unsigned;
        double m_floating;
        const wchar_t* m_wide;
        const char* m_narrow;
        const void* m_pointer;
    };
};

template <class T>
FormatArg::FormatArg(const T& value)
{
    if constexpr (std::is_convertible_v<const T&, const wchar_t*>) {
        m_kind = Kind::WideText;
        m_wide = value;
    } else if constexpr (std::is_convertible_v<const T&, const char*>) {
        m_kind = Kind::NarrowText;
        m_narrow = value;
    } else if constexpr (std::is_enum_v<T>) {
        *this = FormatArg(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        m_kind = Kind::Signed;
        m_signed = value;
    } else if constexpr (std::is_integral_v<T>) {
        m_kind = Kind::Unsigned;
        m_unsigned = value;
    } else if constexpr (std::is_floating_point_v<T>) {
        m_kind = Kind::Floating;
        m_floating = static_cast<double>(value);
    } else if constexpr (std::is_pointer_v<T> || std::is_null_pointer_v<T>) {
        m_kind = Kind::Pointer;
        m_pointer = value;
    } else {
        static_assert(sizeof(T) == 0, "this type cannot be formatted; pass a number, a pointer or a text");
    }
}

// The format text filled with the arguments, in the width of the format text; a null format gives "".
template <class CharT>
std::basic_string<CharT> FormatText(const CharT* format, std::initializer_list<FormatArg> args);

extern template std::wstring FormatText(const wchar_t* format, std::initializer_list<FormatArg> args);
extern template std::string FormatText(const char* format, std::initializer_list<FormatArg> args);
