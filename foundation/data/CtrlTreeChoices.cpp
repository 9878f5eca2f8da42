#include "foundation/data/CtrlTreeChoices.h"

#include "foundation/data/DataTreeItem.h"
#include "foundation/data/DataTreeT.h"

bool CCtrlTreeChoice::operator==(const CCtrlTreeChoice& other) const
{
    if (item != nullptr && item == other.item)
        return true;
    if (object != nullptr)
        return object == other.object;
    return item == nullptr && other.item == nullptr && other.object == nullptr;
}

void CCtrlTreeChoices::ClearItems()
{
    for (int i = 0; i < GetCount(); ++i)
        GetPtrAt(i)->item = nullptr;
}

void CCtrlTreeChoices::RemoveUnmarked()
{
    for (int i = 0; i < GetCount(); ++i) {
        const CDataTreeNode* item = GetPtrAt(i)->item;
        if (item == nullptr || (item->GetItem().GetStyle() & CDataTreeItem::kIndependentCheck) == 0)
            RemoveAt(i, true);
    }
    Compact();
}
