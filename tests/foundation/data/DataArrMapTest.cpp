/*
 * Pins the behaviour of CDataArrMap, an array that keeps the order of adding and drops duplicates
 * and one chosen empty value. Elements go in through helpers that call Add, and come out as a
 * vector, so contents and order are compared together while capacities are checked on their own.
 * Two ideas of sameness run through the tests: the overridable match, which decides membership,
 * and operator==, which decides equality and subsets. The capacity figures depend on the grow
 * step, which is 2 unless a test sets another.
 */
#include "foundation/data/DataArrMap.h"

#include "platform/mfc/values/String.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <ostream>
#include <utility>
#include <vector>

namespace {

// An object reference with a quantity: equal when object and quantity agree.
struct Ref {
    // Zero for both is also what a default array of references takes as its empty value.
    int object = 0;
    int quantity = 0;
    friend bool operator==(const Ref&, const Ref&) = default;
    // The test library finds this function by argument type and uses it to print an element in a
    // failure.
    friend void PrintTo(const Ref& ref, std::ostream* out) { *out << ref.object << ':' << ref.quantity; }
};

// A text with a number, ordered by its text.
struct Label {
    CString text;
    int number = 0;
    friend bool operator==(const Label&, const Label&) = default;
    friend void PrintTo(const Label& label, std::ostream* out) { PrintTo(label.text, out); }
};

}  // namespace

// A specialisation has to stand in a namespace enclosing its template, so the unnamed namespace is
// closed before it and opened again after. It must also come before the first use that needs it.
template <>
struct CDataArrMapOrder<Ref> {
    // Looks at the object alone, so two references to one object tie whatever their quantities.
    static bool Before(const Ref& a, const Ref& b) { return a.object < b.object; }
};

template <>
struct CDataArrMapOrder<Label> {
    // Gives SortByText the text to order by. It returns a reference to the member, so sorting
    // needs no copies of the texts.
    static const CString& Text(const Label& label) { return label.text; }
};

namespace {

// Matches by object alone, whatever the quantity, as reference lists do.
class RefList : public CDataArrMap<Ref> {
public:
    // Add, Find, Lookup and Remove go through this match, so {1, 2} and {1, 3} count as one
    // element here, though operator== tells them apart.
    bool IsSameElement(const Ref& element, const Ref& value) const override { return element.object == value.object; }
};

// Copies the elements by index. A marked slot that hasn't been compacted shows up as the empty
// value.
template <class T>
std::vector<T> ElementsOf(const CDataArrMap<T>& array)
{
    std::vector<T> elements;
    for (int i = 0; i < array.GetCount(); ++i)
        elements.push_back(array.GetAt(i));
    return elements;
}

// Adds one by one, so the empty value and duplicates are dropped and the buffer grows in steps of
// 2: three values leave a capacity of 4. Tests on capacity rely on this.
CDataArrMap<int> Ints(const std::vector<int>& values, int emptyValue = -1)
{
    CDataArrMap<int> array(0, emptyValue);
    for (int value : values)
        array.Add(value);
    return array;
}

// Adds through the list type itself, so a RefList keeps only the first reference to an object
// while a plain array keeps those with other quantities.
template <class List>
List Refs(std::initializer_list<Ref> refs)
{
    List list;
    for (const Ref& ref : refs)
        list.Add(ref);
    return list;
}

TEST(DataArrMap, AddingDropsTheEmptyValueAndDuplicatesAndKeepsTheOrder)
{
    struct Case {
        int emptyValue;
        std::vector<int> added;
        std::vector<int> held;
    };
    // In the first row -1 is the empty value and the second 3 and 1 are repeats, which leaves 3,
    // 1, 2. In the third, 0 is an ordinary value because the empty value is -1.
    const Case cases[] = {
        {-1, {3, -1, 1, 3, 2, 1}, {3, 1, 2}},
        {0, {0, 0, 5, 0}, {5}},
        {-1, {0, 0}, {0}},
        {7, {7}, {}},
    };
    for (const Case& c : cases) {
        CDataArrMap<int> added(0, c.emptyValue);
        for (int value : c.added)
            added.Add(value);
        EXPECT_EQ(ElementsOf(added), c.held) << "empty value " << c.emptyValue;

        // Building from a buffer in one go must filter just as adding one by one does.
        const CDataArrMap<int> built(static_cast<int>(c.added.size()), c.emptyValue, c.added.data());
        EXPECT_EQ(ElementsOf(built), c.held) << "empty value " << c.emptyValue;
    }
}

TEST(DataArrMap, SetReplacesEverythingAndTheEmptyValueLeavesTheArrayEmpty)
{
    CDataArrMap<int> array = Ints({1, 2, 3});
    array.Set(9);
    EXPECT_EQ(ElementsOf(array), std::vector<int>{9});
    // Setting the empty value amounts to clearing the array, and the buffer is freed as well.
    array.Set(-1);
    EXPECT_TRUE(array.IsEmpty());
    EXPECT_EQ(array.GetCapacity(), 0);
}

TEST(DataArrMap, TheCapacityGrowsByTheGrowStepOnly)
{
    CDataArrMap<int> array(0, -1);
    std::vector<int> capacities;
    for (int value = 0; value < 5; ++value) {
        array.Add(value);
        capacities.push_back(array.GetCapacity());
    }
    // The buffer grows when an element finds it full: the first, third and fifth additions each
    // add 2.
    EXPECT_EQ(capacities, (std::vector<int>{2, 2, 4, 4, 6}));

    // A new step counts from the next growth. The sixth element still fits in 6, and the seventh
    // takes the buffer to 6 + 10 = 16.
    array.SetGrowBy(10);
    array.Add(5);
    array.Add(6);
    EXPECT_EQ(array.GetCapacity(), 16);

    array.Reserve(9);  // 7 + 9 do not fit in 16
    EXPECT_EQ(array.GetCapacity(), 16);
    // Reserve makes room for that many elements beyond the 7 held: 7 + 9 = 16 was there already,
    // while 7 + 10 = 17 needs one more. It allocates just that, without rounding up to the grow
    // step.
    array.Reserve(10);
    EXPECT_EQ(array.GetCapacity(), 17);
    // A negative request is ignored and doesn't shrink the buffer.
    array.Reserve(-4);
    EXPECT_EQ(array.GetCapacity(), 17);
    EXPECT_EQ(ElementsOf(array), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));

    // A full buffer grows even when asked for no step at all.
    CDataArrMap<int> stepless(0, -1);
    // With a step of 0 the buffer grows by one each time, so three elements end in a capacity of
    // 3.
    stepless.SetGrowBy(0);
    for (int value = 0; value < 3; ++value)
        stepless.Add(value);
    EXPECT_EQ(stepless.GetCapacity(), 3);
    EXPECT_EQ(ElementsOf(stepless), (std::vector<int>{0, 1, 2}));
}

TEST(DataArrMap, BatchAdditionsReserveForTheWholeBatch)
{
    CDataArrMap<int> values(0, -1);
    values.AddValues(4, -1, 4, 8, 15, 16, 23);
    EXPECT_EQ(ElementsOf(values), (std::vector<int>{4, 8, 15, 16, 23}));
    // Room is made for all seven arguments before the empty value and the second 4 are dropped, so
    // five elements sit in a buffer of 7.
    EXPECT_EQ(values.GetCapacity(), 7);

    CDataArrMap<int> array = Ints({1});
    array.AddArray(Ints({2, 3, 4, 5}));
    // One reservation for 1 + 4 elements gives exactly 5, where single additions would have gone
    // from 2 to 4 to 6.
    EXPECT_EQ(array.GetCapacity(), 5);
    EXPECT_EQ(ElementsOf(array), (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST(DataArrMap, AnElementOfTheArrayItselfCanBeAppendedWhileTheBufferGrows)
{
    CDataArrMap<CString> texts(0, CString());
    texts.Add(L"first");
    texts.Add(L"second");
    // Two elements fill the first buffer, so this call has to grow it while its argument still
    // refers to the old one. The old element must stay readable until it is copied. No duplicate
    // check is made, so "first" is held twice.
    texts.AddUnchecked(*texts.GetPtrAt(0));
    EXPECT_EQ(ElementsOf(texts), (std::vector<CString>{L"first", L"second", L"first"}));
}

TEST(DataArrMap, RemovingTheLastElementFreesTheBufferWhileMarkingKeepsIt)
{
    CDataArrMap<int> shifted = Ints({7});
    shifted.Remove(7);
    EXPECT_TRUE(shifted.IsEmpty());
    EXPECT_EQ(shifted.GetCapacity(), 0);

    CDataArrMap<int> marked = Ints({7});
    // Marking writes the empty value into the slot and leaves the count alone, so indexes stay
    // valid until Compact closes the gaps. Compact keeps the buffer even when nothing is left in
    // it.
    marked.RemoveAt(0, true);
    EXPECT_EQ(ElementsOf(marked), std::vector<int>{-1});
    marked.Compact();
    EXPECT_TRUE(marked.IsEmpty());
    EXPECT_EQ(marked.GetCapacity(), 2);

    CDataArrMap<int> array = Ints({7, 8, 9});
    array.Remove(8);
    EXPECT_EQ(ElementsOf(array), (std::vector<int>{7, 9}));
    // A value not held, an index equal to the count and a negative index are all ignored.
    array.Remove(5);
    array.RemoveAt(2, false);
    array.RemoveAt(-1, true);
    EXPECT_EQ(ElementsOf(array), (std::vector<int>{7, 9}));

    // With false the elements go and the buffer of 4 stays for reuse; with true it is freed too.
    array.RemoveAll(false);
    EXPECT_TRUE(array.IsEmpty());
    EXPECT_EQ(array.GetCapacity(), 4);
    array.RemoveAll(true);
    EXPECT_EQ(array.GetCapacity(), 0);
}

TEST(DataArrMap, ReadsOutsideTheArrayGiveTheEmptyValue)
{
    // The empty value is 0 here, and it is what a read out of range returns. GetPtrAt and Lookup
    // return null instead, and Find returns -1.
    CDataArrMap<int> array = Ints({4, 5}, 0);
    EXPECT_EQ(array.GetAt(-1), 0);
    EXPECT_EQ(array.GetAt(2), 0);
    EXPECT_EQ(array.GetPtrAt(2), nullptr);
    EXPECT_EQ(array.Find(6), -1);
    EXPECT_EQ(array.Lookup(6), nullptr);
    EXPECT_EQ(array.Find(5), 1);
    EXPECT_EQ(array.Lookup(5), array.GetPtrAt(1));
}

TEST(DataArrMap, WrappedReadsCountRoundFromTheOtherEnd)
{
    const CDataArrMap<int> five = Ints({10, 11, 12, 13, 14});
    // Wrapping works for any distance, not just one step past the end: with five elements -6 comes
    // to index 4, 11 to index 1 and -10 to index 0. The remainder operator alone would give -1 for
    // -6.
    const struct {
        int index;
        bool wrap;
        int expected;  // -1: none
    } cases[] = {
        {-1, true, 14}, {-1, false, -1}, {5, true, 10}, {5, false, -1}, {2, false, 12},
        {-6, true, 14}, {11, true, 11}, {-10, true, 10},
    };
    for (const auto& c : cases) {
        const int* element = five.GetAtWrap(c.index, c.wrap);
        EXPECT_EQ(element != nullptr ? *element : -1, c.expected) << c.index << (c.wrap ? " wrapped" : "");
    }
    // An empty array has to be caught before the index is wrapped, since its count would be the
    // divisor.
    EXPECT_EQ(Ints({}).GetAtWrap(0, true), nullptr) << "nothing to wrap round";
}

TEST(DataArrMap, ArraysAreEqualWhenTheirFlagsAgreeAndTheyHoldEqualElementsInAnyOrder)
{
    struct Case {
        std::vector<int> a;
        WORD flagsA;
        std::vector<int> b;
        WORD flagsB;
        bool equal;
        bool equalElements;
    };
    // Flags count for == and != but not for HasEqualElements or HasSameElements. Two empty arrays
    // with different flags are therefore unequal though they hold equal elements.
    const Case cases[] = {
        {{1, 2, 3}, 1, {3, 1, 2}, 1, true, true},
        {{1, 2, 3}, 1, {1, 2, 3}, 2, false, true},
        {{}, 1, {}, 0x80, false, true},
        {{}, 1, {}, 1, true, true},
        {{1, 2}, 1, {1, 2, 3}, 1, false, false},
        {{1, 2}, 1, {1, 3}, 1, false, false},
    };
    for (const Case& c : cases) {
        CDataArrMap<int> a = Ints(c.a);
        a.SetFlags(c.flagsA);
        CDataArrMap<int> b = Ints(c.b);
        b.SetFlags(c.flagsB);
        // The index of the case, found from its address. This works only while c is a reference
        // into the array and not a copy.
        const int line = static_cast<int>(&c - cases);
        EXPECT_EQ(a == b, c.equal) << "case " << line;
        EXPECT_EQ(b == a, c.equal) << "case " << line;
        EXPECT_EQ(a != b, !c.equal) << "case " << line;
        EXPECT_EQ(a.HasEqualElements(b), c.equalElements) << "case " << line;
        EXPECT_EQ(a.HasSameElements(b), c.equalElements) << "case " << line;
    }

    const CDataArrMap<int> array = Ints({1, 2});
    EXPECT_TRUE(array == array);
    EXPECT_FALSE(array != array);
}

TEST(DataArrMap, AnArrayEqualsASingleValueOnlyWhenItHoldsJustThatValue)
{
    EXPECT_TRUE(Ints({5}) == 5);
    EXPECT_FALSE(Ints({5}) != 5);
    EXPECT_FALSE(Ints({5}) == 6);
    EXPECT_FALSE(Ints({5, 6}) == 5);
    EXPECT_TRUE(Ints({5, 6}) != 5);
    // An empty array isn't equal to its own empty value, since it holds no element at all.
    EXPECT_FALSE(Ints({}) == -1);
}

// A list that matches by object holds one element per object, while equality still weighs the
// quantities.
TEST(DataArrMap, MembershipFollowsTheMatchAndComparisonsFollowEquality)
{
    RefList list = Refs<RefList>({{1, 2}});
    // Object 1 is already listed, so this is a duplicate, and the quantity 2 from the first
    // addition stays.
    list.Add({1, 3});
    EXPECT_EQ(ElementsOf(list), (std::vector<Ref>{{1, 2}}));
    EXPECT_EQ(list.Find({1, 3}), 0);
    // Find goes by the match and finds object 1, while FindEqual also wants quantity 3 and finds
    // nothing.
    EXPECT_EQ(list.FindEqual({1, 3}), -1);
    EXPECT_EQ(list.Lookup({1, 9}), list.GetPtrAt(0));
    EXPECT_TRUE(list == (Ref{1, 2}));
    EXPECT_FALSE(list == (Ref{1, 3}));

    const RefList other = Refs<RefList>({{1, 3}});
    // The match sees the same object on both sides. The three checks after it use equality and
    // fail on the quantities 2 and 3.
    EXPECT_TRUE(list.HasSameElements(other));
    EXPECT_FALSE(list.HasEqualElements(other));
    EXPECT_FALSE(list == other);
    EXPECT_FALSE(list.IsSubsetOf(other));

    // An element whose object matches the empty reference's is never added.
    list.Add({0, 4});
    EXPECT_EQ(list.GetCount(), 1);

    // Removal goes by the match, so quantity 5 takes out the entry with quantity 2.
    list.Remove({1, 5});
    EXPECT_TRUE(list.IsEmpty());
}

TEST(DataArrMap, RemoveArrayShiftsForOneElementAndMarksAndCompactsForMore)
{
    struct Case {
        std::vector<int> held;
        std::vector<int> removed;
        std::vector<int> left;
        int capacity;
    };
    // What counts is how many elements are to be removed, not how many are found. Removing {1}
    // from {1} shifts and frees the buffer, while removing {1, 2} marks and compacts, which leaves
    // the capacity at 2.
    const Case cases[] = {
        {{1, 2, 3, 4}, {3}, {1, 2, 4}, 4},
        {{1, 2, 3, 4}, {4, 9, 1}, {2, 3}, 4},
        {{1, 2, 3}, {9, 8}, {1, 2, 3}, 4},
        {{1}, {1}, {}, 0},     // shifting out the last element frees the buffer
        {{1}, {1, 2}, {}, 2},  // marking keeps it
        {{1, 2}, {}, {1, 2}, 2},
    };
    for (const Case& c : cases) {
        CDataArrMap<int> array = Ints(c.held);
        array.RemoveArray(Ints(c.removed));
        const int line = static_cast<int>(&c - cases);
        EXPECT_EQ(ElementsOf(array), c.left) << "case " << line;
        EXPECT_EQ(array.GetCapacity(), c.capacity) << "case " << line;
    }
}

TEST(DataArrMap, IntersectionsKeepThisArraysOrderAndUseTheOtherArraysMatch)
{
    CDataArrMap<int> array = Ints({5, 1, 4, 2});
    // The order 5, 2 comes from this array, although the other one lists 2 first.
    array.IntersectWith(Ints({2, 5, 7}));
    EXPECT_EQ(ElementsOf(array), (std::vector<int>{5, 2}));
    array.IntersectWith(Ints({}));
    EXPECT_TRUE(array.IsEmpty());

    CDataArrMap<int> source = Ints({5, 1, 4, 2}, 0);
    source.SetFlags(0x80);
    // The result takes the empty value and flags of the array it is called on, not those of the
    // argument, and the source itself stays unchanged.
    const CDataArrMap<int> common = source.Intersect(Ints({2, 5, 7}, -1));
    EXPECT_EQ(ElementsOf(common), (std::vector<int>{5, 2}));
    EXPECT_EQ(common.GetEmptyValue(), 0);
    EXPECT_EQ(common.GetFlags(), 0x80);
    EXPECT_EQ(ElementsOf(source), (std::vector<int>{5, 1, 4, 2}));

    // The other array's match decides which elements survive.
    CDataArrMap<Ref> plain = Refs<CDataArrMap<Ref>>({{1, 2}, {2, 1}});
    plain.IntersectWith(Refs<RefList>({{1, 5}}));
    // The RefList passed in matches {1, 5} to {1, 2} by object. The survivor keeps its own
    // quantity of 2.
    EXPECT_EQ(ElementsOf(plain), (std::vector<Ref>{{1, 2}}));
    RefList byObject = Refs<RefList>({{1, 2}, {2, 1}});
    // With the roles exchanged, the plain array passed in compares quantities too, so nothing
    // survives even though byObject itself matches by object.
    byObject.IntersectWith(Refs<CDataArrMap<Ref>>({{1, 5}}));
    EXPECT_TRUE(byObject.IsEmpty());
}

TEST(DataArrMap, AnArrayCombinedWithItselfStaysAsItIs)
{
    CDataArrMap<int> array = Ints({3, 1, 2});
    array.SetFlags(4);
    array.AddArray(array);
    // Removing an array from itself leaves it as it is and doesn't empty it. Callers who want it
    // empty use RemoveAll.
    array.RemoveArray(array);
    array.IntersectWith(array);
    array.AddFirst(array, -1);
    EXPECT_EQ(ElementsOf(array), (std::vector<int>{3, 1, 2}));
    EXPECT_TRUE(array.HasSameElements(array));
    EXPECT_TRUE(array.HasEqualElements(array));
    EXPECT_TRUE(array.IsSubsetOf(array));

    const CDataArrMap<int> copy = array.Intersect(array);
    EXPECT_EQ(ElementsOf(copy), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(copy.GetFlags(), 4);
}

TEST(DataArrMap, SubsetsAreTestedWithEquality)
{
    EXPECT_TRUE(Ints({2, 1}).IsSubsetOf(Ints({1, 2, 3})));
    EXPECT_TRUE(Ints({}).IsSubsetOf(Ints({})));
    EXPECT_FALSE(Ints({1, 4}).IsSubsetOf(Ints({1, 2, 3})));
    // A longer list can't be a subset of a shorter one, whatever it holds.
    EXPECT_FALSE(Ints({1, 2, 3}).IsSubsetOf(Ints({1, 2})));
    EXPECT_FALSE(Refs<RefList>({{1, 2}}).IsSubsetOf(Refs<RefList>({{1, 3}, {2, 1}})));
    EXPECT_TRUE(Refs<RefList>({{1, 2}}).IsSubsetOf(Refs<RefList>({{2, 1}, {1, 2}})));
}

TEST(DataArrMap, AddFirstTakesUpToNNewElementsFromTheFront)
{
    struct Case {
        std::vector<int> held;
        std::vector<int> other;
        int n;
        std::vector<int> result;
    };
    // Elements already held don't count towards n. In the second row 1 is taken, 2 and 3 are
    // skipped and 4 is the second new one. A negative n takes all, and an n beyond the length
    // takes what there is.
    const Case cases[] = {
        {{1}, {1, 2, 3, 4}, 2, {1, 2, 3}},
        {{2, 3}, {1, 2, 3, 4}, 2, {2, 3, 1, 4}},
        {{}, {1, 2, 3}, -1, {1, 2, 3}},
        {{}, {1, 2, 3}, 5, {1, 2, 3}},
        {{}, {1, 2, 3}, 0, {}},
        {{1, 2}, {2, 1}, 1, {1, 2}},
    };
    for (const Case& c : cases) {
        CDataArrMap<int> array = Ints(c.held);
        array.AddFirst(Ints(c.other), c.n);
        EXPECT_EQ(ElementsOf(array), c.result) << "case " << (&c - cases);
    }
}

TEST(DataArrMap, CopyTakesElementsEmptyValueAndFlagsButNotTheGrowStep)
{
    CDataArrMap<int> source = Ints({4, 6, 8}, 0);
    source.SetGrowBy(10);
    source.SetFlags(0x20);

    CDataArrMap<int> copy(5, -1);
    copy.Add(1);
    copy.Copy(source);
    EXPECT_EQ(ElementsOf(copy), (std::vector<int>{4, 6, 8}));
    // The buffer is made to fit the three elements copied, whatever capacity the source or the
    // target had.
    EXPECT_EQ(copy.GetCapacity(), 3);
    EXPECT_EQ(copy.GetEmptyValue(), 0);
    EXPECT_EQ(copy.GetFlags(), 0x20);
    EXPECT_TRUE(copy == source);
    copy.Add(10);
    // Full at 3, the copy grows by its own step of 2 and not by the source's 10.
    EXPECT_EQ(copy.GetCapacity(), 5);

    // Copying onto itself must not free the buffer before it has been read.
    copy.Copy(copy);
    EXPECT_EQ(ElementsOf(copy), (std::vector<int>{4, 6, 8, 10}));

    const CDataArrMap<int> constructed(source);
    EXPECT_EQ(ElementsOf(constructed), (std::vector<int>{4, 6, 8}));
    EXPECT_EQ(constructed.GetFlags(), 0x20);

    CDataArrMap<int> empty(0, 3);
    empty.SetFlags(2);
    // Copying an empty array frees the buffer and still takes over the flags and the empty value.
    // That is why adding 3 afterwards leaves the array empty.
    copy.Copy(empty);
    EXPECT_TRUE(copy.IsEmpty());
    EXPECT_EQ(copy.GetCapacity(), 0);
    EXPECT_EQ(copy.GetFlags(), 2);
    copy.Add(3);
    EXPECT_TRUE(copy.IsEmpty());
}

TEST(DataArrMap, SwapExchangesElementsEmptyValuesAndFlagsButNotTheGrowSteps)
{
    CDataArrMap<int> first = Ints({4, 6}, 0);
    // Set after the two values went in, so the buffer is still 2 and full.
    first.SetGrowBy(10);
    first.SetFlags(0x20);
    CDataArrMap<int> second(0, -1);
    second.AddValues(1, 2, 3);

    first.Swap(second);
    EXPECT_EQ(ElementsOf(first), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(first.GetEmptyValue(), -1);
    // A newly made array carries the flag value 1, and the swap brings it over from the second
    // array.
    EXPECT_EQ(first.GetFlags(), 1);
    EXPECT_EQ(ElementsOf(second), (std::vector<int>{4, 6}));
    EXPECT_EQ(second.GetEmptyValue(), 0);
    EXPECT_EQ(second.GetFlags(), 0x20);

    // Full buffers: each grows by the step it had before.
    first.Add(7);
    // Three elements fill a buffer of 3, so the step of 10 gives 13. The other array has two in 2
    // and its step of 2 gives 4.
    EXPECT_EQ(first.GetCapacity(), 13);
    second.Add(8);
    EXPECT_EQ(second.GetCapacity(), 4);
    EXPECT_EQ(ElementsOf(second), (std::vector<int>{4, 6, 8}));
}

TEST(DataArrMap, MovesTakeTheBufferAndLeaveTheSourceEmptyButUsable)
{
    CDataArrMap<Label> source(0, Label{CString(L"-"), 0});
    source.AddValues(Label{CString(L"Maths"), 1}, Label{CString(L"Art"), 2});
    source.SetFlags(0x20);
    source.SetGrowBy(10);
    // Remembered to prove that the move hands over the buffer itself and doesn't copy the
    // elements.
    const Label* buffer = source.GetPtrAt(0);

    CDataArrMap<Label> moved(std::move(source));
    EXPECT_EQ(moved.GetPtrAt(0), buffer);
    EXPECT_EQ(ElementsOf(moved), (std::vector<Label>{{CString(L"Maths"), 1}, {CString(L"Art"), 2}}));
    EXPECT_EQ(moved.GetFlags(), 0x20);
    EXPECT_EQ(moved.GetEmptyValue().text, CString(L"-"));
    // The source is empty without a buffer, keeps its own grow step, empty value and flags, and takes new elements.
    EXPECT_TRUE(source.IsEmpty());
    EXPECT_EQ(source.GetCapacity(), 0);
    EXPECT_EQ(source.GetFlags(), 0x20);
    // Dropped because the source still has its empty value after the move.
    source.Add(Label{CString(L"-"), 0});
    EXPECT_TRUE(source.IsEmpty());
    source.Add(Label{CString(L"Music"), 3});
    EXPECT_EQ(source.GetCapacity(), 10);
    // The target of an assignment keeps its grow step.
    moved.Add(Label{CString(L"Music"), 3});
    // The array made by the move got the buffer of 2 but not the source's step of 10, so it grows
    // by 2 to 4.
    EXPECT_EQ(moved.GetCapacity(), 4);

    CDataArrMap<Label> assigned(0, Label{CString(L"?"), 0});
    assigned.SetGrowBy(5);
    assigned.Add(Label{CString(L"Drama"), 4});
    // The "Drama" entry held so far is discarded, and the buffer of 4 with its three elements is
    // taken over.
    assigned = std::move(moved);
    EXPECT_EQ(assigned.GetCount(), 3);
    EXPECT_EQ(assigned.GetEmptyValue().text, CString(L"-"));
    EXPECT_TRUE(moved.IsEmpty());
    assigned.Add(Label{CString(L"Drama"), 4});
    assigned.Add(Label{CString(L"Poetry"), 5});
    // The fourth element fills the buffer of 4, and the fifth makes it grow by this array's own
    // step: 4 + 5 = 9.
    EXPECT_EQ(assigned.GetCapacity(), 9);

    // A second name for the same array. Moving it onto itself must keep all five elements.
    CDataArrMap<Label>& self = assigned;
    assigned = std::move(self);
    EXPECT_EQ(assigned.GetCount(), 5);
}

TEST(DataArrMap, SortsOrderByTheElementTypesOrderOrByACallersComparison)
{
    CDataArrMap<int> numbers = Ints({3, -2, 10, 0});
    numbers.Sort(true);
    EXPECT_EQ(ElementsOf(numbers), (std::vector<int>{-2, 0, 3, 10}));
    numbers.Sort(false);
    EXPECT_EQ(ElementsOf(numbers), (std::vector<int>{10, 3, 0, -2}));
    // The comparison returns a negative, zero or positive number, not a bool. By absolute value -2
    // comes between 0 and 3.
    numbers.SortWith([](int a, int b) { return std::abs(a) - std::abs(b); });
    EXPECT_EQ(ElementsOf(numbers), (std::vector<int>{0, -2, 3, 10}));

    RefList refs = Refs<RefList>({{3, 1}, {1, 5}, {2, 2}});
    refs.Sort(true);
    EXPECT_EQ(ElementsOf(refs), (std::vector<Ref>{{1, 5}, {2, 2}, {3, 1}}));

    // A list in order and one element added at its end, beside lists out of order before it; elements
    // of one object tie.
    struct Case {
        std::vector<int> objects;
        bool ascending;
        std::vector<int> sorted;
    };
    // Each row has three objects and then the one added last, which belongs at the front, in the
    // middle, at the end or beside an equal one. Rows that begin out of order or with a tie must
    // sort correctly too.
    for (const auto& [objects, ascending, sorted] : {
             Case{{1, 3, 5, 0}, true, {0, 1, 3, 5}},
             Case{{1, 3, 5, 4}, true, {1, 3, 4, 5}},
             Case{{1, 3, 5, 9}, true, {1, 3, 5, 9}},
             Case{{1, 3, 5, 3}, true, {1, 3, 3, 5}},
             Case{{1, 1, 5, 0}, true, {0, 1, 1, 5}},
             Case{{3, 1, 5, 4}, true, {1, 3, 4, 5}},
             Case{{9, 5, 1, 6}, false, {9, 6, 5, 1}},
             Case{{9, 5, 1, 0}, false, {9, 5, 1, 0}},
         }) {
        SCOPED_TRACE(testing::PrintToString(objects));
        CDataArrMap<Ref> list;
        // The quantity records the position, which makes each element unique. The second 3 in {1,
        // 3, 5, 3} is thus kept, and object 0 in fourth place is {0, 3}, which differs from the
        // empty value {0, 0}.
        for (int i = 0; i < static_cast<int>(objects.size()); ++i)
            list.Add(Ref{objects[i], i});
        const std::vector<Ref> before = ElementsOf(list);
        list.Sort(ascending);
        const std::vector<Ref> after = ElementsOf(list);
        std::vector<int> order;
        for (const Ref& ref : after)
            order.push_back(ref.object);
        // Only the objects are compared, since the order among ties isn't fixed. The permutation
        // check then makes sure that no element was lost or doubled.
        EXPECT_EQ(order, sorted);
        EXPECT_TRUE(std::ranges::is_permutation(after, before));
    }

    CDataArrMap<Label> labels;
    for (const wchar_t* text : {L"b", L"B", L"a", L"ab"})
        labels.Add(Label{text, 1});
    labels.SortByText(true);
    // Capitals come before small letters because the character codes are compared, so "B" precedes
    // "a". A text that begins another comes first: "a" before "ab".
    EXPECT_EQ(ElementsOf(labels), (std::vector<Label>{{L"B", 1}, {L"a", 1}, {L"ab", 1}, {L"b", 1}}));
    labels.SortByText(false);
    EXPECT_EQ(ElementsOf(labels), (std::vector<Label>{{L"b", 1}, {L"ab", 1}, {L"a", 1}, {L"B", 1}}));
}

}  // namespace
