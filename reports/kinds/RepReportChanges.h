#pragma once
// The daily changes of the objects of one kind against the planned timetable: lessons canceled or
// added on a changes day, and for a replaced lesson what was there ("Instead of") and what is there
// now ("Changed to"), with the day, times or periods, the lesson's objects and notes.

#include "foundation/data/DataObj.h"
#include "reports/RepReport.h"

#include <vector>

class CObj;
class CSchedCellPtr;

class CRepReportChanges : public CRepReport {
public:
    static constexpr int kReportType = 11;
    static constexpr int kCategory = 11;
    // The change types shown.
    enum : int { kCanceled = 1, kAdded = 2, kChangedTo = 4, kInsteadOf = 8 };

    explicit CRepReportChanges(CRepUserData* userData) : CRepReport(kReportType, kCategory, userData) {}

    void GetObjectKinds(std::map<int, int>& kinds) const override;
    void DefineColumns() override;
    bool Build() override;
    bool WorksOnChangesDays() const override { return true; }

private:
    // One change of an object to list; the records of one change entry and period share their rows.
    struct CChangeRecord {
        int type = 0;
        CDataObj object;
        CDataObj day;
        const CSchedCellPtr* cells = nullptr;
        CDataObj lesson;
        std::vector<CRepRow*>* rows = nullptr;
    };

    void AddEntryRows(CObj& item, int kind, const CSchedTime& rowTime, const CDataObj& lesson);
    void AddChangeRows(const CChangeRecord& record);
    // The row's change, day and time cells: the type's text (or the given one) in its colour and glyph.
    void SetChangeCells(CRepRow& row, const CChangeRecord& record, const CSchedTime& time, const CString& text);
    // The item's cells, blocked ones too, within the time on its day, or on every planned day that the
    // changes day stands for.
    CSchedCellPtr GetItemCells(CObj& item, const CSchedTime& time) const;
    CSchedCellPtr GetPlannedCells(CObj& item, const CSchedTime& time) const;
};
