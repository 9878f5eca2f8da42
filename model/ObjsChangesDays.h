#pragma once
// The calendar of the daily changes: the changes days and, inside their collection, the changes
// weeks. The institution's calendar building makes both at run time; nothing of them is read from or
// written to the timetable file, and saving never counts them as changed.

#include "foundation/DataTreeNode.h"
#include "model/Objs.h"

class CDataContainerFile;
class CDataTree;
class CObjInstitution;

class CObjsChangesWeeks : public CObjs {
public:
    explicit CObjsChangesWeeks(CObjInstitution* school);

    // The rows of changes weeks are bold.
    void UpdateItem(CDataTree* model, CDataTreeNode* node) override;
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

    CObjsChangesWeeks m_weeks;
};
