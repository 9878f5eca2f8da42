#include "vocabulary/KindNames.h"

#include "foundation/text/UtilString.h"
#include "vocabulary/PhraseLookup.h"

#include <algorithm>
#include <iterator>

namespace {

// One row per kind that has a name; 0 and null stand for what a kind lacks.
struct KindRow {
    int kind;
    UINT name;
    UINT plural;
    UINT all;
    const wchar_t* key;
    UINT icon;
    bool backFromName;     // GetKindFromPhrase maps the name phrase back to the kind
    UINT pluralMatched;    // the plural that GetKindFromPluralName compares
};

constexpr KindRow kKinds[] = {
    {0, 2577, 2504, 2621, L"T", 2577, true, 2504},
    {1, 2575, 2501, 2622, L"G", 2575, true, 2501},
    {2, 2581, 2502, 2624, L"R", 2581, true, 2502},
    {3, 3843, 2505, 3645, L"Q", 3843, true, 2505},
    {4, 3441, 2486, 2628, L"S", 3441, true, 2486},
    {5, 2576, 2500, 2623, L"U", 2576, true, 2500},
    {6, 3842, 2507, 5217, L"A", 3842, true, 2507},
    {7, 3877, 2858, 2858, L"sets", 3877, true, 2858},
    {9, 3671, 2506, 5486, L"W", 3671, true, 2506},
    {11, 3615, 3765, 3868, L"D", 3615, true, 3765},
    {13, 3616, 2503, 3790, L"L", 3616, true, 2503},
    {14, 5318, 3765, 3868, L"dayslessons", 2503, true, 0},
    {15, 3834, 3834, 3834, L"objectslessons", 3834, true, 5514},
    {16, 2699, 2487, 2487, L"conflicts", 2699, true, 2487},
    {19, 5295, 0, 0, nullptr, 5295, false, 0},
    {20, 5206, 0, 0, nullptr, 5206, false, 0},
    {21, 3890, 0, 0, nullptr, 3890, false, 0},
    {22, 3886, 3887, 5487, L"Y", 3886, true, 3887},
    {25, 5944, 5945, 0, L"HO", 5944, true, 5945},
    {30, 3881, 5294, 0, nullptr, 3881, true, 5294},
    {32, 2695, 0, 0, nullptr, 2695, true, 3723},
    {43, 6537, 6537, 0, nullptr, 0, true, 0},
    {44, 6538, 6538, 0, nullptr, 0, true, 0},
};

// The kinds in the order in which their plurals are compared.
constexpr int kPluralOrder[] = {5, 4, 0, 1, 2, 3, 6, 16, 11, 9, 22, 25, 13, 7, 15, 30, 32};

struct SwitchRow {
    UINT feature;
    UINT switchPhrase;
};

constexpr SwitchRow kSwitches[] = {
    {3433, 6206}, {5285, 6347}, {5286, 6356}, {5344, 6349}, {5358, 6354}, {5364, 6352},
    {5437, 6353}, {5758, 6346}, {5774, 6350}, {5892, 6351}, {6282, 6348}, {6527, 3865},
};

constexpr UINT kFirstKindSwitch = 3854;  // teacher; subject is 3859
constexpr UINT kFirstKindOrderPhrase = 230;

const KindRow* FindKind(int kind)
{
    const auto* row = std::ranges::find(kKinds, kind, &KindRow::kind);
    return row == std::end(kKinds) ? nullptr : row;
}

UINT Column(int kind, UINT KindRow::*column)
{
    const KindRow* row = FindKind(kind);
    return row ? row->*column : 0;
}

template <class PhraseText>
int FindPlural(const CString& text, PhraseText phraseText)
{
    CString trimmed = text;
    trimmed.Trim();
    if (trimmed.IsEmpty())
        return -1;
    for (const int kind : kPluralOrder) {
        if (trimmed.CompareNoCase(phraseText(Column(kind, &KindRow::pluralMatched), -1)) == 0)
            return kind;
    }
    return -1;
}

}  // namespace

CDataStringID GetKindNamePhrase(int kind)
{
    return CDataStringID(static_cast<int>(Column(kind, &KindRow::name)));
}

CDataStringID GetKindPluralPhrase(int kind)
{
    return CDataStringID(static_cast<int>(Column(kind, &KindRow::plural)));
}

CDataStringID GetKindAllPhrase(int kind)
{
    return CDataStringID(static_cast<int>(Column(kind, &KindRow::all)));
}

CString GetKindName(int kind)
{
    return GetKindNamePhrase(kind).GetText();
}

CString GetKindPluralName(int kind)
{
    return GetKindPluralPhrase(kind).GetText();
}

CString GetKindAllName(int kind)
{
    return GetKindAllPhrase(kind).GetText();
}

CString GetKindLetter(int kind)
{
    const KindRow* row = FindKind(kind);
    return row ? CString(row->key) : CString();
}

CGrfxImage GetKindImage(int kind, int sizeClass)
{
    const UINT icon = Column(kind, &KindRow::icon);
    return icon == 0 ? CGrfxImage() : GetPhraseImage(icon, sizeClass);
}

int GetKindFromPhrase(UINT phraseId)
{
    const auto* row = std::ranges::find_if(
        kKinds, [phraseId](const KindRow& kind) { return kind.backFromName && kind.name == phraseId; });
    return row == std::end(kKinds) ? -1 : row->kind;
}

int GetKindFromPluralName(const CString& text)
{
    return FindPlural(text, [](UINT id, int orientation) { return GetPhrase(id, orientation); });
}

int GetKindFromEnglishPluralName(const CString& text)
{
    return FindPlural(text, [](UINT id, int orientation) { return GetProgramPhrase(id, orientation); });
}

int GetKindOrder(int value)
{
    return value >= 0 && value <= 5 ? GetPhraseInt(kFirstKindOrderPhrase + value, -1) : value;
}

UINT GetKindSwitchPhrase(UINT phraseId)
{
    const auto* row = std::ranges::find(kSwitches, phraseId, &SwitchRow::feature);
    if (row != std::end(kSwitches))
        return row->switchPhrase;
    const int kind = GetKindFromPhrase(phraseId);
    return kind >= 0 && kind <= 5 ? kFirstKindSwitch + kind : 0;
}

CString FormatKindCount(int count, int kind, bool brief, const CString& suffix, const CString& unit)
{
    return FormatNameCount(count, count == 1 ? GetKindName(kind) : GetKindPluralName(kind), brief, suffix, unit);
}

CString FormatNameCount(int count, const CString& name, bool brief, const CString& suffix, const CString& unit)
{
    CString bare = name;
    const int parenthesis = bare.ReverseFind(L'(');
    if (parenthesis >= 0 && parenthesis + 1 < bare.GetLength() && bare[parenthesis + 1] >= L'0' &&
        bare[parenthesis + 1] <= L'9') {
        const bool blankBefore = parenthesis > 0 && bare[parenthesis - 1] == L' ';
        bare = bare.Left(blankBefore ? parenthesis - 1 : parenthesis);
    }
    // Joined piece by piece: a member tree captions every holder's header so, and formatting was most of it.
    CString text = bare + suffix;
    if (count < 2 && brief)
        return text;
    text += L" (";
    text += IntToString(count);
    text += unit;
    text += L')';
    return text;
}

CString FormatKindPluralCount(int count, int kind, bool brief)
{
    return FormatPluralCount(count, GetKindPluralName(kind), brief);
}

CString FormatPluralCount(int count, const CString& name, bool brief)
{
    CString text;
    if (count <= 0 && brief)
        text.Format(L"%s", name);
    else
        text.Format(L"%s (%d)", name, count);
    return text;
}
