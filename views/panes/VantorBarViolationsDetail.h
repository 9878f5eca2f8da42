#pragma once
// The solver pane's text for one row of the violations list, in the message markup: the constraint and
// its resources, how the instance stands, the user's limits, what it measures now and its violation.

#include "foundation/data/DataObjs.h"
#include "platform/mfc/values/String.h"

class CAutoConstraintInstance;
class CConstraint;
class CVantorViolationRow;

class CVantorBarViolationsDetail {
public:
    // The days are the engine's, by its day numbers; the kind is the document's constraint kind of the
    // instance, null when the document has none.
    CVantorBarViolationsDetail(const CAutoConstraintInstance& instance, const CVantorViolationRow& shown, const CDataObjs& days,
                           const CConstraint* kind);

    CString GetText(bool rightToLeft) const;
    // By the constraint's scope: each day's range of periods (the period range only) or value, or the
    // sum of the values; empty for a scope that has none.
    CString GetCurrentText() const;

private:
    CString GetHeading() const;
    CString DayName(int day) const;

    const CAutoConstraintInstance& m_instance;
    const CVantorViolationRow& m_shown;
    const CDataObjs& m_days;
    const CConstraint* const m_kind;
};
