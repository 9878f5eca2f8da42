#pragma once
// The activities that exist only in the daily-changes mode: a plain collection of activities marked
// as changes, with a shorter schema than the activities' (no per-cell settings, no student limits, no
// time limits) and a part of the timetable file of its own. The institution files it under kind 8.
//
// Its activities are stored flat: a change activity's set is only its "Z" attribute.

#include "model/Objs.h"

class CDataContainerFile;
class CObjInstitution;
class CObjPropertyInfo;

class CObjsChangeActivities : public CObjs {
public:
    explicit CObjsChangeActivities(CObjInstitution* school);

    // The resource row of a kind or a role, as the activities map them; null for other kinds.
    CObjPropertyInfo* FindInfoForKind(int kind) override;

    // Replaces the activities by those of the part; every one is a change, whatever it says.
    void LoadXml(CDataContainerFile& container) override;
    // One element per activity, in the collection's order, also for one that names a set.
    void WriteXmlItems(CDataXml::xml_node root) override;
};
