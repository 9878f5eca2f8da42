/*
 * Checks the linked list: its order, its positions, searching, failures and the lifetime of its
 * elements. Lists of single characters let a whole list be compared as one string, which `Forward`
 * builds while it also verifies the links in both directions and the count. `Fill` supplies the
 * starting contents. Element ownership is measured with `Tracked`, whose `live` counter has to
 * agree with the number of elements held.
 */
#include "platform/mfc/values/List.h"
#include "tests/support/StringPrinter.h"
#include "tests/platform/mfc/Tracked.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using CharList = CList<char, char>;

// The elements from head to tail, and checked against the walk from tail to head.
std::string Forward(const CharList& list)
{
    std::string forward;
    // `GetNext` returns the element at the position and moves the position on, to null after the
    // tail, which ends the loop.
    for (POSITION position = list.GetHeadPosition(); position;)
        forward += list.GetNext(position);
    std::string backward;
    // Inserting at the front turns the walk from the tail back into head-to-tail order, so a wrong
    // backward link shows up as a difference between the two strings.
    for (POSITION position = list.GetTailPosition(); position;)
        backward.insert(backward.begin(), list.GetPrev(position));
    EXPECT_EQ(forward, backward);
    EXPECT_EQ(static_cast<INT_PTR>(forward.size()), list.GetCount());
    return forward;
}

void Fill(CharList& list, const std::string& elements)
{
    for (char element : elements)
        list.AddTail(element);
}

}  // namespace

TEST(List, PositionsStayWithTheirElements)
{
    CharList list(10);
    const POSITION a = list.AddTail('a');
    const POSITION b = list.AddTail('b');
    const POSITION c = list.AddTail('c');

    // Around b the list becomes "axbyc"; h and t then close it off at the ends.
    const POSITION x = list.InsertBefore(b, 'x');
    const POSITION y = list.InsertAfter(b, 'y');
    list.AddHead('h');
    list.AddTail('t');
    EXPECT_EQ(Forward(list), "haxbyct");

    // Takes out a, y and finally the head, which is h by then. The positions of x, b and c were
    // obtained before these edits and must still lead to the same elements.
    list.RemoveAt(a);
    list.RemoveAt(y);
    list.RemoveHead();
    EXPECT_EQ(Forward(list), "xbct");
    EXPECT_EQ(list.GetAt(b), 'b');
    EXPECT_EQ(list.GetAt(c), 'c');
    EXPECT_EQ(list.GetAt(x), 'x');

    list.SetAt(b, 'B');
    EXPECT_EQ(list.GetAt(b), 'B');
    // The tail after this is t, so `RemoveTail` leaves x and b as the two ends.
    list.RemoveAt(c);
    list.RemoveTail();
    EXPECT_EQ(Forward(list), "xB");
    EXPECT_EQ(list.GetHeadPosition(), x);
    EXPECT_EQ(list.GetTailPosition(), b);
}

TEST(List, InsertsAndRemovesAtBothEnds)
{
    // Each row edits a fresh "abc". A null position means the matching end: before nothing is the
    // head, after nothing is the tail. When a list is appended to itself, only the three elements
    // present at the start may be copied; a walk that went on to the moving tail would never
    // finish.
    const struct {
        const char* name;
        void (*edit)(CharList&);
        const char* expected;
    } cases[] = {
        {"add at the head", [](CharList& l) { l.AddHead('x'); }, "xabc"},
        {"insert before the head", [](CharList& l) { l.InsertBefore(l.GetHeadPosition(), 'x'); }, "xabc"},
        {"insert after the tail", [](CharList& l) { l.InsertAfter(l.GetTailPosition(), 'x'); }, "abcx"},
        {"insert before nothing", [](CharList& l) { l.InsertBefore(nullptr, 'x'); }, "xabc"},
        {"insert after nothing", [](CharList& l) { l.InsertAfter(nullptr, 'x'); }, "abcx"},
        {"remove the head", [](CharList& l) { EXPECT_EQ(l.RemoveHead(), 'a'); }, "bc"},
        {"remove the tail", [](CharList& l) { EXPECT_EQ(l.RemoveTail(), 'c'); }, "ab"},
        {"remove at the head", [](CharList& l) { l.RemoveAt(l.GetHeadPosition()); }, "bc"},
        {"remove at the tail", [](CharList& l) { l.RemoveAt(l.GetTailPosition()); }, "ab"},
        {"remove all", [](CharList& l) { l.RemoveAll(); }, ""},
        {"append itself", [](CharList& l) { l.AddTail(&l); }, "abcabc"},
        {"change the ends", [](CharList& l) { l.GetHead() = 'A'; l.GetTail() = 'C'; }, "AbC"},
    };
    for (const auto& c : cases) {
        CharList list;
        Fill(list, "abc");
        c.edit(list);
        EXPECT_EQ(Forward(list), c.expected) << c.name;
    }

    // With one element, head and tail are the same node, so removing it has to clear both ends.
    // The later `AddHead` shows that the emptied list can be used again.
    CharList single;
    single.AddTail('s');
    single.RemoveTail();
    EXPECT_TRUE(single.IsEmpty());
    EXPECT_EQ(single.GetHeadPosition(), nullptr);
    EXPECT_EQ(single.GetTailPosition(), nullptr);
    single.AddHead('n');
    EXPECT_EQ(Forward(single), "n");
}

TEST(List, FindsByValueAndByIndex)
{
    CharList list;
    Fill(list, "abcab");
    const POSITION first = list.Find('b');
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, list.FindIndex(1));
    // The search starts after the given position, not at it. In "abcab" it therefore goes from
    // index 1 to index 4, and from there finds nothing more.
    const POSITION second = list.Find('b', first);
    EXPECT_EQ(second, list.FindIndex(4));
    EXPECT_EQ(list.Find('b', second), nullptr);
    EXPECT_EQ(list.Find('z'), nullptr);
    EXPECT_EQ(list.Find('a', list.GetTailPosition()), nullptr);

    EXPECT_EQ(list.GetAt(list.FindIndex(0)), 'a');
    EXPECT_EQ(list.GetAt(list.FindIndex(2)), 'c');
    EXPECT_EQ(list.FindIndex(5), nullptr);
    EXPECT_EQ(list.FindIndex(-1), nullptr);
    EXPECT_EQ(CharList().FindIndex(0), nullptr);

    CStringList names;
    names.AddTail(L"Room 1");
    names.AddTail(CString(L"Room 2"));
    // Strings are compared by their text, not by address, and with regard to case.
    EXPECT_EQ(names.Find(L"Room 2"), names.GetTailPosition());
    EXPECT_EQ(names.Find(L"room 2"), nullptr);
}

TEST(List, BadPositionsAndEmptyEndsThrow)
{
    CharList list;
    EXPECT_ANY_THROW(list.RemoveHead());
    EXPECT_ANY_THROW(list.RemoveTail());
    EXPECT_ANY_THROW(list.GetHead());
    EXPECT_ANY_THROW(list.GetTail());
    // `GetNext` and `GetPrev` change the position they're given, so they need a variable and not a
    // literal null.
    POSITION none = nullptr;
    EXPECT_ANY_THROW(list.GetNext(none));
    EXPECT_ANY_THROW(list.GetPrev(none));
    EXPECT_ANY_THROW(list.GetAt(nullptr));
    EXPECT_ANY_THROW(list.RemoveAt(nullptr));
    EXPECT_TRUE(list.IsEmpty());
}

TEST(List, OwnsItsElements)
{
    {
        CList<Tracked> list;
        const POSITION kept = list.AddTail(Tracked(1));
        list.AddHead(Tracked(2));
        list.InsertAfter(kept, Tracked(3));
        // The temporaries passed in have ended with their statements, so the three still alive are
        // the list's own.
        EXPECT_EQ(Tracked::live, 3);
        // The element is returned by value and ends with this statement, which brings the count
        // down to 2.
        EXPECT_EQ(list.RemoveHead().Value(), 2);
        EXPECT_EQ(Tracked::live, 2);
        list.RemoveAll();
        EXPECT_EQ(Tracked::live, 0);
        // These two are left in the list on purpose, so that its destructor has something to
        // destroy.
        list.AddTail(Tracked(4));
        list.AddTail(Tracked(5));
    }
    EXPECT_EQ(Tracked::live, 0);

    int value = 7;
    CPtrList pointers;
    pointers.AddTail(&value);
    // `AddTail` can also take a list to append, as in `AddTail(&l)` above. The cast makes the null
    // a pointer element, which `Find` must then tell apart from finding nothing.
    pointers.AddTail(static_cast<void*>(nullptr));
    EXPECT_EQ(pointers.Find(&value), pointers.GetHeadPosition());
    EXPECT_EQ(pointers.Find(nullptr), pointers.GetTailPosition());
}
