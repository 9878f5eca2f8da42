#pragma once
// The collection of the equipment, kind 3, stored as the part "Q" with one "q" element per item. The
// items' rooms are not stored: the rooms' equipment lists rebuild them as the rooms load.

#include "model/Objs.h"

class CDataContainerFile;

class CObjsEquipment : public CObjs {
public:
    explicit CObjsEquipment(CObjInstitution* school);

    // Every element of the part becomes an item, in document order; not modified after.
    void LoadXml(CDataContainerFile& container) override;

    // An item's number in a room goes up to the stock of the row's item; an unlimited stock (0)
    // keeps the collection's maximum.
    void GetEditLimits(CCtrlTree* control, CDataTreeNode* item, int& minimum, int& maximum, CString& format,
                       int& decimals, bool& zeroIsInfinite, bool& negativeIsInfinite, bool& zeroIsEmpty) override;
};
