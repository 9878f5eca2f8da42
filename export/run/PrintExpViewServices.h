#pragma once
// What an export run asks of the timetable view: the text of a lesson as the view's grid composes it,
// and what the view shows, which the settings page fits the first set to. Until the view answers, a
// lesson reads as its activity's name with the names of its subjects, groups and teachers, and the view
// shows the timetable page in its interactive mode without a table.

#include "foundation/data/DataObjs.h"
#include "model/SchedFilter.h"
#include "platform/mfc/values/String.h"

#include <functional>

class CObj;
class CSchedBrowse;
class CSchedCell;

// What the main timetable view of the calling thread shows.
struct CPrintExpViewState {
    static constexpr int kTimetablePage = 1;
    static constexpr int kReportsPage = 2;
    static constexpr int kChangesMode = 2;

    int page = kTimetablePage;
    int scheduleMode = 0;
    // The timetable page's active table, held by the view; null without one.
    const CSchedBrowse* activeTable = nullptr;
    // The reports page: the checked object kind and report type (-1 for none), the OR of the data words
    // of the type's checked options, and the objects and period of the report shown, when one is.
    int reportsKind = -1;
    int reportType = -1;
    int reportOptions = 0;
    bool hasReport = false;
    CDataObjs reportObjects;
    CSchedFilter reportFilter;
};

class CPrintExpViewServices {
public:
    virtual ~CPrintExpViewServices() = default;

    // The lesson's text in the table, on one line.
    virtual CString GetLessonText(const CSchedCell& cell, const CSchedBrowse& table) const;
    virtual CPrintExpViewState GetViewState() const;
    // The side pane's objects page of the kind brought forward, with its first shown object that the
    // test accepts (the first top-level item without a test) selected and scrolled into view. False
    // when nothing was selected, which the defaults answer.
    virtual bool SelectPaneObject(int kind, const std::function<bool(const CObj&)>& accepted) const;
    // A balloon of the text at the properties pane's row of the property; false without that row.
    virtual bool PointAtPropertyRow(int propId, const CString& text, int timeout) const;

    // The view's answers while it is installed, else the default ones.
    static const CPrintExpViewServices& Get();
    // Null goes back to the defaults; the services must outlive their installation.
    static void Install(const CPrintExpViewServices* services);
};
