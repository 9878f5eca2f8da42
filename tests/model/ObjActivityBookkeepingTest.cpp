// The state that activities keep in the objects they name (activity lists, subject-group links,
// per-term planned quantities) against the same state rebuilt from the activities alone.

#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjActivity.h"

#include "model/ObjSet.h"
#include "model/ObjSubject.h"
#include "model/institution/ObjPlannedQuantities.h"
#include "tests/model/TestInstitution.h"
#include "tests/model/TestTypeLists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using test::List;

// Each part of the state as a text under a key such as "T1 activities", "U1 links" or "T1 map0 Y1".
using State = std::map<std::wstring, std::wstring>;

std::wstring Text(const CString& text)
{
    return static_cast<LPCTSTR>(text);
}

// A missing term is written as "-", so a quantity without a term gets a key such as "T1 map0 -".
std::wstring IdOf(const CObj* obj)
{
    return obj != nullptr ? Text(obj->m_strId) : L"-";
}

// The set sorts the parts and drops duplicates, so the order in which an object holds its
// activities does not matter: A2 and A1 give "A1,A2".
std::wstring Join(const std::set<std::wstring>& parts)
{
    std::wstring joined;
    for (const std::wstring& part : parts)
        joined += (joined.empty() ? L"" : L",") + part;
    return joined;
}

std::wstring QuantityText(int minutes, int count)
{
    return std::to_wstring(minutes) + L"/" + std::to_wstring(count);
}

// Goes up only from parents that are new to the set, so an ancestor reached by two paths is added
// once and the recursion ends. Skipping a known parent loses nothing: it was either climbed from
// already or is a listed object, for which CountedObjects makes its own call.
void AddAncestors(const CObj& obj, std::set<const CObj*>& out)
{
    for (int i = 0; i < obj.m_parents.GetCount(); ++i) {
        const CObj* parent = obj.m_parents.GetPtrAt(i)->m_pObj;
        if (out.insert(parent).second)
            AddAncestors(*parent, out);
    }
}

// The objects of the activity's fixed lists and their ancestors.
std::set<const CObj*> CountedObjects(const CObjActivity& activity)
{
    std::set<const CObj*> counted;
    for (int kind = 0; kind <= 5; ++kind) {
        const CDataObjs& list = activity.GetRefs(kind);
        // Only the fixed bit matters for quantities. A list that is both fixed and open is
        // therefore counted here, although AddActivity below files it under "tagged".
        if ((list.GetFlags() & CObjActivity::kListFixed) == 0)
            continue;
        for (int i = 0; i < list.GetCount(); ++i) {
            counted.insert(list.GetPtrAt(i)->m_pObj);
            AddAncestors(*list.GetPtrAt(i)->m_pObj, counted);
        }
    }
    return counted;
}

std::vector<const CObj*> TermsOf(const CSchedFilter& occurrence)
{
    std::vector<const CObj*> terms;
    for (int i = 0; i < occurrence.m_terms.GetCount(); ++i)
        terms.push_back(occurrence.m_terms.GetPtrAt(i)->m_pObj);
    // One null entry stands for "no term", so that callers looping over the terms still count the
    // quantity once.
    if (terms.empty())
        terms.push_back(nullptr);
    return terms;
}

// The type that makes an activity not for scheduling in these tests.
const CDataObjStr kBreakType(L"Break");

// The model that the real objects are compared with. The constructor works everything out from the
// activities and sets, without reading the lists, links or maps that the objects keep, and ToState
// turns the result into text. The types not for scheduling have to match the type lists in force
// in the test, so a test that changes those lists passes its own.
class Expected {
public:
    explicit Expected(test::TestInstitution& school, std::vector<CDataObjStr> notForScheduling = {kBreakType})
        : m_school(school), m_notForScheduling(std::move(notForScheduling))
    {
        for (CObj* obj : school.Objects()) {
            if (const auto* activity = dynamic_cast<const CObjActivity*>(obj))
                AddActivity(*activity);
            else if (const auto* set = dynamic_cast<const CObjSet*>(obj))
                AddSet(*set);
        }
    }

    // Keys arise only when something is entered, so an object without activities or links has no
    // entry, just as in Kept.
    State ToState() const
    {
        State state;
        for (const auto& [key, ids] : m_lists)
            state[key] = Join(ids);
        for (const auto& [key, counts] : m_links) {
            std::set<std::wstring> parts;
            for (const auto& [id, count] : counts)
                parts.insert(id + L":" + std::to_wstring(count));
            state[key] = Join(parts);
        }
        for (const auto& [key, quantity] : m_quantities) {
            // Objects may keep an entry whose quantity has gone back to zero. Kept leaves such
            // entries out, so zero totals are left out here too.
            if (quantity.first != 0 || quantity.second != 0)
                state[key] = QuantityText(quantity.first, quantity.second);
        }
        return state;
    }

private:
    // The parts have different conditions. A changes activity or a deleted one adds nothing; lists
    // and links do not depend on the quantity; planned quantities also need a quantity other than
    // zero and an activity that is for scheduling.
    void AddActivity(const CObjActivity& activity)
    {
        if (activity.m_isChange || activity.m_deleted)
            return;
        for (int kind = 0; kind <= 5; ++kind) {
            const CDataObjs& list = activity.GetRefs(kind);
            const WORD mode = list.GetFlags();
            // Choice and open are tested before fixed, so a list with both kinds of bits counts as
            // tagged. With none of the three bits the text is null and the loop below does not
            // run.
            const wchar_t* links = (mode & (CObjActivity::kListChoice | CObjActivity::kListOpen)) != 0 ? L" tagged"
                : (mode & CObjActivity::kListFixed) != 0                                               ? L" activities"
                                                                                                       : nullptr;
            for (int i = 0; links != nullptr && i < list.GetCount(); ++i)
                m_lists[IdOf(list.GetPtrAt(i)->m_pObj) + links].insert(IdOf(&activity));
        }
        // Links are kept on both sides with a count, whatever the modes of the two lists. Two
        // activities that each name U1 and G1 give "G1:2" under "U1 links" and "U1:2" under "G1
        // links".
        for (int s = 0; s < activity.m_subjects.GetCount(); ++s) {
            for (int g = 0; g < activity.m_groups.GetCount(); ++g) {
                const std::wstring subject = IdOf(activity.m_subjects.GetPtrAt(s)->m_pObj);
                const std::wstring group = IdOf(activity.m_groups.GetPtrAt(g)->m_pObj);
                ++m_links[subject + L" links"][group];
                ++m_links[group + L" links"][subject];
            }
        }
        if (activity.m_quantity == 0 || IsNotForScheduling(activity))
            return;
        // If the first parent is not a set, the cast gives null and the activity counts in both
        // maps.
        const auto* set = dynamic_cast<const CObjSet*>(activity.m_parents.GetAt(0).m_pObj);
        const bool setCountsMap0 = set != nullptr && set->CountsQuantityOnce();
        for (const CObj* term : TermsOf(activity.m_occurrence)) {
            for (const CObj* obj : CountedObjects(activity)) {
                // Starts at map 1 when the set counts once, because AddSet enters the share of map
                // 0; starting at 0 would count it twice.
                for (int map = setCountsMap0 ? 1 : 0; map <= 1; ++map)
                    AddQuantity(*obj, map, term, activity.m_inMinutes, activity.m_quantity);
            }
        }
    }

    // The largest quantity of its live activities, once per term of the set.
    void AddSet(const CObjSet& set)
    {
        if (set.m_deleted || !set.CountsQuantityOnce())
            return;
        // Minutes and periods are compared separately: activities of 3 periods, 5 periods and 45
        // minutes that name the same teacher give 45 minutes and 5 periods.
        std::map<const CObj*, std::pair<int, int>> largest;
        for (int i = 0; i < set.m_children.GetCount(); ++i) {
            const auto& activity = dynamic_cast<const CObjActivity&>(*set.m_children.GetPtrAt(i)->m_pObj);
            // Types are not asked for here, unlike in AddActivity: an activity of the set that is
            // not for scheduling still takes part in the maximum.
            if (activity.m_deleted || activity.m_quantity == 0)
                continue;
            for (const CObj* obj : CountedObjects(activity)) {
                int& figure = activity.m_inMinutes ? largest[obj].first : largest[obj].second;
                figure = std::max(figure, activity.m_quantity);
            }
        }
        // The terms are those of the set; the terms of its activities play no part in map 0.
        for (const CObj* term : TermsOf(set.m_occurrence)) {
            for (const auto& [obj, quantity] : largest) {
                std::pair<int, int>& total = m_quantities[Key(*obj, 0, term)];
                total.first += quantity.first;
                total.second += quantity.second;
            }
        }
    }

    // Types of the activity's own settle the question, and its subjects are not looked at. Without
    // them, one subject with such a type is enough. An activity with type "Core" thus counts even
    // if its subject is a "Break".
    bool IsNotForScheduling(const CObjActivity& activity) const
    {
        if (!activity.m_types.IsEmpty())
            return IsNotForSchedulingType(activity.m_types);
        for (int i = 0; i < activity.m_subjects.GetCount(); ++i) {
            if (IsNotForSchedulingType(m_school.GetSubjectTypes(*activity.m_subjects.GetPtrAt(i)->m_pObj)))
                return true;
        }
        return false;
    }

    // One match is enough: "Lab, Break" is not for scheduling when only "Break" is on the list.
    bool IsNotForSchedulingType(const CDataObjStrs& types) const
    {
        return std::ranges::any_of(m_notForScheduling, [&types](const CDataObjStr& type) { return types.Find(type) >= 0; });
    }

    void AddQuantity(const CObj& obj, int map, const CObj* term, bool inMinutes, int quantity)
    {
        std::pair<int, int>& total = m_quantities[Key(obj, map, term)];
        (inMinutes ? total.first : total.second) += quantity;
    }

    // Kept puts the same key together itself, so a change of the format has to be made in both
    // places.
    static std::wstring Key(const CObj& obj, int map, const CObj* term)
    {
        return IdOf(&obj) + L" map" + std::to_wstring(map) + L" " + IdOf(term);
    }

    test::TestInstitution& m_school;
    std::vector<CDataObjStr> m_notForScheduling;
    std::map<std::wstring, std::set<std::wstring>> m_lists;
    // The outer key names one side of a pair, the inner one the identifier of the other side, with
    // the number of times activities link the two.
    std::map<std::wstring, std::map<std::wstring, int>> m_links;
    // Minutes first, then periods.
    std::map<std::wstring, std::pair<int, int>> m_quantities;
};

// What the objects hold.
State Kept(test::TestInstitution& school)
{
    // Reads what the objects hold after the edits, in the same keys and texts as
    // Expected::ToState, so that the two maps can be compared whole.
    State state;
    const auto addList = [&state](const CObj& obj, const wchar_t* name, const CDataObjs& list) {
        std::set<std::wstring> ids;
        for (int i = 0; i < list.GetCount(); ++i)
            ids.insert(IdOf(list.GetPtrAt(i)->m_pObj));
        // Empty lists get no key, because Expected makes none for them either.
        if (!ids.empty())
            state[IdOf(&obj) + name] = Join(ids);
    };
    for (CObj* obj : school.Objects()) {
        // An activity's own activity list holds itself.
        if (obj->m_kind != 6)
            addList(*obj, L" activities", obj->m_activities);
        addList(*obj, L" tagged", obj->m_activitiesTagged);
        // The result can be null for an object that has no links. The quantity in each reference
        // is the number of activities behind the link.
        if (const CDataObjs* links = school.GetSubjectGroupLinks(*obj)) {
            std::set<std::wstring> parts;
            for (int i = 0; i < links->GetCount(); ++i)
                parts.insert(IdOf(links->GetPtrAt(i)->m_pObj) + L":" + std::to_wstring(links->GetPtrAt(i)->m_qty));
            if (!parts.empty())
                state[IdOf(obj) + L" links"] = Join(parts);
        }
        for (int map = 0; map <= 1; ++map) {
            const CDataObjsMap<CObjQuantity>& quantities = obj->m_termQuantities[map];
            for (int i = 0; i < quantities.GetCount(); ++i) {
                const CDataObjMap<CObjQuantity>& entry = *quantities.GetPtrAt(i);
                if (!entry.m_value.IsZero()) {
                    state[IdOf(obj) + L" map" + std::to_wstring(map) + L" " + IdOf(entry.m_pObj)] =
                        QuantityText(entry.m_value.m_minutes, entry.m_value.m_count);
                }
            }
        }
    }
    return state;
}

// Tests change activities through the calls under test and then let ExpectInStep compare the
// outcome with the model.
class ObjActivityBookkeepingTest : public ::testing::Test {
protected:
    CObj& Add(int kind, const wchar_t* id, CObj* parent = nullptr)
    {
        CObj& obj = m_school.Add(kind, id, id);
        // The parent is set before an activity names the object, so the ancestors are in place
        // when quantities are added to them.
        if (parent != nullptr)
            obj.SetParent(parent->m_selfRef, false);
        return obj;
    }

    // Periods, or minutes, over the terms.
    CObjActivity& AddActivity(const wchar_t* id, int quantity, bool inMinutes = false, CObjSet* set = nullptr,
                              std::initializer_list<CObj*> terms = {})
    {
        // These fields are written directly, which updates no maps. That works because the
        // activity names no objects yet; once lists have been applied, changes have to go through
        // calls such as SetPropertyValue.
        CObjActivity& activity = m_school.AddActivity(id, set);
        activity.m_quantity = quantity;
        activity.m_inMinutes = inMinutes;
        activity.m_occurrence.m_terms = List(terms);
        return activity;
    }

    // Comparing whole states also finds entries left behind on objects that the activity no longer
    // names. The model is used with its default here, so "Break" has to be the only type not for
    // scheduling.
    void ExpectInStep()
    {
        EXPECT_EQ(Kept(m_school), Expected(m_school).ToState());
    }

    test::TestInstitution m_school;
};

TEST_F(ObjActivityBookkeepingTest, ListModeDecidesWhichActivityListOfTheObjectsHoldsTheActivity)
{
    CObj& teacher = Add(kKindTeacher, L"T1");
    CObjActivity& activity = AddActivity(L"A1", 2);
    struct Case {
        WORD mode;
        bool inActivities;
        bool inTagged;
    };
    // One activity passes through the modes in turn, so each step also checks that it has left the
    // list of the step before. Mode 0x11 contains the bit of 0x1 and still ends up in the tagged
    // list.
    const Case cases[] = {
        {0x1, true, false}, {0x2, false, true}, {0x10, false, true}, {0x11, false, true}, {0x0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        activity.ApplyRefs(kKindTeacher, List({&teacher}, c.mode));
        EXPECT_EQ(teacher.m_activities.Find(activity.m_selfRef) >= 0, c.inActivities);
        EXPECT_EQ(teacher.m_activitiesTagged.Find(activity.m_selfRef) >= 0, c.inTagged);
        ExpectInStep();
    }
}

TEST_F(ObjActivityBookkeepingTest, ChangesActivityAndDeletedActivityLeaveTheObjectsAlone)
{
    CObj& teacher = Add(kKindTeacher, L"T1");
    CObj& group = Add(kKindGroup, L"G1");
    CObj& subject = Add(kKindSubject, L"U1");
    CObjActivity& change = AddActivity(L"A1", 3);
    change.m_isChange = true;
    CObjActivity& deleted = AddActivity(L"A2", 3);
    deleted.m_deleted = true;
    // Both marks are set before the first list is applied. The result is compared with an empty
    // state and not with the model, so this test does not depend on the model's own rule.
    for (CObjActivity* activity : {&change, &deleted}) {
        activity->ApplyRefs(kKindTeacher, List({&teacher}));
        activity->ApplyRefs(kKindGroup, List({&group}));
        activity->ApplyRefs(kKindSubject, List({&subject}));
    }
    EXPECT_TRUE(Kept(m_school).empty());
}

TEST_F(ObjActivityBookkeepingTest, SubjectGroupPairStaysLinkedWhileAnyActivityLinksIt)
{
    CObj& g1 = Add(kKindGroup, L"G1");
    CObj& g2 = Add(kKindGroup, L"G2");
    CObj& subject = Add(kKindSubject, L"U1");
    // The quantity is zero on purpose: links are kept even for activities that plan nothing.
    CObjActivity& a1 = AddActivity(L"A1", 0);
    CObjActivity& a2 = AddActivity(L"A2", 0);
    for (CObjActivity* activity : {&a1, &a2}) {
        activity->ApplyRefs(kKindSubject, List({&subject}));
        activity->ApplyRefs(kKindGroup, List({&g1}));
    }
    // A1 moves from G1 to G2, but A2 still links U1 with G1, so both groups remain.
    a1.ApplyRefs(kKindGroup, List({&g2}));
    EXPECT_EQ(test::Names(*m_school.GetSubjectGroupLinks(subject)), L"G1G2");
    ExpectInStep();
    // A2 was the last to link U1 with G1. The pair now goes on both sides, and the list of G1
    // stays available but empty.
    a2.ApplyRefs(kKindSubject, CDataObjs());
    EXPECT_EQ(test::Names(*m_school.GetSubjectGroupLinks(subject)), L"G2");
    EXPECT_TRUE(m_school.GetSubjectGroupLinks(g1)->IsEmpty());
    ExpectInStep();
}

TEST_F(ObjActivityBookkeepingTest, QuantityCountsOncePerTermForEachObjectAndAncestor)
{
    CObj& y1 = Add(kKindTerm, L"Y1");
    CObj& y2 = Add(kKindTerm, L"Y2");
    CObj& department = Add(kKindTeacher, L"T1");
    CObj& teacher = Add(kKindTeacher, L"T2", &department);
    CObj& room = Add(kKindRoom, L"R1");
    CObjActivity& periods = AddActivity(L"A1", 4, false, nullptr, {&y1, &y2});
    CObjActivity& minutes = AddActivity(L"A2", 90, true);

    // The department is listed and is the teacher's ancestor: it still counts once.
    periods.ApplyRefs(kKindTeacher, List({&department, &teacher}));
    periods.ApplyRefs(kKindRoom, List({&room}, 0x2));  // a choice counts nothing
    minutes.ApplyRefs(kKindTeacher, List({&teacher}));
    // The 4 periods count in full for each of the two terms, not shared between them.
    EXPECT_EQ(department.m_termQuantities[1].Lookup(y2.m_selfRef)->m_count, 4);
    // A2 has no terms, so its 90 minutes are found under an empty reference.
    EXPECT_EQ(teacher.m_termQuantities[0].Lookup(CDataObj())->m_minutes, 90);
    EXPECT_EQ(room.m_termQuantities[0].GetCount(), 0);
    ExpectInStep();

    // The entry for the term remains after the list is emptied and holds zero, which is why the
    // lookup result can be used directly.
    periods.ApplyRefs(kKindTeacher, CDataObjs());
    EXPECT_TRUE(department.m_termQuantities[1].Lookup(y1.m_selfRef)->IsZero());
    ExpectInStep();
}

TEST(ObjActivitySetQuantityTest, SetThatSchedulesTogetherCountsTheLargestQuantityInMap0)
{
    struct Case {
        int setType;
        bool countsOnce;  // map 0: 5 periods for the set's term, else 3 + 5 with no term
    };
    const Case cases[] = {
        {CObjSet::SET_SIMULTANEOUS, true}, {CObjSet::SET_MAY_OVERLAP, true}, {CObjSet::SET_CONSECUTIVE, false},
        {CObjSet::SET_NONE, false},        {CObjSet::SET_MAY_NOT_OVERLAP, false}, {CObjSet::SET_SUCCESSIVE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setType);
        test::TestInstitution school;
        CObj& teacher = school.Add(kKindTeacher, L"T1");
        CObj& term = school.Add(kKindTerm, L"Y1");
        CObjSet& set = school.AddSet(L"Z1");
        // The type and the terms of the set are written before activities join it, so they apply
        // from the first quantity counted.
        set.m_setType = c.setType;
        set.m_occurrence.m_terms = List({&term});
        for (const wchar_t* id : {L"A1", L"A2"}) {
            CObjActivity& activity = school.AddActivity(id, &set);
            // A1 gets 3 periods and A2 gets 5, so the largest is 5 and the sum is 8.
            activity.m_quantity = id[1] == L'1' ? 3 : 5;
            activity.m_inMinutes = false;
            activity.ApplyRefs(kKindTeacher, List({&teacher}));
        }
        // The key differs as well as the number: a set that counts once files its 5 under its own
        // term, while otherwise the activities, which have no terms, add up to 8 under the empty
        // reference. Map 1 holds 8 in both cases.
        const CObjQuantity* map0 = teacher.m_termQuantities[0].Lookup(c.countsOnce ? term.m_selfRef : CDataObj());
        ASSERT_NE(map0, nullptr);
        EXPECT_EQ(map0->m_count, c.countsOnce ? 5 : 8);
        EXPECT_EQ(teacher.m_termQuantities[1].Lookup(CDataObj())->m_count, 8);
        EXPECT_EQ(Kept(school), Expected(school).ToState());
    }
}

TEST_F(ObjActivityBookkeepingTest, UndoOfListChangesRestoresTheListsAndTheirDerivedState)
{
    CObj& teacher = Add(kKindTeacher, L"T1");
    CObj& group = Add(kKindGroup, L"G1");
    CObj& subject = Add(kKindSubject, L"U1");
    CObjActivity& activity = AddActivity(L"A1", 2);
    activity.ApplyRefs(kKindTeacher, List({&teacher}));
    const State before = Kept(m_school);

    // Created after the first list was applied and the state was taken, so undoing goes back to
    // the activity with its teacher and no further.
    test::TestUndoJournal journal;
    activity.ApplyRefs(kKindGroup, List({&group}));
    activity.ApplyRefs(kKindSubject, List({&subject}));
    activity.ApplyRefs(43, List({&teacher}, 0x2));
    // Makes sure that the edits had an effect; otherwise the comparison after Undo would hold
    // without anything being undone.
    ASSERT_NE(Kept(m_school), before);
    journal.Undo();
    EXPECT_EQ(Kept(m_school), before);
    EXPECT_TRUE(activity.m_teachers == List({&teacher}));
    EXPECT_TRUE(activity.m_groups.IsEmpty());
    ExpectInStep();
}

// A subject's types decide whether the activities that name it or one of its sub-subjects are for
// scheduling, unless they have types of their own.
TEST_F(ObjActivityBookkeepingTest, ASubjectsTypesMoveThePlannedQuantitiesOfItsAndItsSubSubjectsActivities)
{
    // Has a name so that the lists last until the end of the test. The second text lists the types
    // not for scheduling and agrees with the model's default.
    const test::TestTypeLists typeLists(L"Club", L"Break");
    CObj& term = Add(kKindTerm, L"Y1");
    CObj& teacher = Add(kKindTeacher, L"T1");
    auto& faculty = m_school.AddOfClass<CObjSubject>(L"U1");
    auto& logic = m_school.AddOfClass<CObjSubject>(L"U2");
    logic.SetParent(faculty.m_selfRef, false);
    CObjActivity& direct = AddActivity(L"A1", 3, false, nullptr, {&term});
    CObjActivity& below = AddActivity(L"A2", 90, true);
    CObjActivity& typed = AddActivity(L"A3", 2);
    direct.ApplyRefs(kKindSubject, List({&faculty}));
    direct.ApplyRefs(kKindTeacher, List({&teacher}));
    below.ApplyRefs(kKindSubject, List({&logic}));
    below.ApplyRefs(kKindTeacher, List({&teacher}));
    typed.ApplyRefs(kKindSubject, List({&logic, &faculty}));
    // With a type of its own, A3 keeps counting its 2 periods through the steps below, whatever
    // happens to its two subjects.
    typed.SetTypesText(L"Core");
    ExpectInStep();
    // "Break" on U1 takes out A1 and, through the sub-subject U2, also A2. "Break" on U2 takes out
    // A2 alone. "Club" is not on the list, so once U2 has no types again A2 counts, until U1 turns
    // to "Break" in the last step.
    const struct {
        CObjSubject* subject;
        const wchar_t* types;
    } steps[] = {
        {&faculty, L"Break"}, {&faculty, L"Lab, Break"}, {&faculty, L""}, {&logic, L"Break"},
        {&faculty, L"Club"},  {&logic, L""},             {&faculty, L"Break"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(testing::Message() << static_cast<LPCTSTR>(step.subject->m_strId) << " "
                                        << static_cast<LPCTSTR>(CString(step.types)));
        step.subject->SetTypes(step.types);
        ExpectInStep();
    }
}

// The institution's type lists change under the activities: the maps made again are what the
// activities imply under the new lists, sets that count once keeping their share once.
TEST_F(ObjActivityBookkeepingTest, TheMapsMadeAgainAfterTheTypeListsChangeFollowTheNewLists)
{
    test::TestTypeLists typeLists(L"Club", L"Break");
    CObj& term = Add(kKindTerm, L"Y1");
    CObj& faculty = Add(kKindTeacher, L"T0");
    CObj& teacher = Add(kKindTeacher, L"T1", &faculty);
    auto& breaks = m_school.AddOfClass<CObjSubject>(L"U1");
    auto& labs = m_school.AddOfClass<CObjSubject>(L"U2");
    breaks.SetTypes(L"Break");
    labs.SetTypes(L"Lab");
    CObjSet& set = m_school.AddSet(L"Z1");
    set.m_setType = CObjSet::SET_SIMULTANEOUS;
    // A4 and A5 share the set that counts once. A5 has neither types nor subjects and so is for
    // scheduling under each list.
    CObjActivity* activities[] = {
        &AddActivity(L"A1", 3, false, nullptr, {&term}), &AddActivity(L"A2", 90, true), &AddActivity(L"A3", 2),
        &AddActivity(L"A4", 4, false, &set),           &AddActivity(L"A5", 1, false, &set),
    };
    activities[0]->ApplyRefs(kKindSubject, List({&breaks}));
    activities[1]->ApplyRefs(kKindSubject, List({&labs}));
    activities[2]->SetTypesText(L"Lab");
    activities[3]->ApplyRefs(kKindSubject, List({&breaks}));
    for (CObjActivity* activity : activities)
        activity->ApplyRefs(kKindTeacher, List({&teacher}));
    ExpectInStep();
    const CDataObjStr lab(L"Lab");
    // With "Lab" listed, A2 and A3 drop out, and T1 has under no term 4 periods in map 0, the
    // largest of the set, and 4 + 1 = 5 in map 1. With "Break" listed, A1 and A4 drop out instead:
    // map 0 then has 90 minutes and 2 + 4 = 6 periods, and map 1 has 90 minutes and 2 + 1 = 3.
    const struct {
        const wchar_t* list;
        std::vector<CDataObjStr> notForScheduling;
    } steps[] = {{L"Lab", {lab}}, {L"", {}}, {L"Lab, Break", {lab, kBreakType}}, {L"Break", {kBreakType}}};
    for (const auto& step : steps) {
        SCOPED_TRACE(testing::Message() << static_cast<LPCTSTR>(CString(step.list)));
        typeLists.SetLists(L"Club", step.list);
        // Has to follow SetLists, since the maps are made from the lists in force at the time of
        // the call.
        RebuildPlannedQuantities(m_school.Objects());
        EXPECT_EQ(Kept(m_school), Expected(m_school, step.notForScheduling).ToState());
    }
}

// Random list changes, copies, property changes (quantity, terms, deleted mark, set, quantity and length
// texts, types) and undone steps over a small institution with parents, sets of every type, terms, a
// subject not for scheduling, a changes activity and a deleted one: after each, what the objects hold
// is what the activities imply.
TEST_F(ObjActivityBookkeepingTest, RandomEditsKeepTheDerivedStateInStep)
{
    const test::TestTypeLists typeLists(L"Club", L"Break");
    std::vector<CObj*> terms = {&Add(kKindTerm, L"Y1"), &Add(kKindTerm, L"Y2")};
    std::vector<CObj*> resources;
    // The kind picks the letter, so kind 0 gives T1 above T2 above T3. A quantity counted for T3
    // therefore reaches T2 and T1 as well, and a list naming two of them tests that it is added
    // once.
    for (const int kind : {0, 1, 2, 3, 4, 5}) {
        const std::wstring letter = Text(CString(L"TGRQSU"[kind]));
        CObj& top = Add(kind, (letter + L"1").c_str());
        CObj& middle = Add(kind, (letter + L"2").c_str(), &top);
        CObj& bottom = Add(kind, (letter + L"3").c_str(), &middle);
        resources.insert(resources.end(), {&top, &middle, &bottom});
    }
    std::vector<CObjSet*> sets;
    for (const int type : {0, 1, 2, 3, 4, 5}) {
        CObjSet& set = m_school.AddSet((L"Z" + std::to_wstring(type)).c_str());
        set.m_setType = type;
        // This set has a term of its own, so its share in map 0 can fall under another term than
        // the quantities of its activities in map 1.
        if (type == CObjSet::SET_SIMULTANEOUS)
            set.m_occurrence.m_terms = List({terms[0]});
        sets.push_back(&set);
    }
    std::vector<CObjActivity*> activities = {
        &AddActivity(L"A1", 3),
        &AddActivity(L"A2", 120, true, nullptr, {terms[0], terms[1]}),
        &AddActivity(L"A3", 2, false, sets[0]),
        &AddActivity(L"A4", 5, false, sets[0], {terms[1]}),
        &AddActivity(L"A5", 45, true, sets[3]),
        &AddActivity(L"A6", 4, false, sets[1]),
        &AddActivity(L"A7", 0),
        &AddActivity(L"A8", 6),
        &AddActivity(L"A9", 1),
    };
    // Written directly, before an activity names a subject, so there are no quantities that would
    // have to move.
    m_school.m_subjectTypes[m_school.FindByName(kKindSubject, L"U2").front()] = CDataObjStrs(CString(L"Break"));
    activities[7]->m_isChange = true;
    activities[8]->m_deleted = true;

    // The fixed seed lets a failing round be repeated with the same build. Some calls below draw
    // numbers in several arguments, whose order of evaluation is up to the compiler, so another
    // compiler may produce other edits.
    std::mt19937 random(20240611);
    const auto pick = [&random](auto& items) { return items[random() % std::size(items)]; };
    // Each of the 18 resources gets in with a chance of one in four, whatever kind the list is
    // applied to later. Role 0 and mode 0x1 stand twice in their arrays to be drawn more often.
    const auto randomList = [&] {
        CDataObjs list;
        for (CObj* obj : resources) {
            if (random() % 4 == 0) {
                const short roles[] = {0, 0, OBJREF_START_ROOM, OBJREF_END_ROOM, OBJREF_ASSISTANT, OBJREF_OBSERVER};
                list.Add(CDataObj(obj, 0, pick(roles)));
            }
        }
        const WORD modes[] = {0x1, 0x1, 0x2, 0x10, 0x11, 0x3, 0x0};
        list.SetFlags(pick(modes));
        return list;
    };
    const auto edit = [&] {
        CObjActivity& activity = *pick(activities);
        const int kinds[] = {0, 1, 2, 3, 4, 5, 37, 38, 42, 43, 44};
        const auto set = [&activity](int propId, const CObjPropertyValue& value) {
            activity.SetPropertyValue(CObjProperty(propId, value));
        };
        // Six of the 16 values, 10 to 15, fall to the default, so applying a whole list is the
        // most frequent edit.
        switch (random() % 16) {
        case 0:
            // The source may be the activity itself, so copying onto itself is covered too.
            activity.CopyFrom(*pick(activities));
            break;
        case 3:
            set(kPropQuantity, CObjPropertyValue(static_cast<int>(random() % 4)));
            break;
        // Each term is chosen with a chance of one half; if neither is, the activity goes back to
        // counting under no term.
        case 4: {
            CDataObjs chosen;
            for (CObj* term : terms) {
                if (random() % 2 == 0)
                    chosen.Add(term->m_selfRef);
            }
            set(kPropTerms, CObjPropertyValue(chosen));
            break;
        }
        case 5:
            set(kPropDeleted, CObjPropertyValue(!activity.m_deleted));
            break;
        // One time in four the activity leaves its set, which is expressed by an empty list;
        // otherwise it may join a set of any of the six types.
        case 6: {
            CObjSet* to = random() % 4 == 0 ? nullptr : pick(sets);
            set(kPropActivitySet, CObjPropertyValue(to != nullptr ? CDataObjs(to->m_selfRef) : CDataObjs()));
            break;
        }
        case 7:
        case 9: {
            const wchar_t* texts[] = {L"3", L"1:30", L"", L"0:20", L"1"};
            set(random() % 2 == 0 ? kPropQuantityText : kPropLengthText, CObjPropertyValue(pick(texts)));
            break;
        }
        case 8: {
            const wchar_t* types[] = {L"", L"Break", L"Club", L"Break, Club"};
            set(kPropActivityTypes, CObjPropertyValue(pick(types)));
            break;
        }
        case 1:
            activity.AddRefs(pick(kinds), randomList());
            break;
        // Only this activity drops the resource once it is marked deleted. Others may go on naming
        // it, and the model counts it regardless, as it looks at the deleted marks of activities
        // and sets alone.
        case 2: {
            CObj& resource = *pick(resources);
            resource.m_deleted = !resource.m_deleted;
            activity.RemoveDeletedRefs(resource.m_kind);
            break;
        }
        default:
            activity.ApplyRefs(pick(kinds), randomList());
            break;
        }
    };
    // Returns copies, so later edits do not change them. They are needed beside the state, which
    // sorts identifiers and so cannot show whether Undo brought back the order of a list.
    const auto lists = [&activities] {
        std::vector<CDataObjs> all;
        for (const CObjActivity* activity : activities) {
            for (int kind = 0; kind <= 5; ++kind)
                all.push_back(activity->GetRefs(kind));
        }
        return all;
    };

    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        // Rounds 4, 9, 14 and so on, 60 of the 300, make three edits and undo them together; the
        // others make one edit that stays, so the starting point of later rounds keeps changing.
        if (round % 5 == 4) {
            const std::vector<CDataObjs> before = lists();
            const State keptBefore = Kept(m_school);
            // Held in an optional so that it can be ended by reset in the middle of the block,
            // before the comparisons and the edits of later rounds.
            std::optional<test::TestUndoJournal> journal(std::in_place);
            for (int i = 0; i < 3; ++i)
                edit();
            journal->Undo();
            journal.reset();
            EXPECT_TRUE(lists() == before);
            EXPECT_EQ(Kept(m_school), keptBefore);
        } else {
            edit();
        }
        ExpectInStep();
        // Later rounds build on this state, so after a first failure they would only repeat it.
        if (HasFailure())
            break;
    }
}

}  // namespace
