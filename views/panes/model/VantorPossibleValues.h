#pragma once
// The table in which a property definition's possible values are edited, as a tree model that the
// drop-down shows: one row per value with its text, identifier and colour, empty rows to type new
// values into, and the list's multiple flag, which says whether an object may take several values.
// The flag travels in the stored text as its separator ("; " against ", "), so setting or clearing it
// also chooses the joiner that reads it back.

#include "foundation/data/DataObjStrs.h"
#include "foundation/data/DataTreeNode.h"
#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"

class CDataTree;

namespace possible_values {

enum Column : int { kValueColumn = 0, kIdColumn = 1, kColorColumn = 2 };
inline constexpr int kLeastRows = 5;
inline constexpr WORD kMultipleFlag = 0x2;

// The stored text read with the list's own separators and quoting, numbers and colours.
CDataObjStrs Parse(const CString& stored);
bool IsMultiple(const CDataObjStrs& values);
// Sets or clears the flag; the other bits stay, but for the joiner's, which must read the flag back.
void SetMultiple(CDataObjStrs& values, bool multiple);

// The three columns, made when the table has none; the rows go, and every value gets one (its
// identifier and colour only when it has them), then at least one empty row and as many more as make
// up the least number of rows.
void FillTable(CDataTree& table, const CDataObjStrs& values);
// The rows with a value, in order, trimmed, an identifier that is no number read as 0; the list keeps
// its flag word but for the multiple flag, which the check gives.
CDataObjStrs ReadTable(CDataTree& table, const CDataObjStrs& stored, bool multiple);
// After an edit of the row's value cell: when it is the last row and its value is not empty, an empty
// row follows it, which is returned; null otherwise.
CDataTreeNode* GrowAfterEdit(CDataTree& table, CDataTreeNode* row, int column);

// The text the definition stores, and the one its row shows.
CString StorageText(const CDataObjStrs& values);
CString DisplayText(const CDataObjStrs& values);

}  // namespace possible_values
