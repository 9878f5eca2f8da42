#pragma once
// How much of a room's or an equipment's capacity the timetable takes: the students and people in a room
// against its maximum numbers, the items of equipment in use against those in stock, each as used with
// a percentage and as left, over-use in red. One row per scheduled cell while a lesson column shows,
// else one per time slice, per day or per object with the busiest slice.

#include "model/SchedTime.h"
#include "reports/RepReport.h"

#include <vector>

class CSchedCellPtr;

class CRepReportUtilization : public CRepReport {
public:
    static constexpr int kReportType = 13;
    static constexpr int kCategory = 12;
    static constexpr int kColumnStudentsUsed = 33;
    static constexpr int kColumnStudentsLeft = 34;
    static constexpr int kColumnPeopleUsed = 35;
    static constexpr int kColumnPeopleLeft = 36;
    static constexpr int kColumnQuantityUsed = 51;
    static constexpr int kColumnQuantityLeft = 52;

    explicit CRepReportUtilization(CRepUserData* userData) : CRepReport(kReportType, kCategory, userData) {}

    void GetObjectKinds(std::map<int, int>& kinds) const override;
    void DefineColumns() override;
    bool Build() override;

    // With detail a row per cell of each slice, its use counted after the slice's earlier cells; else
    // one row for the time with the peak of the slices.
    void AddUsageRows(bool detail, CObj& item, const CSchedTime& time, const std::vector<CSchedCellPtr>& chains);

    // The references less students and rooms that take part online.
    static int CountInPerson(const CDataObjs& list);

private:
    // The measure's usage and left cells: used against the limit with what earlier cells of the slice
    // left, over-use marked; a limit below 1 shows the number used alone.
    void SetUsage(CRepRow& row, int usedColumn, int leftColumn, int used, int earlier, int limit) const;
};
