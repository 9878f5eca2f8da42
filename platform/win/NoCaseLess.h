#pragma once
// The order of the names that Windows compares without case: resource types and names, profile sections
// and entries. Only ASCII letters fold, so that the order never depends on the process's locale.

#include <algorithm>
#include <string_view>

struct NoCaseLess {
    using is_transparent = void;

    bool operator()(std::wstring_view left, std::wstring_view right) const
    {
        return std::lexicographical_compare(left.begin(), left.end(), right.begin(), right.end(),
                                            [](wchar_t a, wchar_t b) { return Fold(a) < Fold(b); });
    }

private:
    static constexpr wchar_t Fold(wchar_t c)
    {
        return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - L'a' + L'A') : c;
    }
};

inline bool NoCaseEqual(std::wstring_view left, std::wstring_view right)
{
    constexpr NoCaseLess less;
    return left.size() == right.size() && !less(left, right) && !less(right, left);
}
