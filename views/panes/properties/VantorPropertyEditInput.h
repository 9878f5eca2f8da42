#pragma once
// One edit of a property row, as the properties pane, the Activities pane or the objects tree bar
// hands it over: the row and its value, and what the in-place editor held when the edit ended, read
// from it by the caller (the checked entries of a choices drop-down, the dates of a calendar
// drop-down, or neither, when the text alone counts).

#include "foundation/data/DataArrMap.h"
#include "platform/mfc/values/OleDateTime.h"
#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"

#include <optional>
#include <vector>

class CCtrlTreeChoices;
class CDataObjs;
class CObj;
class CObjProperty;
class CSchedBrowse;
class CSchedCellPtr;
class CSchedPropBrowse;

struct CVantorPropertyEditInput {
    enum Editor : int { kNoEditor = 0, kChoicesEditor = 1, kCalendarEditor = 2 };

    // The editor.
    Editor editor = kNoEditor;
    // The checked entries with their tag; null stands for none checked.
    const CCtrlTreeChoices* choices = nullptr;
    // The drop-down was opened for replacing: the shown value does not count.
    bool replace = false;
    // The first checked entry's row: its item data and its text in column 1.
    int firstItemData = 0;
    CString firstItemText;
    // The options tree's row "Participate in all group's activities", when the drop-down has one.
    std::optional<bool> participateInAll;
    // The first checked entry of the subject dictionary: its name and its code.
    std::optional<CString> dictionaryName;
    CString dictionaryCode;
    // The calendar's selected dates and the most it lets the user select (-1: no limit).
    std::vector<COleDateTime> dates;
    int maxSelCount = -1;

    // The row.
    int propertyId = 0;
    int kind = -1;  // the object kind of the pane's tab; 30 cells
    CString text;
    // What the row belongs to: an object, the cell chain of a cell row, or the pane's current
    // selection record for the rows that work on it.
    CObj* rowObject = nullptr;
    CSchedCellPtr* rowCells = nullptr;
    CSchedPropBrowse* rowRecord = nullptr;
    // The first object owns a per-object list value.
    const CDataObjs* rowOwners = nullptr;
    RECT rowRect{};
    // The values the pane's rows showed, by property id; null when the caller is not the pane's tree.
    const CDataArrMap<CObjProperty>* shownValues = nullptr;
    // The browse the step is recorded against; null for the view's current browse.
    const CSchedBrowse* browse = nullptr;
    CString rowCaption;
    // The pane shows the new-activity placeholder.
    bool newActivitySelected = false;
};
