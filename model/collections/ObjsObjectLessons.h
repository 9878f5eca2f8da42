#pragma once
// The collection of the time scales, kind 15. It lives inside the periods collection, which reads and
// writes the time scales in its part and fills their tree; its own load and save only clear its mark.
// It keeps the trees of choices of the time scales' settings.

#include "foundation/data/DataTree.h"
#include "model/Objs.h"

class CObjsObjectLessons : public CObjs {
public:
    explicit CObjsObjectLessons(CObjInstitution* school);

    // The choices of the time units, the periods column and the periods size, under a header each.
    void FillChoiceTrees();

    CDataTree m_timeUnitsChoices{this, 0};
    CDataTree m_periodsColumnChoices{this, 0};
    CDataTree m_periodsSizeChoices{this, 0};
};
