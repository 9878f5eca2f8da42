// Editing cells from the properties pane: each edit re-places the cells through the document.

#include "views/panes/properties/VantorPropertyEdits.h"

void CVantorPropertyEdits::ApplyCellTimes(CEditRun&) {}
void CVantorPropertyEdits::ApplyCellPeriod(CEditRun&) {}
void CVantorPropertyEdits::ApplyCellResources(CEditRun&) {}
void CVantorPropertyEdits::ApplyCellChoices(CEditRun&) {}
void CVantorPropertyEdits::ApplyCellNote(CEditRun&) {}
void CVantorPropertyEdits::ApplyCellSequence(CEditRun&) {}
void CVantorPropertyEdits::ApplyCellText(CEditRun&) {}
void CVantorPropertyEdits::ApplyCellColor(CEditRun&) {}
