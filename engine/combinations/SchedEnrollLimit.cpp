// The participant limits that the enrolment search reads.

#include "engine/combinations/SchedEnrollLimit.h"

#include "foundation/data/ObjKinds.h"
#include "model/ObjActivity.h"
#include "model/ObjSet.h"

#include <algorithm>

namespace {

// A limit for all students counts from 1 (0 is none); a gender's from 0 (-1 is none).
int TighterLimit(int limit, int other, bool total)
{
    const bool applies = total ? other > 0 : other >= 0;
    if (!applies)
        return limit;
    // The -1 for "no limit yet" needs its own case, since std::min would keep it as the smallest
    // value. 25 and 20 give 20.
    return limit == -1 ? other : std::min(limit, other);
}

}  // namespace

// Gender 0 reads the totals, 1 the male figures, any other value the female ones. The activity's
// own limit and its set's are combined, and the tighter one holds.
CSchedEnrollLimit CSchedEnrollLimit::Of(CObjActivity& activity, int gender)
{
    const auto pick = [gender](int total, int male, int female) { return gender == 0 ? total : gender == 1 ? male : female; };
    const CObjActivity::CStudentQuota own = activity.GetStudentQuota();
    int limit = TighterLimit(-1, pick(own.total, own.male, own.female), gender == 0);
    if (const CObjSet* set = activity.GetEffectiveSet())
        limit = TighterLimit(limit, pick(set->m_maxStudents, set->m_maxStudentsMale, set->m_maxStudentsFemale), gender == 0);
    CSchedEnrollLimit result;
    result.count = activity.CountPersons(kKindStudent, gender, nullptr);
    // Without a limit only the count is filled in, so test applies before reading free.
    if (limit == -1)
        return result;
    result.applies = true;
    result.limit = limit;
    // Negative when overfilled: a limit of 24 with 26 participants gives -2.
    result.free = limit - result.count;
    return result;
}
