#pragma once
// When each object of a kind is available, unavailable or scheduled over the filter's days: one row per
// object for a single day with a time range or without time columns, else a row per section of each
// day, or per lesson while the Period column shows.

#include "model/SchedTime.h"
#include "reports/RepReport.h"

class CSchedLesson;

class CRepReportAvailability : public CRepReport {
public:
    static constexpr int kReportType = 2;
    static constexpr int kCategory = 4;
    static constexpr int kColumnAvailability = 28;
    // The flags of a time section, or-ed where sections overlap; a lesson beyond the day's range has
    // every bit.
    static constexpr UINT kFlagDayRange = 0x80000;
    static constexpr UINT kFlagUnavailable = 2;
    static constexpr UINT kFlagScheduled = 0x4000;

    explicit CRepReportAvailability(CRepUserData* userData) : CRepReport(kReportType, kCategory, userData) {}

    void GetObjectKinds(std::map<int, int>& kinds) const override;
    CString GetTitle() const override;
    void DefineColumns() override;
    bool Build() override;

private:
    void AddSummaryRow(CObj& item, const CSchedFilter& filter, bool timeRange);
    void AddDayRows(CObj& item, const CDataObj& day, const CSchedTime& range, bool notes, bool periods);
    void AddAvailabilityRow(CObj& item, const CSchedTime& time, const CSchedLesson* lesson, UINT flags,
                            const CString& note);
    // The status text in the Availability column with its colour, weight and glyph.
    static void SetStatus(CRepRow& row, int status);
};
