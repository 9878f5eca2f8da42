#pragma once
// How much work each object's activities give it: per activity type and in total what is scheduled,
// planned and required of it by the job entries of the workload files, its teaching units against its
// own maximum, and the activities' custom numbers against the object's own limits. Rows are split by the
// object's employers, by departments and by its job entries; a value over its limit is red, one at it
// green. A type's subtotal sums the parts of its "scheduled ⁄ planned ⁄ required" texts one by one.

#include "reports/RepReport.h"

#include <map>

class CRepQuota;
class CRepWorkload;

class CRepReportWorkload : public CRepReport {
public:
    static constexpr int kReportType = 14;
    static constexpr int kCategory = 13;
    static constexpr int kColumnDepartment = 30;
    static constexpr int kColumnJobCode = 31;
    static constexpr int kColumnJobTitle = 32;
    static constexpr int kColumnEmployer = 49;
    // The column of type i is this plus i.
    static constexpr int kFirstTypeColumn = 100;

    // The jobs come from the table given.
    CRepReportWorkload(CRepUserData* userData, CRepWorkload& workload);

    void GetObjectKinds(std::map<int, int>& kinds) const override;
    void DefineColumns() override;
    bool Build() override;

private:
    struct BuildState;
    struct ObjectLists;

    // Phase one: the activity's quantities into the sums of its employers, departments and objects.
    void AddActivity(BuildState& state, CObj& activity);
    // Phase two: the object's rows per employer and department, and per job entry of its codes.
    void AddObjectRows(BuildState& state, CObj& object);
    void AddUsageRow(const BuildState& state, CObj& object, const ObjectLists& lists, CRepQuota& quota,
                     const CRepQuota* entry, const CString& employer, int departmentIndex);

    CRepWorkload& m_workload;
};
