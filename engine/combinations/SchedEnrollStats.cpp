// The overflow statistics of the enrolment search.

#include "engine/combinations/SchedEnrollStats.h"

#include "engine/combinations/SchedEnrollLimit.h"
#include "foundation/data/DataObj.h"
#include "foundation/data/DataObjs.h"
#include "foundation/data/ObjKinds.h"
#include "model/ObjActivity.h"
#include "model/ObjStudent.h"

#include <algorithm>

CSchedEnrollStats::CRecord CSchedEnrollStats::CRecord::Of(int count, int limit)
{
    // A limit of -1 gives the same record as a default one, so adding it to a sum changes nothing.
    if (limit == -1)
        return {0, 0, -1, -1};
    const int overflow = count > limit ? count - limit : 0;
    // Free places are known only while the count is within the limit: 20 against 25 gives {0, 0,
    // 5, 20}, and 26 against 25 gives {1, 1, -1, 26}.
    return {overflow, overflow, count > limit ? -1 : limit - count, count};
}

void CSchedEnrollStats::CRecord::Add(const CRecord& other)
{
    totalOverflow += other.totalOverflow;
    largestOverflow = std::max(largestOverflow, other.largestOverflow);
    largestCount = std::max(largestCount, other.largestCount);
    // The unknown mark -1 would win a plain minimum, so it is kept out on both sides; in
    // largestCount the same -1 simply loses to a real count.
    if (other.fewestFree != -1)
        fewestFree = fewestFree == -1 ? other.fewestFree : std::min(fewestFree, other.fewestFree);
}

CSchedEnrollStats::CRecord CSchedEnrollStats::Sum(const CDataObjs& activities, int mask)
{
    CRecord sum;
    for (int i = 0; i < activities.GetCount(); ++i) {
        if (auto* activity = dynamic_cast<CObjActivity*>(activities.GetPtrAt(i)->m_pObj))
            sum.Add(Get(*activity, mask));
    }
    return sum;
}

bool CSchedEnrollStats::HasOverflow(const CDataObjs& activities)
{
    for (const int mask : {kAllStudents, kByGender, kByGroup}) {
        // Overflows are clamped at 0 in CRecord::Of, so one activity's free places cannot cancel
        // another's overflow in the total.
        if (Sum(activities, mask).totalOverflow != 0)
            return true;
    }
    return false;
}

int CSchedEnrollStats::Compare(const CDataObjs& a, const CDataObjs& b)
{
    for (const int mask : {kAllStudents, kByGender, kByGroup}) {
        const CRecord first = Sum(a, mask);
        const CRecord second = Sum(b, mask);
        if (first.totalOverflow != second.totalOverflow)
            return first.totalOverflow - second.totalOverflow;
        if (first.largestOverflow != second.largestOverflow)
            return first.largestOverflow - second.largestOverflow;
    }
    const CRecord first = Sum(a, kAllStudents);
    const CRecord second = Sum(b, kAllStudents);
    if (first.fewestFree != second.fewestFree) {
        // An unknown number of free places ranks last. With both known, 3 in the first list and 5
        // in the second give 2, in favour of the second.
        if (first.fewestFree == -1)
            return 1;
        if (second.fewestFree == -1)
            return -1;
        return second.fewestFree - first.fewestFree;
    }
    return first.largestCount - second.largestCount;
}

const CSchedEnrollStats::CRecord& CSchedEnrollStats::Get(CObjActivity& activity, int mask)
{
    const int index = mask == kAllStudents ? 0 : mask == kByGender ? 1 : 2;
    // A new activity starts with no mask computed. The reference handed out stays valid as further
    // activities are added, since a std::map does not move its entries. A stored record is not
    // worked out again, so later changes in enrolment do not show in it.
    CEntry& entry = m_entries[&activity];
    if ((entry.computed & mask) == 0) {
        entry.records[index] = Compute(activity, mask);
        entry.computed |= mask;
    }
    return entry.records[index];
}

CSchedEnrollStats::CRecord CSchedEnrollStats::Compute(CObjActivity& activity, int mask) const
{
    CRecord record;
    if (mask == kAllStudents) {
        const CSchedEnrollLimit limit = CSchedEnrollLimit::Of(activity, 0);
        // One is added for the student being enrolled: 25 taking part under a limit of 25 count as
        // 26, an overflow of 1.
        if (limit.limit > 0)
            record = CRecord::Of(limit.count + 1, limit.limit);
    } else if (mask == kByGender) {
        // The limit of the second gender, where there is one, stands for both.
        for (const int gender : {1, 2}) {
            const CSchedEnrollLimit limit = CSchedEnrollLimit::Of(activity, gender);
            if (limit.applies)
                record = CRecord::Of(limit.count + (m_student.m_gender == gender ? 1 : 0), limit.limit);
        }
    } else if (!activity.m_maxStudentsPerGroup.IsEmpty()) {
        CDataObjs students;
        activity.CollectPersons(kKindStudent, nullptr, nullptr, &students);
        const CDataObjs& own = m_student.GetAllGroups();
        for (int i = 0; i < activity.m_maxStudentsPerGroup.GetCount(); ++i) {
            const CDataObj& group = *activity.m_maxStudentsPerGroup.GetPtrAt(i);
            if (group.GetKind() != kKindGroup)
                continue;
            // The student counts through the groups they belong to and is left out of the loop
            // below, so one already taking part is not counted twice.
            int inGroup = own.Find(group) >= 0 ? 1 : 0;
            for (int s = 0; s < students.GetCount(); ++s) {
                CObj* student = students.GetPtrAt(s)->m_pObj;
                if (student != nullptr && student != &m_student && student->BelongsTo(group))
                    ++inGroup;
            }
            // A quota below 1 is treated as 1. The groups' overflows add up, so groups over by 1
            // and by 2 give a total of 3 and a largest of 2.
            record.Add(CRecord::Of(inGroup, std::max<int>(1, group.m_qty)));
        }
    }
    return record;
}
