// A window leaving the changes mode tells every view of its document, each once, without asking for
// an answer.
#include "tests/document/TestDocEditWindows.h"

namespace test {
namespace {

using DocChangesModeTest = DocEditWindowsTest;

TEST_F(DocChangesModeTest, TheEndOfTheChangesModeReachesEveryViewOfTheDocumentOnce)
{
    m_first.Run([this] { m_document->NotifyChangesModeEnded(); });
    EXPECT_EQ(CountViewCodes(m_first, kOpRefreshDaySchedules), 1);
    EXPECT_EQ(CountViewCodes(m_second, kOpRefreshDaySchedules), 1);
    const std::vector<TestViewCall> calls = m_second.ViewCalls();
    ASSERT_EQ(calls.size(), 1U);
    EXPECT_FALSE(calls.front().posted) << "sent, so that each view has let its jobs end when it returns";
}

}  // namespace
}  // namespace test
