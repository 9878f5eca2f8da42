#pragma once
// One update of the objects tree's availability marks, as the tree's image thread runs it: the rows
// whose subtrees it marks (none: the whole tree), the windows it asks on the UI thread, and the time
// range the marks are for.

#include "controls/tree/CtrlTreeUpdateImagesParam.h"
#include "model/SchedFilter.h"

class CDataTree;
class CObjSchool;

class CUpdateTreeStatesData : public CCtrlTreeUpdateImagesParam {
public:
    CUpdateTreeStatesData() = default;

    // The same fields; the rows to update are left to the copy's user.
    std::unique_ptr<CCtrlTreeUpdateImagesParam> Clone() const override
    {
        auto copy = std::unique_ptr<CUpdateTreeStatesData>(new CUpdateTreeStatesData(*this));
        copy->items.RemoveAll(true);
        return copy;
    }

    CObjSchool* school = nullptr;
    HWND barWindow = nullptr;
    HWND treeWindow = nullptr;
    CDataTree* dataTree = nullptr;
    bool availability = false;
    CSchedFilter filter;

private:
    CUpdateTreeStatesData(const CUpdateTreeStatesData&) = default;
};
