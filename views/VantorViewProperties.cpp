// What the properties pane asks of the view about the institution's schema.
#include "views/VantorView.h"

#include "document/VantorDoc.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjPropertyInfos.h"
#include "model/Objs.h"
#include "model/institution/ObjSchool.h"

#include <array>

// Activities are shown even without a document. Another kind needs a school that uses it and a row
// for it among the activity properties; with a row for groups alone, teachers and students still
// pass.
bool CVantorView::IsKindShown(int kind) const
{
    if (kind == kKindActivity)
        return true;
    CVantorDoc* const document = GetDoc();
    CObjSchool* const school = document != nullptr ? document->GetSchool() : nullptr;
    const CObjs* const activities = school != nullptr ? school->GetObjs(kKindActivity) : nullptr;
    if (activities == nullptr || !school->IsKindUsed(kind))
        return false;
    // Teachers and students take part through their groups too.
    const bool throughGroups = kind == kKindTeacher || kind == kKindStudent;
    return activities->m_infos.HasRowForKind(kind) || (throughGroups && activities->m_infos.HasRowForKind(kKindGroup));
}

// Both sides are needed, a property that tells a time and one that tells a day: enabling periods
// and weekdays passes, enabling start and end time alone does not.
bool CVantorView::HasRecurrenceProperties() const
{
    CVantorDoc* const document = GetDoc();
    const CObjs* const activities =
        document != nullptr && document->GetSchool() != nullptr ? document->GetSchool()->GetObjs(kKindActivity) : nullptr;
    if (activities == nullptr)
        return false;
    static constexpr std::array kTimes{kPropPeriods, kPropStartTime, kPropEndTime, kPropTimes};
    static constexpr std::array kDays{kPropDays, kPropWeekdays, kPropFromDate, kPropToDate};
    return activities->m_infos.AnyEnabled(kTimes) && activities->m_infos.AnyEnabled(kDays);
}
