/*
 * Takes one list element apart into text, number and colour, and puts it together again.
 * SetTextParsed strips the suffixes from the right and Format appends them in the opposite order,
 * so the two must agree on number before colour.
 */
#include "foundation/data/DataObjStr.h"

#include "foundation/data/ObjTextFormat.h"
#include "foundation/text/LeadingNumber.h"
#include "platform/mfc/values/Map.h"

#include <cwctype>

namespace {

// The longest run of hexadecimal digits at the start; 0 when there is none.
int ReadLeadingHex(const CString& text)
{
    unsigned int value = 0;
    for (int i = 0; i < text.GetLength() && std::iswxdigit(text[i]); ++i) {
        const wchar_t ch = text[i];
        const unsigned int digit = std::iswdigit(ch) ? ch - L'0' : std::towupper(ch) - L'A' + 10;
        // Each digit shifts the value four bits, so "1FF" gives 511; beyond eight digits only the
        // last eight count.
        value = value << 4 | digit;
    }
    return static_cast<int>(value);
}

}  // namespace

CDataObjStr::CDataObjStr(const CString& text)
{
    SetText(text);
}

void CDataObjStr::SetText(const CString& text)
{
    SetTextParsed(text, false, false);
}

void CDataObjStr::SetTextParsed(const CString& text, bool parseNumber, bool parseColor)
{
    CString rest = text;
    m_color = 0;
    // The colour goes first because it stands last: "Math:2#000000FF" gives colour 255 and leaves
    // "Math:2", from which the number 2 and the text "Math" follow.
    const int hash = rest.ReverseFind(L'#');
    if (parseColor && hash >= 0) {
        m_color = ReadLeadingHex(rest.Mid(hash + 1));
        rest = rest.Left(hash);
    }
    m_number = 0;
    if (parseNumber) {
        const int colon = rest.ReverseFind(L':');
        m_number = colon >= 0 ? ReadLeadingInt(rest.Mid(colon + 1)) : -1;
        if (colon >= 0)
            rest = rest.Left(colon);
    }
    m_strText = rest;
}

CString CDataObjStr::Format(const CObjTextFormat& format) const
{
    CString text = m_strText;
    CString mapped;
    if (format.m_pTextMap != nullptr && format.m_pTextMap->Lookup(text, mapped))
        text = mapped;
    // Tested after the mapping, so a text mapped to an empty one shows no number or colour either.
    if (text.IsEmpty())
        return text;
    if ((format.m_flags & CObjTextFormat::kShowQuantities) != 0
        && (m_number > 1 || (format.m_flags & CObjTextFormat::kShowAllNumbers) != 0))
        text.AppendFormat(L":%d", m_number);
    if ((format.m_flags & CObjTextFormat::kShowColors) != 0 && m_color != 0)
        text.AppendFormat(L"#%.8X", m_color);
    return text;
}
