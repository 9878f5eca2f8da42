#pragma once
// The arrangements in which a collection of persons shows its objects under those of another
// collection: every group (or subject) as the other collection fills it, and below each one a header
// row that counts its members and the members themselves, in the objects' order. The members'
// collection owns the tree; a group's own lists give its members, the institution a subject's.

#include "foundation/data/DataTreeNode.h"
#include "platform/win/BaseTypes.h"

class CDataTree;
class CObjs;

// The holders' rows of the tree, as their collection fills its own, each with its members below; an
// empty tree without the holders' collection.
void FillMemberTree(CObjs* holders, CDataTree* tree);
// After the base refresh of a row: a header shows the members' kind and count, bold across the row; a
// holder's row without its header gets the header and its members, collapsed.
void UpdateMemberTreeRow(CObjs& members, CDataTree* tree, CDataTreeNode* node, int holderKind, DWORD headerData);
// A holder's header is shown or hidden with the holder, collapsed as it shows.
void HideMemberTreeHeader(CDataTree* tree, CDataTreeNode* node, bool hidden, DWORD headerData);
