#pragma once
// The calendar of the daily changes: the changes days and, inside their collection, the changes
// weeks. The institution's calendar building makes both at run time; nothing of them is read from or
// written to the timetable file, and saving never counts them as changed.

#include "foundation/data/DataTreeNode.h"
#include "model/Objs.h"

class CDataContainerFile;
class CDataTree;
class CObjInstitution;

class CObjsChangesWeeks : public CObjs {
public:
    explicit CObjsChangesWeeks(CObjInstitution* school);

    // The rows of changes weeks are bold.
    void UpdateItem(CDataTree* model, CDataTreeNode* node) override;

    // The level of first and its siblings (a new fill without first) with the changes weeks alone,
    // deleted ones included.
    virtual void FillOwnKindLevel(CDataTree* tree, const CDataObjs* keep, CDataTreeNode* first,
                                  const CDataArrMap<int>* allowedKinds);
};

class CObjsChangesDays : public CObjs {
public:
    explicit CObjsChangesDays(CObjInstitution* school);

    // Loading a document empties the days and the weeks.
    void LoadXml(CDataContainerFile& container) override;
    // Writes nothing: only the modified marks of both are cleared.
    void SaveXml(CDataContainerFile& container) override;
    // The rows of changes weeks are bold.
    void UpdateItem(CDataTree* model, CDataTreeNode* node) override;

    // The weeks' level of first and its siblings (a new fill without first: the weeks at the top),
    // with the allowed kinds below them, deleted ones included.
    virtual void FillOwnKindLevel(CDataTree* tree, const CDataObjs* keep, CDataTreeNode* first,
                                  const CDataArrMap<int>* allowedKinds);

    CObjsChangesWeeks m_weeks;
};
