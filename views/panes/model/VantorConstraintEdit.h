#pragma once
// The decisions of a constraint value edit without the list's window: the three texts with the edited
// one in place checked together, the warning phrase of a refusal and the style of the accepted cell;
// and the browse of the edit's undo step, which brings the Constraints pane back to its scope.

#include "engine/constraints/InstanceValues.h"
#include "schedule/browse/SchedBrowse.h"

// The three value columns of a row, in their order.
enum ConstraintValueColumn : int { kConstMinColumn = 0, kConstMaxColumn = 1, kConstDesColumn = 2 };

struct CConstraintEditCheck {
    int code = kValuesValid;
    UINT warning = 0;  // the phrase of a refusal
    bool bold = false;
    bool italic = false;

    bool IsValid() const { return code == kValuesValid; }
};

// The stored values with the column's text replaced by the one typed.
CConstraintEditCheck CheckConstraintEdit(const CInstanceValues& stored, int column, const CString& text);

// The step's browse: the filter word in the third selection slot, the scope tab in the fourth, the
// tab's objects; the first two slots stay -1.
CSchedBrowse MakeConstraintStepBrowse(int filterWord, int scopeTab, const CDataObjs& objects);
