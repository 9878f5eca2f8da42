#pragma once
// The activity set, object kind 7: activities that the timetable treats together. Its activities are
// its children, each naming the set as its only parent; the set keeps no list of its own. The set type
// says how the activities relate in time; the student limits and the occurrence govern them where a
// caller asks an activity for its set's. A set that schedules its activities together (at the same
// time, or allowed to overlap) counts their planned quantity once for the set: each resource gets the
// largest quantity of any of them.

#include "foundation/data/DataObjs.h"
#include "foundation/data/ListRows.h"
#include "model/Obj.h"
#include "model/SchedFilter.h"
#include "platform/mfc/values/String.h"
#include "vocabulary/GrfxImage.h"

#include <vector>

class CDataObjStr;
class CDataTree;
class CObjProperty;
class CObjActivity;

class CObjSet : public CObj {
public:
    // m_setType: how the activities relate in time.
    enum : int {
        SET_SIMULTANEOUS = 0,
        SET_CONSECUTIVE = 1,
        SET_NONE = 2,
        SET_MAY_OVERLAP = 3,
        SET_MAY_NOT_OVERLAP = 4,
        SET_SUCCESSIVE = 5,
    };

    // A new set's tree node shows its activities.
    CObjSet();

    // With activities, outside only when every activity is; without, as any object.
    bool IsOutsideDepartment(const CString& department) override;
    bool CheckOutsideDepartment(const CString& department) override;
    // In the own tree a set never moves up above a row that holds no object.
    void MoveTreeNode(bool up, CDataTree* tree, CDataTreeNode* node) override;
    bool HasContent() override;
    // Activities that follow one another take no further references.
    bool AcceptsReference(const CDataObj& ref) override;
    void* GetMemberPtr(int propId) override;
    // 127: the largest hand-entered number of students among the live activities, no value without.
    CObjProperty& GetPropertyValue(CObjProperty& out, int propId) override;
    // A new set type is recorded for each activity first. The type, the terms and the deleted mark
    // decide the set's share of the per-term map 0, which is taken out and put back around them.
    void SetPropertyValue(CObjProperty value) override;
    // Keeps the dates at the bounds of their days, and tells the views (operation 28) last.
    void OnPropertyChanged(int propId) override;
    bool IsIn(const CDataObjs& list) override;
    bool IsRelatedTo(const CDataObjs& list) override;
    // Against activities and sets the set sorts as its most extreme activity in the direction asked;
    // ties between sets go by name, then, with orderLast, by order number.
    int CompareOrder(CObj* other, int propId, bool ascending, int textPropId, bool orderLast) override;

    // The name, type, colour, student limits, occurrence and short name of the other set, the set's
    // properties recorded for undo first; not its identifier, note, departments or activities.
    void CopyFrom(const CObjSet& other);
    // The persons of the kind in the activities, each once: the live ones and the unnamed students for
    // gender 0, else the live named persons of the gender (1 male, 2 female).
    int CountPersons(int kind, int gender);
    // The largest quantity of an activity counted in periods, or in minutes; 0 without one.
    int GetMaxQuantityInPeriods();
    int GetMaxQuantityInMinutes();
    // The live activities under the set's row in the activities' tree, in row order; none without a row.
    CDataObjs CollectTreeActivities();
    // The activities' scheduled values joined (CObjActivity::AggregateScheduledRefs and
    // AggregateScheduledValue), with their arguments. The status of the objects is never written; that of
    // a value becomes "as planned" when the joined value agrees with the set's own.
    int GetScheduledRefs(bool compute, const CDataObjs& terms, const CDataObjs& days, int kind, CDataObjStr* text,
                         CDataObjs* list, int* status, int statsMode, int nameProp, CObjProperty* value);
    int GetScheduledValue(bool compute, const CDataObjs& terms, const CDataObjs& days, int propertyId,
                          CDataObjStr* text, int* status, int statsMode, int nameProp, CObjProperty* value);

    // Whether the set, not each activity, keeps the activities' share of the per-term map 0.
    bool CountsQuantityOnce() const;
    // Adds or takes away the set's share in map of the resources of the kind (-1: kinds 0 to 5) of its
    // live activities, and of their ancestors, once per term of the set. Nothing unless the set counts
    // once, is in a collection and is not deleted.
    void UpdateTermQuantities(int map, int kind, bool add);

    int m_setType = SET_SIMULTANEOUS;
    int m_maxStudents = 0;          // 0: no limit
    int m_maxStudentsMale = -1;     // -1: no limit
    int m_maxStudentsFemale = -1;
    CSchedFilter m_occurrence;  // governs the activities instead of their own, where a caller asks
    // The row that shows it in each list window; only the lists read it, and it is neither saved,
    // copied nor compared.
    CListRows m_listRows;

private:
    // The children, each an activity.
    std::vector<CObjActivity*> GetActivities();
    int GetLargestActivityQuantity(bool inMinutes);
    // Map 0 of the activities' resources: the set's share while it counts once, else each activity's.
    void UpdatePlannedShare(bool add);
};

// The caption of a set type in the UI language, and its icon in the size class; empty for a code
// that is no set type.
CString GetSetTypeText(int setType);
CGrfxImage GetSetTypeImage(int setType, int sizeClass);
