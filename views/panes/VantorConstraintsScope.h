#pragma once
// What the constraints list asks of the pane that holds it for the undo steps of its edits: the
// filter word (constraint kind high, object kind low), the active scope tab and that tab's objects.

#include "foundation/data/DataObjs.h"

class CVantorConstraintsScope {
public:
    virtual ~CVantorConstraintsScope() = default;
    virtual int GetFilterWord() const = 0;
    virtual int GetScopeTab() const = 0;
    virtual CDataObjs GetScopeObjects() const = 0;
    // The pane shows the scope of an undone or redone edit.
    virtual void ShowObjects(int filterWord, int tab, const CDataObjs* objects, bool bringToFront) = 0;
};
