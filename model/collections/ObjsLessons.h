#pragma once
// The collection of the periods, kind 13, which holds the collections of the period lists and of the
// time scales and stores all three as the part "L": one "B" per time scale, inside it one "M" per
// period list, inside that one "l" per period. Its own tree shows the whole hierarchy; the period
// lists' tree shows the time scales and the lists, the time scales' tree the time scales alone.

#include "foundation/xml/DataXml.h"
#include "model/Objs.h"
#include "model/collections/ObjsDayLessons.h"
#include "model/collections/ObjsObjectLessons.h"

class CDataContainerFile;
class CObjDayLessons;
class CObjObjectLessons;

class CObjsLessons : public CObjs {
public:
    explicit CObjsLessons(CObjInstitution* school);

    // The periods, then the time scales and the period lists.
    void RemoveAll() override;
    // An element whose parent names nothing after its attributes are read is dropped, and with a
    // dropped period list its periods. None of the three is modified after.
    void LoadXml(CDataContainerFile& container) override;
    // The whole part when any of the three is modified, else nothing.
    void SaveXml(CDataContainerFile& container) override;

    // A time scale's row names it afresh and is bold, a period list's row is bold in its first cell;
    // a period's row shows a break in the theme's break colour, and a start or end that the document
    // moved in red.
    void UpdateItem(CDataTree* tree, CDataTreeNode* node) override;
    // A time scale's or a period list's row of the hierarchy that is hidden is collapsed too.
    void OnItemHidden(CDataTree* tree, CDataTreeNode* node, bool hidden) override;
    // The hierarchy sorts ascending whatever the header asks.
    bool OnBeforeSort(CDataTree* tree, int column, CDataTreeCompare compare, bool* ascending, bool quiet,
                      const RECT* questionRect) override;

    // A drop-down's control shows the hierarchy in state 0 and the time range tree in state 1.
    void OnDropStateChange(CCtrlTree* control, int state, int flag) override;
    // An edit of the time range tree writes the drop-down's closed field again.
    void OnItemEdited(CCtrlTree* control, CDataTreeNode* item, int column) override;
    // For the time range tree, the range of its two times; otherwise the collection's own text.
    bool GetChoicesText(CCtrlTree* control, CDataTree* tree, const CCtrlTreeChoices& choices, int maxCount,
                        CString& text) override;

    // Some period whose own deleted mark is clear is no break.
    bool HasNonBreakPeriods() const;

    CObjsDayLessons m_lists;
    CObjsObjectLessons m_timeScales;
    // A start and an end time entered in the "Value" cells of its two rows.
    CDataTree m_timeRangeTree{this, 0};

private:
    // The children of the element at the level below the time scale and the list, each given as far
    // as the level has one.
    void ReadXmlLevel(CDataXml::xml_node element, CObjObjectLessons* timeScale, CObjDayLessons* list);
    void ClearModified();
};
