#pragma once
// The engine's unit of evaluation: records whose lessons are looked at together, with their cells
// per slot, the occupancy of the single time scale they share and running lesson counts. Every read
// that takes a move answers for the state after it without changing the group, so workers may call
// them at once on shared groups; membership, cells and occupancy change only on the model's thread.

#include "engine/AutoCells.h"
#include "engine/containers/AutoFlatMap.h"
#include "engine/patterns/AutoPattern.h"
#include "engine/AutoScalePatterns.h"
#include "foundation/data/DataArrMap.h"
#include "foundation/data/DataObjs.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class CAutoCellsDelAdd;
struct CAutoCellDelAdd;
class CAutoConstraint;
class CAutoConstraintInstance;
class CAutoEngine;
class CAutoExObjectInfo;
class CAutoIDInfo;
class CObj;
struct CAutoDayLesson;
struct CAutoExTypeInfo;

using CAutoDayLessonArray = std::vector<const CAutoDayLesson*>;

// Final and without a table of virtual functions: the builder makes tens of thousands of groups.
class CAutoGroup final {
public:
    // One array by address rather than a node per member: the builder makes thousands of groups, most
    // of them neighbourhoods filled in address order, and the workers walk the members.
    using Members = CAutoFlatMap<CAutoIDInfo*, bool>;

    CAutoGroup(CAutoEngine* engine, int id, CString name, int objectKind, const CDataObjs& objects);
    CAutoGroup(const CAutoGroup&) = delete;
    CAutoGroup& operator=(const CAutoGroup&) = delete;
    ~CAutoGroup() = default;

    // A member can only go from soft to firm. Soft members, members that ignore breaks and
    // extracurricular ones never count in the needed quantity; activities of one Simultaneously or
    // May overlap set count once, with their largest quantity. A new member learns the group at once,
    // during the building and after it alike.
    void AddMember(CAutoIDInfo* record, bool soft);
    // Extracurricular members leave the total quantity and the member counts; the needed quantity stays.
    void SetAsideExtracurricular();
    // Appends the members that pass the filter: soft ones only with withSoft, extracurricular ones
    // only with withExtracurricular.
    void CopyMembersTo(std::vector<CAutoIDInfo*>& out, bool withSoft, bool withExtracurricular) const;
    // The same without the members whose mark, by record number, is the round already; the members
    // appended are marked with it. A neighbourhood gathers the members of every group of its
    // objects, hundreds of records with many repeats.
    void CopyUnmarkedMembersTo(std::vector<CAutoIDInfo*>& out, bool withSoft, bool withExtracurricular,
                               std::vector<int>& marks, int round) const;
    bool HasSameMembers(const std::vector<CAutoIDInfo*>& records) const;
    // Asked of a small group, and otherwise of the record, whose groups the workers' moves keep warm.
    bool IsMember(const CAutoIDInfo* record) const;
    CString GetMembersKey() const;
    // A group named after a record has that record's name unless a strictly longer one was kept since:
    // formatting an activity's description for each of thousands of groups would cost the building
    // more than anything else it does for a record, and few names are ever shown.
    CString GetName() const;
    void SetName(const CString& name);
    void NameAfter(const CAutoIDInfo* record) { m_pNamedAfter = record; }
    // The same for a group of objects: their names joined by commas, the suffix of its online variant
    // (0 none, 1 not online, 2 online), then "+n" for the n others it stands for. Thousands of
    // resource groups are made at once, and few names are ever shown.
    void NameAfterObjects(int variant, int others = 0);
    // The name is kept when it is longer than the present one.
    void KeepLongerName(const CString& name);
    // The key of a list: its distinct record numbers, largest first, each followed by a line feed.
    static CString MakeMembersKey(const std::vector<CAutoIDInfo*>& records);
    void CollectTimeScales();

    // An empty set of cells removes the slot's entry.
    void SetCellsAt(const CAutoTimeSlot& slot, CAutoMapIDCellEx cells);
    // The slot's cells as CollectCellsAt makes them under the move, set as SetCellsAt sets them, where
    // only the records that the move's changes there name are looked at: a large group holds hundreds
    // of cells at a slot, which a rebuild would copy at every move applied.
    void ApplyCellsAt(const CAutoTimeSlot& slot, const CAutoCellsDelAdd& move);
    void ResetOccupancy();
    // Taken anew whenever the occupancy changes, from a count that no other group shares: what was
    // scored under the occupancy holds while the stamp stays.
    uint64_t GetOccupancyStamp() const { return m_occupancyStamp; }
    // The members' links learn when the group starts or stops holding instances.
    void AddInstance(CAutoConstraintInstance* instance);
    void RemoveInstance(int id);
    void RefreshInstances();
    void SetFrozen(bool frozen);

    bool IsOccupied(const CAutoTimeSlot& slot, const CAutoCellsDelAdd* move) const;
    // In start order, lessons without a valid time last.
    void CollectDayLessons(int day, CAutoDayLessonArray& out, const CAutoCellsDelAdd* move) const;
    void BuildLessonPattern(CAutoPattern& out, const CAutoCellsDelAdd* move, int mode) const;
    // A slot where a move deletes or adds members' lessons, by its key, with the move's changes there.
    struct MemberChange {
        uint32_t m_key;
        const CAutoCellDelAdd* m_pChanges;
        bool m_deletes;
        bool m_adds;
    };
    // A lesson of the single time scale under a move, by its slot's key: whether members hold it.
    struct LessonBit {
        uint32_t m_key;
        bool m_on;

        bool operator==(const LessonBit&) const = default;
    };
    // For a move that deletes or adds the lessons of members only at the slots given, each once: a
    // group of one time scale without a filter reads only those, and its pattern under the move is its
    // occupancy with the bits that differ from it (or that it leaves undefined), appended in key order;
    // false, nothing appended, for any other group, whose pattern needs every slot of the move.
    bool CollectLessonBits(std::span<const MemberChange> memberChanges, std::vector<LessonBit>& out) const;
    // The occupancy with the bits set.
    void BuildLessonPattern(CAutoPattern& out, std::span<const LessonBit> bits) const;
    // A day that lesson bits change, with its lessons as BuildLessonPattern leaves them.
    struct ChangedDay {
        int m_day;
        CAutoLesPattern m_lessons;
    };
    // The bits' days in day order: all that a score by days reads of the pattern that the bits give.
    void CollectChangedDays(std::span<const LessonBit> bits, std::vector<ChangedDay>& out) const;
    // Without a constraint, the lesson pattern of mode 0 as it is built.
    void BuildConstraintPattern(CAutoPattern& out, const CAutoConstraint* constraint, const CAutoCellsDelAdd* move) const;
    // The same from the lesson pattern built already in the constraint's mode, which the instances of
    // one mode share.
    void DeriveConstraintPattern(CAutoPattern& out, const CAutoConstraint& constraint, const CAutoPattern& lessons) const;
    // The day closed up for the constraint (in its mode 1 without blocked and break periods), and its
    // lessons then; ExpandDay undoes it and gives the day's lesson count.
    int CompressDay(CAutoLesPattern& bits, int day, const CAutoConstraint& constraint) const;
    int ExpandDay(CAutoLesPattern& bits, int day, const CAutoConstraint& constraint) const;
    int CountLessonsInWindow(int timeScale, int day, int start, int end, std::vector<int>& out, int mode,
                             uint32_t blocked) const;
    // previous.m_lesson -1 is the start of the day.
    int CountLessonsBetween(const CAutoTimeSlot& previous, const CAutoTimeSlot& next, CAutoPattern* pattern,
                            int first, int mode) const;
    int CollectCellsAt(const CAutoTimeSlot& slot, const CAutoMapIDCellEx* current, CAutoMapIDCellEx& out,
                       const CAutoCellsDelAdd* move) const;
    // One record's cell of CollectCellsAt: from its cell before the slot's changes (null for none), its
    // cell after them; false when the group holds none then. The cells before are the group's: its
    // own, or what an earlier delta left of them.
    bool CollectCellOf(CAutoIDInfo* record, const CAutoCellEx* current, CAutoCellEx& out,
                       const CAutoCellDelAdd* delta) const;
    // The same without a copy where the delta leaves the cell as it was: the cell before, the delta's
    // added cell, or one made in the scratch cell (which the cell before may be); null for none.
    const CAutoCellEx* FindCellUnder(CAutoIDInfo* record, const CAutoCellEx* current, const CAutoCellDelAdd* delta,
                                     CAutoCellEx& scratch) const;
    int CollectOverlappingCells(const CAutoTimeSlot& slot, CAutoCells& out, const CAutoCellsDelAdd* move,
                                const CAutoCellsDelAdd* second) const;
    // What CollectOverlappingCells counts into an empty out, without copying a cell where neither move
    // changes the place. The members of the apart chain (its head's) are taken as none of the group's
    // without a lookup: a record's neighbourhood holds none of its Simultaneously chain, whose members
    // are added at one slot, each counting those added before it.
    int CountOverlappingCells(const CAutoTimeSlot& slot, const CAutoCellsDelAdd* move, const CAutoCellsDelAdd* second,
                              const CAutoIDInfo* apartChain = nullptr) const;

    CAutoEngine* m_pEngine;
    CDataObjs m_objects;
    int m_objectKind;
    int m_singleTimeScale = -1;
    // Beside the time scale, so that an occupancy test reads one line of the group.
    CAutoPattern m_occupancy;
    // Per day and lesson of the single time scale, the record of the slot's only cell; null for none
    // or several. A move takes out a member's lesson at hundreds of groups' slots that hold just that
    // lesson: this answers whether a cell stays without reading the slot's cells. Made at the first
    // such cell: a group holds none until the timetable gives it a lesson.
    std::vector<CAutoIDInfo*> m_soleRecords;
    CDataArrMap<int> m_timeScales{0, -1};
    Members m_members;
    Members m_setAside;
    int m_memberCount = 0;
    int m_memberCountByOnline[2] = {0, 0};
    int m_nID;
    CAutoExTypeInfo* m_pExType = nullptr;
    CAutoExObjectInfo* m_pExFilter = nullptr;
    // By id; a move's scoring walks every one of a hundred groups' few, so they lie together.
    CAutoFlatMap<int, CAutoConstraintInstance*> m_instances;
    CAutoScalePatterns m_blocked;
    CAutoPattern m_blockedDays;
    CAutoScalePatterns m_fixedLessons;
    bool m_allowsBreaks = false;
    bool m_allExtracurricular = false;
    CAutoCells m_cells;
    int m_totalQuantity = 0;
    int m_neededQuantity = 0;
    int m_neededQuantityByOnline[2] = {0, 0};
    int m_occupiedWeight = 0;
    int m_representedCount = 1;
    int m_frozen = 0;
    int m_refreshPending = 0;
    CString m_strKey;

private:
    uint64_t m_occupancyStamp;
    // What few groups hold, made at its first write: the builder makes thousands of groups, which
    // have no name of their own and members of one parent set or none.
    struct Rare {
        CString m_name;
        // The parent sets after the first, with the largest quantity of their members.
        CAutoFlatMap<CObj*, int> m_parentSets;
    };

    std::unique_ptr<Rare> m_pRare;
    const CAutoIDInfo* m_pNamedAfter = nullptr;
    // -1 when the group is not named after its objects.
    int m_nameVariant = -1;
    int m_nameOthers = 0;
    CObj* m_pFirstSet = nullptr;
    int m_firstSetQuantity = 0;

    Rare& GetRare();
    // The largest quantity of the set's members so far, 0 for a set new to the group.
    int& ParentSetQuantity(CObj* set);

    CString MakeObjectsName() const;
    bool IsOccupiedNow(const CAutoTimeSlot& slot) const;
    bool IsOccupiedUnder(const CAutoTimeSlot& slot, const CAutoCellDelAdd& delta, bool occupied) const;
    // The same for a group without a filter, told whether the delta deletes (of an occupied slot) and
    // adds members' lessons there. These three are inline in AutoGroup.cpp, which alone calls them: every
    // move weighed asks them of the slots where its groups' members lose a lesson.
    inline bool IsOccupiedByMembersUnder(const CAutoTimeSlot& slot, const CAutoCellDelAdd& delta, bool occupied,
                                         bool deletesMember, bool addsMember) const;
    // A cell of the slot stays under a delta that adds none of the group's.
    inline bool KeepsACellUnder(const CAutoTimeSlot& slot, const CAutoCellDelAdd& delta) const;
    // The slot's place in m_soleRecords; size_t(-1) off the single time scale or beyond the grid.
    inline size_t SoleRecordIndex(const CAutoTimeSlot& slot) const;
    // KeepsACellUnder where no sole record answers, by the slot's cells.
    bool KeepsACellOfCellsUnder(const CAutoTimeSlot& slot, const CAutoCellDelAdd& delta) const;
    uint32_t GetBlockedBits(int timeScale, int day) const;
    // None when the group allows break periods.
    uint32_t GetBreakBits(int timeScale, int day) const;
    bool UsesFilter(const CAutoCellEx& cell) const;
    void CompressDays(CAutoPattern& pattern, const CAutoConstraint& constraint) const;
    // The days, lessons or slot names that the lessons use, for the pattern scopes.
    void SummarizePattern(CAutoPattern& out, const CAutoConstraint& constraint, const CAutoPattern& built) const;
    int CountFilterUsers(const CAutoMapIDCellEx& cells) const;
    // What the slot's cells, set in place, tell the slot's entry, the occupancy and the instances; an
    // emptied entry goes.
    void CellsChangedAt(const CAutoTimeSlot& slot, bool hadEntry);
    void CollectCellsThrough(const CAutoTimeSlot& slot, CAutoCells& out, const CAutoCellsDelAdd* move,
                             const CAutoCellsDelAdd* second) const;
    int CountCellsThrough(const CAutoTimeSlot& slot, const CAutoCellsDelAdd* move, const CAutoCellsDelAdd* second,
                          const CAutoIDInfo* apartChain) const;
    // The records whose cells CollectCellsAt looks for among the delta's additions, each told whether
    // it is known to be a member.
    template <class Visit>
    void ForEachAddedRecord(const CAutoCellDelAdd& delta, Visit visit) const;
    // What CountCellsThrough counts under deltas at the slot, copying a cell only where a delta changes
    // what it uses: a count asks only who holds a cell there, of an object's group at every use added.
    int CountCellsUnder(const CAutoMapIDCellEx* own, const CAutoCellDelAdd* first, const CAutoCellDelAdd* second) const;
    // The same for a group without a filter, which asks only who holds a lesson, so that no cell is
    // looked at: a large neighbourhood holds hundreds at a slot.
    int CountMemberLessonsThrough(const CAutoMapIDCellEx* own, const CAutoCellDelAdd* first,
                                  const CAutoCellDelAdd* second, const CAutoIDInfo* apartChain) const;
    // A member's lesson at a slot, held there before the delta or not, is held after it.
    bool HoldsMemberLessonUnder(CAutoIDInfo* record, bool held, const CAutoCellDelAdd* delta) const;
};
