#pragma once
// The rows of the side pane's changes list, without the grid: one row per run of an object's changed
// time on a changes day, written to a sink that the list window implements over its grid (and tests in
// memory); the rows' order and the list's empty text.

#include "foundation/data/DataObj.h"
#include "model/SchedTime.h"
#include "schedule/SchedChanges.h"

class CVantorChangesListRows {
public:
    // A row's data.
    struct CChangeData {
        CDataObj object;
        CSchedTime range;  // on a changes day
        int typeWord = 0;  // the change type << 16 | 1 << the object's kind
    };

    // Where rows are written; row numbers start at 1.
    class CSink {
    public:
        // Writes the row, growing the list to it; the handle holds the object's changes for the graphic.
        virtual void SetChangeRow(int row, const CSchedChanges::CLocked& changes, const CChangeData& data) = 0;

    protected:
        ~CSink() = default;
    };

    CVantorChangesListRows(CSchedChanges& changes, CSink& sink);

    // Each writes from the row given and answers the next free row. Nothing for an object without
    // changes or marked deleted, nor for a key without sections.
    int AddObjectRows(int row, const CDataObj& object);
    int AddSectionRows(int row, const CDataObj& object, const CDataObj& key);

    static int MakeTypeWord(int type, const CDataObj& object);
    // By the range's day, then its start, then the object.
    static int CompareRows(const CChangeData& first, const CChangeData& second);

private:
    int AddSections(int row, const CSchedChanges::CLocked& changes, const CDataObj& key);

    CSchedChanges& m_changes;
    CSink& m_sink;
};
