#pragma once
// A small institution for the object tests: it owns one collection per kind (the saved list settings
// first) and the objects in them, keeps a name index per kind and an identifier index, knows its
// departments, its type, how it counts, which calendar items lie in a term (those below it) and which
// groups count their members, keeps the subject-group links, hands out property ids, finds objects by
// identifier and knows the phrases that texts use. While it lives it is the institution of the
// thread's document, and references and trees read objects through the object model. Beside it, an
// undo journal that keeps every record in call order with the value before the change (and an
// activity's values the first time a mask asks for them), and can put the values back; and views that
// keep what they are told.

#include "foundation/data/DataObjServices.h"
#include "foundation/data/DataObjStrs.h"
#include "foundation/data/DataStringID.h"
#include "foundation/data/DataTree.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/data/ObjTextFormat.h"
#include "foundation/text/DataPhraseServices.h"
#include "foundation/text/UtilString.h"
#include "model/Obj.h"
#include "model/ObjActivity.h"
#include "model/ObjProperty.h"
#include "model/ObjSet.h"
#include "model/ObjSubject.h"
#include "model/Objs.h"
#include "model/ObjsObjsLists.h"
#include "model/seams/UndoChangeMasks.h"
#include "model/seams/ViewOperationCodes.h"
#include "model/adapters/ObjReferenceModel.h"
#include "model/adapters/ObjTreeModel.h"
#include "model/seams/ObjInstitution.h"
#include "model/seams/ObjUndoJournal.h"
#include "model/seams/ObjViewsNotifier.h"
#include "platform/mfc/values/OleDateTime.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace test {

class TestInstitution final : public CObjInstitution, public CDataObjServices {
public:
    TestInstitution()
    {
        SetDataObjModel(&m_model);
        SetDataTreeObjModel(&m_treeModel);
        SetDataObjServices(this);
        SetDataPhraseServices({&Phrase, &Phrase});
        s_current = this;
        SetInstitutionLookup([]() -> CObjInstitution* { return s_current; });
        AddCollection(std::make_unique<CObjsObjsLists>(this));
    }
    ~TestInstitution()
    {
        // Their trees let go of the objects while the objects and the tree model are still there.
        m_collections.clear();
        SetInstitutionLookup(nullptr);
        s_current = nullptr;
        SetDataPhraseServices({});
        SetDataObjServices(nullptr);
        SetDataTreeObjModel(nullptr);
        SetDataObjModel(nullptr);
    }
    TestInstitution(const TestInstitution&) = delete;
    TestInstitution& operator=(const TestInstitution&) = delete;

    // The collection of the kind, made with the kind's tags on first use.
    CObjs& Collection(int kind)
    {
        if (!m_collections.contains(kind)) {
            const auto tags = kTags.find(kind);
            AddCollection(tags != kTags.end() ? std::make_unique<CObjs>(this, kind, tags->second.first, tags->second.second)
                                              : std::make_unique<CObjs>(this, kind, L"K", L"k"));
        }
        return *m_collections[kind];
    }

    // Takes a collection of its own class in as the collection of its kind, replacing one there.
    template <class Objs>
    Objs& AddCollection(std::unique_ptr<Objs> objs)
    {
        const int key = objs->m_nItemKind;
        return AddCollection(key, std::move(objs));
    }

    // Takes a collection in under another key than its item kind (8: the daily changes' activities).
    template <class Objs>
    Objs& AddCollection(int key, std::unique_ptr<Objs> objs)
    {
        Objs& added = *objs;
        m_collections[key] = std::move(objs);
        SetObjectId(added, added.m_strId);
        return added;
    }

    CObjsObjsLists& Lists() { return static_cast<CObjsObjsLists&>(*m_collections[kKindCollection]); }

    // A new object of the kind, entered in its collection and the indexes as a collection takes it in;
    // its order number is its place of creation.
    template <class Obj = CObj>
    Obj& Add(int kind, const wchar_t* id, const wchar_t* name = L"")
    {
        return Enter(std::make_unique<Obj>(kind), id, name);
    }

    // A new object of a class that knows its kind, named after its id unless a name is given.
    template <class Obj>
    Obj& AddOfClass(const wchar_t* id, const wchar_t* name = nullptr)
    {
        return Enter(std::make_unique<Obj>(), id, name != nullptr ? name : id);
    }

    // A new set, and a new activity in the set (none: without a set).
    CObjSet& AddSet(const wchar_t* id) { return Enter(std::make_unique<CObjSet>(), id, id); }
    CObjActivity& AddActivity(const wchar_t* id, CObjSet* set = nullptr)
    {
        return Enter(std::make_unique<CObjActivity>(set != nullptr ? set->m_selfRef : CDataObj()), id, id);
    }

    // Every object entered, in the order of entering.
    std::vector<CObj*> Objects() const
    {
        std::vector<CObj*> objects;
        for (const auto& obj : m_objects)
            objects.push_back(obj.get());
        return objects;
    }

    // The live objects of the kind entered under the text, in the order of entering.
    std::vector<CObj*> FindByName(int kind, const CString& text) const
    {
        std::vector<CObj*> found;
        for (const auto& [key, obj] : m_names) {
            if (key == Key{kind, Text(text)} && std::ranges::find(found, obj) == found.end())
                found.push_back(obj);
        }
        return found;
    }

    void SetGroupCountsMembers(CObj& group, int kind) { m_countingGroups.insert({&group, kind}); }
    // The teacher and the student stand for one person, each the other's linked person.
    void LinkPersons(CObj& teacher, CObj& student)
    {
        m_linkedPersons[&teacher] = &student;
        m_linkedPersons[&student] = &teacher;
    }

    // A collection that another one holds, taken in as the collection of its kind (the activities'
    // sets); one owned here of that kind comes first.
    void AddHeldCollection(CObjs& objs) { m_heldCollections[objs.m_nItemKind] = &objs; }

    CObj& GetInstitutionObject() override { return m_institutionObject; }

    CObjs* GetObjs(int kind) override
    {
        if (!m_collections.contains(kind) && m_heldCollections.contains(kind))
            return m_heldCollections[kind];
        const auto found = m_collections.find(kind);
        return found != m_collections.end() ? found->second.get() : nullptr;
    }

    void AddToNameIndex(CObj& obj) override
    {
        if (!IsIndexedKind(obj.m_kind))
            return;
        m_names.insert({Key{obj.m_kind, Text(obj.m_strName)}, &obj});
        if (!obj.GetShortNameRef().IsEmpty())
            m_names.insert({Key{obj.m_kind, Text(obj.GetShortNameRef())}, &obj});
    }

    void RemoveFromNameIndex(CObj& obj) override
    {
        std::erase_if(m_names, [&obj](const auto& entry) { return entry.second == &obj; });
    }

    void SetObjectId(CObj& obj, const CString& id) override
    {
        if (id != obj.m_strId)
            m_ids.erase(Text(obj.m_strId));
        obj.m_strId = id;
        m_ids[Text(id)] = &obj;
    }

    void RemoveObjectId(CObj& obj) override
    {
        const auto found = m_ids.find(Text(obj.m_strId));
        if (found != m_ids.end() && found->second == &obj)
            m_ids.erase(found);
    }

    int NewPropertyId() override { return ++m_lastPropertyId; }

    const CDataObjStrs& GetDepartmentFilter() const override { return m_departmentFilter; }
    const CString& GetCurrentDepartment() const override { return m_currentDepartment; }
    CDataTree* GetDepartmentChoices() override { return &m_departmentChoices; }
    CDataTree* GetSetTypeChoices() override { return &m_setTypeChoices; }
    CDataTree* GetScopeChoices() override { return &m_scopeChoices; }
    CDataTree* GetBreakChoices() override { return &m_breakChoices; }
    CDataTree* GetLocationTypeChoices() override { return &m_locationTypeChoices; }
    bool IsCurrentMode() const override { return m_isSchool; }
    bool IsTransport() const override { return m_isTransport; }
    bool CountsInPeriods() const override { return m_countsInPeriods; }
    CDataObjs ParseDayList(const CString& text) override { return CDataObjs(text, kKindDay); }
    void CollectDays(CDataObjs& out, const CDataObjs& calendar, const CDataObj& term) const override
    {
        for (int i = 0; i < calendar.GetCount(); ++i) {
            const CDataObj& item = *calendar.GetPtrAt(i);
            const CDataObjs& above = *item.m_pObj->GetCachedLinks(false);
            if (term.IsSet() ? above.Find(term) >= 0 : above.FirstOfKind(kKindTerm, true).IsSet())
                out.Add(item);
        }
    }
    bool HasSeveralWeeks() const override { return m_severalWeeks && m_severalWeeks(); }
    CObj* GetLinkedPerson(const CObj& person) const override
    {
        const auto found = m_linkedPersons.find(&person);
        return found != m_linkedPersons.end() ? found->second : nullptr;
    }
    int GetGroupCountMode(CObj& group, int memberKind) const override
    {
        return m_countingGroups.contains({&group, memberKind}) ? 1 : 0;
    }

    bool IsDroppingDeleted() const override { return m_droppingDeleted; }
    void MarkColorsUsed() override { m_colorsUsed = true; }
    int GetChangeCount() const override { return m_changeCount; }
    CDataObj GetDayForDate(const COleDateTime& date, bool genericOnly) override
    {
        return m_dayForDate ? m_dayForDate(date, genericOnly) : CDataObj();
    }

    CDataObjs* GetSubjectGroupLinks(CObj& obj) override
    {
        return obj.m_kind == 1 || obj.m_kind == 5 ? &m_subjectGroupLinks[&obj] : nullptr;
    }

    const CDataObjs& GetObjList(CObj& obj, int kind) override { return m_lists[{&obj, kind}]; }
    const CDataObjs& GetAllowedObjs(CObj& obj, int kind) override { return m_allowed[{&obj, kind}]; }
    CDataObjs GetEnrolled(CObj& obj, const CDataObjs&) override { return m_lists[{&obj, obj.m_kind == 5 ? 4 : 5}]; }
    int GetStudentLimit(CObj& obj) override { return m_studentLimits[&obj]; }
    int GetUnnamedStudents(CObj& group) override { return m_unnamedStudents[&group]; }
    bool IsKindUsed(int kind) const override { return !m_unusedKinds.contains(kind); }
    // A real subject answers for itself.
    CDataObjStrs GetSubjectTypes(CObj& subject) override
    {
        auto* own = dynamic_cast<CObjSubject*>(&subject);
        if (own == nullptr)
            return SubjectTexts(subject, m_subjectTypes);
        CDataObjStrs types;
        own->CollectTypes(types);
        return types;
    }
    CDataObjStrs GetSubjectLevels(CObj& subject) override { return SubjectTexts(subject, m_subjectLevels); }

    // A row per item of the list, its number in the second column, every row of the style.
    void FillChoiceTree(CDataTree& tree, const CString& caption, const CString& values) override
    {
        tree.ClearAll(false);
        tree.RemoveAllColumns();
        tree.AddColumn(kPropName, caption, 0, 100);
        tree.AddColumn(kPropShortName, L"Code", 0, 0);
        CDataObjStrs items;
        items.FromText(values, 0, 0, true, false);
        for (int i = 0; i < items.GetCount(); ++i) {
            CDataTreeNode* row = tree.InsertItem(items.GetPtrAt(i)->m_strText, nullptr, nullptr, nullptr, false);
            row->GetItem().SetStyle(m_choiceStyle);
            if (items.GetPtrAt(i)->m_number > 0)
                row->GetItem().SetCellText(1, IntToString(items.GetPtrAt(i)->m_number));
        }
    }
    void AddPropertyRow(CObjPropertyInfo&) override {}
    bool HasOwnCaption(const CDataStringID& caption) const override
    {
        return std::ranges::find(m_ownCaptions, caption) != m_ownCaptions.end();
    }

    CString GetEmail() const override { return m_email; }
    CString GetPhone() const override { return m_phone; }
    CString GetTelegramChannel() const override { return m_telegram; }

    CObj* FindObject(const CString& id, int kind) const override
    {
        const auto found = m_ids.find(Text(id));
        if (id.IsEmpty() || found == m_ids.end() || (kind != -1 && found->second->m_kind != kind))
            return nullptr;
        return found->second;
    }

    int GetPropertyValueType(int propId) const override { return ::GetPropertyValueType(propId); }

    CString FormatPropertyValue(CObj& obj, int propId, const CObjTextFormat& format) const override
    {
        CObjProperty value;
        return obj.GetPropertyValue(value, propId).Format(format);
    }

    int GetIntValue(CObj& obj, int propId) const override
    {
        int number = 0;
        CObjProperty value;
        obj.GetPropertyValue(value, propId).CopyValueTo(&number);
        return number;
    }

    CDataObjs GetListValue(CObj& obj, int propId) const override
    {
        CObjProperty value;
        return obj.GetPropertyValue(value, propId).GetRefs();
    }

    CObj m_institutionObject{kKindInstitution};
    CDataObjStrs m_departmentFilter;
    CString m_currentDepartment;
    // An object's list of a kind (a subject's students are its enrolment in every term), the objects
    // of a kind it admits, a room's capacity or a teacher's most students, a group's unnamed students.
    std::map<std::pair<const CObj*, int>, CDataObjs> m_lists;
    std::map<std::pair<const CObj*, int>, CDataObjs> m_allowed;
    std::map<const CObj*, int> m_studentLimits;
    std::map<const CObj*, int> m_unnamedStudents;
    std::set<int> m_unusedKinds;
    bool m_isSchool = true;
    bool m_isTransport = false;
    bool m_countsInPeriods = true;
    bool m_droppingDeleted = false;
    std::function<bool()> m_severalWeeks;  // the calendar's answer; none, one week at most
    bool m_colorsUsed = false;
    int m_changeCount = 0;
    // The calendar's planned day of a date; none, no day for any date.
    std::function<CDataObj(const COleDateTime&, bool genericOnly)> m_dayForDate;
    int m_lastPropertyId = 298;
    // Each subject's own type and level texts.
    std::map<const CObj*, CDataObjStrs> m_subjectTypes;
    std::map<const CObj*, CDataObjStrs> m_subjectLevels;
    DWORD m_choiceStyle = 0;  // of the rows of choice trees
    std::vector<CDataStringID> m_ownCaptions;  // the phrases the vocabulary words its own way
    CString m_email;
    CString m_phone;
    CString m_telegram;

private:
    using Key = std::pair<int, std::wstring>;

    // The tags of the collections, as the timetable file names their parts and items.
    static inline const std::map<int, std::pair<const wchar_t*, const wchar_t*>> kTags = {
        {0, {L"T", L"t"}},   {1, {L"G", L"g"}},   {2, {L"R", L"r"}},     {3, {L"Q", L"q"}},
        {4, {L"S", L"s"}},   {5, {L"U", L"u"}},   {6, {L"A", L"a"}},     {7, {L"sets", L"Z"}},
        {9, {L"W", L"w"}},   {11, {L"D", L"d"}},  {13, {L"L", L"l"}},    {21, {L"propertyinfos", L"propertyinfo"}},
        {22, {L"Y", L"y"}},  {25, {L"HO", L"ho"}}, {30, {L"cells-properties", L"cell-properties"}},
    };
    static inline TestInstitution* s_current = nullptr;

    // An object made elsewhere, entered in its collection and the indexes as a collection takes it in;
    // its order number is its place of entering.
    template <class Obj>
    Obj& Enter(std::unique_ptr<Obj> obj, const wchar_t* id, const wchar_t* name)
    {
        Obj& added = *obj;
        added.m_strName = name;
        added.m_order = static_cast<int>(m_objects.size()) + 1;
        added.m_pObjs = &Collection(added.m_kind);
        SetObjectId(added, id);
        AddToNameIndex(added);
        m_objects.push_back(std::move(obj));
        return added;
    }

    static std::wstring Text(const CString& text) { return static_cast<LPCTSTR>(text); }
    // The subject's own texts, else the union of its parents'.
    static CDataObjStrs SubjectTexts(CObj& subject, const std::map<const CObj*, CDataObjStrs>& own)
    {
        const auto found = own.find(&subject);
        if (found != own.end() && !found->second.IsEmpty())
            return found->second;
        CDataObjStrs texts;
        for (int i = 0; i < subject.m_parents.GetCount(); ++i)
            texts.AddArray(SubjectTexts(*subject.m_parents.GetPtrAt(i)->m_pObj, own));
        return texts;
    }
    static CString Phrase(UINT id, int)
    {
        static const std::map<UINT, const wchar_t*> phrases = {
            {1772, L"Name"},          {2578, L"Quantity"},      {2579, L"Scheduled"},  {2616, L"Yes"},
            {2617, L"No"},            {3409, L"Minutes"},       {3513, L"ID"},         {3748, L"Please choose"},
            {3809, L"Deleted"},       {3882, L"Note"},          {5474, L"Max. Quantity"}, {5475, L"Unassigned Quantity"},
            {5476, L"Unscheduled"},   {5588, L"Overlapping Cells"}, {5851, L"Date of Birth"}, {5852, L"Age"},
            {6192, L"Gender"},        {6205, L"Only One"},      {6256, L"Department"},
            {2503, L"Periods"},       {2504, L"Teachers"},      {3765, L"Days"},       {3887, L"Terms"},
            {3939, L"Sort"},          {5514, L"Time Scales"},
            {3842, L"Activity"},      {5356, L"Any"},           {6321, L"Online"},     {6504, L"and 5 more"},
        };
        const auto found = phrases.find(id);
        return found == phrases.end() ? CString() : CString(found->second);
    }
    // Teachers to sets, and terms.
    static bool IsIndexedKind(int kind) { return (kind >= 0 && kind <= 7) || kind == 22; }

    CObjReferenceModel m_model;
    CObjTreeModel m_treeModel;
    CDataTree m_departmentChoices{nullptr, 0};
    CDataTree m_setTypeChoices{nullptr, 0};
    CDataTree m_scopeChoices{nullptr, 0};
    CDataTree m_breakChoices{nullptr, 0};
    CDataTree m_locationTypeChoices{nullptr, 0};
    std::map<int, std::unique_ptr<CObjs>> m_collections;
    std::map<int, CObjs*> m_heldCollections;
    std::vector<std::unique_ptr<CObj>> m_objects;
    std::multimap<Key, CObj*> m_names;
    std::map<std::wstring, CObj*> m_ids;
    std::set<std::pair<const CObj*, int>> m_countingGroups;
    std::map<const CObj*, CObj*> m_linkedPersons;
    std::map<const CObj*, CDataObjs> m_subjectGroupLinks;
};

class TestUndoJournal final : public CObjUndoJournal {
public:
    // Masks that keep a copy of the activity's values.
    static constexpr int kCopyMasks = kUndoResources | kUndoQuantity | kUndoLength | kUndoSpan;

    struct Record {
        CObj* obj = nullptr;
        int propId = 0;  // 0 on a record of an activity
        CObjProperty before;
        int changeMask = 0;
        CDataObjs days;
        std::shared_ptr<const CObjActivity> copy;
    };

    TestUndoJournal()
    {
        s_current = this;
        SetUndoLookup([]() -> CObjUndoJournal* { return s_current; });
    }
    ~TestUndoJournal()
    {
        SetUndoLookup(nullptr);
        s_current = nullptr;
    }
    TestUndoJournal(const TestUndoJournal&) = delete;
    TestUndoJournal& operator=(const TestUndoJournal&) = delete;

    void RecordObject(CObj& obj, int propId) override
    {
        if (m_undoing)
            return;
        Record record;
        record.obj = &obj;
        record.propId = propId;
        obj.GetPropertyValue(record.before, propId).MakeOwned();
        m_records.push_back(record);
    }

    bool HasOpenStep() override { return true; }

    void RecordActivity(CObjActivity& activity, int changeMask, const CDataObjs& days) override
    {
        if (m_undoing)
            return;
        Record record;
        record.obj = &activity;
        record.changeMask = changeMask;
        record.days = days;
        const bool copied = std::ranges::any_of(m_records, [&](const Record& r) { return r.obj == &activity && r.copy; });
        if ((changeMask & kCopyMasks) != 0 && !copied)
            record.copy = std::make_shared<const CObjActivity>(activity);
        m_records.push_back(record);
    }

    // Sets every recorded value back, the last first.
    void Undo()
    {
        m_undoing = true;
        for (auto record = m_records.rbegin(); record != m_records.rend(); ++record) {
            if (record->copy)
                static_cast<CObjActivity*>(record->obj)->CopyFrom(*record->copy);
            else if (record->propId != 0)
                record->obj->SetPropertyValue(record->before);
        }
        m_undoing = false;
        m_records.clear();
    }

    // The masks recorded for the activity, in call order.
    std::vector<int> ActivityMasks(const CObj& activity) const
    {
        std::vector<int> masks;
        for (const Record& record : m_records) {
            if (record.obj == &activity && record.propId == 0)
                masks.push_back(record.changeMask);
        }
        return masks;
    }

    // How often the property of the object was recorded.
    int CountRecords(const CObj& obj, int propId) const
    {
        return static_cast<int>(std::ranges::count_if(m_records, [&](const Record& record) {
            return record.obj == &obj && record.propId == propId;
        }));
    }

    std::vector<Record> m_records;

private:
    static inline TestUndoJournal* s_current = nullptr;
    bool m_undoing = false;
};

// Views that keep every activity's property change and move to another set, every changed property
// of a set and every list of changed phrases (empty for none given), that they are told of.
class TestViews final {
public:
    struct PropertyChange {
        CObjActivity* activity = nullptr;
        int propId = 0;
    };

    struct SetMove {
        CObjActivity* activity = nullptr;
        CObjSet* from = nullptr;
        CObjSet* to = nullptr;
    };

    TestViews()
    {
        s_current = this;
        SetViewsNotifier(&Receive);
    }
    ~TestViews()
    {
        SetViewsNotifier(nullptr);
        s_current = nullptr;
    }
    TestViews(const TestViews&) = delete;
    TestViews& operator=(const TestViews&) = delete;

    struct SetChange {
        CObjSet* set = nullptr;
        int propId = 0;
    };

    std::vector<int> m_operations;
    std::vector<SetMove> m_setMoves;
    std::vector<SetChange> m_setChanges;
    std::vector<PropertyChange> m_propertyChanges;
    std::vector<std::vector<UINT>> m_vocabularyChanges;

private:
    static void Receive(int operation, std::initializer_list<void*> slots)
    {
        s_current->m_operations.push_back(operation);
        const auto slot = slots.begin();
        if (operation == kOpActivityChanged && slots.size() >= 2)
            s_current->m_propertyChanges.push_back({*static_cast<CObjActivity**>(slot[0]), *static_cast<int*>(slot[1])});
        else if (operation == kOpActivityMovedSet && slots.size() >= 3)
            s_current->m_setMoves.push_back({*static_cast<CObjActivity**>(slot[0]), *static_cast<CObjSet**>(slot[1]),
                                             *static_cast<CObjSet**>(slot[2])});
        else if (operation == kOpSetChanged && slots.size() >= 2)
            s_current->m_setChanges.push_back({*static_cast<CObjSet**>(slot[0]), *static_cast<int*>(slot[1])});
        else if (operation == kOpVocabularyChanged && slots.size() >= 1) {
            const auto* changed = *static_cast<const std::vector<UINT>**>(slot[0]);
            s_current->m_vocabularyChanges.push_back(changed != nullptr ? *changed : std::vector<UINT>());
        }
    }

    static inline TestViews* s_current = nullptr;
};

// A list of the objects' own references with the tag word; an activity reads 0x1 as a fixed list.
inline CDataObjs List(std::initializer_list<CObj*> objs, WORD flags = CObjActivity::kListFixed)
{
    CDataObjs list;
    for (CObj* obj : objs)
        list.Add(obj->m_selfRef);
    list.SetFlags(flags);
    return list;
}

// The names of the list's objects, in order.
inline CString Names(const CDataObjs& list)
{
    CString names;
    for (int i = 0; i < list.GetCount(); ++i)
        names += list.GetPtrAt(i)->m_pObj->m_strName;
    return names;
}

// The collection's objects in the order it holds them.
inline std::vector<CObj*> Objects(CObjs& objs)
{
    std::vector<CObj*> list;
    for (POSITION pos = objs.m_list.GetHeadPosition(); pos != nullptr;)
        list.push_back(objs.m_list.GetNext(pos));
    return list;
}

}  // namespace test
