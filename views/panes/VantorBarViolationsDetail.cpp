/*
 * Turns one constraint instance into markup text for the solver pane. GetText picks one of two
 * layouts by the row's kind and fills it with the constraint's name, the resources, a heading for
 * how the instance stands and lines of figures. Heading and violation come from the row handed in,
 * while the current figures are evaluated from the instance at the moment the text is asked for.
 * The object holds only references and a pointer to its inputs, so they have to outlive it.
 */
#include "views/panes/VantorBarViolationsDetail.h"

#include "engine/AutoConstraintInstance.h"
#include "engine/constraints/AutoConstraint.h"
#include "engine/constraints/ConstInstance.h"
#include "engine/constraints/Constraint.h"
#include "engine/time/AutoSlotGrid.h"
#include "engine/patterns/AutoValueArray.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/Obj.h"
#include "views/panes/lists/VantorViolationRow.h"
#include "vocabulary/PhraseLookup.h"

#include <algorithm>

namespace {

constexpr UINT kIgnoredHeadingPhrase = 6150;
constexpr UINT kFulfilledHeadingPhrase = 6149;
constexpr UINT kMinimumPhrase = 6133;
constexpr UINT kMaximumPhrase = 6134;
constexpr UINT kDesirablePhrase = 6132;
constexpr UINT kCurrentPhrase = 6135;
constexpr UINT kViolationPhrase = 3607;
constexpr UINT kQuantityPhrase = 2578;
constexpr UINT kScheduledPhrase = 2579;

// Empty without a value, so that a limit the user left open has no line.
CString DetailLine(UINT phrase, const CString& value)
{
    return value.IsEmpty() ? CString() : GetPhrase(phrase) + L": " + value + L"\n";
}

// Puts the separator before each part but the first, so callers can skip days freely without
// leaving a stray comma.
void JoinDetailPart(CString& text, const CString& part)
{
    text += text.IsEmpty() ? part : L", " + part;
}

}  // namespace

CVantorBarViolationsDetail::CVantorBarViolationsDetail(const CAutoConstraintInstance& instance, const CVantorViolationRow& shown,
                                               const CDataObjs& days, const CConstraint* kind)
    : m_instance(instance)
    , m_shown(shown)
    , m_days(days)
    , m_kind(kind)
{
}

CString CVantorBarViolationsDetail::GetText(bool rightToLeft) const
{
    const CAutoConstraint* const constraint = m_instance.m_pConstraint;
    const CString name = constraint != nullptr ? constraint->GetDisplayName() : CString();
    const CString image = m_kind != nullptr ? m_kind->m_image.GetKeyText() : CString();
    const CString violation = m_shown.GetViolationText(rightToLeft);
    CString text;
    // A scheduling row has no user limits to show: its quantity is the engine's maximum, 0 without
    // values. The scheduled line is part of the format itself and so stays even when the current
    // text is empty.
    if (m_shown.kind == CVantorViolationRow::kSchedulingKind) {
        const CAutoInstanceValues* const values = m_instance.GetValues(-1);
        text.Format(L"|{}+{%s - %s}+{%s}|{[%s]}+{}+{%s: %d\n%s: %s\n%s: %s}", static_cast<LPCTSTR>(name),
                    static_cast<LPCTSTR>(m_shown.resourceText), static_cast<LPCTSTR>(GetHeading()), static_cast<LPCTSTR>(image),
                    static_cast<LPCTSTR>(GetPhrase(kQuantityPhrase)), values != nullptr ? values->m_maximum : 0,
                    static_cast<LPCTSTR>(GetPhrase(kScheduledPhrase)), static_cast<LPCTSTR>(GetCurrentText()),
                    static_cast<LPCTSTR>(GetPhrase(kViolationPhrase)), static_cast<LPCTSTR>(violation));
        return text;
    }
    // The limits are the texts of the document instance rather than the engine's numbers. Without
    // a document instance they stay empty and their lines drop out.
    CInstanceValues limits;
    if (m_instance.m_pDocInstance != nullptr)
        limits = m_instance.m_pDocInstance->GetValues(m_instance.m_nIndex, -1);
    // Each DetailLine brings its own line break or is empty, so the violation follows directly
    // whichever of the four lines are left out. The temporary strings live until the Format call
    // ends, which keeps the pointers passed to it valid.
    text.Format(L"|{}+{%s - %s}+{%s}|{[%s]}+{}+{%s%s%s%s%s: %s}", static_cast<LPCTSTR>(name),
                static_cast<LPCTSTR>(m_shown.resourceText), static_cast<LPCTSTR>(GetHeading()), static_cast<LPCTSTR>(image),
                static_cast<LPCTSTR>(DetailLine(kMinimumPhrase, limits.m_strMin)),
                static_cast<LPCTSTR>(DetailLine(kMaximumPhrase, limits.m_strMax)),
                static_cast<LPCTSTR>(DetailLine(kDesirablePhrase, limits.m_strDes)),
                static_cast<LPCTSTR>(DetailLine(kCurrentPhrase, GetCurrentText())),
                static_cast<LPCTSTR>(GetPhrase(kViolationPhrase)), static_cast<LPCTSTR>(violation));
    return text;
}

CString CVantorBarViolationsDetail::GetHeading() const
{
    // The order matters: an ignored instance is headed as ignored even when its counts are all
    // zero, and the kind's own violation text is reached only with some count other than zero.
    if (m_shown.ignored)
        return GetPhrase(kIgnoredHeadingPhrase);
    if (std::ranges::all_of(m_shown.score, [](int count) { return count == 0; }))
        return GetPhrase(kFulfilledHeadingPhrase);
    return m_kind != nullptr ? m_kind->m_violation : CString();
}

CString CVantorBarViolationsDetail::DayName(int day) const
{
    CString name;
    // A day number beyond the engine's days, or a day without an object, gives an empty name; the
    // caller still writes its figures after the colon.
    if (day < m_days.GetCount())
        if (CObj* const object = m_days.GetAt(day).m_pObj)
            object->GetPropertyText(name, kPropShortOrName);
    return name;
}

CString CVantorBarViolationsDetail::GetCurrentText() const
{
    const CAutoConstraint* const constraint = m_instance.m_pConstraint;
    if (constraint == nullptr)
        return CString();
    CAutoValueArray values;
    m_instance.Evaluate(values, nullptr);
    CString text;
    switch (constraint->m_scope) {
    case CAutoConstraint::kScopeCells: {
        // Cell values have a text for the lesson range only, and the grid is needed to cut the
        // flat array into days.
        if (constraint->m_typeCode != kConstraintLessonRange || constraint->m_pGrid == nullptr)
            break;
        const int periods = constraint->m_pGrid->GetLessonsPerDay();
        for (int day = 0; day < constraint->m_pGrid->GetDayCount(); ++day) {
            // The start value doubles as the mark of a day in which no period counted. With 6
            // periods a day, day 1 reads values 6 to 11; if these are 0, 2, 3, 0, 5, 0 the part is
            // the day's name followed by ":2-5".
            int smallest = CAutoValueArray::kNoValue;
            int largest = 0;
            // The second condition stops at the end of the values, which may cover fewer cells
            // than the grid has.
            for (int period = 0; period < periods && day * periods + period < values.GetSize(); ++period) {
                const int value = values.Get(day * periods + period);
                if (value == 0 || value == CAutoValueArray::kNoValue)
                    continue;
                smallest = std::min(smallest, value);
                largest = std::max(largest, value);
            }
            if (smallest == CAutoValueArray::kNoValue)
                continue;
            CString part;
            part.Format(L"%s:%d-%d", static_cast<LPCTSTR>(DayName(day)), smallest, largest);
            JoinDetailPart(text, part);
        }
        break;
    }
    case CAutoConstraint::kScopeDays:
        for (int day = 0; day < values.GetSize(); ++day) {
            // A zero is a real result here and is shown, unlike in the cells above; only a day
            // without a value is left out.
            if (values.Get(day) == CAutoValueArray::kNoValue)
                continue;
            CString part;
            part.Format(L"%s:%d", static_cast<LPCTSTR>(DayName(day)), values.Get(day));
            JoinDetailPart(text, part);
        }
        break;
    case CAutoConstraint::kScopeTotal:
    case CAutoConstraint::kScopeWeightedDays:
    case CAutoConstraint::kScopeDayPattern:
    case CAutoConstraint::kScopeLessonPattern:
    case CAutoConstraint::kScopeSlotNamePattern:
        text.Format(L"%d", values.Sum());
        break;
    default:
        break;
    }
    return text;
}
