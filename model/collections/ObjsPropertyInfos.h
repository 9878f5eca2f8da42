#pragma once
// The collection of schema rows (kind 21): its own schema describes what users edit of a row (name,
// enabled flag, XML tag, widths, possible values, modes), and it adds the properties users define.
// The rows themselves stay in the schemas of the kinds they describe.

#include "foundation/data/DataTree.h"
#include "foundation/data/DataTreeNode.h"
#include "model/Objs.h"

class CObjInstitution;

class CObjsPropertyInfos : public CObjs {
public:
    explicit CObjsPropertyInfos(CObjInstitution* school);

    // Takes over the row (a CObjPropertyInfo; anything else is left as it is) and appends it to the
    // schema of its owner kind's collection, which is marked changed; a row of a kind without a
    // collection is deleted. With insertInTrees, the row gets a node under the parent node. A new row
    // (asNew) is one that an open undo step adds, and it appears through the deleted property, which
    // the step records.
    void Add(CObj* obj, bool insertInTrees, CDataTreeNode* parent, bool asNew) override;

    // The possible values of the modes row: interactive (0) and changes (2), to check.
    CDataTree& GetModesTree() { return m_modesTree; }

private:
    void FillModesTree();

    CDataTree m_modesTree{nullptr, 0};
};
