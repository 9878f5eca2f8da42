/*
 * Creates the record of a job from its file line and gives access to the sums of a report row.
 */
#include "reports/workload/RepQuota.h"

CRepQuota::CRepQuota(const CString& department, const CString& jobCode, const CString& jobTitlePath, int line,
                     CDataTreeNode* treeItem)
    : department(department), jobCode(jobCode), jobTitlePath(jobTitlePath), line(line), treeItem(treeItem)
{
}

CDataDecimal& CRepQuota::GetPropertyTotal(const CString& key)
{
    return m_propertyTotals[key];
}

void CRepQuota::SizeUsage(std::size_t typeCount)
{
    // Assigning replaces old contents, so sizing a record again also resets its sums.
    planned.assign(typeCount, CObjQuantity());
    scheduled.assign(typeCount, CObjQuantity());
}
