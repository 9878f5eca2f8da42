#pragma once
// The trees that offer the choices of a property or setting: a header row of column captions, then
// one row per choice, its text and the value that choosing it gives in its data word.

#include "foundation/data/DataStringID.h"
#include "foundation/data/DataTree.h"
#include "foundation/data/DataTreeNode.h"

#include <initializer_list>

struct ChoiceTreeColumn {
    CDataStringID caption;
    int widthShare = -1;  // -1: none
};

// The tree emptied of rows and columns, then given the columns.
void StartChoiceTree(CDataTree& tree, std::initializer_list<ChoiceTreeColumn> columns);
// A choice at the end of the top level.
CDataTreeNode* AddChoiceRow(CDataTree& tree, const CDataStringID& text, int value);
