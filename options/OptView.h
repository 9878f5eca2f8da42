#pragma once
// One named set of view options: what timetable cells show, how reports look and the grid's layout
// defaults. A set is for the timetable (type 0) or for reports (type 1); it carries all three whatever
// its type.

#include "options/OptMiscOptions.h"
#include "options/OptViewSettings.h"
#include "options/reports/OptReportsOptions.h"
#include "platform/mfc/values/String.h"

class COptView {
public:
    static constexpr int kTypeTimetable = 0;
    static constexpr int kTypeReports = 1;

    CString m_name;
    int m_optionsType = kTypeTimetable;
    COptViewSettings m_viewSettings;
    COptReportsOptions m_reportsOptions;
    COptMiscOptions m_miscOptions;
};
