#pragma once
// The files in a list of URIs that another client dropped (text/uri-list: a URI a line, lines of
// comments starting with "#"): the paths of its file: URIs on this machine, percent-decoded. URIs of
// other schemes or other hosts, those that are not well formed and those whose path holds a null are
// left out. The list is outside input: one longer than kLargestUriList or with more than kMostUris URIs
// is refused whole.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::size_t kLargestUriList = std::size_t{4} << 20;
inline constexpr std::size_t kMostUris = 10000;

// The host's own name is the one that file: URIs of this machine may name, besides "localhost" and
// none at all.
std::optional<std::vector<std::string>> LocalPathsOfUriList(std::string_view list, std::string_view hostName);
