#pragma once
// The names that pass between a tree model and its owners and controls without the whole model: a
// row's node, which is also the row's handle, and the comparison that orders two rows in a sort.

template <class T>
class CDataTreeTNode;
class CDataTree;
class CDataTreeItem;

using CDataTreeNode = CDataTreeTNode<CDataTreeItem>;

// Negative, 0 or positive as row a goes before, with or after row b in a sort of the model by the
// column, in that direction.
using CDataTreeCompare = int (*)(CDataTree& model, CDataTreeNode* a, CDataTreeNode* b, int column, bool ascending);
