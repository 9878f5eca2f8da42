/*
 * Checks an index from identifier text to object that keeps short identifiers in slots and the
 * others in a separate map. The tests therefore use identifiers of both sorts, look them up as
 * whole strings and as pieces of a longer text, and finally compare thousands of random operations
 * with a std::map. The index stores addresses, so the fixture keeps its objects where they cannot
 * move.
 */
#include "foundation/data/ObjKinds.h"
#include "model/Obj.h"
#include "model/institution/ObjSchoolIdIndex.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <random>
#include <string>
#include <string_view>

namespace {

std::string Shown(const CString& id)
{
    return WideToUtf8(static_cast<LPCTSTR>(id));
}

class SchoolIdIndex : public testing::Test {
protected:
    // A deque leaves existing elements in place when it grows at the end, so earlier references
    // and the pointers held by the index stay valid. A vector could move the objects.
    CObj& Make() { return objects.emplace_back(kKindTeacher); }

    std::deque<CObj> objects;
    CObjSchoolIdIndex index;
};

TEST_F(SchoolIdIndex, FindsShortLongAndWideIdentifiersAndOnlyThose)
{
    // Nine characters lie in a slot, ten do not; a character beyond 16 bits never does.
    const CString ids[] = {L"", L"T", L"A2400", L"ABCDEFGHI", L"ABCDEFGHIJ", L"a very long identifier",
                           L"T\U0001F600", L"T\U0001F601"};
    std::map<std::wstring, CObj*> expected;
    for (const CString& id : ids) {
        CObj& obj = Make();
        index.Assign(id, obj);
        expected[static_cast<LPCTSTR>(id)] = &obj;
    }
    for (const CString& id : ids)
        EXPECT_EQ(index.Find(id), expected[static_cast<LPCTSTR>(id)]) << Shown(id);
    // Near misses: another case, one character fewer and one character more, around both storage
    // limits. The last one, U+F600, equals the low 16 bits of U+1F600, so an index that cut the
    // wide character down would wrongly find it.
    for (const CString missing : {L"t", L"A240", L"A24000", L"ABCDEFGH", L"ABCDEFGHIJK", L"a very long identifie",
                                  L"T\U0001F602", L"T\xF600"})
        EXPECT_EQ(index.Find(missing), nullptr) << Shown(missing);
}

// A reference's text holds the identifier before its quantity and flags: the characters after it take
// no part, in a slot or in the map of long identifiers.
TEST_F(SchoolIdIndex, FindsAnIdentifierByItsCharactersInsideALongerText)
{
    const std::wstring ids[] = {L"T12", L"a long teacher identifier", L"T\U0001F600"};
    std::wstring text;
    for (const std::wstring& id : ids) {
        index.Assign(id.c_str(), Make());
        text += id + L":2|1 ";
    }
    // The view is taken only once the text is complete, because appending can move the characters
    // it points to.
    const std::wstring_view all(text);
    std::size_t at = 0;
    for (const std::wstring& id : ids) {
        const std::wstring_view inside = all.substr(at, id.size());
        // The piece has no terminator at its end, so its length alone must bound the comparison.
        EXPECT_EQ(index.Find(inside), index.Find(id.c_str())) << WideToUtf8(id);
        EXPECT_NE(index.Find(inside), nullptr) << WideToUtf8(id);
        // One character short, or one too many, is another identifier.
        EXPECT_EQ(index.Find(inside.substr(0, id.size() - 1)), nullptr) << WideToUtf8(id);
        EXPECT_EQ(index.Find(all.substr(at, id.size() + 1)), nullptr) << WideToUtf8(id);
        // Skips the identifier and the five characters of ":2|1 ". After "T12" the next one starts
        // at 3 + 5 = 8.
        at += id.size() + 5;
    }
    // No empty identifier was assigned in this test, so an empty piece finds nothing. The first
    // test assigns one and does find it.
    EXPECT_EQ(index.Find(all.substr(0, 0)), nullptr);
}

TEST_F(SchoolIdIndex, AssigningAgainReplacesAndRemovalForgetsOnlyItsOwnObject)
{
    // The same steps run for a short and a long identifier, since each is kept in a different
    // store.
    for (const CString id : {L"R1", L"a long room identifier"}) {
        CObj& first = Make();
        CObj& second = Make();
        index.Assign(id, first);
        index.Assign(id, second);
        EXPECT_EQ(index.Find(id), &second) << Shown(id);
        // The identifier has passed to another object since: it stays with that one.
        index.Remove(id, first);
        EXPECT_EQ(index.Find(id), &second) << Shown(id);
        index.Remove(id, second);
        EXPECT_EQ(index.Find(id), nullptr) << Shown(id);
    }
    index.Remove(L"never there", Make());
    CObj& kept = Make();
    index.Assign(L"G1", kept);
    index.Clear();
    EXPECT_EQ(index.Find(L"G1"), nullptr);
    index.Assign(L"G1", kept);
    EXPECT_EQ(index.Find(L"G1"), &kept);
}

// Growth and removals in the middle of probe runs: the answers stay those of a plain map.
TEST_F(SchoolIdIndex, AnswersAsAMapThroughGrowthAndRemovals)
{
    // The fixed seed makes each run perform the same steps, so a failure can be repeated.
    std::mt19937 random(7);
    std::map<std::wstring, CObj*> model;
    // With 200 objects for thousands of identifiers, one object comes to hold many of them, and
    // removing one must leave its others alone.
    for (int i = 0; i < 200; ++i)
        Make();
    for (int step = 0; step < 20000; ++step) {
        const std::wstring id = (step % 7 == 0 ? L"long identifier " : L"S") + std::to_wstring(random() % 3000);
        CObj& obj = objects[random() % objects.size()];
        const auto held = model.find(id);
        switch (random() % 3) {
        case 0:
            index.Assign(id.c_str(), obj);
            model[id] = &obj;
            break;
        case 1:
            if (held != model.end()) {
                // Passes the real holder, so this removal has to take effect. The model entry is
                // erased afterwards because held points into it.
                index.Remove(id.c_str(), *held->second);
                model.erase(held);
            }
            break;
        default:
            // Passes a random object, which is seldom the holder. The model drops the entry only
            // when the two match, the same rule the index must follow.
            index.Remove(id.c_str(), obj);
            if (held != model.end() && held->second == &obj)
                model.erase(held);
            break;
        }
    }
    // Asks for each number under both prefixes, so identifiers that were removed or never assigned
    // are checked to be absent as well.
    for (int number = 0; number < 3000; ++number) {
        for (const std::wstring prefix : {L"S", L"long identifier "}) {
            const std::wstring id = prefix + std::to_wstring(number);
            const auto held = model.find(id);
            ASSERT_EQ(index.Find(id.c_str()), held != model.end() ? held->second : nullptr) << Shown(id.c_str());
        }
    }
}

}  // namespace
