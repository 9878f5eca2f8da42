/*
 * Turns setting values into the texts shown for them, using the phrases and the reading direction
 * of the program's language.
 */
#include "export/PrintExpSettingItems.h"

#include "foundation/data/DataDecimal.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <cstdlib>

namespace {


}  // namespace

CString FormatFontStep(int step)
{
    const wchar_t* const sign = step > 0 ? L"+" : L"-";
    CString text;
    // The sign is placed by hand, so abs keeps it from appearing twice: -3 gives "-3", or "3-"
    // from right to left.
    if (g_bRightToLeft)
        text.Format(L"%d%s", std::abs(step), sign);
    else
        text.Format(L"%s%d", sign, std::abs(step));
    return text;
}

CString FormatCentimetres(int tenths)
{
    // The value counts tenths, so 215 reads 21.5.
    const CString number = CDataDecimal(tenths, 1).Format(L"%d.%d");
    const CString unit = GetPhrase(kPhraseCentimetreUnit);
    return g_bRightToLeft ? unit + L" " + number : number + L" " + unit;
}

CString FormatCustomPaper(int widthTenths, int heightTenths)
{
    CString text;
    text.Format(L"%s x %s %s", LPCTSTR(CDataDecimal(widthTenths, 1).Format(L"%d.%d")),
                LPCTSTR(CDataDecimal(heightTenths, 1).Format(L"%d.%d")), LPCTSTR(GetPhrase(kPhraseCentimetreUnit)));
    return text;
}

std::vector<CString> GetFieldMarks(bool beginnings)
{
    // Both lists run in parallel: index 3 is "[" here and "]" in the list of endings.
    if (beginnings)
        return {GetPhrase(kPhraseNoneText), L"\"", L"'", L"[", L"(", L"{"};
    return {GetPhrase(kPhraseNoneText), L"\"", L"'", L"]", L")", L"}"};
}

CString MaskSecret(const CString& secret)
{
    CString mask;
    // One bullet for each character, so the mask shows the secret's length; an empty secret gives
    // an empty mask.
    for (int index = 0; index < secret.GetLength(); ++index)
        mask += L'\u2022';
    return mask;
}
