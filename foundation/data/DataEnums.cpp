/*
 * Turns sets of enumeration values into display text and back. Format sorts a copy and passes each
 * value to FormatValue, which tests for the days list, then for no tree, and then looks for a row
 * that carries the value. FromText goes the other way and adds to the set, while ToObjs and
 * FromChoices carry it to and from the checked rows of a tree. The days list is recognised by its
 * address, so it must be installed in the services before days show as names.
 */
#include "foundation/data/DataEnums.h"

#include "foundation/calendar/WeekArithmetic.h"
#include "foundation/data/CtrlTreeChoices.h"
#include "foundation/data/DataEnumsServices.h"
#include "foundation/data/DataObjStrs.h"
#include "foundation/data/DataTree.h"
#include "foundation/text/DataPhraseServices.h"
#include "foundation/text/LeadingNumber.h"
#include "foundation/text/UtilString.h"

namespace {

constexpr int kDayNamePhrase = 206;       // Sunday to Saturday
constexpr int kShortDayNamePhrase = 213;  // Su to Sa
constexpr int kDaysPerWeek = 7;

bool IsDaysList(const CDataTree* tree)
{
    return tree != nullptr && tree == GetDataEnumsServices().daysList;
}

CString FormatDay(int day, bool shortNames, bool numeric)
{
    if (day < 0 || day >= kDaysPerWeek)
        return CString();
    return numeric ? IntToString(day + 1) : CDataEnums::GetWeekdayName(day, shortNames);
}

}  // namespace

CString CDataEnums::GetWeekdayName(int day, bool shortName)
{
    // The two runs of phrases adjoin, so without this test day 7 would give 206 + 7 = 213, the
    // short name of Sunday.
    if (day < 0 || day >= kDaysPerWeek)
        return CString();
    return GetDataPhrase(static_cast<UINT>((shortName ? kShortDayNamePhrase : kDayNamePhrase) + day));
}

CDataEnums::CDataEnums(std::initializer_list<int> values)
    : CDataArrMap(static_cast<int>(values.size()), -1, values.begin())
{
}

CString CDataEnums::FormatValue(int value, CDataTree* tree, bool shortNames, bool numeric)
{
    if (IsDaysList(tree))
        return FormatDay(value, shortNames, numeric);
    if (tree == nullptr)
        return IntToString(numeric ? value + 1 : value);
    const CDataTreeNode* row = tree->FindItemByData(static_cast<DWORD>(value), nullptr, true);
    if (row == nullptr)
        return CString();
    if (!numeric)
        return row->GetItem().GetText();
    const CString position = row->GetItem().GetCellText(1);
    return position.IsEmpty() ? IntToString(value + 1) : position;
}

CString CDataEnums::Format(CDataTree* tree, bool shortNames, bool numeric) const
{
    CDataEnums shown(*this);
    if (IsDaysList(tree))
        shown.SortDays();
    else if (tree != nullptr)
        shown.Sort(true);
    CString joined;
    for (int i = 0; i < shown.GetCount(); ++i) {
        const CString text = FormatValue(shown.GetAt(i), tree, shortNames, numeric);
        // Skipped before the separator is added, so a value without a text leaves no doubled
        // comma.
        if (text.IsEmpty())
            continue;
        if (!joined.IsEmpty())
            joined += L", ";
        joined += text;
    }
    return joined;
}

void CDataEnums::FromText(const CString& text, CDataTree* tree)
{
    const CDataObjStrs items(text);
    for (int i = 0; i < items.GetCount(); ++i) {
        const CString& item = items.GetPtrAt(i)->m_strText;
        const CDataTreeNode* row = tree == nullptr
            ? nullptr
            : tree->FindItemByText(item, 0, nullptr, true, false, tree->GetColumnCount() - 1, -1, false, nullptr);
        // A row's text wins over a number: an item "3" that a row shows in some column gives that
        // row's data word. Without such a row it is the value 3 itself, with no shift by one as in
        // numeric output.
        if (row != nullptr)
            Add(static_cast<int>(row->GetItem().GetData()));
        else if (item[0] >= L'0' && item[0] <= L'9')
            Add(ReadLeadingInt(item));
    }
}

void CDataEnums::ToObjs(CCtrlTreeChoices& out, CDataTree& tree) const
{
    out.RemoveAll(true);
    out.Reserve(GetCount());
    for (int i = 0; i < GetCount(); ++i) {
        if (CDataTreeNode* row = tree.FindItemByData(static_cast<DWORD>(GetAt(i)), nullptr, true))
            out.Add(CCtrlTreeChoice(row, 1));
    }
}

void CDataEnums::FromChoices(const CCtrlTreeChoices& choices)
{
    RemoveAll(true);
    Reserve(choices.GetCount());
    for (int i = 0; i < choices.GetCount(); ++i) {
        if (const CDataTreeNode* row = choices.GetPtrAt(i)->item)
            Add(static_cast<int>(row->GetItem().GetData()));
    }
}

void CDataEnums::SortDays()
{
    // The days held count from 0 for Sunday, the argument of GetDayOfWeekIndex from 1.
    SortWith([](int a, int b) { return GetDayOfWeekIndex(a + 1) - GetDayOfWeekIndex(b + 1); });
}

int CDataEnums::GetMax() const
{
    int max = -1;
    for (int i = 0; i < GetCount(); ++i) {
        // The first value is taken as it is, so a set of values below -1 still gives its own
        // largest.
        if (i == 0 || GetAt(i) > max)
            max = GetAt(i);
    }
    return max;
}

int CDataEnums::CompareByMax(const CDataEnums& other) const
{
    // Decided first, since the -1 that GetMax gives for an empty set would otherwise put it in
    // front.
    if (IsEmpty() != other.IsEmpty())
        return IsEmpty() ? 1 : -1;
    const int max = GetMax();
    const int otherMax = other.GetMax();
    if (max != otherMax)
        return max < otherMax ? -1 : 1;
    // {5} goes before {1, 5}, while {1, 5} and {2, 5} give 0 without being equal sets.
    return GetCount() - other.GetCount();
}
