#include "platform/win/files/FileNameMatch.h"

#include <algorithm>
#include <string>
#include <vector>

#include <locale.h>
#include <wctype.h>

namespace {

wchar_t FoldCase(wchar_t c)
{
    // Windows folds every script, not only the letters of the program's current locale.
    static const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
    return unicode != locale_t{} ? static_cast<wchar_t>(towupper_l(c, unicode)) : static_cast<wchar_t>(towupper(c));
}

std::wstring Folded(std::wstring_view text)
{
    std::wstring folded(text);
    std::transform(folded.begin(), folded.end(), folded.begin(), FoldCase);
    return folded;
}

enum class Kind { Literal, AnyRun, RunToLastDot, OneOrNone, DotOrEnd };

struct Element {
    Kind kind;
    wchar_t literal = 0;
};

std::vector<Element> Compile(std::wstring_view pattern)
{
    std::vector<Element> elements;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const wchar_t next = i + 1 < pattern.size() ? pattern[i + 1] : L'\0';
        switch (pattern[i]) {
        case L'?': elements.push_back({Kind::OneOrNone}); break;
        case L'*': elements.push_back({next == L'.' ? Kind::RunToLastDot : Kind::AnyRun}); break;
        case L'.':
            if (next == L'\0' || next == L'*' || next == L'?') {
                elements.push_back({Kind::DotOrEnd});
                break;
            }
            [[fallthrough]];
        default: elements.push_back({Kind::Literal, FoldCase(pattern[i])});
        }
    }
    return elements;
}

// Whether the elements from one index on match the name from another, each pair decided once.
class Matcher {
public:
    Matcher(std::vector<Element> elements, std::wstring name)
        : m_elements(std::move(elements))
        , m_name(std::move(name))
        , m_lastDot(m_name.rfind(L'.'))
        , m_known((m_elements.size() + 1) * (m_name.size() + 1), Unknown)
    {
    }

    bool Matches(std::size_t element, std::size_t at)
    {
        signed char& known = m_known[element * (m_name.size() + 1) + at];
        if (known == Unknown)
            known = Decide(element, at) ? 1 : 0;
        return known == 1;
    }

private:
    static constexpr signed char Unknown = -1;

    bool Decide(std::size_t element, std::size_t at)
    {
        const std::size_t end = m_name.size();
        if (element == m_elements.size())
            return at == end;
        const Element& e = m_elements[element];
        const bool atDot = at < end && m_name[at] == L'.';
        switch (e.kind) {
        case Kind::Literal: return at < end && m_name[at] == e.literal && Matches(element + 1, at + 1);
        case Kind::AnyRun: return RunMatches(element, at, end);
        case Kind::RunToLastDot:
            return RunMatches(element, at, m_lastDot != std::wstring::npos && m_lastDot >= at ? m_lastDot : end);
        case Kind::OneOrNone:
            if (at == end || atDot)
                return Matches(element + 1, at);
            return Matches(element + 1, at + 1);
        case Kind::DotOrEnd: return (atDot && Matches(element + 1, at + 1)) || (at == end && Matches(element + 1, at));
        }
        return false;
    }

    bool RunMatches(std::size_t element, std::size_t from, std::size_t last)
    {
        for (std::size_t stop = from; stop <= last; ++stop) {
            if (Matches(element + 1, stop))
                return true;
        }
        return false;
    }

    std::vector<Element> m_elements;
    std::wstring m_name;
    std::size_t m_lastDot;
    std::vector<signed char> m_known;
};

}  // namespace

bool FileNameMatches(std::wstring_view pattern, std::wstring_view name)
{
    return Matcher(Compile(pattern), Folded(name)).Matches(0, 0);
}

bool FileNameLess(std::wstring_view first, std::wstring_view second)
{
    return Folded(first) < Folded(second);
}
