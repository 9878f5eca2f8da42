/*
 * Answers the names of a language from a fixed table. GetLocaleInfoW checks the kind of text
 * first, then the language and the buffer, and only then picks the text and measures it. Nothing
 * is written to the buffer unless the whole text and its terminator fit.
 */
#include "platform/win/Locale.h"

#include "platform/win/ErrorCodes.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// The views point at string literals, which live as long as the program.
struct LanguageNames {
    WORD primary;
    std::wstring_view native;
    std::wstring_view english;
    std::wstring_view iso639;
};

// The search is linear, so the order is free. The count must match the rows: with too few, the
// zeroed entries left at the end would match a primary language of 0.
constexpr std::array<LanguageNames, 22> kLanguages{{
    {0x01, L"العربية", L"Arabic", L"ar"},
    {0x04, L"中文", L"Chinese", L"zh"},
    {0x05, L"čeština", L"Czech", L"cs"},
    {0x06, L"dansk", L"Danish", L"da"},
    {LANG_GERMAN, L"Deutsch", L"German", L"de"},
    {0x08, L"Ελληνικά", L"Greek", L"el"},
    {LANG_ENGLISH, L"English", L"English", L"en"},
    {0x0A, L"español", L"Spanish", L"es"},
    {0x0C, L"français", L"French", L"fr"},
    {0x0D, L"עברית", L"Hebrew", L"he"},
    {0x0E, L"magyar", L"Hungarian", L"hu"},
    {0x10, L"italiano", L"Italian", L"it"},
    {0x13, L"Nederlands", L"Dutch", L"nl"},
    {0x15, L"polski", L"Polish", L"pl"},
    {0x16, L"português", L"Portuguese", L"pt"},
    {0x18, L"română", L"Romanian", L"ro"},
    {0x19, L"русский", L"Russian", L"ru"},
    {0x1A, L"hrvatski", L"Croatian", L"hr"},
    {0x1B, L"slovenčina", L"Slovak", L"sk"},
    {0x1D, L"svenska", L"Swedish", L"sv"},
    {0x1F, L"Türkçe", L"Turkish", L"tr"},
    {0x24, L"slovenščina", L"Slovenian", L"sl"},
}};

}  // namespace

int GetLocaleInfoW(LCID locale, LCTYPE type, LPWSTR buffer, int size)
{
    if (type != LOCALE_SNATIVELANGNAME && type != LOCALE_SENGLANGUAGE && type != LOCALE_SISO639LANGNAME) {
        SetLastError(ERROR_INVALID_FLAGS);
        return 0;
    }
    // The sublanguage drops out here: 0x0407 and 0x0807 both give 0x07, German.
    const WORD primary = PRIMARYLANGID(LANGIDFROMLCID(locale));
    const auto found = std::ranges::find(kLanguages, primary, &LanguageNames::primary);
    // A null buffer is accepted only with size 0, where just the count is asked for.
    if (found == kLanguages.end() || size < 0 || (size > 0 && !buffer)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const std::wstring_view text = type == LOCALE_SNATIVELANGNAME ? found->native
                                   : type == LOCALE_SENGLANGUAGE  ? found->english
                                                                  : found->iso639;
    // The count includes the terminator: "Deutsch" needs 7 + 1 = 8, so a size of 8 fits and 7 is
    // refused.
    const int needed = static_cast<int>(text.size()) + 1;
    if (size == 0)
        return needed;
    if (size < needed) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::ranges::copy(text, buffer);
    buffer[text.size()] = L'\0';
    return needed;
}
