#pragma once
// The database dialog behind the main frame's Database command (CVantorFrameDialogs), given to
// SetUpperServices by app/main.cpp; removed, the command leaves the window as it is.

void InstallVantorDatabase();
void RemoveVantorDatabase();
