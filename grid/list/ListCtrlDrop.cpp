/*
 * Hands the field's text to the owner after the base update.
 */
#include "grid/list/ListCtrlDrop.h"

void CListCtrlDrop::UpdateText()
{
    CCtrlDrop::UpdateText();
    if (GetField().m_hWnd == nullptr)
        return;
    CString text;
    GetField().GetWindowText(text);
    m_owner.OnDropText(text);
}
