/*
 * Checks that quantities formatted without a filter of their own are counted in the current browse
 * of the view on the calling thread. Setup opens the timetable and then installs the view's
 * filter, teardown removes it, and the test compares a student's counted term names with the terms
 * of the active browse.
 */
#include "views/VantorViewQuantities.h"

#include "foundation/data/DataObjStr.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/data/ObjTextFormat.h"
#include "quantities/ObjectQuantities.h"
#include "quantities/QuantityBrowseFilter.h"
#include "schedule/browse/SchedBrowse.h"
#include "tests/support/StringPrinter.h"
#include "tests/views/TestTimetableWindow.h"

#include <thread>

namespace test {
namespace {

class VantorViewQuantitiesTest : public TimetableWindowTest {
protected:
    void SetUp() override
    {
        // A fatal assertion inside OpenTimetable leaves just that function; the wrapper ends SetUp
        // too, so no filter is installed over a timetable that failed to open.
        ASSERT_NO_FATAL_FAILURE(OpenTimetable());
        InstallViewQuantityFilter();
    }
    void TearDown() override { RemoveViewQuantityFilter(); }

    // The names of the terms counted in, which a student's terms column shows.
    static CString CountedTerms(CObj* obj)
    {
        CDataObjStr result;
        FormatObjectQuantities(result, obj, kPropStudentTerms, true, nullptr, nullptr, -1, kPropName, 1, nullptr,
                               nullptr);
        return result.m_strText;
    }
};

TEST_F(VantorViewQuantitiesTest, QuantitiesWithoutAFilterCountInTheViewsCurrentBrowse)
{
    CSchedBrowse* const browse = m_view->m_pActiveBrowse;
    ASSERT_NE(browse, nullptr);
    CObj* const tom = Obj(L"T1").m_pObj;
    const CString terms = browse->m_filter.m_terms.Format(g_DefaultTextFormat);
    ASSERT_FALSE(terms.IsEmpty()) << "the first browse shows the default term";
    EXPECT_EQ(CountedTerms(tom), terms);

    const std::optional<CSchedFilter> filter = GetQuantityBrowseFilter();
    ASSERT_TRUE(filter.has_value());
    EXPECT_TRUE(filter->m_days.HasSameElements(browse->m_filter.m_days));

    // Starts non-empty, so the empty result proves that the thread ran and assigned it.
    CString onAnotherThread = L"x";
    std::thread([&] { onAnotherThread = CountedTerms(tom); }).join();
    EXPECT_EQ(onAnotherThread, L"") << "a thread without a view counts nowhere";

    // Put back by hand below; the check between is non-fatal, so a mismatch still reaches the
    // restore.
    m_view->m_pActiveBrowse = nullptr;
    EXPECT_EQ(CountedTerms(tom), L"") << "no current browse";
    m_view->m_pActiveBrowse = browse;
}

}  // namespace
}  // namespace test
