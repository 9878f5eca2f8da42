#pragma once
// What the background update of a choice list's availability states works with: the document whose
// conflicts it asks, the pane that repaints the rows, the times to look within, the kinds of the rows
// to update, and the activity or the cells that the candidates would join.

#include "controls/tree/CtrlTreeUpdateImagesParam.h"
#include "foundation/data/DataObj.h"
#include "model/SchedFilter.h"
#include "schedule/cells/SchedCellPtr.h"
#include "platform/win/BaseTypes.h"

#include <memory>

class CVantorDoc;

class CUpdatePropertiesStatesData : public CCtrlTreeUpdateImagesParam {
public:
    CUpdatePropertiesStatesData() = default;

    // The same fields; the rows to update are left to the copy's user.
    std::unique_ptr<CCtrlTreeUpdateImagesParam> Clone() const override
    {
        auto copy = std::unique_ptr<CUpdatePropertiesStatesData>(new CUpdatePropertiesStatesData(*this));
        copy->items.RemoveAll(true);
        return copy;
    }

    CVantorDoc* document = nullptr;
    HWND targetWindow = nullptr;
    CSchedFilter filter;
    // Empty: every kind.
    CDataArrMap<int> kinds{0, -1};
    CDataObj reference;
    CSchedCellPtr cells;

private:
    CUpdatePropertiesStatesData(const CUpdatePropertiesStatesData&) = default;
};
