#include "controls/message/markup/IntelliHelpMarkup.h"

#include <algorithm>
#include <climits>
#include <cwchar>

namespace {

constexpr wchar_t kFooterMark = L'\v';
constexpr wchar_t kEllipsis = L'\x2026';

bool IsSeparator(wchar_t ch)
{
    return ch == L'|' || ch == L'@';
}

// Removes ch when the text begins with it; says whether it did.
bool TakeLeading(CString& text, wchar_t ch)
{
    if (text.IsEmpty() || text[0] != ch)
        return false;
    text.Delete(0);
    return true;
}

bool TakeTrailing(CString& text, wchar_t ch)
{
    if (text.IsEmpty() || text[text.GetLength() - 1] != ch)
        return false;
    text.Delete(text.GetLength() - 1);
    return true;
}

// Cuts the text at its last CR and returns the number after it, or fallback without a CR.
int TakeNumberAfterLastReturn(CString& text, int fallback)
{
    const int at = text.ReverseFind(L'\r');
    if (at < 0)
        return fallback;
    const int number = CIntelliHelpMarkup::ReadNumber(text.Mid(at + 1));
    text = text.Left(at);
    return number;
}

CString WithEscapesReplaced(CString text)
{
    text.Replace(L"[at]", L"@");
    text.Replace(L"[plus]", L"+");
    return text;
}

std::vector<CString> SplitFields(const CString& content)
{
    static constexpr wchar_t kFieldBreak[] = L"}+{";
    std::vector<CString> fields;
    int start = 0;
    for (int at = content.Find(kFieldBreak); at >= 0; at = content.Find(kFieldBreak, start)) {
        fields.push_back(CIntelliHelpMarkup::StripBraces(content.Mid(start, at - start)));
        start = at + 3;
    }
    fields.push_back(CIntelliHelpMarkup::StripBraces(content.Mid(start)));
    return fields;
}

// ":a:b:" at the start of a part; a prefix that is not complete is text.
void TakePlacement(CString& content, CIntelliHelpMarkupSection& section)
{
    if (!content.IsEmpty() && content[0] == L':') {
        const int second = content.Find(L':', 1);
        const int third = second < 0 ? -1 : content.Find(L':', second + 1);
        if (third >= 0) {
            // The view indexes its columns by these: a negative one is column 0.
            section.firstColumn = std::max(0, CIntelliHelpMarkup::ReadNumber(content.Mid(1, second - 1)));
            section.extraColumns = std::max(0, CIntelliHelpMarkup::ReadNumber(content.Mid(second + 1, third - second - 1)));
            content = content.Mid(third + 1);
        }
    }
}

// A picture key with its index: "list:index" keeps the list, anything else is a bare index.
void SetPicture(const CString& key, CString& pictureKey, int& pictureIndex)
{
    const int colon = key.Find(L':');
    if (colon < 0) {
        pictureIndex = CIntelliHelpMarkup::ReadNumber(key);
        pictureKey.Format(L"%d", pictureIndex);
        return;
    }
    const int end = key.Find(L':', colon + 1);
    pictureIndex = CIntelliHelpMarkup::ReadNumber(end < 0 ? key.Mid(colon + 1) : key.Mid(colon + 1, end - colon - 1));
    pictureKey = key;
}

// "[" key "]" at the start of the text; the rest stays in the text.
bool TakePictureReference(CString& text, CString& pictureKey, int& pictureIndex)
{
    if (text.IsEmpty() || text[0] != L'[')
        return false;
    int end = text.Find(L']');
    if (end < 0)
        end = text.GetLength();
    SetPicture(text.Mid(1, end - 1), pictureKey, pictureIndex);
    text = end < text.GetLength() ? text.Mid(end + 1) : CString();
    return true;
}

void ReadTextSection(const std::vector<CString>& fields, CIntelliHelpMarkupSection& section)
{
    CString picture = fields[0];
    if (!picture.IsEmpty() && !TakePictureReference(picture, section.pictureKey, section.pictureIndex)) {
        section.colorSwatch = TakeLeading(picture, L'#');
        if (section.colorSwatch)
            section.pictureIndex = CIntelliHelpMarkup::ReadNumber(picture);
        else
            SetPicture(picture, section.pictureKey, section.pictureIndex);
    }

    CString title = fields.size() > 1 ? fields[1] : CString();
    section.singleLineTitle = TakeLeading(title, kEllipsis);
    section.title = WithEscapesReplaced(title);

    CString body = fields.size() > 2 ? fields[2] : CString();
    section.leftToRight = TakeLeading(body, L'<');
    section.boldBody = TakeLeading(body, L'>');
    section.treeNumber = TakeNumberAfterLastReturn(body, 0);
    body = WithEscapesReplaced(body);
    body.Replace(L"[br]", L"\n");
    body.Replace(L"\n ", L"\n");
    section.body = body;
}

CIntelliHelpMarkupLink ReadLink(CString label, const CString& numberText)
{
    CIntelliHelpMarkupLink link;
    link.numberText = numberText;
    int pictureIndex = -1;
    TakePictureReference(label, link.pictureKey, pictureIndex);
    link.bold = TakeLeading(label, L'>');
    link.arrow = TakeTrailing(label, L'>');
    label = WithEscapesReplaced(label);
    const int tip = label.Find(L'\r');
    if (tip >= 0) {
        link.tipText = label.Mid(tip + 1);
        label = label.Left(tip);
    }
    link.label = label;
    return link;
}

void ReadLinkSection(const std::vector<CString>& fields, CIntelliHelpMarkupSection& section)
{
    std::size_t next = 0;
    if (fields.size() % 2 == 0)
        section.pictureIndex = CIntelliHelpMarkup::ReadNumber(fields[next++]);
    CString header = fields[next++];
    // A layout divides by the columns: a count below one is one column.
    section.columns = std::max(1, TakeNumberAfterLastReturn(header, 1));
    section.title = WithEscapesReplaced(header);
    // Past the header the fields always come in pairs.
    for (; next + 1 < fields.size(); next += 2)
        section.links.push_back(ReadLink(fields[next], fields[next + 1]));
}

void AppendOutText(CString& outText, const CIntelliHelpMarkupSection& section)
{
    outText += L'\n';
    outText += section.title;
    if (section.kind == CIntelliHelpMarkupSection::Kind::Text) {
        outText += L'\n';
        outText += section.body;
        return;
    }
    for (const CIntelliHelpMarkupLink& link : section.links) {
        outText += L'\n';
        outText += link.label;
    }
}

}  // namespace

int CIntelliHelpMarkup::ReadNumber(const CString& text)
{
    // As the C library's wide atoi reads it, saturated.
    const long value = std::wcstol(text, nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

int CIntelliHelpMarkupLink::GetNumber() const
{
    return CIntelliHelpMarkup::ReadNumber(numberText);
}

CIntelliHelpMarkup CIntelliHelpMarkup::Parse(const CString& text)
{
    CIntelliHelpMarkup markup;
    CString body = text;
    const int footerAt = text.ReverseFind(kFooterMark);
    if (footerAt >= 0) {
        markup.footer = text.Mid(footerAt + 1);
        body = text.Left(footerAt);
        markup.footerTicked = TakeLeading(markup.footer, L'^');
        markup.footerBold = TakeLeading(markup.footer, L'>');
    }

    for (int at = FindNextPart(body, 0); at >= 0;) {
        const wchar_t separator = body[at];
        const int end = FindNextPart(body, at + 1);
        CString content = end < 0 ? body.Mid(at + 1) : body.Mid(at + 1, end - at - 1);
        CIntelliHelpMarkupSection& section = markup.sections.emplace_back();
        TakePlacement(content, section);
        const std::vector<CString> fields = SplitFields(content);
        if (separator == L'|') {
            ReadTextSection(fields, section);
        } else {
            section.kind = CIntelliHelpMarkupSection::Kind::Link;
            ReadLinkSection(fields, section);
        }
        AppendOutText(markup.outText, section);
        at = end;
    }
    markup.outText += L'\n';
    markup.outText += markup.footer;
    return markup;
}

int CIntelliHelpMarkup::FindNextPart(const CString& text, int start)
{
    bool braced = false;
    const int length = text.GetLength();
    for (int index = start < 0 ? 0 : start; index < length; ++index) {
        const wchar_t ch = text[index];
        if (!braced) {
            if (IsSeparator(ch))
                return index;
            braced = ch == L'{';
        } else if (ch == L'}') {
            braced = index + 1 < length && !IsSeparator(text[index + 1]) && text[index + 1] != L'{';
        }
    }
    return -1;
}

CString CIntelliHelpMarkup::StripBraces(CString field)
{
    field.Replace(L"}{", L"");
    TakeLeading(field, L'{');
    TakeTrailing(field, L'}');
    return field;
}

CString EscapeMarkup(CString text)
{
    text.Replace(L"@", L"[at]");
    text.Replace(L"+", L"[plus]");
    text.Replace(L'|', L'\n');
    return text;
}
