#pragma once
// The quota records of the workload: one per job code of a workload file, with the quantity expected
// of the job per activity type, and one per row of the workload report, which adds up there what the
// activities plan and schedule per type and in total against those quotas.

#include "foundation/data/DataDecimal.h"
#include "foundation/data/DataTreeNode.h"
#include "model/quantities/ObjQuantity.h"
#include "platform/mfc/values/String.h"

#include <map>
#include <vector>

class CRepQuota {
public:
    // A record of the report: no file line and no tree leaf.
    CRepQuota() = default;
    // The job of a file line and its leaf in the workload tree.
    CRepQuota(const CString& department, const CString& jobCode, const CString& jobTitlePath, int line,
              CDataTreeNode* treeItem);
    CRepQuota(const CRepQuota&) = delete;
    CRepQuota& operator=(const CRepQuota&) = delete;
    virtual ~CRepQuota() = default;

    // The running sum of the key, 0 when first asked; the record keeps it.
    CDataDecimal& GetPropertyTotal(const CString& key);
    // Both per-type arrays of the report sized to the types, zero.
    void SizeUsage(std::size_t typeCount);

    // What the file requires of the job per activity type, in the order of the types' list.
    std::vector<CObjQuantity> quotas;
    // The report's sums per activity type: what the activities plan and what is scheduled of them.
    std::vector<CObjQuantity> planned;
    std::vector<CObjQuantity> scheduled;
    // Each activity once, whatever its types; and of those not to be scheduled.
    CObjQuantity plannedTotal;
    CObjQuantity scheduledTotal;
    CObjQuantity unscheduledPlannedTotal;
    CObjQuantity unscheduledScheduledTotal;
    CDataDecimal units;

    CString department;
    CString jobCode;
    CString jobTitlePath;
    // The line in its file (0 the header), which orders the jobs of one report column; -1 for none.
    int line = -1;
    CDataTreeNode* treeItem = nullptr;

private:
    std::map<CString, CDataDecimal> m_propertyTotals;
};

// A custom column of the workload report: the activity property it sums and the property of the
// report's objects that limits the sum, by the column's title.
struct CRepCustomPropertyQuota {
    int columnId = 0;
    int propId = 0;        // the activities'
    int columnPropId = 0;  // the column's, which the objects hold their limit in
    CString title;
};
