#pragma once
// The collection of the rooms, kind 2, stored as the part "R": one "r" element per room, a
// sub-location inside the element of each of its parent locations. Each room stores its equipment
// with the numbers of items, its subjects and its distances; reading them links the other sides, the
// equipment's rooms among them, which is why the equipment loads first.

#include "model/Objs.h"

class CDataContainerFile;

class CObjsRooms : public CObjs {
public:
    explicit CObjsRooms(CObjInstitution* school);

    // A room met again under another element gains that parent and is not made twice. Neither the
    // rooms nor the equipment, whose rooms the part rebuilds, are modified after unless the equipment
    // was before.
    void LoadXml(CDataContainerFile& container) override;
    // The collection's columns, and the distances' column even while that row is off.
    void InitColumns(CDataTree* tree) override;
    // Page 0 shows the collection's own tree in the control, page 1 the control's own; others change
    // nothing.
    void OnDropStateChange(CCtrlTree* control, int page, int choice) override;
};
