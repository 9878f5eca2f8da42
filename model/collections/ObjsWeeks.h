#pragma once
// The planned weeks of an institution, held by the planned days and stored in their part, each week
// within its term. Its own tree shows the terms with their weeks.

#include "model/collections/ObjsCalendarPart.h"

class CObjsWeeks : public CObjsCalendarPart {
public:
    CObjsWeeks(CObjInstitution* school, CObjs& calendar);
    ~CObjsWeeks() override;

    // Whether the weeks tree shows any week, or more than one, beside the terms that the terms' tree
    // shows; dated weeks count.
    bool HasWeeks();
    bool HasSeveralWeeks();

    // The terms' own tree, which the weeks tree is measured against.
    CDataTree* m_pTermsTree = nullptr;

private:
    int CountWeekItems();
};
