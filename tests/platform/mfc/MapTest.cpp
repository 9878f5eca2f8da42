/*
 * Checks the hash map: storing, looking up, removing, walking, resizing and the lifetime of keys
 * and values. Small or single-bucket tables force collisions, since chains are where removal and
 * walking can go wrong. `Walk` copies a map into an ordered `std::map`, so that expected contents
 * can be written without depending on bucket order. `Reference`, with its own hash and comparison,
 * shows that a key type may define what equality means.
 */
#include "platform/mfc/values/Map.h"
#include "tests/support/StringPrinter.h"
#include "tests/platform/mfc/Tracked.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using IntMap = CMap<int, int, int, int>;

// Every entry of the walk; a key met twice fails the test.
std::map<int, int> Walk(const IntMap& map)
{
    std::map<int, int> entries;
    // `GetNextAssoc` fills in the key and the value and moves the position on, to null after the
    // last entry.
    for (POSITION position = map.GetStartPosition(); position;) {
        int key = 0;
        int value = 0;
        map.GetNextAssoc(position, key, value);
        EXPECT_TRUE(entries.emplace(key, value).second) << "key " << key << " walked twice";
    }
    // Catches entries that the walk misses, as the check above catches those it repeats.
    EXPECT_EQ(static_cast<INT_PTR>(entries.size()), map.GetCount());
    return entries;
}

// A key that, like an object reference, is the same key whatever its quantity.
struct Reference {
    const void* object;
    int quantity;
};

}  // namespace

// Hashes the object alone. Keys that compare equal must have equal hashes, or the lookup would
// search the wrong bucket, so this has to agree with the comparison below.
template <>
UINT HashKey<const Reference&>(const Reference& key)
{
    return HashKey(key.object);
}

// Decides within a bucket whether a key is the one sought, and leaves out the quantity just as the
// hash does.
template <>
bool CompareElements<Reference, Reference>(const Reference* element1, const Reference* element2)
{
    return element1->object == element2->object;
}

TEST(Map, StoresLooksUpAndRemoves)
{
    IntMap map(10);
    int value = 0;
    EXPECT_FALSE(map.Lookup(1, value));
    EXPECT_FALSE(map.RemoveKey(1));
    map.SetAt(1, 100);
    map[2] = 200;
    // The key exists already, so its value is replaced and the count stays at 2.
    map.SetAt(1, 101);
    EXPECT_EQ(map.GetCount(), 2);
    EXPECT_TRUE(map.Lookup(1, value));
    EXPECT_EQ(value, 101);
    EXPECT_EQ(map[3], 0);  // entered with a zero value
    EXPECT_EQ(map.GetCount(), 3);
    EXPECT_TRUE(map.RemoveKey(2));
    EXPECT_FALSE(map.RemoveKey(2));
    EXPECT_FALSE(map.Lookup(2, value));
    EXPECT_EQ(Walk(map), (std::map<int, int>{{1, 101}, {3, 0}}));
    map.RemoveAll();
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_EQ(map.GetStartPosition(), nullptr);
    // A map emptied by `RemoveAll` takes new entries without further preparation.
    map[4] = 4;
    EXPECT_EQ(Walk(map), (std::map<int, int>{{4, 4}}));
}

TEST(Map, KeysSharingABucketStayApart)
{
    // 17 buckets: 0, 17, 34 and 51 share one; a one-bucket table puts every key in one chain.
    for (UINT hashSize : {17u, 1u}) {
        IntMap map;
        map.InitHashTable(hashSize);
        // With 17 buckets, 5 lies apart from the other four; with one bucket it joins their chain.
        // The contents have to be the same either way.
        for (int key : {0, 17, 34, 51, 5})
            map[key] = key * 10;
        EXPECT_EQ(Walk(map), (std::map<int, int>{{0, 0}, {5, 50}, {17, 170}, {34, 340}, {51, 510}}));
        for (int key : {34, 51, 0}) {  // the middle, the newest and the oldest of the chain
            EXPECT_TRUE(map.RemoveKey(key)) << key;
            int value = 0;
            EXPECT_FALSE(map.Lookup(key, value)) << key;
        }
        EXPECT_EQ(Walk(map), (std::map<int, int>{{5, 50}, {17, 170}})) << hashSize;
    }
}

TEST(Map, WalkMayRemoveTheEntryItHasJustReturned)
{
    IntMap map;
    // Twenty keys in three buckets mean that at least one chain holds seven or more, so the walk
    // has to cope with removals inside a chain as well as with changing buckets.
    map.InitHashTable(3);
    for (int key = 0; key < 20; ++key)
        map[key] = key;
    int visited = 0;
    for (POSITION position = map.GetStartPosition(); position;) {
        int key = 0;
        int value = 0;
        // On return the position already refers to the next entry and no longer to this one, which
        // is why the entry can be removed before the walk goes on.
        map.GetNextAssoc(position, key, value);
        EXPECT_TRUE(map.RemoveKey(key));
        ++visited;
    }
    EXPECT_EQ(visited, 20);
    EXPECT_TRUE(map.IsEmpty());

    POSITION none = nullptr;
    int key = 0;
    int value = 0;
    EXPECT_ANY_THROW(map.GetNextAssoc(none, key, value));
}

TEST(Map, NewTableSizeKeepsTheEntries)
{
    IntMap map;
    for (int key = 0; key < 50; ++key)
        map[key] = -key;
    // The table is full of entries when its size changes, so each of them has to be found again
    // under the new number of buckets.
    map.InitHashTable(101);
    EXPECT_EQ(map.GetCount(), 50);
    for (int key = 0; key < 50; ++key) {
        // Starts at 1, a value the map doesn't hold (they run from 0 down to -49), so a lookup
        // that leaves it unset is noticed.
        int value = 1;
        EXPECT_TRUE(map.Lookup(key, value));
        EXPECT_EQ(value, -key);
    }
    map.InitHashTable(7, false);
    EXPECT_EQ(Walk(map).size(), 50u);
    // A table without buckets is refused before anything is lost: the 50 entries are still there.
    EXPECT_ANY_THROW(map.InitHashTable(0));
    EXPECT_EQ(map.GetCount(), 50);
}

TEST(Map, TextKeysAreCaseSensitive)
{
    CMapStringToString names(10);
    names.SetAt(L"Room", L"R1");
    names[L"room"] = L"r1";
    names.SetAt(CString(L"\u05D7\u05D3\u05E8"), L"heb");
    CString value;
    EXPECT_TRUE(names.Lookup(L"Room", value));
    EXPECT_EQ(value, L"R1");
    EXPECT_TRUE(names.Lookup(L"room", value));
    EXPECT_EQ(value, L"r1");
    EXPECT_TRUE(names.Lookup(L"\u05D7\u05D3\u05E8", value));
    EXPECT_FALSE(names.Lookup(L"ROOM", value));
    EXPECT_EQ(names.GetCount(), 3);
    // Reading a missing key with `[]` enters it with an empty text. The count is therefore checked
    // before this line.
    EXPECT_EQ(names[L"new"], L"");

    CMapStringToPtr documents;
    int document = 0;
    documents.SetAt(L"a\nb\nc", &document);
    void* found = nullptr;
    EXPECT_TRUE(documents.Lookup(L"a\nb\nc", found));
    EXPECT_EQ(found, &document);
    // The comparison covers the whole text, line breaks included, so the beginning of a stored key
    // is a different key.
    EXPECT_EQ(documents[L"a\nb"], nullptr);
    // Entries are stored under a `CString` but may be looked up with a plain literal; that works
    // only if both forms hash alike.
    EXPECT_EQ(HashKey<LPCTSTR>(L"key"), HashKey<const CString&>(CString(L"key")));
}

TEST(Map, PointerKeysAndValues)
{
    int objects[3] = {};
    CMapPtrToPtr map;
    // Pairs the addresses in reverse: object 0 leads to 2, 1 to itself and 2 to 0.
    for (int& object : objects)
        map[&object] = &objects[2 - (&object - objects)];
    void* value = nullptr;
    EXPECT_TRUE(map.Lookup(&objects[0], value));
    EXPECT_EQ(value, &objects[2]);
    EXPECT_TRUE(map.RemoveKey(&objects[1]));
    EXPECT_FALSE(map.Lookup(&objects[1], value));
    EXPECT_EQ(map.GetCount(), 2);
}

TEST(Map, KeysMayBringTheirOwnHashAndEquality)
{
    int object = 0;
    int other = 0;
    CMap<Reference, const Reference&, int, int> quantities;
    quantities[Reference{&object, 2}] = 1;
    quantities[Reference{&object, 3}] += 1;  // the same key: the quantity takes no part
    quantities[Reference{&other, 2}] = 5;
    EXPECT_EQ(quantities.GetCount(), 2);
    int value = 0;
    // Quantity 0 was never stored, yet the entry is found. Its value is 1 + 1 = 2, as the second
    // assignment reached the first one's entry.
    EXPECT_TRUE(quantities.Lookup(Reference{&object, 0}, value));
    EXPECT_EQ(value, 2);
}

TEST(Map, OwnsItsKeysAndValues)
{
    {
        CMap<int, int, Tracked, const Tracked&> map;
        map.SetAt(1, Tracked(10));
        map.SetAt(2, Tracked(20));
        // Replaces the value 10 under key 1, so two values remain alive and not three.
        map.SetAt(1, Tracked(11));
        EXPECT_EQ(Tracked::live, 2);
        map.RemoveKey(2);
        EXPECT_EQ(Tracked::live, 1);
        Tracked value;
        EXPECT_TRUE(map.Lookup(1, value));
        EXPECT_EQ(value.Value(), 11);
        map.InitHashTable(31);
        // The bare expression is enough to enter a default value. The three alive are the values
        // of keys 1 and 3 and the local `value`; resizing the table has left no extra copies.
        map[3];
        EXPECT_EQ(Tracked::live, 3);
    }
    EXPECT_EQ(Tracked::live, 0);
}
