/*
 * Turns a language's name into its entry in the language list and back: the way there searches a
 * fixed table, the way back cuts the text at its last parenthesis and needs no table.
 */
#include "vocabulary/LanguageNames.h"

#include <algorithm>
#include <iterator>

namespace {

struct LanguageName {
    const wchar_t* lowerName;
    const wchar_t* displayName;
};

// The first column must stay in lower case, because the search lower-cases the name it is given
// and then compares exactly.
constexpr LanguageName kLanguageNames[] = {
    {L"albanian", L"Albanian (Shqip)"},
    {L"arabic", L"Arabic (العربية)"},
    {L"chinese simplified", L"Chinese Simplified (简体中文)"},
    {L"chinese traditional", L"Chinese Traditional (中国传统的)"},
    {L"czech", L"Czech (Čeština)"},
    {L"danish", L"Danish (Dansk)"},
    {L"dutch", L"Dutch (Nederlands)"},
    {L"english", L"English"},
    {L"finnish", L"Finnish (Suomi)"},
    {L"french", L"French (Français)"},
    {L"german", L"German (Deutsch)"},
    {L"hebrew", L"Hebrew (עברית)"},
    {L"indonesian", L"Indonesian (Bahasa Indonesia)"},
    {L"italian", L"Italian (Italiano)"},
    {L"japanese", L"Japanese (日本語)"},
    {L"korean", L"Korean (한국어)"},
    {L"polish", L"Polish (Polski)"},
    {L"portuguese", L"Portuguese (Português)"},
    {L"russian", L"Russian (Русский)"},
    {L"spanish", L"Spanish (Español)"},
    {L"swedish", L"Swedish (Svenska)"},
    {L"turkish", L"Turkish (Türkçe)"},
};

}  // namespace

CString GetLanguageDisplayName(const CString& languageName)
{
    CString lower = languageName;
    lower.MakeLower();
    const auto* found =
        std::ranges::find_if(kLanguageNames, [&lower](const LanguageName& entry) { return lower == entry.lowerName; });
    return found == std::end(kLanguageNames) ? lower : CString(found->displayName);
}

CString GetLanguageBaseName(const CString& displayName)
{
    const int parenthesis = displayName.ReverseFind(L'(');
    // Without a parenthesis the text goes back as it is, not even trimmed.
    if (parenthesis < 0)
        return displayName;
    // In "French (Français)" the parenthesis is at 7, so the cut gives "French " and the trim
    // takes off the blank.
    CString base = displayName.Left(parenthesis);
    return base.Trim();
}
