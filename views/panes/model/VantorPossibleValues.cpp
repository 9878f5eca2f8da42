/*
 * Converts a property's possible values between their stored text and an editable table. Parse
 * yields the values, FillTable lays them out with blank rows to type in, GrowAfterEdit adds
 * another when the last is used, and ReadTable collects the rows again for StorageText. The flag
 * word travels along with the values, because it holds how they are joined and whether several may
 * be chosen.
 */
#include "views/panes/model/VantorPossibleValues.h"

#include "foundation/data/DataTree.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/data/ObjTextFormat.h"
#include "foundation/text/UtilString.h"

#include <cwchar>
#include <cwctype>

namespace possible_values {
namespace {

constexpr UINT kValueTitle = 3891;
constexpr UINT kIdTitle = 3513;
constexpr UINT kColorTitle = 2043;
constexpr int kTextEdit = 2;
constexpr int kNumberEdit = 1;
constexpr int kColorEdit = 5;
// The joiners of the list's flag word: ", " for 0x1 or 0x8, which outrank "; " for 0x2.
constexpr WORD kCommaFlags = 0x0009;
constexpr WORD kCommaFlag = 0x0001;

// The whole text as a decimal number, signed; 0 for anything else.
int NumberOf(const CString& text)
{
    if (text.IsEmpty())
        return 0;
    wchar_t* end = nullptr;
    const long value = std::wcstol(text, &end, 10);
    // The number must reach the end of the text, so "12a" gives 0. The conversion itself would
    // skip leading blanks, hence the separate test that makes " 12" give 0 too.
    return end != nullptr && *end == L'\0' && !std::iswspace(text[0]) ? static_cast<int>(value) : 0;
}

// Zero becomes an empty cell, which NumberOf reads back as 0.
CString NumberText(int number)
{
    return number != 0 ? IntToString(number) : CString();
}

}  // namespace

CDataObjStrs Parse(const CString& stored)
{
    return CDataObjStrs(stored, 0, 0, true, true);
}

bool IsMultiple(const CDataObjStrs& values)
{
    return (values.GetFlags() & kMultipleFlag) != 0;
}

// Keeps the joiner in step with the choice. Multiple clears both comma bits, as they would outrank
// the other joiner; single adds 0x1 only when neither is set, so an existing 0x8 stays. The
// remaining flags are untouched.
void SetMultiple(CDataObjStrs& values, bool multiple)
{
    WORD flags = values.GetFlags();
    if (multiple) {
        flags = static_cast<WORD>((flags & ~kCommaFlags) | kMultipleFlag);
    } else {
        flags = static_cast<WORD>(flags & ~kMultipleFlag);
        // Without a joiner the values would run into one another.
        if ((flags & kCommaFlags) == 0)
            flags |= kCommaFlag;
    }
    values.SetFlags(flags);
}

void FillTable(CDataTree& table, const CDataObjStrs& values)
{
    table.ClearAll(false);
    // Columns are added only to a table that has none, so a refill does not double them.
    if (table.GetColumnCount() == 0) {
        table.AddColumn(kPropName, CDataStringID(static_cast<int>(kValueTitle)), 0, 100, -1, kTextEdit);
        table.AddColumn(kPropId, CDataStringID(static_cast<int>(kIdTitle)), 0, 50, -1, kNumberEdit);
        table.AddColumn(kPropColor, CDataStringID(static_cast<int>(kColorTitle)), 0, 50, -1, kColorEdit);
    }
    for (int i = 0; i < values.GetCount(); ++i) {
        const CDataObjStr& value = *values.GetPtrAt(i);
        CDataTreeItem& item = table.InsertItem(value.m_strText, nullptr, nullptr, nullptr, false)->GetItem();
        // -1: the value was stored without a number.
        if (value.m_number != -1)
            item.SetCellText(kIdColumn, NumberText(value.m_number));
        item.SetCellText(kColorColumn, NumberText(value.m_color));
    }
    // Runs at least once, so a blank row follows the values even when they already fill kLeastRows
    // or more.
    do
        table.InsertItem(CString(), nullptr, nullptr, nullptr, false);
    while (table.GetRoot()->GetChildCount() < kLeastRows);
}

// Builds a new list from the rows and takes only the flags from the stored values. Rows without a
// value text are skipped, even if they hold a number or a colour, which also drops the blank rows
// FillTable added.
CDataObjStrs ReadTable(CDataTree& table, const CDataObjStrs& stored, bool multiple)
{
    CDataObjStrs values;
    values.SetFlags(stored.GetFlags());
    for (const CDataTreeNode* row = table.GetRoot()->GetFirstChild(); row != nullptr; row = row->GetNext()) {
        CString text = row->GetItem().GetCellText(kValueColumn);
        text.Trim();
        if (text.IsEmpty())
            continue;
        CString id = row->GetItem().GetCellText(kIdColumn);
        id.Trim();
        CDataObjStr value(text);
        value.m_number = NumberOf(id);
        value.m_color = NumberOf(row->GetItem().GetCellText(kColorColumn).Trim());
        values.Add(value);
    }
    // Comes after the stored flags are copied, so that the new choice overrides the old one.
    SetMultiple(values, multiple);
    return values;
}

// Keeps a blank row at the end: only a nonblank text in the last row's value column adds one.
// Returns the new row, or null when none was needed.
CDataTreeNode* GrowAfterEdit(CDataTree& table, CDataTreeNode* row, int column)
{
    if (row == nullptr || column != kValueColumn || row != table.GetRoot()->GetLastChild())
        return nullptr;
    CString text = row->GetItem().GetCellText(kValueColumn);
    if (text.Trim().IsEmpty())
        return nullptr;
    return table.InsertItem(CString(), nullptr, nullptr, nullptr, false);
}

// Numbers and colours are written along with the texts; DisplayText omits them, so storing its
// result would lose both.
CString StorageText(const CDataObjStrs& values)
{
    return values.Format(CObjTextFormat().SetFlags(CObjTextFormat::kShowQuantities | CObjTextFormat::kShowAllNumbers
                                                   | CObjTextFormat::kShowColors));
}

CString DisplayText(const CDataObjStrs& values)
{
    return values.Format(CObjTextFormat().SetFlags(CObjTextFormat::kShowQuantities));
}

}  // namespace possible_values
