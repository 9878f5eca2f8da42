#pragma once
// The conflicts of the timetable by the objects of one kind: one row per conflict, or one per lesson of
// the conflict when a lesson column other than the kind's own is shown; the object, the conflict's
// text in red, its day, times or periods, and on request the lesson's objects, note and activity.

#include "reports/RepReport.h"

class CObj;
class CSchedCell;
class CSchedConflict;

class CRepReportConflicts : public CRepReport {
public:
    static constexpr int kReportType = 1;
    static constexpr int kCategory = 3;

    // What brings the document's conflicts of a kind up to date before they are read: the conflicts
    // pane installs it. Without it the store is read as it stands.
    using ConflictsUpdater = void (*)(CVantorDoc& document, int objKind);
    static void SetConflictsUpdater(ConflictsUpdater updater);

    explicit CRepReportConflicts(CRepUserData* userData) : CRepReport(kReportType, kCategory, userData) {}

    void GetObjectKinds(std::map<int, int>& kinds) const override;
    void DefineColumns() override;
    bool Build() override;

private:
    // A lesson column other than the kind's own is shown.
    bool ShowsLessons() const;
    void AddRow(CObj& item, const CSchedConflict& conflict, const CSchedCell* lesson);
    // The name of the item's lesson the time lies in, or the first and last names of several.
    CString GetPeriodText(CObj& item, const CSchedTime& time) const;
};
