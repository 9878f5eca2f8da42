// What the properties pane asks of the view about the institution's schema.
#include "views/VantorView.h"

#include "document/VantorDoc.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjPropertyInfos.h"
#include "model/Objs.h"
#include "model/institution/ObjSchool.h"

#include <array>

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
