#pragma once
// What the report grid asks of the view whose reports page holds it: whether that page shows, the
// schedule's mode, the choices of its caption strip (the report kind with its options, the object
// kind with its objects, the days and the periods), and the kind buttons it
// enables. The timetable view answers it; the print variant of the grid has none.

#include "foundation/data/DataObjs.h"
#include "platform/mfc/values/String.h"

#include <set>

class CVantorDoc;

class CRepReportsPage {
public:
    CRepReportsPage(const CRepReportsPage&) = delete;
    CRepReportsPage& operator=(const CRepReportsPage&) = delete;

    virtual CVantorDoc* GetReportDocument() const = 0;
    virtual bool IsReportsPageShown() const = 0;
    virtual bool IsChangesMode() const = 0;

    // -1 when none is chosen.
    virtual int GetSelectedReportKind() const = 0;
    // The options ticked under the kind in the report-kind tree.
    virtual UINT GetReportKindFlags(int reportKind) const = 0;
    // The pressed and enabled kind button's kind; -1 for none.
    virtual int GetReportObjectKind() const = 0;
    // Only the kinds given keep their buttons enabled; the periods follow kind 13, the days kind 11.
    virtual void EnableReportKinds(const std::set<int>& kinds, int pressed) = 0;

    // False when the chosen kind has no objects tree on the page.
    virtual bool GetTickedObjects(CDataObjs& objects) const = 0;
    virtual void SetTickedObjects(const CDataObjs& objects) = 0;
    virtual CDataObjs GetSelectedDays() const = 0;
    virtual void SetSelectedDays(const CDataObjs& days) = 0;
    virtual CDataObjs GetTickedPeriods() const = 0;
    virtual void ShowPeriods(const CDataObjs& periods) = 0;
    // The Settings dialog of the reports' options, modal, opened on the report value of the column and
    // property ids (0 for none).
    virtual void OpenReportsOptions(int columnId, int propertyId) = 0;

protected:
    CRepReportsPage() = default;
    ~CRepReportsPage() = default;
};
