/*
 * Turns a delimited text into a list of text elements and back. FromText cuts the text outside
 * quotes, lets CDataObjStr take number and colour off each piece, and records the kind of
 * separator in the list's flags. Format reads those flags to choose what to join with, and quotes
 * elements that hold a separator so that they are not cut there when read again. The remaining
 * methods match or exchange elements with a tree, a string list or another list.
 */
#include "foundation/data/DataObjStrs.h"

#include "foundation/data/CtrlTreeChoices.h"
#include "foundation/data/DataTree.h"
#include "foundation/data/ObjTextFormat.h"
#include "foundation/text/UtilString.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace {

// Every character that splits a text when no option takes it out; a text holding one is quoted.
constexpr const wchar_t* kSeparators = L",/;*@()[]{}\r\n";

struct SeparatorRule {
    wchar_t ch;
    int removedBy;  // the option that takes it out of the separators
    WORD tag;       // 0: it leaves the tag as it is
};

// One option can switch off several rules, as kBracketsJoin does for all six brackets. A rule with
// tag 0 still cuts but leaves no trace in the list's flags.
constexpr SeparatorRule kSeparatorRules[] = {
    {L',', CDataObjStrs::kCommaJoins, 0},
    {L'/', CDataObjStrs::kSlashJoins, 0},
    {L';', CDataObjStrs::kSemicolonJoins, 0x0002},
    {L'*', CDataObjStrs::kStarJoins, 0x0008},
    {L'@', CDataObjStrs::kAtJoins, 0x0080},
    {L')', CDataObjStrs::kBracketsJoin, 0x0100},
    {L']', CDataObjStrs::kBracketsJoin, 0x0200},
    {L'}', CDataObjStrs::kBracketsJoin, 0x0400},
    {L'(', CDataObjStrs::kBracketsJoin, 0x0800},
    {L'[', CDataObjStrs::kBracketsJoin, 0x1000},
    {L'{', CDataObjStrs::kBracketsJoin, 0x2000},
};

// Every rule's character lies among the first 128.
constexpr std::array<bool, 128> kHasSeparatorRule = [] {
    std::array<bool, 128> table{};
    // Evaluated at compile time, so a rule character of 128 or above stops the build instead of
    // writing outside the table.
    for (const SeparatorRule& rule : kSeparatorRules)
        table[static_cast<std::size_t>(rule.ch)] = true;
    return table;
}();

const SeparatorRule* FindSeparatorRule(wchar_t ch)
{
    // Most characters of a text have no rule, and the table tells so without the search.
    const auto code = static_cast<std::uint32_t>(ch);
    if (code >= kHasSeparatorRule.size() || !kHasSeparatorRule[code])
        return nullptr;
    for (const SeparatorRule& rule : kSeparatorRules) {
        if (rule.ch == ch)
            return &rule;
    }
    return nullptr;
}

// Whether the character cuts the text outside quotes.
bool Cuts(wchar_t ch, int options, wchar_t separator)
{
    // Line ends are tested before the explicit separator, so with kLineEndsSeparate they cut
    // beside it. An explicit separator replaces the whole rule table, and the joining options then
    // have no effect.
    if ((ch == L'\r' || ch == L'\n') && (options & CDataObjStrs::kLineEndsSeparate) != 0)
        return true;
    if (separator != 0)
        return ch == separator;
    const SeparatorRule* rule = FindSeparatorRule(ch);
    return rule != nullptr && (options & rule->removedBy) == 0;
}

CString Quoted(const CString& text)
{
    return text.FindOneOf(kSeparators) < 0 ? text : L"\"" + text + L"\"";
}

}  // namespace

CDataObjStrs::CDataObjStrs(const CString& text, int options, wchar_t separator, bool parseNumbers, bool parseColors)
{
    FromText(text, options, separator, parseNumbers, parseColors);
}

void CDataObjStrs::FromText(const CString& text, int options, wchar_t separator, bool parseNumbers, bool parseColors)
{
    FromText(text, text.GetLength(), options, separator, parseNumbers, parseColors);
}

void CDataObjStrs::FromText(const wchar_t* text, int length, int options, wchar_t separator, bool parseNumbers,
                            bool parseColors)
{
    // The list is emptied before the text is read, so the text must not belong to one of its own
    // elements. A null or empty text leaves it empty.
    RemoveAll(true);
    if (text == nullptr || length <= 0)
        return;
    WORD tag = 1;
    int start = 0;
    bool open = text[0] == L'"';
    bool quoted = false;
    if (open)
        start = 1;
    // The loop runs one step past the last character, and that step counts as a cut, which adds
    // the final element. An opening quote that is never closed therefore takes in the rest of the
    // text.
    for (int i = start; i <= length; ++i) {
        const bool end = i == length;
        if (!end && text[i] == L'"' && open) {
            open = false;
            quoted = true;
            continue;
        }
        if (!end && (open || !Cuts(text[i], options, separator)))
            continue;
        if (!end) {
            const SeparatorRule* rule = FindSeparatorRule(text[i]);
            // The last separator with a tag of its own decides: "a;b,c" ends with 0x0002, since
            // the comma has tag 0. With an explicit separator the tag stays 1.
            if (rule != nullptr && rule->tag != 0 && separator == 0)
                tag = rule->tag;
        }
        // Empty pieces are dropped, so "a,,b" gives a and b. A quoted empty text still gives an
        // element, because its closing quote makes the piece one character long.
        if (i > start) {
            CDataObjStr element;
            element.SetTextParsed(CString(text + start, i - start), parseNumbers, parseColors);
            // The piece starts after the opening quote but still holds the closing one. Trimming
            // waits until the number is off, because in "a":2 the quote reaches the end of the
            // text only then.
            if (quoted)
                element.m_strText.Trim(L'"');
            Add(element);
        }
        // Skips a single space after the separator; a second one belongs to the element. An
        // opening quote is recognised only here and at the very start of the text, elsewhere it is
        // an ordinary character.
        int next = i + 1;
        if (next < length && text[next] == L' ')
            ++next;
        quoted = false;
        open = next < length && text[next] == L'"';
        if (open)
            ++next;
        start = next;
        // The loop's own increment then lands on the first character of the next piece.
        i = next - 1;
    }
    SetFlags(tag);
}

bool CDataObjStrs::IsSingleElement(const wchar_t* text, int length, int options)
{
    // True means that FromText, with these options and no explicit separator, finds nothing to
    // cut. False does not prove several elements: one quoted word is refused too.
    return text != nullptr && length > 0
        && std::none_of(text, text + length, [options](wchar_t ch) { return ch == L'"' || Cuts(ch, options, 0); });
}

CString CDataObjStrs::Format(const CObjTextFormat& format) const
{
    const WORD tag = GetFlags();
    const wchar_t* separator = L"";
    // The format's separator overrides the tag, even when it is empty. Otherwise tags 0x0001 and
    // 0x0008 join with a comma, 0x0002 with a semicolon, and other tags with nothing in between.
    if (format.m_pszSeparator != nullptr)
        separator = format.m_pszSeparator;
    else if ((tag & 0x0009) != 0)
        separator = L", ";
    else if ((tag & 0x0002) != 0)
        separator = L"; ";
    CString text;
    for (int i = 0; i < GetCount(); ++i) {
        if (!text.IsEmpty())
            text += separator;
        // The quotes go round the formatted element, number and colour included, as in "a,b:2".
        text += Quoted(GetPtrAt(i)->Format(format));
    }
    return text;
}

void CDataObjStrs::MarkTreeItems(CCtrlTreeChoices& out, CDataTree& tree) const
{
    const auto find = [&tree](const CString& text, HTREEITEM below, bool exactCase) {
        return tree.FindItemByText(text, 0, below, true, exactCase, -1, -1, false, nullptr);
    };
    // The whole list is tried first as the text of one item, since an item's own text may contain
    // separators; a hit is marked alone.
    if (CDataTreeNode* whole = find(Format(g_DefaultTextFormat), nullptr, true)) {
        out.Add(CCtrlTreeChoice(whole, 1));
        return;
    }
    for (int i = 0; i < GetCount(); ++i) {
        const CString& text = GetPtrAt(i)->m_strText;
        CDataTreeNode* found = nullptr;
        const int fields = StringCountChar(text, L':');
        for (int field = 0; field < fields; ++field)
            found = find(GetTextField(text, L':', field), found, false);
        if (found != nullptr)
            out.Add(CCtrlTreeChoice(found, 1));
    }
}

void CDataObjStrs::ToStringList(CStringList& out) const
{
    out.RemoveAll();
    // Only the texts are handed over; numbers and colours are lost.
    for (int i = 0; i < GetCount(); ++i)
        out.AddTail(GetPtrAt(i)->m_strText);
}

void CDataObjStrs::SetFromStringList(const CStringList& strings)
{
    RemoveAll(true);
    // Each string becomes one element as it stands: "Math:2" keeps its ":2" in the text and gets
    // number 0, and separators do not cut.
    for (POSITION position = strings.GetHeadPosition(); position != nullptr;)
        Add(CDataObjStr(strings.GetNext(position)));
}

int CDataObjStrs::FindAnyOf(const CDataObjStrs& other) const
{
    if (&other == this)
        return 0;
    // The result is a position in this list, not in the other.
    for (int i = 0; i < GetCount(); ++i) {
        if (other.Find(*GetPtrAt(i)) >= 0)
            return i;
    }
    return -1;
}

int CDataObjStrs::GetNumberOf(const CDataObjStr& element) const
{
    const CDataObjStr* present = Lookup(element);
    // 0 can mean either an absent element or one whose number is 0.
    return present != nullptr ? present->m_number : 0;
}

void CDataObjStrs::SetNumberOf(const CDataObjStr& element, bool removeWhenZero)
{
    if (element.m_number == 0 && removeWhenZero) {
        Remove(element);
        return;
    }
    CDataObjStr* present = Lookup(element);
    // An element already present takes over only the number and keeps its colour; an absent one is
    // added whole, even with number 0 when removeWhenZero is false.
    if (present != nullptr)
        present->m_number = element.m_number;
    else
        Add(element);
}
