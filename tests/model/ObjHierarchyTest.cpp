/*
 * Checks the links between parents and children and the cached ancestor and descendant lists built
 * from them. Groups are linked through SetParent, SetParents, AddParent or a property, and the
 * caches are then read, often before and after an edit so that a stale list would show. Links that
 * would close a cycle must be refused and logged, and a recording sink on the process's file log
 * captures those messages. Other cases plant a cycle directly, to show that walks still end, or
 * read the caches on several threads while edits go on.
 */
#include "foundation/data/ObjKinds.h"
#include "foundation/log/UtilLog.h"
#include "foundation/log/UtilLogMessage.h"
#include "foundation/log/UtilLogs.h"
#include "model/Obj.h"
#include "model/ObjProperty.h"
#include "tests/model/TestInstitution.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <shared_mutex>
#include <thread>
#include <vector>

namespace {

using test::List;
using test::Names;

// The messages of the file log, kept by a sink that the process's file log takes on first use.
class RecordingLog : public CUtilLog {
public:
    static std::vector<CString>& Messages()
    {
        static std::vector<CString> messages;
        // A static local, so the sink is added once in the process however often the messages are
        // asked for. It stays there for later tests, which is why the list has to be emptied
        // between them.
        static const bool added = g_logsFile.Add(new RecordingLog);
        EXPECT_TRUE(added);
        return messages;
    }

private:
    RecordingLog() : CUtilLog(CString(), false, 2, nullptr, false) {}

    void WriteEntry(int, const CString&, const CUtilLogMessage& message) override
    {
        Messages().push_back(message.GetText());
    }
};

class Hierarchy : public testing::Test {
protected:
    // Besides emptying the list, the first call puts the sink in place before a test makes its
    // links.
    Hierarchy() { RecordingLog::Messages().clear(); }

    CObj& Group(const wchar_t* name) { return school.Add(kKindGroup, name, name); }

    // Names joins the names without separators, so the one-letter group names used here read as a
    // sequence: "CE" means C, then E.
    static CString Roots(CObj& obj)
    {
        CDataObjs roots;
        obj.GetRootParents(roots);
        return Names(roots);
    }

    // Links the parents directly, both sides, as damaged data would have them.
    static void LinkDirectly(CObj& child, CObj& parent)
    {
        // Nothing here looks for a cycle, unlike SetParents, which would refuse the link that
        // closes the ring.
        child.m_parents.Add(parent.m_selfRef);
        parent.m_children.Add(child.m_selfRef);
    }

    test::TestInstitution school;
};

TEST_F(Hierarchy, SettingTheSameParentsChangesNothing)
{
    CObj& parent = Group(L"P");
    CObj& child = Group(L"C");
    child.SetParent(parent.m_selfRef, true);
    // Taken after the first link, so the comparison covers only the repeated assignment, which
    // must not count as a change.
    const int parentChanges = parent.m_changeCount;
    child.SetParents(List({&parent}), true);
    EXPECT_EQ(parent.m_changeCount, parentChanges);
    EXPECT_EQ(Names(parent.m_children), CString(L"C"));
    EXPECT_TRUE(Group(L"Loose").GetParent().IsNull());
}

TEST_F(Hierarchy, ANewParentHoldsTheChildOnceAndItsAncestorsForgetTheirDescendants)
{
    CObj& top = Group(L"T");
    CObj& parent = Group(L"P");
    CObj& child = Group(L"C");
    parent.SetParent(top.m_selfRef, false);
    // This read fills the cache of the top group, so the link made below has something to
    // invalidate.
    EXPECT_EQ(Names(*top.GetCachedDescendants(false)), CString(L"P"));
    const int topChanges = top.m_changeCount;

    child.SetParent(parent.m_selfRef, true);
    child.AddParent(parent.m_selfRef);
    EXPECT_EQ(parent.m_children.GetCount(), 1);
    // Two calls name the same parent, but the second finds the link in place, so the top group
    // counts one change and not two.
    EXPECT_EQ(top.m_changeCount, topChanges + 1);
    // The edit only marks the list as out of date; the next read builds it again, even without a
    // forced rebuild.
    EXPECT_FALSE(top.m_descendantsValid);
    EXPECT_EQ(Names(*top.GetCachedDescendants(false)), CString(L"PC"));
    EXPECT_EQ(child.GetParent().m_pObj, &parent);
}

TEST_F(Hierarchy, ADiamondIsWalkedBreadthFirstAndEachObjectOnce)
{
    // A below B and C, both below D.
    CObj& a = Group(L"A");
    CObj& b = Group(L"B");
    CObj& c = Group(L"C");
    CObj& d = Group(L"D");
    a.SetParents(List({&b, &c}), false);
    b.SetParent(d.m_selfRef, false);
    c.SetParent(d.m_selfRef, false);
    EXPECT_EQ(Names(*a.GetCachedLinks(false)), CString(L"BCD"));
    // B and C come first as the nearer level, then A, which is reached through both but listed
    // once. Walking upwards from A gives BCD by the same rule.
    EXPECT_EQ(Names(*d.GetCachedDescendants(false)), CString(L"BCA"));
    EXPECT_EQ(Roots(a), CString(L"D"));
    EXPECT_EQ(Roots(d), CString());
    EXPECT_TRUE(d.IsAncestorOf(a.m_selfRef));
    EXPECT_FALSE(a.IsAncestorOf(d.m_selfRef));
    // An object is not its own ancestor, and a null reference has no ancestor either.
    EXPECT_FALSE(a.IsAncestorOf(a.m_selfRef));
    EXPECT_FALSE(a.IsAncestorOf(CDataObj()));
    // One match is enough: D is not above itself, but it is above C.
    EXPECT_TRUE(d.IsAncestorOfAny(List({&c, &d})));
}

TEST_F(Hierarchy, CachesFollowEveryEditOfADiamond)
{
    CObj& a = Group(L"A");
    CObj& b = Group(L"B");
    CObj& c = Group(L"C");
    CObj& d = Group(L"D");
    CObj& e = Group(L"E");
    a.SetParents(List({&b, &c}), false);
    b.SetParent(d.m_selfRef, false);
    c.SetParent(d.m_selfRef, false);
    // Both caches are filled before the first edit; otherwise the later reads would build them
    // fresh and prove nothing about invalidation.
    EXPECT_EQ(Names(*a.GetCachedLinks(false)), CString(L"BCD"));
    EXPECT_EQ(Names(*d.GetCachedDescendants(false)), CString(L"BCA"));

    // Moving the top below E: the ancestors of everything below change without a rebuild asked.
    d.SetParent(e.m_selfRef, false);
    EXPECT_EQ(Names(*a.GetCachedLinks(false)), CString(L"BCDE"));
    EXPECT_EQ(Names(*e.GetCachedDescendants(false)), CString(L"DBCA"));

    // Cutting one side of the diamond.
    c.SetParents(CDataObjs(), false);
    // A keeps C as a parent and still reaches D and E through B, so its ancestors stay the same. C
    // itself now has none, which makes it a root beside E.
    EXPECT_EQ(Names(*a.GetCachedLinks(false)), CString(L"BCDE"));
    EXPECT_EQ(Names(*c.GetCachedLinks(false)), CString());
    EXPECT_EQ(Names(*e.GetCachedDescendants(false)), CString(L"DBA"));
    EXPECT_EQ(Roots(a), CString(L"CE"));

    // Leaving the diamond altogether.
    a.SetParents(List({&c}), false);
    EXPECT_EQ(Names(*a.GetCachedLinks(false)), CString(L"C"));
    EXPECT_EQ(Names(*b.GetCachedDescendants(false)), CString());
    EXPECT_EQ(Names(*e.GetCachedDescendants(false)), CString(L"DB"));
}

TEST_F(Hierarchy, ReadersOnManyThreadsSeeTheCachesOfEachEdit)
{
    // Two diamonds, A below B and C below D, and A2 below B2 and C2 below D; the edits take one side of
    // each away and put it back. The shared lock stands in for the document's locks: readers share it,
    // an edit holds it alone.
    CObj& a = Group(L"A");
    CObj& b = Group(L"B");
    CObj& c = Group(L"C");
    CObj& d = Group(L"D");
    CObj& a2 = Group(L"a");
    CObj& b2 = Group(L"b");
    CObj& c2 = Group(L"c");
    b.SetParent(d.m_selfRef, false);
    c.SetParent(d.m_selfRef, false);
    b2.SetParent(d.m_selfRef, false);
    c2.SetParent(d.m_selfRef, false);
    a.SetParents(List({&b, &c}), false);
    a2.SetParents(List({&b2, &c2}), false);

    std::shared_mutex document;
    std::atomic<bool> editWaiting = false;  // readers let a waiting edit in first
    // A plain bool is enough, since it is written under the exclusive lock and read under the
    // shared one.
    bool cut = false;
    std::atomic<bool> done = false;
    std::atomic<int> wrong = 0;
    std::atomic<int> reads = 0;
    // Built before the threads start, so the readers only share finished lists.
    const CDataObjs onlyB = List({&b});
    const CDataObjs onlyC2 = List({&c2});
    const auto read = [&](int thread) {
        for (int round = 0; !done; ++round) {
            while (editWaiting)
                std::this_thread::yield();
            const std::shared_lock lock(document);
            // About every third round forces a rebuild, shifted by the thread number, so that
            // rebuilding and plain reading overlap under the shared lock.
            const bool rebuild = (round + thread) % 3 == 0;
            const CString ancestors = Names(*a.GetCachedLinks(rebuild));
            const CString descendants = Names(*d.GetCachedDescendants(rebuild));
            // The cut takes C away from A, leaving BD. The descendants of D are the same in both
            // states, because A still hangs below B and C still hangs below D.
            const CString expected = cut ? L"BD" : L"BCD";
            if (ancestors != expected || descendants != L"BCbcAa" || Names(*a2.GetCachedLinks(false)) != (cut ? L"bD" : L"bcD"))
                ++wrong;
            // These answers hold whether or not the diamonds are cut, so they need no second
            // expectation.
            if (!a.IsRelatedTo(onlyB) || b.IsRelatedTo(onlyC2) || !d.IsAncestorOf(a2.m_selfRef) || !d.IsActive())
                ++wrong;
            ++reads;
        }
    };
    constexpr int kReaders = 6;
    std::vector<std::thread> readers;
    for (int thread = 0; thread < kReaders; ++thread)
        readers.emplace_back(read, thread);
    for (int edit = 0; edit < 200; ++edit) {
        // Each state is read a few times before the next edit.
        const int seen = reads;
        // Waits for six more finished reads, so that edits cannot follow each other with no reader
        // having seen the state between them.
        while (reads < seen + kReaders)
            std::this_thread::yield();
        // Raised before asking for the lock and lowered once it is held. Without it, overlapping
        // readers could keep the shared lock taken and hold the edit back for long.
        editWaiting = true;
        const std::unique_lock lock(document);
        editWaiting = false;
        cut = !cut;
        a.SetParents(cut ? List({&b}) : List({&b, &c}), false);
        a2.SetParents(cut ? List({&b2}) : List({&b2, &c2}), false);
    }
    done = true;
    // The readers use locals of this function by reference, so they must end before it returns.
    // After the joins the count of wrong reads is final.
    for (std::thread& reader : readers)
        reader.join();
    EXPECT_EQ(wrong, 0);
}

TEST_F(Hierarchy, RelatedMeansItselfAnAncestorAGroupOrADescendant)
{
    CObj& top = Group(L"T");
    CObj& parent = Group(L"P");
    CObj& sibling = Group(L"S");
    CObj& obj = Group(L"O");
    CObj& child = Group(L"C");
    parent.SetParent(top.m_selfRef, false);
    sibling.SetParent(parent.m_selfRef, false);
    obj.SetParent(parent.m_selfRef, false);
    child.SetParent(obj.m_selfRef, false);

    // A shared parent does not make two objects related: the sibling S is under P just as O is,
    // yet it is neither above nor below O.
    struct Case {
        const char* what;
        CDataObjs list;
        bool related;
    };
    const Case cases[] = {
        {"itself", List({&obj}), true},
        {"its parent", List({&parent}), true},
        {"its grandparent", List({&top}), true},
        {"its child", List({&child}), true},
        {"a sibling", List({&sibling}), false},
        {"nothing", CDataObjs(), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(obj.IsRelatedTo(c.list), c.related) << c.what;
}

TEST_F(Hierarchy, ALinkThatWouldCloseACycleIsRefusedAndLogged)
{
    CObj& top = Group(L"T");
    CObj& middle = Group(L"M");
    CObj& leaf = Group(L"L");
    CObj& other = Group(L"O");
    middle.SetParent(top.m_selfRef, false);
    leaf.SetParent(middle.m_selfRef, false);

    // T is already above L through M, so L cannot become its parent. The refusal covers that one
    // link, and O from the same list is accepted.
    top.SetParents(List({&leaf, &other}), true);
    EXPECT_EQ(Names(top.m_parents), CString(L"O"));  // the other link stands
    EXPECT_TRUE(leaf.m_children.IsEmpty());

    // Through the children as well.
    leaf.SetPropertyValue(CObjProperty(41, CObjPropertyValue(List({&top}))));
    EXPECT_TRUE(leaf.m_children.IsEmpty());
    EXPECT_EQ(Names(top.m_parents), CString(L"O"));

    // Made its own only parent, an object is left without any.
    middle.SetParent(middle.m_selfRef, true);
    EXPECT_TRUE(middle.m_parents.IsEmpty());
    EXPECT_TRUE(top.m_children.IsEmpty());

    // The first two messages are alike because both attempts, from the parents and from the
    // children, would have put T under L.
    const std::vector<CString> expected = {
        L"A parent link that would close a cycle is refused: T under L",
        L"A parent link that would close a cycle is refused: T under L",
        L"A parent link that would close a cycle is refused: M under M",
    };
    EXPECT_EQ(RecordingLog::Messages(), expected);
}

TEST_F(Hierarchy, ACycleInLoadedDataIsRefusedWithoutAHang)
{
    // Each group names its parent by identifier, as the stored file does; the last closes a ring.
    struct Row {
        const wchar_t* id;
        const wchar_t* parents;
    };
    const Row rows[] = {{L"G1", L"G2"}, {L"G2", L"G3"}, {L"G3", L"G4,G1"}, {L"G4", L""}};
    // All groups exist before the first link is set, so every identifier in the rows can be found.
    for (const Row& row : rows)
        Group(row.id);
    for (const Row& row : rows) {
        CObj* obj = school.FindObject(row.id, kKindGroup);
        obj->SetPropertyValue(CObjProperty(40, CObjPropertyValue(CDataObjs(row.parents, kKindGroup))));
    }
    CObj& g1 = *school.FindObject(L"G1", kKindGroup);
    CObj& g3 = *school.FindObject(L"G3", kKindGroup);
    // G1 is already below G3 through G2 when G3 names it, so only that link is dropped and G4
    // stays.
    EXPECT_EQ(Names(g3.m_parents), CString(L"G4"));
    EXPECT_EQ(Names(*g1.GetCachedLinks(false)), CString(L"G2G3G4"));
    EXPECT_EQ(Roots(g1), CString(L"G4"));
    EXPECT_EQ(RecordingLog::Messages().size(), 1u);
}

TEST_F(Hierarchy, WalksEndOnLinksDamagedIntoACycle)
{
    CObj& a = Group(L"A");
    CObj& b = Group(L"B");
    CObj& c = Group(L"C");
    CObj& outside = Group(L"X");
    // A is under B, B under C and C under A, so no member of the ring lacks a parent.
    LinkDirectly(a, b);
    LinkDirectly(b, c);
    LinkDirectly(c, a);
    // The walk reaches its own start and lists it once, last, then stops because every object has
    // been seen. Downwards the ring runs the other way, which gives CBA.
    EXPECT_EQ(Names(*a.GetCachedLinks(false)), CString(L"BCA"));
    EXPECT_EQ(Names(*a.GetCachedDescendants(false)), CString(L"CBA"));
    // A root is an ancestor without parents, and a closed ring has none.
    EXPECT_EQ(Roots(a), CString());
    EXPECT_TRUE(a.IsAncestorOf(a.m_selfRef));
    EXPECT_FALSE(a.IsAncestorOf(outside.m_selfRef));
    EXPECT_FALSE(a.IsRelatedTo(List({&outside})));
    EXPECT_FALSE(a.IsLarge(true));

    // Edits and notifications that climb the damaged links end too.
    a.SetPropertyValue(CObjProperty(2, CObjPropertyValue(true)));
    EXPECT_TRUE(a.IsDeleted());
    // Taking B away as the parent of A opens the ring. B is still under C and C under A, hence the
    // ancestors CA below.
    a.SetParents(CDataObjs(), false);
    EXPECT_TRUE(b.m_children.IsEmpty());
    EXPECT_EQ(Names(*b.GetCachedLinks(false)), CString(L"CA"));
}

}  // namespace
