#include "vocabulary/ImportTextChoices.h"

#include "vocabulary/PhraseLookup.h"

#include <mutex>

namespace {

constexpr UINT kPhraseAuto = 5748;
constexpr UINT kPhraseNone = 5238;
constexpr int kAutoEncoding = 4;

// The enclosing characters after "None", in the order shared by both lists, then the end marker.
const CStringArray& BuildChoices(std::once_flag& once, CStringArray& choices, const wchar_t* const* texts)
{
    std::call_once(once, [&] {
        choices.Add(GetPhrase(kPhraseNone));
        for (; *texts != nullptr; ++texts)
            choices.Add(*texts);
    });
    return choices;
}

}  // namespace

CString GetEncodingName(int code)
{
    static const wchar_t* const names[] = {L"ANSI", L"Unicode big endian", L"Unicode", L"UTF-8"};
    if (code == kAutoEncoding)
        return GetPhrase(kPhraseAuto);
    return code >= 0 && code < kAutoEncoding ? CString(names[code]) : CString();
}

CString GetLineEndName(int code)
{
    static const wchar_t* const names[] = {L"CR", L"LF", L"CRLF"};
    return code >= 0 && code < 3 ? CString(names[code]) : CString();
}

const CStringArray& GetFieldBeginningChoices()
{
    static const wchar_t* const texts[] = {L"\"", L"'", L"[", L"(", L"{", L"end", nullptr};
    static std::once_flag once;
    static CStringArray choices;
    return BuildChoices(once, choices, texts);
}

const CStringArray& GetFieldEndingChoices()
{
    static const wchar_t* const texts[] = {L"\"", L"'", L"]", L")", L"}", L"end", nullptr};
    static std::once_flag once;
    static CStringArray choices;
    return BuildChoices(once, choices, texts);
}
