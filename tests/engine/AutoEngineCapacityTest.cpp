#include "engine/AutoEngine.h"
#include "tests/engine/TestEngineMoves.h"
#include "vocabulary/KindNames.h"
#include "vocabulary/PhraseLookup.h"

#include <gtest/gtest.h>

#include <string>

namespace test {
namespace {

using AutoEngineCapacityTest = EngineMovesTest;

TEST_F(AutoEngineCapacityTest, MoreLessonsThanFreeCellsGiveTheTextWithTheBlockedCellsWhenThereAreAny)
{
    // Three days of six periods offer 18 cells.
    const struct {
        int lessons;
        int blocks;
        bool text;
    } cases[] = {{18, 0, false}, {19, 0, true}, {17, 1, false}, {18, 1, true}};
    for (const auto& [lessons, blocks, text] : cases) {
        SCOPED_TRACE(std::to_string(lessons) + " lessons, " + std::to_string(blocks) + " blocked");
        CObj& teacher = AddObject(kKindTeacher, (L"X" + std::to_wstring(lessons) + L"_" + std::to_wstring(blocks)).c_str());
        teacher.m_strName = L"Ann";
        AddLessons((L"A" + std::to_wstring(lessons) + L"_" + std::to_wstring(blocks)).c_str(), {&teacher}, lessons);
        for (int b = 0; b < blocks; ++b)
            BlockAt(teacher, 0, b);
        Build();
        CString expected;
        if (text) {
            CString blockedLine;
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
        teacher.m_deleted = true;
        m_engine.reset();
    }
}

}  // namespace
}  // namespace test
