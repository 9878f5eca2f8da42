/*
 * Answers the grids' host lookup with the current timetable view.
 */
#include "views/VantorViewGridHosts.h"

#include "views/VantorView.h"

CGridHost* CVantorViewGridHosts::GetThreadGridHost()
{
    return GetCurrentTimetableView();
}
