#pragma once
// The cell properties: the collection of kind 30, whose schema decides which properties the panes
// offer for the placed lessons they edit, in which order and with which captions, and the tree of the
// three ways of numbering a cell.

#include "foundation/data/DataTree.h"
#include "model/Objs.h"

class CObjsCells : public CObjs {
public:
    explicit CObjsCells(CObjInstitution* school);

    // Automatic (0), manual with the number typed into the second column (1), or none (-1).
    void InitSeqNumTree();

    CDataTree m_seqNumTree{this, 0};
};
