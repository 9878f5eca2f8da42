/*
 * Checks the message the engine gives when a teacher has more lessons than the week has free
 * cells, and the order of several such messages. Each round gives a teacher a number of lessons
 * and blocked cells, calls Build and compares m_messages with a text put together from the same
 * phrases.
 */
#include "engine/AutoEngine.h"
#include "model/ObjLesson.h"
#include "model/institution/ObjSchool.h"
#include "tests/engine/TestEngineMoves.h"
#include "vocabulary/KindNames.h"
#include "vocabulary/PhraseLookup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace test {
namespace {

using AutoEngineCapacityTest = EngineMovesTest;

TEST_F(AutoEngineCapacityTest, MoreLessonsThanFreeCellsGiveTheTextWithTheBlockedCellsWhenThereAreAny)
{
    // Three days of six periods offer 18 cells, a break among them too.
    auto& third = *static_cast<CObjLesson*>(School().FindObjectById(L"P3"));
    // The text comes only when lessons exceed cells: 18 in 18 pass and 19 do not; with one cell
    // blocked 17 remain, so 17 pass and 18 do not.
    const struct {
        int lessons;
        int blocks;
        bool withBreak;
        bool text;
    } cases[] = {{18, 0, false, false}, {19, 0, false, true}, {17, 1, false, false},
                 {18, 1, false, true},  {18, 0, true, false},  {19, 0, true, true}};
    for (const auto& [lessons, blocks, withBreak, text] : cases) {
        SCOPED_TRACE(std::to_string(lessons) + " lessons, " + std::to_string(blocks) + " blocked" +
                     (withBreak ? ", a break" : ""));
        // The period outlives the round, so the flag is set both ways each time.
        third.m_break = withBreak ? CObjLesson::kBreak : CObjLesson::kNoBreak;
        // The suffix b keeps the ids apart where only the break differs, as in 18_0 and 18_0b.
        const std::wstring id = std::to_wstring(lessons) + L"_" + std::to_wstring(blocks) + (withBreak ? L"b" : L"");
        CObj& teacher = AddObject(kKindTeacher, (L"X" + id).c_str());
        teacher.m_strName = L"Ann";
        AddLessons((L"A" + id).c_str(), {&teacher}, lessons);
        for (int b = 0; b < blocks; ++b)
            BlockAt(teacher, 0, b);
        Build();
        CString expected;
        if (text) {
            CString blockedLine;
            // The line on blocked cells is left empty without blocks, so the text then runs
            // straight on to its last phrase.
            if (blocks > 0)
                blockedLine.Format(L"%s: %d\n", static_cast<LPCTSTR>(GetPhrase(3723)), blocks);
            expected.Format(L"%s.\n%s: Ann\n%s: %d\n%s: %d\n%s%s.", static_cast<LPCTSTR>(GetPhrase(3721)),
                            static_cast<LPCTSTR>(GetKindName(kKindTeacher)), static_cast<LPCTSTR>(GetPhrase(2578)),
                            lessons, static_cast<LPCTSTR>(GetPhrase(3722)), 18 - blocks,
                            static_cast<LPCTSTR>(blockedLine), static_cast<LPCTSTR>(GetPhrase(3725)));
        }
        int found = 0;
        for (const CString& message : m_engine->m_messages)
            found += message == expected ? 1 : 0;
        EXPECT_EQ(m_engine->m_messages.size(), text ? 1u : 0u);
        EXPECT_EQ(found, text ? 1 : 0);
        // A teacher left in place would be over the limit again in the next round and spoil the
        // count of messages.
        teacher.m_deleted = true;
        m_engine.reset();
    }
}

// The texts are shown as a list, which must not follow where the teachers happen to lie in memory.
TEST_F(AutoEngineCapacityTest, TheTextsOfTeachersAboveTheirCellsComeInTheOrderTheirLessonsWereMade)
{
    std::vector<CObj*> teachers;
    for (const wchar_t* id : {L"X1", L"X2", L"X3", L"X4", L"X5"})
        teachers.push_back(&AddObject(kKindTeacher, id));
    // Lessons made from the highest address down, against the order of the teachers' addresses.
    std::ranges::sort(teachers, std::greater<>());
    for (CObj* teacher : teachers) {
        teacher->m_strName = teacher->m_strId;
        // 19 lessons are one more than the 18 cells, so each teacher yields exactly one message.
        AddLessons((L"A" + std::wstring(teacher->m_strId)).c_str(), {teacher}, 19);
    }
    Build();

    ASSERT_EQ(m_engine->m_messages.size(), teachers.size());
    for (size_t i = 0; i < teachers.size(); ++i) {
        // The line breaks on both sides tie the name to a whole line of the text.
        const CString named = CString(L"\n") + GetKindName(kKindTeacher) + L": " + teachers[i]->m_strName + L"\n";
        EXPECT_NE(m_engine->m_messages[i].Find(named), -1) << static_cast<LPCTSTR>(teachers[i]->m_strId);
    }
}

}  // namespace
}  // namespace test
