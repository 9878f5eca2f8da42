// A new activity typed into the properties pane's new-activity placeholder.

#include "views/panes/properties/VantorPropertyEdits.h"

void CVantorPropertyEdits::ApplyNewActivity(CEditRun&) {}
