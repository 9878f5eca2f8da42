/*
 * Checks a typed constraint value together with the two stored ones and builds the browse for its
 * undo step. A refusal returns early with its message and no style.
 */
#include "views/panes/model/VantorConstraintEdit.h"

CConstraintEditCheck CheckConstraintEdit(const CInstanceValues& stored, int column, const CString& text)
{
    // Works on a fresh set of values, so the stored one stays unchanged even when the edit is
    // refused. A column other than Min or Max counts as Des.
    CInstanceValues values(stored.m_strMin, stored.m_strMax, stored.m_strDes);
    if (column == kConstMinColumn)
        values.m_strMin = text;
    else if (column == kConstMaxColumn)
        values.m_strMax = text;
    else
        values.m_strDes = text;
    CConstraintValueSet allowed;
    CConstraintValueSet desired;
    CConstraintValueFlags flags;
    CConstraintEditCheck check;
    check.code = ValidateConstraintValues(values.m_strMin, values.m_strMax, values.m_strDes, allowed, desired, flags);
    if (!check.IsValid()) {
        check.warning = GetConstraintValueMessage(check.code);
        return check;
    }
    // Only the edited column's marker sets the style; one in Max does not embolden an edit of Min.
    check.bold = (column == kConstMinColumn && values.MinHasMarker()) || (column == kConstMaxColumn && values.MaxHasMarker());
    check.italic = column == kConstDesColumn && values.DesHasMarker();
    return check;
}

CSchedBrowse MakeConstraintStepBrowse(int filterWord, int scopeTab, const CDataObjs& objects)
{
    CSchedBrowse browse;
    browse.m_selections[2] = filterWord;
    browse.m_selections[3] = scopeTab;
    browse.m_objects = objects;
    return browse;
}
