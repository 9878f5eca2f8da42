/*
 * Converts a font description to the font cache's key, and to and from XML. Defaults come from the
 * phrases, both for a new description and for a size or face that ReadXml finds missing or empty,
 * so they follow the phrases in force at that moment.
 */
#include "graphics/GrfxFontDesc.h"

#include "foundation/text/LeadingNumber.h"
#include "vocabulary/PhraseLookup.h"

#include <string>

namespace {

// The text of the element's first text child; empty when it has none.
CString ChildText(CDataXml::xml_node element, LPCTSTR name)
{
    const int index = element.find_child_index(name);
    if (index < 0)
        return CString();
    const CDataXml::xml_node child = element.child_at(static_cast<unsigned>(index));
    // Other kinds of child are passed over, and text after the first such node is ignored.
    for (unsigned i = 0; i < child.child_count(); ++i) {
        const CDataXml::xml_node text = child.child_at(i);
        if (text.kind() == CDataXml::node_text || text.kind() == CDataXml::node_cdata)
            return text.value_or_empty();
    }
    return CString();
}

void AppendChild(CDataXml::xml_node element, LPCTSTR name, const CString& value)
{
    CDataXml::xml_node child = element.append_child(CDataXml::node_element);
    child.set_name(name);
    child.append_child(CDataXml::node_text).set_value(value);
}

CString FormatInt(int value)
{
    CString text;
    text.Format(L"%d", value);
    return text;
}

}  // namespace

CGrfxFontDesc::CGrfxFontDesc()
    : size(GetPhraseInt(kPhraseUiFontSize))
    , face(GetPhrase(kPhraseUiFontFaces))
{
}

// The parameters share the members' names: in each initialiser the outer name is the member and
// the inner one the parameter.
CGrfxFontDesc::CGrfxFontDesc(int size, const CString& face, bool bold, bool underline, bool italic, bool strikeout,
    int angle)
    : size(size)
    , face(face)
    , bold(bold)
    , underline(underline)
    , italic(italic)
    , strikeout(strikeout)
    , angle(angle)
{
}

// Size 90, face Arial and bold alone give "90\nArial\n1000\n0". A field that changes the font has
// to be part of the key, or two different descriptions would share one cached font.
CString CGrfxFontDesc::GetKey() const
{
    // Joined by hand, not formatted: every text laid out looks its fonts up by it.
    const auto flag = [](bool on) { return on ? L'1' : L'0'; };
    std::wstring key = std::to_wstring(size);
    key += L'\n';
    key += static_cast<LPCTSTR>(face);
    key += L'\n';
    key += {flag(bold), flag(underline), flag(italic), flag(strikeout), L'\n'};
    key += std::to_wstring(angle);
    return CString(key.c_str(), static_cast<int>(key.size()));
}

void CGrfxFontDesc::WriteXml(CDataXml::xml_node element) const
{
    AppendChild(element, L"font-size", FormatInt(size));
    AppendChild(element, L"font-name", face);
    AppendChild(element, L"bold", bold ? L"1" : L"0");
    AppendChild(element, L"underline", underline ? L"1" : L"0");
    AppendChild(element, L"italic", italic ? L"1" : L"0");
    AppendChild(element, L"strikeout", strikeout ? L"1" : L"0");
    AppendChild(element, L"angle", FormatInt(angle));
}

void CGrfxFontDesc::ReadXml(CDataXml::xml_node element)
{
    // An element that is present but empty counts as missing, so an empty face written by WriteXml
    // reads back as the UI face.
    const auto textOr = [element](LPCTSTR name, const CString& fallback) {
        const CString text = ChildText(element, name);
        return text.IsEmpty() ? fallback : text;
    };
    size = ReadLeadingInt(textOr(L"font-size", GetPhrase(kPhraseUiFontSize)));
    face = textOr(L"font-name", GetPhrase(kPhraseUiFontFaces));
    // A number other than 0 sets the flag, not just 1.
    bold = ReadLeadingInt(textOr(L"bold", L"0")) != 0;
    underline = ReadLeadingInt(textOr(L"underline", L"0")) != 0;
    italic = ReadLeadingInt(textOr(L"italic", L"0")) != 0;
    strikeout = ReadLeadingInt(textOr(L"strikeout", L"0")) != 0;
    angle = ReadLeadingInt(textOr(L"angle", L"0"));
}
