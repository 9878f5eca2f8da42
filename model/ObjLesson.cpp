/*
 * Models a period whose times are minutes, keeping the entered times apart from the moved ones.
 * NormalizeTimes must run after the times are set, since GetLength and both length properties read
 * only the moved times, whereas SpreadLengthOf takes the entered ones. Deletion and the online
 * flag also depend on the parent list.
 */
#include "model/ObjLesson.h"

#include "foundation/data/DataStringID.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjDayLessons.h"

namespace {

constexpr int kPeriodDayEnd = 1440;
constexpr int kPeriodHalfDay = 720;
constexpr int kPhrasePeriodHolderFor = 3454;

}  // namespace

CObjLesson::CObjLesson(const CDataObj& list) : CObj(kKindPeriod)
{
    // A period may be left without a parent, so IsDeleted and IsOnline allow for a missing list.
    if (list.IsSet())
        SetParent(list, false);
}

void* CObjLesson::GetMemberPtr(int propId)
{
    switch (propId) {
    case kPropPeriodBlocked:
        return &m_blocked;
    case kPropPeriodOnline:
        return &m_online;
    case kPropPeriodBreak:
        return &m_break;
    case kPropPeriodStartTime:
        return &m_start;
    case kPropPeriodFilledStart:
        return &m_filledStart;
    case kPropPeriodEndTime:
        return &m_end;
    case kPropPeriodFilledEnd:
        return &m_filledEnd;
    default:
        return CObj::GetMemberPtr(propId);
    }
}

CObjProperty& CObjLesson::GetPropertyValue(CObjProperty& out, int propId)
{
    if (propId == kPropRangeLength) {
        out = CObjProperty(propId, CObjPropertyValue(GetLength()));
        return out;
    }
    if (propId == kPropRangeLengthText) {
        const int length = GetLength();
        CString text;
        if (length != -1)
            text.Format(L"%d", length);
        out = CObjProperty(propId, CObjPropertyValue(text));
        return out;
    }
    return CObj::GetPropertyValue(out, propId);
}

bool CObjLesson::IsDeleted()
{
    const CDataObj list = GetParent();
    return CObj::IsDeleted() || (list.IsSet() && list.m_pObj->IsDeleted());
}

bool CObjLesson::IsOnline()
{
    if (m_online)
        return true;
    const auto* list = dynamic_cast<const CObjDayLessons*>(GetParent().m_pObj);
    return list != nullptr && list->m_online;
}

void CObjLesson::NormalizeTimes()
{
    m_normalizedStart = m_start;
    m_normalizedEnd = m_end;
    if (m_start != -1 && m_end != -1) {
        // Must come before the loop: with a start of 480, an end of 0 becomes 1440, whereas
        // half-day steps from 0 would stop at 720.
        if (m_normalizedEnd == 0)
            m_normalizedEnd = kPeriodDayEnd;
        // A start of 600 with an end of 60 gives 780, so 10:00 to 1:00 is read as ending at 13:00.
        // Equal times give a length of 720.
        while (m_normalizedEnd <= m_normalizedStart)
            m_normalizedEnd += kPeriodHalfDay;
    }
    // Only an unset bound is filled, so a value entered before or left by an earlier run stays.
    if (m_filledStart == -1)
        m_filledStart = m_normalizedStart;
    if (m_filledEnd == -1)
        m_filledEnd = m_normalizedEnd;
}

int CObjLesson::GetLength() const
{
    // The moved times are also -1 while NormalizeTimes has not run, so the length is unknown until
    // then.
    if (m_normalizedStart == -1 || m_normalizedEnd == -1 || m_normalizedEnd < m_normalizedStart)
        return -1;
    return m_normalizedEnd - m_normalizedStart;
}

int CObjLesson::SpreadLengthOf(const CDataObj& ref)
{
    auto* period = dynamic_cast<CObjLesson*>(ref.m_pObj);
    if (period == nullptr || period->IsDeleted())
        return 0;
    return period->m_end - period->m_start;
}

CString NamePeriodHolder(int phrase, const CString& holdsFor)
{
    return CDataStringID(phrase).GetText() + L" " + CDataStringID(kPhrasePeriodHolderFor).GetText()
        + (holdsFor.IsEmpty() ? CString(L" (?)") : L" " + holdsFor);
}
