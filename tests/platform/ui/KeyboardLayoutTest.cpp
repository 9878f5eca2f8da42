/*
 * Checks that the keyboard layout's language follows the one set on the test display and that
 * locale queries name that language. LayoutLanguage and LocaleText reduce the Windows calls to
 * plain values for comparing. The display's layout outlasts a test, so a test that changes it sets
 * English again.
 */
#include "platform/ui/input/KeyboardLayout.h"
#include "platform/win/ErrorCodes.h"
#include "platform/win/Locale.h"
#include "tests/support/ui/TestDisplay.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// The low 16 bits of a layout handle hold its language identifier.
LANGID LayoutLanguage()
{
    return static_cast<LANGID>(reinterpret_cast<std::uintptr_t>(GetKeyboardLayout(0)) & 0xFFFF);
}

// GetLocaleInfoW counts the terminating null, so one is taken off; a result of 0 is a failure and
// gives an empty string.
std::wstring LocaleText(LCID locale, LCTYPE type)
{
    wchar_t text[32] = L"untouched";
    const int copied = GetLocaleInfoW(locale, type, text, 32);
    return copied > 0 ? std::wstring(text, static_cast<std::size_t>(copied - 1)) : std::wstring();
}

TEST(KeyboardLayout, TheLayoutsLanguageIsTheDisplaysAndNamesItself)
{
    EXPECT_EQ(PRIMARYLANGID(LayoutLanguage()), LANG_ENGLISH) << "the headless keyboard types English";
    EXPECT_EQ(LayoutLanguage() & 0x3FF, 9);

    ui::test::SetKeyboardLayout(MAKELANGID(LANG_GERMAN, SUBLANG_DEFAULT));
    // German is primary language 0x07, and the default sublanguage 1 sits above its ten bits:
    // 0x0400 + 0x07.
    EXPECT_EQ(LayoutLanguage(), 0x0407);
    const LCID german = MAKELCID(LayoutLanguage(), SORT_DEFAULT);
    EXPECT_EQ(LocaleText(german, LOCALE_SNATIVELANGNAME), L"Deutsch");
    EXPECT_EQ(LocaleText(german, LOCALE_SENGLANGUAGE), L"German");
    EXPECT_EQ(LocaleText(german, LOCALE_SISO639LANGNAME), L"de");
    ui::test::SetKeyboardLayout(MAKELANGID(LANG_ENGLISH, SUBLANG_DEFAULT));
}

TEST(KeyboardLayout, LanguageNamesComeByThePrimaryLanguageAndTellTheirSize)
{
    EXPECT_EQ(LocaleText(0x040D, LOCALE_SNATIVELANGNAME), L"עברית");
    EXPECT_EQ(LocaleText(0x0C07, LOCALE_SNATIVELANGNAME), L"Deutsch") << "German of Austria";
    EXPECT_EQ(LocaleText(0x0809, LOCALE_SNATIVELANGNAME), L"English") << "English of Britain";
    EXPECT_EQ(GetLocaleInfoW(0x0407, LOCALE_SNATIVELANGNAME, nullptr, 0), 8) << "seven characters and the end";

    wchar_t small[4];
    // Eight characters are needed and four offered, so the call returns 0 instead of a shortened
    // name.
    EXPECT_EQ(GetLocaleInfoW(0x0407, LOCALE_SNATIVELANGNAME, small, 4), 0);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    wchar_t text[32];
    EXPECT_EQ(GetLocaleInfoW(0x0437, LOCALE_SNATIVELANGNAME, text, 32), 0) << "a language the layer does not know";
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(GetLocaleInfoW(0x0407, 0x0002, text, 32), 0) << "a kind of text the layer does not give";
    EXPECT_EQ(GetLastError(), ERROR_INVALID_FLAGS);
}

}  // namespace
