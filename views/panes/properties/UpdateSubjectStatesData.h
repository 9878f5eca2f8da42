#pragma once
// What the background update of a person's subject rows works with: the document whose timetable it
// reads, the pane that repaints the rows and sets their checks, the tree that shows them, and the
// students or teachers shown, whom the activities are tried for.

#include "controls/tree/CtrlTreeUpdateImagesParam.h"
#include "foundation/data/DataObjs.h"
#include "platform/ui/WindowTypes.h"

#include <memory>

class CCtrlTree;
class CVantorDoc;

class CUpdateSubjectStatesData : public CCtrlTreeUpdateImagesParam {
public:
    CUpdateSubjectStatesData() = default;

    std::unique_ptr<CCtrlTreeUpdateImagesParam> Clone() const override
    {
        return std::unique_ptr<CUpdateSubjectStatesData>(new CUpdateSubjectStatesData(*this));
    }

    CVantorDoc* document = nullptr;
    HWND window = nullptr;
    CCtrlTree* tree = nullptr;
    CDataObjs objects;

private:
    CUpdateSubjectStatesData(const CUpdateSubjectStatesData&) = default;
};
