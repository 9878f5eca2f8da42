/*
 * Turns a dropped text/uri-list into local file paths. LocalPathsOfUriList cuts the list into
 * lines and hands each URI to LocalPathOf, which checks scheme and host before PercentDecoded
 * runs. A single URI that fails is skipped, whereas a list over a limit gives no result at all. An
 * empty vector therefore means that nothing usable was found, and nullopt that the list was
 * refused.
 */
#include "platform/ui/x11/X11UriList.h"

#include <algorithm>
#include <cctype>

namespace {

bool SameLetters(std::string_view first, std::string_view second)
{
    // The casts to unsigned char are needed because tolower is undefined for negative values,
    // which bytes above 127 are where char is signed.
    return std::ranges::equal(first, second, [](char one, char other) {
        return std::tolower(static_cast<unsigned char>(one)) == std::tolower(static_cast<unsigned char>(other));
    });
}

int HexDigit(char digit)
{
    if (digit >= '0' && digit <= '9')
        return digit - '0';
    const int lower = std::tolower(static_cast<unsigned char>(digit));
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

std::optional<std::string> PercentDecoded(std::string_view text)
{
    std::string decoded;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '%') {
            decoded += text[at];
            continue;
        }
        // Both digits must lie inside the text: "%41" gives 4 * 16 + 1 = 65, 'A', while "%4" at
        // the end refuses the whole text.
        const int high = at + 2 < text.size() ? HexDigit(text[at + 1]) : -1;
        const int low = high >= 0 ? HexDigit(text[at + 2]) : -1;
        if (low < 0)
            return std::nullopt;
        decoded += static_cast<char>(high * 16 + low);
        at += 2;
    }
    return decoded;
}

// "file:/path", "file:///path" or "file://host/path".
std::optional<std::string> LocalPathOf(std::string_view uri, std::string_view hostName)
{
    constexpr std::string_view scheme = "file:";
    if (uri.size() < scheme.size() || !SameLetters(uri.substr(0, scheme.size()), scheme))
        return std::nullopt;
    std::string_view rest = uri.substr(scheme.size());
    if (rest.starts_with("//")) {
        const std::size_t pathStart = rest.find('/', 2);
        if (pathStart == std::string_view::npos)
            return std::nullopt;
        const std::string_view host = rest.substr(2, pathStart - 2);
        if (!host.empty() && !SameLetters(host, "localhost") && !SameLetters(host, hostName))
            return std::nullopt;
        rest = rest.substr(pathStart);
    }
    if (!rest.starts_with('/'))
        return std::nullopt;
    // Decoding comes after the split, so an escaped slash (%2F) cannot move the end of the host.
    std::optional<std::string> path = PercentDecoded(rest);
    // The system would end the path at a null and open another file than the one named.
    if (path && path->find('\0') != std::string::npos)
        return std::nullopt;
    return path;
}

}  // namespace

std::optional<std::vector<std::string>> LocalPathsOfUriList(std::string_view list, std::string_view hostName)
{
    if (list.size() > kLargestUriList)
        return std::nullopt;
    std::vector<std::string> paths;
    std::size_t uris = 0;
    while (!list.empty()) {
        const std::size_t end = std::min(list.find('\n'), list.size());
        std::string_view line = list.substr(0, end);
        // The last line may lack its newline; the clamp keeps remove_prefix within the view.
        list.remove_prefix(std::min(end + 1, list.size()));
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        if (line.empty() || line.starts_with('#'))
            continue;
        // URIs of other schemes count too, since the limit bounds the work and not the result.
        if (++uris > kMostUris)
            return std::nullopt;
        if (auto path = LocalPathOf(line, hostName))
            paths.push_back(std::move(*path));
    }
    return paths;
}
