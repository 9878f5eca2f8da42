/*
 * Empties a tree and fills it with choices; StartChoiceTree comes first, since it drops every row
 * already there.
 */
#include "model/collections/ChoiceTree.h"

#include "foundation/data/DataTreeItem.h"
#include "platform/win/BaseTypes.h"

void StartChoiceTree(CDataTree& tree, std::initializer_list<ChoiceTreeColumn> columns)
{
    tree.ClearAll(false);
    tree.RemoveAllColumns();
    for (const ChoiceTreeColumn& column : columns)
        tree.AddColumn(0, column.caption.GetText(), 0, -1, column.widthShare);
}

CDataTreeNode* AddChoiceRow(CDataTree& tree, const CDataStringID& text, int value)
{
    CDataTreeNode* node = tree.InsertItem(text, nullptr, nullptr, nullptr, false);
    // The data word is unsigned: -1 is held as 0xFFFFFFFF, so readers cast it back to int.
    node->GetItem().SetData(static_cast<DWORD>(value));
    return node;
}
