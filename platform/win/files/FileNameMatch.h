#pragma once
// How Windows compares file names: without regard to case, by wildcard patterns and in listing order.

#include <string_view>

// Windows' wildcard rules: "*" matches any run of characters; "?" matches one character, or none at a
// dot or at the end of the name ("a??.txt" matches "a.txt"); a dot followed by a wildcard or ending
// the pattern also matches the end of a name, so "*.*" matches every name and "*." the names without
// an extension. A "*" before a dot stops at the name's last dot.
bool FileNameMatches(std::wstring_view pattern, std::wstring_view name);

// The order in which a folder lists its names: by their upper-case form, as NTFS keeps them.
bool FileNameLess(std::wstring_view first, std::wstring_view second);
