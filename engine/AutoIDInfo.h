#pragma once
// The engine's record of one schedulable thing, an activity or a set placed as one chain: how many
// lessons it needs and how long they are, where it may not go, its chain, its exclusive objects and
// its groups. The builder sets the fields; afterwards only its groups and instances are linked.

#include "engine/AutoExCollections.h"
#include "engine/AutoGroupLinks.h"
#include "engine/patterns/AutoPattern.h"
#include "foundation/data/DataObjs.h"

#include <map>

class CAutoConstraintInstance;
class CAutoEngine;
class CAutoExObjects;
class CAutoGroup;
class CObj;
class CObjSet;

class CAutoIDInfo {
public:
    explicit CAutoIDInfo(CAutoEngine* engine);
    CAutoIDInfo(const CAutoIDInfo&) = delete;
    CAutoIDInfo& operator=(const CAutoIDInfo&) = delete;
    virtual ~CAutoIDInfo() = default;

    // The activity, or the set's member activities; empty for any other object.
    CDataObjs GetActivities() const;
    // Per activity, the objects a cell of it occupies (without rooms and equipment), with links.
    void CollectConflictObjects(CDataObjs& out) const;
    // Per activity, the objects a cell of it occupies without links, and its rooms and equipment.
    void CollectResources(CDataObjs& out) const;
    // The resources taking part: every entry of a list of all-of references (the persons of teachers
    // and students, also through the set), 1 for a list of alternatives.
    int CountResources() const;
    // Whether the objects satisfy every exclusive collection; on success they keep only the objects
    // the collections claim.
    bool MatchExclusiveObjects(CAutoExObjects& objects) const;
    CString GetName() const;
    // Lessons first to first + count - 1 of the day: in the record's fixed (and fixed-blocked) lessons
    // and in every group's fixed lessons of the time scale.
    void MarkFixed(int first, int day, int timeScale, int count, bool blocked);
    // The kind of the record's chain (its head's), or its own without one.
    int GetChainKind() const { return m_pChainHead ? m_pChainHead->m_chainKind : m_chainKind; }
    // The activity's set (or its source activity's); null for any other object. Looked up again only
    // for another object: the record is asked once for each of the hundreds of groups it joins.
    CObjSet* GetParentSet() const;

    CAutoEngine* m_pEngine;
    CObj* m_pObject = nullptr;
    int m_number = -1;
    int m_timeScale = 0;
    bool m_ignoresBreaks = false;
    bool m_online = false;
    bool m_extracurricular = false;
    int m_quantity = 0;
    int m_length = 1;
    int m_span = 1;
    CAutoIDInfo* m_pSplitTwin = nullptr;
    CAutoIDInfo* m_pSecondTwin = nullptr;
    int m_chainKind = 2;
    CAutoIDInfo* m_pChainHead = nullptr;
    CAutoIDInfo* m_pFirst = nullptr;
    CAutoIDInfo* m_pPrevious = nullptr;
    CAutoIDInfo* m_pNext = nullptr;
    int m_offset = 0;
    CAutoGroup* m_pLessonGroup = nullptr;
    CAutoPattern m_forbidden;
    CAutoPattern m_fixed;
    CAutoPattern m_fixedBlocked;
    CAutoGroup* m_pNeighbourhood = nullptr;
    CAutoGroup* m_pOnlineNeighbourhood = nullptr;
    CAutoExCollections m_exCollections;
    CAutoConstraintInstance* m_pSchedulingInstance = nullptr;
    CAutoGroupLinks m_groups;
    std::map<int, CAutoConstraintInstance*> m_instances;

private:
    // Rooms and equipment only from the activities' own references, when asked for.
    void CollectCellObjects(CDataObjs& out, bool withLinks, bool withRoomRefs) const;

    mutable const CObj* m_pParentSetOf = nullptr;
    mutable CObjSet* m_pParentSet = nullptr;
};

// Records by number, the same on every run; records without one (made by hand) by address.
struct CAutoRecordOrder {
    bool operator()(const CAutoIDInfo* a, const CAutoIDInfo* b) const
    {
        return a->m_number != b->m_number ? a->m_number < b->m_number : a < b;
    }
};

// The engine's records by number.
class CAutoMapIDs : public std::map<int, CAutoIDInfo*> {
public:
    void CopyFrom(const CAutoMapIDs& other) { insert(other.begin(), other.end()); }
};
