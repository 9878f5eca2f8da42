/*
 * Checks a typed value on Return before the base editor handles the key.
 */
#include "views/panes/VantorConstraintValueEdit.h"

#include "platform/ui/input/KeyState.h"
#include "views/panes/VantorBarConstraintsList.h"

CVantorConstraintValueEdit::CVantorConstraintValueEdit(CVantorBarConstraintsList& list)
    : CListCtrlConstraint(&list), m_list(list)
{
}

BOOL CVantorConstraintValueEdit::OnEditKey(UINT key)
{
    if (key == static_cast<UINT>(VK_RETURN) && IsActive()) {
        const int row = GetEditRow();
        const int col = GetEditCol();
        if (!m_list.ValidateValue(row, col, GetCurrentText(row, col), false)) {
            m_list.DisplayWarningText();
            // Consumes the key, so the base class does not act on the refused text; other keys,
            // and Return without an active edit, go straight to it.
            return TRUE;
        }
    }
    return CListCtrlConstraint::OnEditKey(key);
}
