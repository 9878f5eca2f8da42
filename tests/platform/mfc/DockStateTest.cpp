/*
 * Saves an arrangement of seven control bars to the application's profile, makes the frame and
 * bars again and checks what loading brings back. MakeBars creates the bars, Arrange gives them an
 * uneven layout and Rebuild replaces them with a plain one, so that what is right after
 * LoadBarState must have come from the profile. The second test changes the saved entries through
 * CDockState between saving and loading. The last one writes damaged sections by hand and checks
 * that the two bars it docks still show.
 */
#include "platform/mfc/DockContext.h"
#include "platform/mfc/DockState.h"
#include "platform/mfc/WinApp.h"
#include "platform/profile/RegistryProfile.h"
#include "platform/ui/display/Monitors.h"
#include "platform/ui/display/SystemMetrics.h"
#include "tests/platform/mfc/DockingFixture.h"
#include "tests/support/ui/InputScript.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace docking_test {

// Bars A to G: A and B in one row at the top and C in a second, D at the left (hidden), E at
// the bottom, F and G floating, each in a frame of its own.
constexpr UINT kA = 0xE810, kB = 0xE811, kC = 0xE812, kD = 0xE813, kE = 0xE814, kF = 0xE815, kG = 0xE816;

class DockStateTest : public testing::Test, public DockingFixture {
protected:
    void MakeBars()
    {
        bars.clear();
        for (const UINT id : {kA, kB, kC, kD, kE, kF, kG}) {
            bars.push_back(std::make_unique<COrientedBar>(CSize(150, 30), CSize(40, 120)));
            ASSERT_TRUE(bars.back()->CreateIn(&Frame(), id, L"Bar"));
        }
    }

    // Needs consecutive ids created in rising order: kC is 0xE812, and 0xE812 - 0xE810 = 2 picks
    // the third bar. An id outside kA to kG is past the vector.
    COrientedBar& Bar(UINT id) { return *bars[id - kA]; }

    void Arrange()
    {
        Frame().DockControlBar(&Bar(kA), AFX_IDW_DOCKBAR_TOP);
        // The layout gives A its window rectangle, which moved right by A's width becomes the
        // place to dock B, beside A and in the same row. C is docked without a rectangle and gets
        // a row of its own.
        Frame().RecalcLayout();
        CRect besideA;
        Bar(kA).GetWindowRect(besideA);
        besideA.OffsetRect(besideA.Width(), 0);
        Frame().DockControlBar(&Bar(kB), AFX_IDW_DOCKBAR_TOP, besideA);
        Frame().DockControlBar(&Bar(kC), AFX_IDW_DOCKBAR_TOP);
        Frame().DockControlBar(&Bar(kD), AFX_IDW_DOCKBAR_LEFT);
        Frame().DockControlBar(&Bar(kE), AFX_IDW_DOCKBAR_BOTTOM);
        Frame().FloatControlBar(&Bar(kF), floatF);
        Frame().FloatControlBar(&Bar(kG), floatG);
        Frame().ShowControlBar(&Bar(kD), FALSE, FALSE);
        // Set by hand to values the bar's real place does not give: A is docked at the top, yet
        // remembers the left side. The rectangle is 40 x 120, the size of a bar along a side.
        CDockContext& context = *Bar(kA).m_pDockContext;
        context.m_uMRUDockID = AFX_IDW_DOCKBAR_LEFT;
        context.m_rectMRUDockPos = CRect(1, 2, 41, 122);
        context.m_dwMRUFloatStyle = CBRS_ALIGN_TOP;
        context.m_ptMRUFloatPos = CPoint(333, 444);
        PumpUntilIdle();
    }

    // The frame made again with the same bars, all docked at the top in one row.
    void Rebuild()
    {
        // The bars go before the frame they were created in, and the pump handles what their end
        // has left in the queue.
        bars.clear();
        PumpUntilIdle();
        RebuildFrame();
        MakeBars();
        for (const UINT id : {kA, kB, kC, kD, kE, kF, kG})
            Frame().DockControlBar(&Bar(id), AFX_IDW_DOCKBAR_TOP);
        Frame().RecalcLayout();
    }

    CPoint FloatingAt(UINT id)
    {
        CFrameWnd* const frame = FloatingFrameOf(Bar(id));
        if (frame == nullptr)
            return CPoint(-1, -1);
        CRect rect;
        frame->GetWindowRect(rect);
        return rect.TopLeft();
    }

    static std::string ProfileText()
    {
        const CWinApp& app = *AfxGetApp();
        // The flush has to come before the files are read, as values just written may not be on
        // disk yet. VANTOR_HOME must be set; the files are joined in no fixed order, so the text
        // is fit for searching and not for comparing.
        EXPECT_TRUE(CRegistryProfile(static_cast<LPCTSTR>(app.m_strRegistryKey), static_cast<LPCTSTR>(app.m_strAppName)).Flush());
        std::string text;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(std::getenv("VANTOR_HOME")))
            if (entry.path().extension() == ".xml") {
                std::ifstream file(entry.path());
                text.append(std::istreambuf_iterator<char>(file), {});
            }
        return text;
    }

    const CPoint floatF{900, 300};
    const CPoint floatG{950, 600};
    std::vector<std::unique_ptr<COrientedBar>> bars;
};

TEST_F(DockStateTest, ASavedStateLoadedIntoAFrameMadeAgainPutsEveryBarBack)
{
    MakeBars();
    Arrange();
    // 0 marks the ends of rows: A and B share one, C has the next.
    const std::vector<UINT> top{0, kA, kB, 0, kC, 0};
    ASSERT_EQ(IdsOf(DockBarOf(AFX_IDW_DOCKBAR_TOP)), top);
    Frame().SaveBarState(L"T");
    const std::string profile = ProfileText();
    // T-Bar10 exists because dock bars are saved as entries too: with the seven bars alone the
    // numbers would end at 6. The quotes make the whole name match.
    for (const char* const section : {"T-Summary", "T-Bar0", "T-Bar10"})
        EXPECT_NE(profile.find(std::string("\"") + section + "\""), std::string::npos) << section;

    Rebuild();
    Frame().LoadBarState(L"T");

    EXPECT_EQ(IdsOf(DockBarOf(AFX_IDW_DOCKBAR_TOP)), top);
    EXPECT_EQ(IdsOf(DockBarOf(AFX_IDW_DOCKBAR_LEFT)), (std::vector<UINT>{0, kD, 0}));
    EXPECT_EQ(IdsOf(DockBarOf(AFX_IDW_DOCKBAR_BOTTOM)), (std::vector<UINT>{0, kE, 0}));
    EXPECT_EQ(IdsOf(DockBarOf(AFX_IDW_DOCKBAR_RIGHT)), (std::vector<UINT>{0}));
    for (const UINT id : {kA, kB, kC, kE, kF, kG})
        EXPECT_TRUE(Bar(id).IsWindowVisible()) << id;
    EXPECT_FALSE(Bar(kD).IsWindowVisible());
    EXPECT_EQ(FloatingAt(kF), floatF);
    EXPECT_EQ(FloatingAt(kG), floatG);
    EXPECT_NE(FloatingFrameOf(Bar(kF)), FloatingFrameOf(Bar(kG)));
    const CDockContext& context = *Bar(kA).m_pDockContext;
    EXPECT_EQ(context.m_uMRUDockID, AFX_IDW_DOCKBAR_LEFT);
    EXPECT_EQ(context.m_rectMRUDockPos, CRect(1, 2, 41, 122));
    EXPECT_EQ(context.m_dwMRUFloatStyle, CBRS_ALIGN_TOP);
    EXPECT_EQ(context.m_ptMRUFloatPos, CPoint(333, 444));
    EXPECT_EQ(Bar(kF).m_pDockContext->m_ptMRUFloatPos, floatF);

    // Saved on a screen half as large, the floating places come out twice as far.
    AfxGetApp()->WriteProfileInt(L"T-Summary", L"ScreenCX", GetSystemMetrics(SM_CXSCREEN) / 2);
    AfxGetApp()->WriteProfileInt(L"T-Summary", L"ScreenCY", GetSystemMetrics(SM_CYSCREEN) / 2);
    // Read into a state of its own, so that no bar moves: A's remembered (333, 444) must come out
    // as (666, 888) and F's frame at (900, 300) as (1800, 600).
    CDockState scaled;
    scaled.LoadState(L"T");
    for (INT_PTR index = 0; index < scaled.m_arrBarInfo.GetSize(); ++index) {
        const CControlBarInfo& info = *scaled.m_arrBarInfo[index];
        if (info.m_nBarID == kA) {
            EXPECT_EQ(info.m_ptMRUFloatPos, CPoint(666, 888));
        }
        if (info.m_bDockBar && info.m_bFloating && info.m_arrBarID.GetSize() > 0 && info.m_arrBarID[0] == kF) {
            EXPECT_EQ(info.m_pointPos, CPoint(floatF.x * 2, floatF.y * 2));
        }
        if (info.m_nBarID == kB) {
            EXPECT_EQ(info.m_pointPos, CPoint(146, -2)) << "a docked place is not scaled";
        }
    }
}

TEST_F(DockStateTest, ShiftingTheSavedFloatingEntriesOfOneBarMovesOnlyItsFrame)
{
    MakeBars();
    Arrange();
    Frame().SaveBarState(L"T");

    // The correction the program makes before it loads a state.
    CDockState state;
    state.LoadState(L"T");
    const int down = GetSystemMetrics(SM_CYSMCAPTION) + 1;
    for (INT_PTR index = 0; index < state.m_arrBarInfo.GetSize(); ++index) {
        CControlBarInfo& info = *state.m_arrBarInfo[index];
        bool lists = false;
        for (INT_PTR bar = 0; bar < info.m_arrBarID.GetSize(); ++bar)
            lists = lists || info.m_arrBarID[bar] == kF;
        // m_bFloating alone would also move G's frame; the list alone would also move a docked
        // entry that names F.
        if (info.m_bFloating && lists)
            info.m_pointPos.Offset(1, down);
    }
    state.SaveState(L"T");

    Rebuild();
    Frame().LoadBarState(L"T");
    EXPECT_EQ(FloatingAt(kF), floatF + CSize(1, down));
    EXPECT_EQ(FloatingAt(kG), floatG);
}

TEST_F(DockStateTest, DamagedStatesLoadWhatTheyHoldAndHideNoBar)
{
    MakeBars();
    Frame().DockControlBar(&Bar(kA), AFX_IDW_DOCKBAR_TOP);
    Frame().DockControlBar(&Bar(kB), AFX_IDW_DOCKBAR_TOP);
    Frame().RecalcLayout();
    CWinApp& app = *AfxGetApp();
    // A count far past what is there.
    app.WriteProfileInt(L"Many-Summary", L"Bars", 100000);
    // The left dock bar's list naming A over and over without a row's end, and an unknown id.
    app.WriteProfileInt(L"Endless-Summary", L"Bars", 1);
    app.WriteProfileInt(L"Endless-Bar0", L"BarID", static_cast<int>(AFX_IDW_DOCKBAR_LEFT));
    app.WriteProfileInt(L"Endless-Bar0", L"DockBar", 1);
    // 1000 ids are promised but 40 are written, 39 times A and once an id no bar has.
    app.WriteProfileInt(L"Endless-Bar0", L"Bars", 1000);
    for (int index = 0; index < 40; ++index)
        app.WriteProfileInt(L"Endless-Bar0", (L"Bar#" + std::to_wstring(index)).c_str(), index == 7 ? 0xE8AA : static_cast<int>(kA));
    // A floating frame far off every monitor, then a section that is missing.
    app.WriteProfileInt(L"Far-Summary", L"Bars", 3);
    app.WriteProfileInt(L"Far-Bar0", L"BarID", static_cast<int>(AFX_IDW_DOCKBAR_FLOAT));
    app.WriteProfileInt(L"Far-Bar0", L"DockBar", 1);
    app.WriteProfileInt(L"Far-Bar0", L"Floating", 1);
    app.WriteProfileInt(L"Far-Bar0", L"XPos", -50000);
    app.WriteProfileInt(L"Far-Bar0", L"YPos", 9999);
    app.WriteProfileInt(L"Far-Bar0", L"Bars", 2);
    app.WriteProfileInt(L"Far-Bar0", L"Bar#0", static_cast<int>(kB));
    app.WriteProfileInt(L"Far-Bar0", L"Bar#1", 0);
    // Entry 1 is left out of the three, between two that exist.
    app.WriteProfileInt(L"Far-Bar2", L"BarID", static_cast<int>(kB));

    // Neither state names a bar, the first having no sections behind its count, so the layout
    // stays as it was.
    Frame().LoadBarState(L"Many");
    Frame().LoadBarState(L"Missing");
    EXPECT_EQ(IdsOf(DockBarOf(AFX_IDW_DOCKBAR_TOP)), (std::vector<UINT>{0, kA, 0, kB, 0}));

    Frame().LoadBarState(L"Endless");
    // A is taken once however often it is listed, the unknown id is dropped, and B, which the
    // state does not mention, stays at the top.
    EXPECT_EQ(IdsOf(DockBarOf(AFX_IDW_DOCKBAR_LEFT)), (std::vector<UINT>{0, kA, 0}));
    EXPECT_EQ(IdsOf(DockBarOf(AFX_IDW_DOCKBAR_TOP)), (std::vector<UINT>{0, kB, 0}));

    Frame().LoadBarState(L"Far");
    ASSERT_TRUE(Bar(kB).IsFloating());
    CRect frame;
    FloatingFrameOf(Bar(kB))->GetWindowRect(frame);
    // MONITOR_DEFAULTTONULL gives null for a point on no monitor, so a handle shows that the frame
    // was brought back from (-50000, 9999) onto a screen.
    EXPECT_NE(MonitorFromPoint(frame.TopLeft(), MONITOR_DEFAULTTONULL), nullptr) << frame.left << "," << frame.top;
    for (const UINT id : {kA, kB})
        EXPECT_TRUE(Bar(id).IsWindowVisible()) << id;
}

}  // namespace docking_test
