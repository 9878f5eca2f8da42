#pragma once
// The root of the institution model, the one object of kind 19 that a document owns: it creates and
// owns the collections, maps kinds to them, hands out identifiers and user property ids, finds objects
// by identifier and by name, and keeps the institution's own settings and switches. Its users take its
// readers/writer lock around reads and changes; its own operations take none.

#include "foundation/data/DataArrayMapped.h"
#include "foundation/data/DataObjStrs.h"
#include "foundation/data/DataTree.h"
#include "foundation/text/UtilString.h"
#include "foundation/threads/UtilThreadSafe.h"
#include "foundation/xml/DataXml.h"
#include "model/Obj.h"
#include "model/institution/LangVocabulary.h"
#include "model/institution/ObjSchoolIdIndex.h"
#include "model/institution/ObjSchoolNameIndex.h"
#include "model/institution/ObjSchoolTrees.h"
#include "model/seams/ObjInstitution.h"
#include "platform/mfc/values/String.h"

#include <memory>
#include <string_view>
#include <vector>

class CDataContainerFile;
class CLangVocabularies;
class CObjsActivities;
class CObjsCells;
class CObjsChangeActivities;
class CObjsChangesDays;
class CObjsEquipment;
class CObjsGroups;
class CObjsLessons;
class CObjsObjsLists;
class CObjPropertyInfo;
class CObjsPlannedDays;
class CObjsPropertyInfos;
class CObjsRooms;
class CObjsSchools;
class CObjsStudents;
class CObjsSubjects;
class CObjsTeachers;

class CObjSchool final : public CObj, public CObjInstitution, public CUtilThreadSafeReadWriteCriticalSection {
public:
    // server: the document's server-thread flag. departments: a list text of departments that, when
    // not empty, stand in for the institution's own.
    CObjSchool(bool server, const CString& departments);
    ~CObjSchool() override;

    // Creates every collection anew, each owned by the institution, and fills the kind map.
    void CreateCollections();
    // Deletes the collections and empties the kind map; nothing happens without collections.
    void DeleteCollections();

    // Loads the whole institution from the container's parts into fresh collections, gives a new file
    // its starting contents, purges the deleted objects of a file read from disk and writes back the
    // parts that changed on the way; not modified afterwards.
    void LoadXml(CDataContainerFile& container);
    // The part "school": the type (the default one unless it names a known orientation), the own data
    // and the sharing settings; the thread takes the type, and the collections are made anew.
    void ReadSchoolElement(CDataContainerFile& container);
    // Every changed part back into the container: the collections', the changed schemas' elements of
    // "properties", the vocabulary's, the institution's own.
    void SaveXml(CDataContainerFile& container);
    // An institution without time scales gets one with eight periods, one without terms a term, a
    // week and five days; one with neither also twenty activities, with the rooms switched off.
    void CreateDefaults();
    // Renames the elements and attributes of a tree of the older dialect in place into the current
    // names, but below "vocabulary"; names it does not know stay.
    static void TranslateLegacyXml(CDataXml::xml_node element);

    // A new identifier: the prefix and the next number that no object holds.
    CString NewObjectId(const CString& prefix);
    // Null for an empty or unknown identifier, and unless kind is -1 for an object that is not in a
    // collection of items of that kind. The identifier may be given as its characters alone.
    CObj* FindObjectById(std::wstring_view id, int kind = -1) const;
    CObj* FindObjectById(const CString& id, int kind = -1) const
    {
        return FindObjectById(ViewOf(id), kind);
    }
    CObj* FindObjectById(LPCTSTR id, int kind = -1) const
    {
        return FindObjectById(std::wstring_view(id != nullptr ? id : L""), kind);
    }
    // Readies a look-up of the identifier soon after (CObjSchoolIdIndex::Prefetch).
    void PrefetchObjectById(std::wstring_view id) const { m_ids.Prefetch(id); }
    const CObjSchoolNameIndex& GetNameIndex() const { return m_nameIndex; }

    // No subjects, groups, students, teachers, rooms or equipment.
    bool IsEmpty();
    // The value of an item's switch: 1 without a switch phrase; the switch's number; for an empty
    // switch, 2 for the unavailable and overbooked items in a school and 1 otherwise.
    int IsSwitchOn(UINT phraseId) const;
    // False when the kind has no collection, else as the collection keeps the property.
    bool IsPropertyUsed(int kind, int propId, bool ignoreCustomOrder);
    // Every activity that names no resource at all is marked deleted (an import's leftovers).
    void DeleteEmptyActivities();
    int CompareDepartments(const CString& first, const CString& second) const
    {
        return m_trees.CompareDepartments(first, second);
    }
    // Whether the institution or any collection it walks has changes to save, and forgetting them.
    bool NeedsSave() const;
    void ClearModified();

    // Tree upkeep of the collections it walks: marking their trees for a refresh (those of collections
    // whose schema refers to a resource kind, 0 to 5, refreshed at once), and refreshing the marked
    // ones, their columns and rows again with refill.
    void MarkAllTreesPending();
    void MarkKindTreesPending(int kind);
    void FlushTreeUpdates(bool refill);

    // The institution's setting trees, filled after the schemas are read.
    void FillPropertyTrees() { m_trees.FillAll(); }
    CObjSchoolTrees& GetTrees() { return m_trees; }
    void AddPropertyRow(CObjPropertyInfo& row) override { m_trees.AddPropertyRow(row); }
    // The phrases changed (null: unknown which): the trees that show them follow, and every view is
    // told with the list.
    void OnVocabularyChanged(const std::vector<UINT>* changed);

    // The type (175), online (176), minutes from home (210) and the texts 231 to 241.
    void* GetMemberPtr(int propId) override;
    // The institution lies in no collection, so undo records it here.
    void SetPropertyValue(CObjProperty value) override;
    // The settings tree follows; the type sets the thread's orientation, and the name and note reach
    // the main frame.
    void OnPropertyChanged(int propId) override;
    // The institution stands for the root of every tree.
    CDataTreeNode* FindTreeNode(CDataTree* tree) override;

    // The contact texts, as an object and as the institution.
    CString GetEmail() override { return m_strEmail; }
    CString GetPhone() override { return m_strPhone; }
    CString GetTelegramChannel() override { return m_strTelegram; }

    // The institution seam.
    CObjs* GetObjs(int kind) override;
    CObj& GetInstitutionObject() override { return *this; }
    void AddToNameIndex(CObj& obj) override;
    void RemoveFromNameIndex(CObj& obj) override;
    void SetObjectId(CObj& obj, const CString& id) override;
    void RemoveObjectId(CObj& obj) override;
    int NewPropertyId() override;
    const CDataObjStrs& GetDepartmentFilter() const override { return m_departmentFilter; }
    const CString& GetCurrentDepartment() const override { return m_currentDepartment; }
    // The department whose objects may be edited; empty for all.
    void SetCurrentDepartment(const CString& department) { m_currentDepartment = department; }
    CDataTree* GetDepartmentChoices() override { return &m_trees.m_departments; }
    CDataTree* GetSetTypeChoices() override { return &m_trees.m_setTypes; }
    CDataTree* GetScopeChoices() override { return &m_trees.m_scope; }
    CDataTree* GetBreakChoices() override { return &m_trees.m_breaks; }
    CDataTree* GetLocationTypeChoices() override { return &m_trees.m_locationTypes; }
    bool IsCurrentMode() const override;
    bool IsTransport() const override;
    // Unless a time scale exists and every live period is a break.
    bool CountsInPeriods() const override;
    // The weeks of the selection, of the term when given.
    void CollectDays(CDataObjs& out, const CDataObjs& calendar, const CDataObj& term) const override;
    bool HasSeveralWeeks() const override;
    // The planned calendar's count: what hangs on the institution's dates changes only with it.
    int GetChangeCount() const override;
    CDataObj GetDayForDate(const COleDateTime& date, bool genericOnly) override;
    CDataObj GetMonthOfDate(const COleDateTime& date) override;
    CDataObjs ParseDayList(const CString& text) override;
    int GetGroupCountMode(CObj& group, int memberKind) const override;
    CObj* GetLinkedPerson(const CObj& person) const override { return m_nameIndex.GetLinkedPerson(person); }
    bool IsDroppingDeleted() const override { return m_droppingDeleted; }
    void MarkColorsUsed() override { m_colorsUsed = true; }
    CDataObjs* GetSubjectGroupLinks(CObj& obj) override;
    const CDataObjs& GetObjList(CObj& obj, int kind) override;
    const CDataObjs& GetAllowedObjs(CObj& obj, int kind) override;
    CDataObjs GetEnrolled(CObj& obj, const CDataObjs& terms) override;
    int GetStudentLimit(CObj& obj) override;
    int GetUnnamedStudents(CObj& group) override;
    bool IsKindUsed(int kind) const override;
    CDataObjStrs GetSubjectTypes(CObj& subject) override;
    CDataObjStrs GetSubjectLevels(CObj& subject) override;
    void FillChoiceTree(CDataTree& tree, const CString& caption, const CString& values) override;
    bool HasOwnCaption(const CDataStringID& caption) const override;
    CString GetEmail() const override { return m_strEmail; }
    CString GetPhone() const override { return m_strPhone; }
    CString GetTelegramChannel() const override { return m_strTelegram; }

    bool m_serverThread;
    CDataObjStrs m_creatorDepartments;
    bool m_vocabularyModified = false;
    CLangVocabulary m_vocabulary;
    bool m_modified = false;
    int m_type = 0;  // an index into the orientation table
    CString m_strNumber;
    CString m_strDirector;
    CString m_strDescription;
    CString m_strPhone;
    CString m_strFax;
    CString m_strEmail;
    CString m_strTelegram;
    CString m_strWebsite;
    CString m_strAddress;
    int m_online = -1;             // -1: not set
    int m_minutesFromHome = -1;    // -1: not set
    // The sharing of the file.
    CString m_strShareFile;
    CString m_strShareCode;
    int m_shareVersion = 0;
    bool m_shareStop = false;
    bool m_objectsAdded = false;   // set as any collection takes an object in
    bool m_colorsUsed = false;

private:
    void OnOrientationChanged();
    void WriteSchoolElement(CDataContainerFile& container);
    // The collections whose schema refers to the kind are due for a refresh of their trees.
    void MarkTreesReferringTo(int kind);

    // Each walk over all the collections visits those of the kind map in its key order, passing over
    // kinds whose collections are not made.
    template <class Visit>
    void ForEachMappedCollection(Visit visit) const;

    std::unique_ptr<CObjsObjsLists> m_objsLists;
    std::unique_ptr<CObjsPropertyInfos> m_propertyInfos;
    std::unique_ptr<CLangVocabularies> m_vocabularies;
    std::unique_ptr<CObjsPlannedDays> m_plannedDays;
    std::unique_ptr<CObjsActivities> m_activities;
    std::unique_ptr<CObjsChangesDays> m_changesDays;
    std::unique_ptr<CObjsChangeActivities> m_changeActivities;
    std::unique_ptr<CObjsCells> m_cells;
    std::unique_ptr<CObjsEquipment> m_equipment;
    std::unique_ptr<CObjsRooms> m_rooms;
    std::unique_ptr<CObjsGroups> m_groups;
    std::unique_ptr<CObjsStudents> m_students;
    std::unique_ptr<CObjsTeachers> m_teachers;
    std::unique_ptr<CObjsLessons> m_periods;
    std::unique_ptr<CObjsSubjects> m_subjects;
    std::unique_ptr<CObjsSchools> m_schools;
    CDataArrayMapped<int, CObjs*> m_kindMap;

    CDataObjStrs m_departmentFilter;
    CString m_currentDepartment;
    CObjSchoolTrees m_trees{*this};

    CObjSchoolIdIndex m_ids;
    unsigned m_idCounter = 0;
    CObjSchoolNameIndex m_nameIndex;
    int m_lastPropertyId = 298;
    bool m_droppingDeleted = false;  // while a file read from disk loads
};

template <class Visit>
void CObjSchool::ForEachMappedCollection(Visit visit) const
{
    for (int i = 0; i < m_kindMap.GetCount(); ++i) {
        if (CObjs* objs = *m_kindMap.GetValueAt(i))
            visit(*objs);
    }
}
