#pragma once
// What the object quantity texts ask of the timetable view: the filter of the current browse of the
// calling thread's view, in which a quantity counts when its caller names none. app/main.cpp gives the
// pair to the program's services.

void InstallViewQuantityFilter();
void RemoveViewQuantityFilter();
