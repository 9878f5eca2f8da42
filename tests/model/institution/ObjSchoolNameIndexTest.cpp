/*
 * Exercises an index that finds objects by name, short name or prefix within a kind, and that
 * pairs a teacher with a student of the same short name. The index hands back the very objects it
 * was given, so they have to stay in place for as long as it is used. Keys are formed when an
 * object is added; names therefore have to be set before Add, and a later rename leaves the old
 * key behind. The first object to take a key keeps it until it is removed.
 */
#include "foundation/data/ObjKinds.h"
#include "model/Obj.h"
#include "model/institution/ObjSchoolNameIndex.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <deque>

namespace {

class SchoolNameIndex : public testing::Test {
protected:
    // Creates an object without indexing it, for tests that call Add themselves, to look at the
    // reported holder or to add it later.
    CObj& Make(int kind, const wchar_t* name, const wchar_t* shortName = L"")
    {
        CObj& obj = objects.emplace_back(kind);
        obj.m_strName = name;
        obj.m_strShortName = shortName;
        return obj;
    }
    CObj& Indexed(int kind, const wchar_t* name, const wchar_t* shortName = L"")
    {
        CObj& obj = Make(kind, name, shortName);
        index.Add(obj);
        return obj;
    }

    // A deque, since adding at its end leaves references to earlier objects valid, which a vector
    // would not. It stands before the index so that the objects are destroyed after it.
    std::deque<CObj> objects;
    CObjSchoolNameIndex index;
};

struct SchoolNameLookupCase {
    const wchar_t* text;
    // With -1 the lookup covers any kind.
    int kind;
    bool byShortName;
    const wchar_t* foundName;  // null: nothing found
};

// Only A to Z are folded: LAB 1 finds Lab 1, but a small ä does not find Ä. A trailing blank
// counts as part of the name, and an empty text finds nothing. The day and the week are added like
// the others, yet cannot be found by either name, not even with kind -1.
TEST_F(SchoolNameIndex, FindsByNameAndShortNameFoldingOnlyLatinCapitals)
{
    Indexed(kKindRoom, L"Lab 1", L"L1");
    Indexed(kKindRoom, L"Ärztezimmer");
    Indexed(kKindTeacher, L"Shared");
    Indexed(kKindRoom, L"Shared");
    Indexed(kKindDay, L"Monday", L"Mo");
    Indexed(kKindWeek, L"Week A", L"WA");

    const SchoolNameLookupCase cases[] = {
        {L"LAB 1", kKindRoom, false, L"Lab 1"},
        {L"l1", kKindRoom, true, L"Lab 1"},
        {L"lab 1", kKindTeacher, false, nullptr},
        {L"Ärztezimmer", kKindRoom, false, L"Ärztezimmer"},
        {L"ärztezimmer", kKindRoom, false, nullptr},
        {L"Lab 1 ", kKindRoom, false, nullptr},
        {L"", kKindRoom, false, nullptr},
        {L"Monday", kKindDay, false, nullptr},
        {L"Monday", -1, false, nullptr},
        {L"wa", kKindWeek, true, nullptr},
    };
    for (const SchoolNameLookupCase& lookup : cases) {
        // The case number is the distance of the element from the start of the array, which is why
        // the loop variable has to be a reference and not a copy.
        SCOPED_TRACE(testing::Message() << "case " << &lookup - cases);
        const CObj* found = lookup.byShortName ? index.FindByShortName(lookup.text, lookup.kind)
                                               : index.FindByName(lookup.text, lookup.kind);
        // Both sides become text, so a lookup that finds nothing can be compared without touching
        // a null pointer.
        EXPECT_EQ(found != nullptr ? found->m_strName : CString(L"(none)"),
                  lookup.foundName != nullptr ? lookup.foundName : L"(none)");
    }
    // Any kind: the teachers come before the rooms.
    ASSERT_NE(index.FindByName(L"shared", -1), nullptr);
    EXPECT_EQ(index.FindByName(L"shared", -1)->m_kind, kKindTeacher);
}

// Name and short name are separate keys: an object may lose one to an earlier holder and still get
// the other.
TEST_F(SchoolNameIndex, KeepsTheFirstHolderAndReportsIt)
{
    CObj& first = Indexed(kKindTeacher, L"Smith", L"SM");
    CObj* holder = &first;

    CObj& noShortName = Make(kKindTeacher, L"smith");
    index.Add(noShortName, &holder);
    EXPECT_EQ(holder, &first);

    CObj& ownShortName = Make(kKindTeacher, L"Smith", L"SM2");
    index.Add(ownShortName, &holder);
    // The short name decides what is reported. SM2 was free, so the holder becomes null although
    // the name Smith was already taken.
    EXPECT_EQ(holder, nullptr);
    EXPECT_EQ(index.FindByShortName(L"sm2", kKindTeacher), &ownShortName);
    EXPECT_EQ(index.FindByName(L"Smith", kKindTeacher), &first);

    CObj& takenShortName = Make(kKindTeacher, L"Jones", L"sm");
    index.Add(takenShortName, &holder);
    // The short name sm folds to the one the first teacher holds, so that teacher is reported; the
    // name Jones was free and is indexed all the same.
    EXPECT_EQ(holder, &first);
    EXPECT_EQ(index.FindByName(L"jones", kKindTeacher), &takenShortName);

    // Removing a duplicate leaves the holder's entry alone; removing the holder frees the key.
    index.Remove(noShortName);
    EXPECT_EQ(index.FindByName(L"smith", kKindTeacher), &first);
    index.Remove(first);
    // Another teacher called Smith is still around, but a duplicate does not move up when the
    // holder goes. It would have to be added again to be found by that name.
    EXPECT_EQ(index.FindByName(L"smith", kKindTeacher), nullptr);
    EXPECT_EQ(index.FindByShortName(L"SM", kKindTeacher), nullptr);
    index.Clear();
    EXPECT_EQ(index.FindByName(L"jones", -1), nullptr);
}

// Pairing follows the short name after folding, so AB and ab belong together, and it can be asked
// for from either side.
TEST_F(SchoolNameIndex, PairsTeachersAndStudentsOfOneShortName)
{
    CObj& teacher = Indexed(kKindTeacher, L"Ann Teacher", L"AB");
    CObj& student = Indexed(kKindStudent, L"Ann Student", L"ab");
    EXPECT_EQ(index.GetLinkedPerson(teacher), &student);
    EXPECT_EQ(index.GetLinkedPerson(student), &teacher);

    // A teacher already paired keeps her student; a second student of the short name stays alone.
    CObj& secondStudent = Indexed(kKindStudent, L"Second Student", L"AB");
    EXPECT_EQ(index.GetLinkedPerson(secondStudent), nullptr);
    EXPECT_EQ(index.GetLinkedPerson(teacher), &student);

    // Removing the teacher unpairs both; a teacher that takes the short name next pairs with the student.
    CObj& secondTeacher = Make(kKindTeacher, L"Bea Teacher", L"AB");
    // Has to happen before the second teacher is added, who would otherwise find the short name
    // taken.
    index.Remove(teacher);
    EXPECT_EQ(index.GetLinkedPerson(teacher), nullptr);
    EXPECT_EQ(index.GetLinkedPerson(student), nullptr);
    index.Add(secondTeacher);
    // The pair goes to the student who held the short name first, not to the second one.
    EXPECT_EQ(index.GetLinkedPerson(secondTeacher), &student);

    CObj& thirdTeacher = Indexed(kKindTeacher, L"Cid Teacher", L"XY");
    CObj& xyStudent = Indexed(kKindStudent, L"Xy Student", L"XY");
    EXPECT_EQ(index.GetLinkedPerson(xyStudent), &thirdTeacher);
    // The same from the other side: removing the student leaves the teacher without a partner.
    index.Remove(xyStudent);
    EXPECT_EQ(index.GetLinkedPerson(thirdTeacher), nullptr);
}

TEST_F(SchoolNameIndex, PrefixSearchTakesTheFirstKeyNotBelowTheText)
{
    Indexed(kKindRoom, L"Room");
    CObj& robot = Indexed(kKindRoom, L"Robot");
    CObj& coded = Indexed(kKindRoom, L"Zeta", L"QX9");
    Indexed(kKindTeacher, L"Able");

    // Keys are searched in sorted order, not in the order of adding: robot comes before room,
    // because b sorts before o, although Room was added first.
    EXPECT_EQ(index.FindPrefix(L"ro", kKindRoom), &robot);
    EXPECT_EQ(index.FindPrefix(L"RO", kKindRoom), &robot);
    // Zeta is reached through its short name QX9, as this search looks at short names too.
    EXPECT_EQ(index.FindPrefix(L"qx", kKindRoom), &coded);
    // No key sorts at or after zz, so the search runs past the end and gives null.
    EXPECT_EQ(index.FindPrefix(L"zz", kKindRoom), nullptr);
    EXPECT_EQ(index.FindPrefix(L"ro", kKindDay), nullptr);
    // The empty text meets the first key of the map.
    EXPECT_EQ(index.FindByNamePrefix(L"", kKindRoom), &robot);
    EXPECT_EQ(index.FindByNamePrefix(L"ab", -1)->m_strName, L"Able");

    // A key left behind by a rename is tested against the name the object has now.
    robot.m_strName = L"Android";
    EXPECT_EQ(index.FindByNamePrefix(L"rob", kKindRoom), nullptr);
}

}  // namespace
