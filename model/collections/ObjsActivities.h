#pragma once
// The collection of the activities, kind 6, which also holds the sets they form, so that both are
// loaded, saved and listed together. Its own properties 165 to 173 say, kind by kind, whether an
// activity's resources may differ in each of its cells; they live in the flag words of the resource
// rows of its schema. Its tree shows sets in bold and only main teachers once assistants or observers
// have columns, and the views hear when the tree is sorted (30) or refreshed (31).

#include "model/Objs.h"
#include "model/ObjsSets.h"
#include "model/collections/ObjsActivitiesSchema.h"

class CDataContainerFile;
class CObjSet;

class CObjsActivities : public CObjs {
public:
    // With the school defaults of the flag words; empty, and without the new-activities set.
    explicit CObjsActivities(CObjInstitution* school);

    // The flag words of the resource rows by kind, into a zeroed table: those of a school or, without
    // the school defaults, words that let every resource kind differ per cell.
    static void InitRefFlagDefaults(bool schoolDefaults, CActivityRefFlags& table);

    // The per-cell settings: 0 per cell, 1 the same in every cell, 2 per cell but only one.
    CObjProperty& GetPropertyValue(CObjProperty& out, int propId) override;
    // Another value of a setting changes nothing but is still recorded and announced.
    void SetPropertyValue(CObjProperty value) override;
    // The resource row of a kind or a role, enabled or not; null for other kinds.
    CObjPropertyInfo* FindInfoForKind(int kind) override;
    // The new-activities set is offered with the sets but never listed with the activities.
    bool KeepsOutOfTree(const CObj& obj) const override;
    void RefreshTree(CDataTree* tree) override;
    // Both collections in place of the part "A": its sets with their activities and the activities
    // without a set; the new-activities set is made again, and neither collection is modified after.
    void LoadXml(CDataContainerFile& container) override;
    // The part again, whole, when either collection is modified.
    void SaveXml(CDataContainerFile& container) override;
    // The sets, each with its activities, then the activities without a set, every level in its
    // collection's order (which a load keeps, so that a part written here reads back unchanged). The
    // new-activities set is never stored: its activities are written as having no set. An activity in
    // more than one set is written once, in the first (the reader keeps only that one).
    void WriteXmlItems(CDataXml::xml_node root) override;
    // A stored schema never switches the name off.
    void ReadXmlSchema(CDataXml::xml_node parent) override;

    void InitColumns(CDataTree* tree) override;
    void UpdateItem(CDataTree* tree, CDataTreeNode* node) override;
    // The sets tree follows every sort, in the order of the sets' numbers.
    void OnAfterSort(CDataTree* tree, int column, CDataTreeCompare compare, bool ascending, bool quiet,
                     const RECT* questionRect) override;

    CObjsSets m_sets{m_pSchool};
    CObjSet* m_pNewSet = nullptr;  // owned by m_sets; null until the first load

private:
    // Makes the new-activities set "_newset_" and hands it to the sets: it shows in the sets tree only,
    // so that it is offered as a set but never listed, nor stored, with the activities.
    void AddNewSet();
    // A new set from its element, with its activities; under the new set's identifier, no set but its
    // activities in the new set.
    void ReadSet(CDataXml::xml_node element);
    // A new activity of the set (none: without a set) from its element, with one set at most.
    void ReadActivity(CDataXml::xml_node element, const CDataObj& set);
    // The stored set that the activity's element goes in: its first set but the new-activities set;
    // null when it has none.
    CObjSet* GetStoredSet(CObj& activity);
    // The activity's element; one in the new-activities set without the set attribute, which would
    // name that set.
    void WriteActivity(CDataXml::xml_node parent, CObj& activity);
};

// Whether the activity property says when the activity takes place: its days, periods, weeks and
// term, its counts of days and intervals, its weekdays, times and dates.
bool IsTimeProperty(int propId);
