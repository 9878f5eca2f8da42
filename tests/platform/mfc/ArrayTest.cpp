/*
 * Checks the MFC-style arrays through their public calls: how the buffer grows, how elements
 * shift, which indexes are refused, and what becomes of elements that own memory. Fill and
 * Contents convert between int arrays and plain lists, so a whole result is compared at once.
 * AddsInPlace watches the buffer's address to see when it is replaced. The growth counts follow
 * from the order of the calls, since every probe leaves the array larger than it found it.
 */
#include "platform/mfc/values/Array.h"
#include "tests/support/StringPrinter.h"
#include "tests/platform/mfc/Tracked.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

template <class TYPE, class ARG_TYPE>
std::vector<TYPE> Contents(const CArray<TYPE, ARG_TYPE>& array)
{
    // An empty array can have a null buffer; null plus a size of 0 is still a valid empty range,
    // so the result is an empty vector.
    return std::vector<TYPE>(array.GetData(), array.GetData() + array.GetSize());
}

void Fill(CArray<int, int>& array, std::initializer_list<int> values)
{
    array.RemoveAll();
    for (int value : values)
        array.Add(value);
}

// How many of the adds that follow keep the buffer in place.
int AddsInPlace(CArray<int, int>& array)
{
    // The add that moves the buffer is made but not counted, so it already occupies one of the new
    // slots when the next call starts. A growth of 8 is therefore seen as 7.
    const int* buffer = array.GetData();
    int adds = 0;
    for (;;) {
        array.Add(0);
        if (array.GetData() != buffer)
            return adds;
        ++adds;
    }
}

}  // namespace

TEST(Array, GrowsByItsStepOrAnEighthOfItsSize)
{
    CArray<int, int> stepped;
    stepped.SetSize(0, 8);
    stepped.Add(1);                           // a first buffer of one step
    EXPECT_EQ(AddsInPlace(stepped), 7);       // then a step of 8 more each time
    EXPECT_EQ(AddsInPlace(stepped), 7);

    CArray<int, int> large;
    large.SetSize(64);                        // exactly as large as asked
    EXPECT_EQ(AddsInPlace(large), 0);
    EXPECT_EQ(AddsInPlace(large), 7);         // 72 after 64: an eighth is 8

    // An eighth of 1 is 0, so the minimum of 4 applies: capacity 5, two slots used after the move,
    // three left.
    CArray<int, int> small;
    small.SetSize(1);
    EXPECT_EQ(AddsInPlace(small), 0);
    EXPECT_EQ(AddsInPlace(small), 3);         // at least 4 more

    // An eighth of 16384 is 2048, which the upper limit cuts to 1024; the moving add takes one of
    // those slots.
    CArray<int, int> huge;
    huge.SetSize(16384);
    EXPECT_EQ(AddsInPlace(huge), 0);
    EXPECT_EQ(AddsInPlace(huge), 1023);       // at most 1024 more
}

TEST(Array, SetSizeFillsWithZerosAndFreesAtZero)
{
    CArray<int, int> array;
    Fill(array, {5, 6, 7});
    array.SetSize(5);
    EXPECT_EQ(Contents(array), (std::vector<int>{5, 6, 7, 0, 0}));
    array.SetSize(2);
    EXPECT_EQ(Contents(array), (std::vector<int>{5, 6}));
    EXPECT_EQ(array.GetUpperBound(), 1);
    // Size 0 gives the buffer back instead of keeping it for reuse, and the upper bound, size
    // minus one, becomes -1.
    array.SetSize(0);
    EXPECT_EQ(array.GetData(), nullptr);
    EXPECT_TRUE(array.IsEmpty());
    EXPECT_EQ(array.GetUpperBound(), -1);
    EXPECT_ANY_THROW(array.SetSize(-1));

    CArray<bool> flags;
    flags.SetSize(3);
    flags[1] = true;
    EXPECT_EQ(flags.GetData()[1], true);
    EXPECT_FALSE(flags[2]);
}

TEST(Array, InsertAtAndRemoveAtShiftTheRest)
{
    // An insertion past the end fills the gap with zeros: two nines at index 6 of four elements
    // give size 8, with zeros at 4 and 5. Append returns the old size, 4, the index of the first
    // appended element. Appending an array to itself must copy the four original elements although
    // the source grows meanwhile.
    const struct {
        const char* name;
        void (*edit)(CArray<int, int>&);
        std::vector<int> expected;
    } cases[] = {
        {"insert at 0", [](CArray<int, int>& a) { a.InsertAt(0, 9); }, {9, 0, 1, 2, 3}},
        {"insert three", [](CArray<int, int>& a) { a.InsertAt(2, 9, 3); }, {0, 1, 9, 9, 9, 2, 3}},
        {"insert at the end", [](CArray<int, int>& a) { a.InsertAt(4, 9); }, {0, 1, 2, 3, 9}},
        {"insert past the end", [](CArray<int, int>& a) { a.InsertAt(6, 9, 2); }, {0, 1, 2, 3, 0, 0, 9, 9}},
        {"insert none", [](CArray<int, int>& a) { a.InsertAt(1, 9, 0); }, {0, 1, 2, 3}},
        {"remove the first", [](CArray<int, int>& a) { a.RemoveAt(0); }, {1, 2, 3}},
        {"remove the last", [](CArray<int, int>& a) { a.RemoveAt(3); }, {0, 1, 2}},
        {"remove three", [](CArray<int, int>& a) { a.RemoveAt(1, 3); }, {0}},
        {"remove all", [](CArray<int, int>& a) { a.RemoveAt(0, 4); }, {}},
        {"remove none", [](CArray<int, int>& a) { a.RemoveAt(2, 0); }, {0, 1, 2, 3}},
        {"grow at an index", [](CArray<int, int>& a) { a.SetAtGrow(5, 9); }, {0, 1, 2, 3, 0, 9}},
        {"set within", [](CArray<int, int>& a) { a.SetAtGrow(1, 9); }, {0, 9, 2, 3}},
        {"set", [](CArray<int, int>& a) { a.SetAt(3, 9); }, {0, 1, 2, 9}},
        {"element", [](CArray<int, int>& a) { a.ElementAt(0) = 9; }, {9, 1, 2, 3}},
        {"append itself", [](CArray<int, int>& a) { EXPECT_EQ(a.Append(a), 4); }, {0, 1, 2, 3, 0, 1, 2, 3}},
        {"copy itself", [](CArray<int, int>& a) { a.Copy(a); }, {0, 1, 2, 3}},
    };
    for (const auto& c : cases) {
        CArray<int, int> array;
        Fill(array, {0, 1, 2, 3});
        c.edit(array);
        EXPECT_EQ(Contents(array), c.expected) << c.name;
    }
}

TEST(Array, BadIndexesThrowAndChangeNothing)
{
    // With three elements, 3 is the first index refused for reading, setting and removing.
    // Removing two at index 2 is refused as a whole, since 2 + 2 exceeds 3, and is not cut down to
    // the one element there.
    const struct {
        const char* name;
        void (*edit)(CArray<int, int>&);
    } cases[] = {
        {"remove past the end", [](CArray<int, int>& a) { a.RemoveAt(2, 2); }},
        {"remove at the size", [](CArray<int, int>& a) { a.RemoveAt(3); }},
        {"remove before the start", [](CArray<int, int>& a) { a.RemoveAt(-1); }},
        {"remove a negative count", [](CArray<int, int>& a) { a.RemoveAt(0, -1); }},
        {"insert before the start", [](CArray<int, int>& a) { a.InsertAt(-1, 9); }},
        {"insert a negative count", [](CArray<int, int>& a) { a.InsertAt(0, 9, -2); }},
        {"read at the size", [](CArray<int, int>& a) { a.GetAt(3); }},
        {"index before the start", [](CArray<int, int>& a) { a[-1] = 9; }},
        {"set at the size", [](CArray<int, int>& a) { a.SetAt(3, 9); }},
        {"grow before the start", [](CArray<int, int>& a) { a.SetAtGrow(-1, 9); }},
    };
    for (const auto& c : cases) {
        CArray<int, int> array;
        Fill(array, {0, 1, 2});
        EXPECT_ANY_THROW(c.edit(array)) << c.name;
        EXPECT_EQ(Contents(array), (std::vector<int>{0, 1, 2})) << c.name;
    }
}

TEST(Array, AddsItsOwnElementsWhileGrowing)
{
    CStringArray texts;
    // With a step of 1 the buffer is full after each add, so the argument, itself an element, lies
    // in the buffer being replaced. It has to be copied before the old storage goes.
    texts.SetSize(0, 1);
    texts.Add(L"first element, long enough to live on the heap");
    for (int i = 0; i < 5; ++i)
        texts.Add(texts[0]);  // every add moves the buffer
    texts.InsertAt(0, texts[texts.GetUpperBound()]);
    // The insertion made 7 texts, so writing index 10 creates empty ones at 7 to 9.
    texts.SetAtGrow(10, texts[1]);
    EXPECT_EQ(texts.GetSize(), 11);
    for (INT_PTR i : {0, 1, 6, 10})
        EXPECT_EQ(texts[i], L"first element, long enough to live on the heap") << i;
    EXPECT_TRUE(texts[9].IsEmpty());
}

TEST(Array, ConstructsAndDestroysEveryElementOnce)
{
    {
        CArray<Tracked> array;
        array.SetSize(3);
        EXPECT_EQ(Tracked::live, 3);
        array.Add(Tracked(7));
        array.InsertAt(1, Tracked(8), 4);
        // The insertion gave eight elements, with the value 8 at indexes 1 to 4. Removing the
        // first two leaves 8 in the first three places, so the copies made below hold only eights.
        array.RemoveAt(0, 2);
        EXPECT_EQ(Tracked::live, array.GetSize());
        array.SetSize(2);
        EXPECT_EQ(Tracked::live, 2);
        CArray<Tracked> other;
        other.Copy(array);
        other.Append(array);
        EXPECT_EQ(Tracked::live, 6);
        EXPECT_EQ(other[3].Value(), 8);
        array.RemoveAll();
        EXPECT_EQ(Tracked::live, 4);
    }
    // Both arrays went out of scope with the inner block, so an element destroyed twice or not at
    // all shows here as a count other than zero.
    EXPECT_EQ(Tracked::live, 0);
}

TEST(Array, HoldsArraysThatMoveWithTheirElements)
{
    CArray<CArray<int, int>> rows;
    rows.SetSize(3);
    rows[1].Add(10);
    rows[2].Add(20);
    rows[2].Add(21);
    rows.SetSize(40);  // moves every row to a new buffer
    EXPECT_TRUE(rows[0].IsEmpty());
    EXPECT_EQ(Contents(rows[1]), (std::vector<int>{10}));
    EXPECT_EQ(Contents(rows[2]), (std::vector<int>{20, 21}));
    // The last row slides down to index 1 and must bring its own buffer with it.
    rows.RemoveAt(1);
    EXPECT_EQ(Contents(rows[1]), (std::vector<int>{20, 21}));

    CArray<int, int> moved(std::move(rows[1]));
    EXPECT_EQ(Contents(moved), (std::vector<int>{20, 21}));
    EXPECT_TRUE(rows[1].IsEmpty());
}

TEST(Array, TypedArraysKeepTheirElements)
{
    CUIntArray widths;
    widths.Add(120);
    // Too large for a signed 32-bit int, so it comes back intact only if the elements are unsigned
    // throughout.
    widths.Add(4000000000u);
    EXPECT_EQ(widths.GetCount(), 2);
    EXPECT_EQ(widths[1], 4000000000u);

    CStringArray parts;
    parts.Add(L"Ctrl");
    parts.Add(CString(L"Shift"));
    parts.InsertAt(1, L"Alt");
    EXPECT_EQ(parts[0], L"Ctrl");
    EXPECT_EQ(parts[1], L"Alt");
    EXPECT_EQ(parts[2], L"Shift");
}
