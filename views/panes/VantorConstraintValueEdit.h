#pragma once
// The in-place editor of the constraints list's value cells: Return checks the typed text with the
// row's other two values first, and a refused text keeps the editor open under its warning.

#include "grid/list/ListCtrlConstraint.h"

class CVantorBarConstraintsList;

class CVantorConstraintValueEdit final : public CListCtrlConstraint {
public:
    explicit CVantorConstraintValueEdit(CVantorBarConstraintsList& list);

    BOOL OnEditKey(UINT key) override;

private:
    CVantorBarConstraintsList& m_list;
};
