#pragma once
// The saved list settings: the collection of kind 39, whose schema is the schema of every collection's
// own properties (sort order, quantity sums, participation, per-cell choices, default set type), and
// which owns the trees of values that the properties pane offers for them. The collections are not
// its items: its list stays empty, and it has no schema element of its own.

#include "foundation/data/DataTree.h"
#include "model/Objs.h"

class CObjsObjsLists : public CObjs {
public:
    explicit CObjsObjsLists(CObjInstitution* school);

    // The trees of values, each with one column and its values in the order they are offered.
    void FillChoiceTrees();

    void ReadXmlSchema(CDataXml::xml_node parent) override;
    void WriteXmlSchema(CDataXml::xml_node parent) override;

    CDataTree m_sortByChoices{this, 0};
    CDataTree m_qtySumChoices{this, 0};
    CDataTree m_timeQtySumChoices{this, 0};
    CDataTree m_qtyCellsChoices{this, 0};
    CDataTree m_overlapChoices{this, 0};
    CDataTree m_perCellChoices{this, 0};
    CDataTree m_participationChoices{this, 0};
};
