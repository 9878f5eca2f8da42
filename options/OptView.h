#pragma once
// One named set of view options: what timetable cells show and the grid's layout defaults. A set is
// for the timetable (type 0) or for reports (type 1).

#include "options/OptMiscOptions.h"
#include "options/OptViewSettings.h"
#include "platform/mfc/values/String.h"

class COptView {
public:
    static constexpr int kTypeTimetable = 0;
    static constexpr int kTypeReports = 1;

    CString m_name;
    int m_optionsType = kTypeTimetable;
    COptViewSettings m_viewSettings;
    COptMiscOptions m_miscOptions;
};
