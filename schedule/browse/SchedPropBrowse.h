#pragma once
// One selection of the main window as the properties and mini-schedule panes show it: what it is
// (kind 0 the institution, 1 a vocabulary, 2 a property row, 3 to 5 plain lists, 6 objects of a list
// or tree, 7 cells; -1 none), its objects, cells, filter and browse, and the pane's entry it stands
// for. Copies take copies of the cells, never sharing them.

#include "foundation/data/DataObjs.h"
#include "model/SchedFilter.h"
#include "schedule/browse/SchedBrowse.h"
#include "schedule/cells/SchedCellPtr.h"

class CSchedCell;
class CSchedSelectionItem;

class CSchedPropBrowse {
public:
    explicit CSchedPropBrowse(int kind = -1);
    CSchedPropBrowse(int kind, const CDataObjs& objects);
    CSchedPropBrowse(int kind, CSchedSelectionItem* ownerItem);
    CSchedPropBrowse(int kind, const CSchedBrowse& browse, const CDataObjs& objects, const CSchedFilter& filter,
                     const CSchedCell* firstCell);
    CSchedPropBrowse(const CSchedPropBrowse& other);
    CSchedPropBrowse& operator=(const CSchedPropBrowse& other);

    // Everything but the index.
    bool operator==(const CSchedPropBrowse& other) const;

    int m_kind;
    CDataObjs m_objects;
    CDataObjs m_secondObjects;
    CSchedCellPtr m_cells;
    CSchedFilter m_filter;
    CSchedSelectionItem* m_ownerItem = nullptr;
    CSchedBrowse m_browse;
    int m_index = -1;
    CSchedCellPtr m_secondCells;
};
