#pragma once
// The activities of the institution that involve the selected objects and pass the filter: one row per
// activity with its objects in their columns, and where the set is shown one bold row per set. Two
// report types make it, each with formats of its own.

#include "reports/RepReport.h"

class CObjActivity;

class CRepReportActivities : public CRepReport {
public:
    static constexpr int kReportType = 3;
    static constexpr int kSecondReportType = 10;
    static constexpr int kCategory = 5;
    // Filled only when the stored formats add them.
    static constexpr int kColumnLessons = 56;
    static constexpr int kColumnGroupSubjects = 57;

    CRepReportActivities(int reportType, CRepUserData* userData);

    void GetObjectKinds(std::map<int, int>& kinds) const override;
    void DefineColumns() override;
    bool Build() override;

private:
    // Whether a shown column of the id shows a property the test accepts.
    template <class Test>
    bool Shows(int columnId, Test test) const;
    void FillObjectColumns(CRepRow& row, CObj& activityOrSet) const;
    // The lessons the activity is placed in with their days, lessons of equal texts as one.
    CString FormatScheduledLessons(CObjActivity& activity) const;
    // Subject.group of every subject of every activity of the activity's groups.
    static CString FormatGroupSubjects(CObjActivity& activity);

    bool m_assistants = false;
    bool m_observers = false;
};
