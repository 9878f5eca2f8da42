#include "app/VantorViewManager.h"

#include "app/VantorMainFrame.h"
#include "document/VantorDoc.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/DocTemplate.h"
#include "platform/mfc/Document.h"
#include "platform/mfc/DockBar.h"
#include "platform/mfc/frames/MDIChildWnd.h"
#include "platform/gdi/SystemColors.h"
#include "platform/mfc/View.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/controls/TabControl.h"
#include "tests/app/TestDocumentWindow.h"
#include "tests/controls/TestPixels.h"
#include "tests/support/ui/InputScript.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace test {
namespace {

// A program path as the user reads it: the test's folders lie below the root.
CString SystemForm(CString path)
{
    path.Replace(L'\\', L'/');
    return path;
}

// The check that the update handlers give a command's item.
class CheckState final : public CCmdUI {
public:
    void SetCheck(int check) override { checked = check != 0; }

    bool checked = false;
};

class ViewManagerTest : public DocumentWindowTest {
protected:
    CVantorViewManager& Bar() { return Frame().GetViewManager(); }
    CTabCtrl& Tabs() { return Bar().GetTabs(); }

    // The frame's first document window, shown with the bar.
    void OpenWithBar()
    {
        WriteTimetable(L"week.plorx8");
        Open(L"week.plorx8");
        ASSERT_NE(Frame().GetChildFrame(), nullptr);
        Frame().SendMessage(WM_COMMAND, ID_OPEN_FILE_TABS);
        Frame().RecalcLayout();
        m_children.push_back(Frame().GetChildFrame());
    }
    // One more document window, on a document of its own, active afterwards.
    CMDIChildWnd* AddWindow()
    {
        CDocTemplate* const docTemplate = ViewOf(m_children.front())->GetDocument()->GetDocTemplate();
        CDocument* const document = docTemplate->CreateNewDocument();
        auto* const child = dynamic_cast<CMDIChildWnd*>(docTemplate->CreateNewFrame(document, nullptr));
        EXPECT_NE(child, nullptr);
        docTemplate->InitialUpdateFrame(child, TRUE);
        m_children.push_back(child);
        return child;
    }
    static CView* ViewOf(CWnd* child) { return dynamic_cast<CView*>(child->GetDlgItem(AFX_IDW_PANE_FIRST)); }
    void IdleUpdate() { Bar().SendMessage(WM_IDLEUPDATECMDUI, TRUE); }
    CString TabText(int tab)
    {
        wchar_t text[300] = {};
        TCITEMW item;
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = 300;
        EXPECT_TRUE(Tabs().GetItem(tab, &item)) << tab;
        return text;
    }
    // The tab's middle on the screen.
    POINT TabPoint(int tab)
    {
        CRect rect;
        Tabs().GetItemRect(tab, &rect);
        Tabs().ClientToScreen(&rect);
        return rect.CenterPoint();
    }
    // The tip of the tab under the mouse, as the tab control's tip asks for it.
    CString TipOver(int tab, UINT flags = 0)
    {
        MoveTo(TabPoint(tab));
        DrainMessages();
        NMTTDISPINFOW info;
        info.hdr.hwndFrom = Tabs().GetToolTips()->m_hWnd;
        info.hdr.idFrom = static_cast<UINT_PTR>(tab);
        info.hdr.code = TTN_NEEDTEXTW;
        info.uFlags = flags;
        Bar().SendMessage(WM_NOTIFY, static_cast<WPARAM>(tab), reinterpret_cast<LPARAM>(&info));
        return info.lpszText != nullptr ? CString(info.lpszText) : CString(info.szText);
    }
    // The darkest pixel of the tab's text, right of the icon, the bar drawn again.
    std::uint32_t TabTextColour(int tab)
    {
        Bar().RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        CRect rect;
        Tabs().GetItemRect(tab, &rect);
        Tabs().ClientToScreen(&rect);
        CRect frame;
        Frame().GetWindowRect(&frame);
        rect.OffsetRect(-frame.left, -frame.top);
        rect.left += 20;
        return DarkestPixel(PixelsOf(Frame().m_hWnd), rect);
    }
    bool TabsBarChecked()
    {
        CheckState state;
        state.m_nID = ID_OPEN_FILE_TABS;
        EXPECT_TRUE(state.DoUpdate(&Frame(), TRUE));
        return state.checked;
    }

    std::vector<CMDIChildWnd*> m_children;
};

TEST_F(ViewManagerTest, CommandShowsAndHidesTheBarAndChecksItsItem)
{
    ASSERT_NE(Bar().m_hWnd, nullptr);
    EXPECT_EQ(Bar().GetParent()->GetDlgCtrlID(), static_cast<int>(AFX_IDW_DOCKBAR_BOTTOM));
    EXPECT_EQ(Bar().GetDlgCtrlID(), static_cast<int>(ID_OPEN_FILE_TABS));
    EXPECT_FALSE(Bar().IsVisible()) << "hidden as the frame is built";
    EXPECT_FALSE(TabsBarChecked());
    Frame().SendMessage(WM_COMMAND, ID_OPEN_FILE_TABS);
    EXPECT_TRUE(Bar().IsWindowVisible()) << "at once";
    EXPECT_TRUE(TabsBarChecked());
    Frame().SendMessage(WM_COMMAND, ID_OPEN_FILE_TABS);
    EXPECT_FALSE(Bar().IsWindowVisible());
    EXPECT_FALSE(TabsBarChecked());
}

TEST_F(ViewManagerTest, EachWindowGetsATabWhoseCaptionComesWithTheIdleUpdate)
{
    OpenWithBar();
    AddWindow();
    AddWindow();
    ASSERT_EQ(Bar().GetViewCount(), 3);
    ASSERT_EQ(Tabs().GetItemCount(), 3);
    const wchar_t* const captions[] = {L"Week", L"Second", L"Third"};
    for (int tab = 0; tab < 3; ++tab) {
        EXPECT_EQ(TabText(tab), CString()) << tab;
        m_children[tab]->SetWindowText(captions[tab]);
    }
    IdleUpdate();
    CRect tabs;
    Tabs().GetClientRect(&tabs);
    for (int tab = 0; tab < 3; ++tab) {
        EXPECT_EQ(TabText(tab), captions[tab]) << tab;
        // Laid out again for the longer captions, none cut off.
        CRect rect;
        Tabs().GetItemRect(tab, &rect);
        EXPECT_LE(rect.right, tabs.right) << tab;
    }
    // The tabs' window 26 pixels high at the bar's top, the right margin short of its right edge.
    CRect window;
    Tabs().GetWindowRect(&window);
    Bar().ScreenToClient(&window);
    CRect bar;
    Bar().GetClientRect(&bar);
    EXPECT_EQ(window.top, bar.top);
    EXPECT_EQ(window.Height(), 26);
    EXPECT_EQ(window.right, bar.right - 10);
    EXPECT_EQ(Tabs().GetCurSel(), 2) << "the active window's tab";

    m_children[1]->SetWindowText(L"Renamed");
    IdleUpdate();
    EXPECT_EQ(TabText(1), L"Renamed");
}

TEST_F(ViewManagerTest, ClickingATabActivatesItsWindow)
{
    OpenWithBar();
    AddWindow();
    IdleUpdate();
    DrainMessages();
    ASSERT_EQ(Frame().MDIGetActive(), m_children[1]);
    Click(TabPoint(0));
    DrainMessages();
    EXPECT_EQ(Frame().MDIGetActive(), m_children[0]);
    IdleUpdate();
    EXPECT_EQ(Tabs().GetCurSel(), 0);
}

TEST_F(ViewManagerTest, AModifiedDocumentsTabIsBlackTheSelectedBlueTheOthersGrey)
{
    OpenWithBar();
    AddWindow();
    AddWindow();
    ViewOf(m_children[1])->GetDocument()->SetModifiedFlag(TRUE);
    for (int tab = 0; tab < 3; ++tab)
        m_children[tab]->SetWindowText(L"Timetable");
    const auto textColour = [this](int tab) { return TabTextColour(tab); };
    const auto near = [](std::uint32_t pixel, COLORREF colour) { return NearPixel(pixel, colour, 24); };
    IdleUpdate();
    ASSERT_EQ(Tabs().GetCurSel(), 2);
    EXPECT_TRUE(near(textColour(0), RGB(50, 50, 50))) << std::hex << textColour(0);
    EXPECT_TRUE(near(textColour(1), RGB(0, 0, 0))) << std::hex << textColour(1);
    EXPECT_TRUE(near(textColour(2), RGB(0, 0, 255))) << std::hex << textColour(2);

    m_children[1]->MDIActivate();
    IdleUpdate();
    ASSERT_EQ(Tabs().GetCurSel(), 1);
    EXPECT_TRUE(near(textColour(1), RGB(0, 0, 0))) << "black, selected or not";
    EXPECT_TRUE(near(textColour(2), RGB(50, 50, 50)));
}

// The framework's documents of a timetable's windows hold nothing: the timetable's own state colours them.
TEST_F(ViewManagerTest, EveryTabIsBlackWhileItsThreadsTimetableIsModified)
{
    OpenWithBar();
    AddWindow();
    for (int tab = 0; tab < 2; ++tab)
        m_children[tab]->SetWindowText(L"Timetable");
    IdleUpdate();
    ASSERT_EQ(Tabs().GetCurSel(), 1);
    EXPECT_TRUE(NearPixel(TabTextColour(0), RGB(50, 50, 50), 24)) << std::hex << TabTextColour(0);
    CVantorDoc* const timetable = Thread().GetDocument();
    ASSERT_NE(timetable, nullptr);
    timetable->MarkModified(0);
    EXPECT_TRUE(NearPixel(TabTextColour(0), RGB(0, 0, 0), 24)) << std::hex << TabTextColour(0);
    EXPECT_TRUE(NearPixel(TabTextColour(1), RGB(0, 0, 0), 24)) << "black, selected or not";
    timetable->SetModified(0, 0);
    EXPECT_TRUE(NearPixel(TabTextColour(0), RGB(50, 50, 50), 24)) << std::hex << TabTextColour(0);
}

TEST_F(ViewManagerTest, TheDockedBarDrawsADoubledGripperAtItsLeadingEdge)
{
    OpenWithBar();
    Bar().RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    CRect bar;
    Bar().GetWindowRect(&bar);
    CRect frame;
    Frame().GetWindowRect(&frame);
    const PixelImage pixels = PixelsOf(Frame().m_hWnd);
    const int y = bar.CenterPoint().y - frame.top;
    const auto at = [&](int x) { return pixels.At(bar.left - frame.left + x, y); };
    const std::uint32_t light = PixelOf(GetSysColor(COLOR_BTNHIGHLIGHT));
    const std::uint32_t shadow = PixelOf(GetSysColor(COLOR_BTNSHADOW));
    const std::uint32_t face = PixelOf(GetSysColor(COLOR_BTNFACE));
    // Two bands 3 pixels wide, 4 pixels in from the edge, each light at its left and dark at its right.
    const std::vector<std::uint32_t> row{at(3), at(4), at(5), at(6), at(7), at(8), at(9), at(10)};
    EXPECT_EQ(row, (std::vector<std::uint32_t>{face, light, face, shadow, light, face, shadow, face}));
}

TEST_F(ViewManagerTest, TheTabsLieAtTheBottomOnlyWhileDockedAtTheBottom)
{
    OpenWithBar();
    const auto atBottom = [this] { return (Tabs().GetStyle() & TCS_BOTTOM) != 0; };
    EXPECT_TRUE(atBottom());
    Frame().DockControlBar(&Bar(), AFX_IDW_DOCKBAR_TOP);
    Frame().RecalcLayout();
    EXPECT_FALSE(atBottom());
    Frame().DockControlBar(&Bar(), AFX_IDW_DOCKBAR_BOTTOM);
    Frame().RecalcLayout();
    EXPECT_TRUE(atBottom());
    Frame().FloatControlBar(&Bar(), CPoint(200, 200));
    EXPECT_FALSE(atBottom());
}

TEST_F(ViewManagerTest, TheTipIsTheDocumentsWholePath)
{
    OpenWithBar();
    AddWindow();
    IdleUpdate();
    EXPECT_EQ(TipOver(1), L"A new unsaved file");
    const CString longPath = Path((std::wstring(290, L'p') + L".plorx8").c_str());
    ASSERT_GT(longPath.GetLength(), 300);
    ViewOf(m_children[1])->GetDocument()->SetPathName(longPath, FALSE);
    EXPECT_EQ(TipOver(1), SystemForm(longPath)) << "in the system's form";
    EXPECT_EQ(TipOver(1, TTF_IDISHWND), CString()) << "a window's tool has no string";
}

TEST_F(ViewManagerTest, ClosingTheOnlyWindowRemovesItsTabAndHidesTheTabsAtTheIdleUpdate)
{
    OpenWithBar();
    IdleUpdate();
    EXPECT_TRUE(Tabs().IsWindowVisible());
    ASSERT_TRUE(Frame().CloseDocumentWindow());
    EXPECT_EQ(Bar().GetViewCount(), 0);
    EXPECT_EQ(Tabs().GetItemCount(), 0);
    IdleUpdate();
    EXPECT_FALSE(Tabs().IsWindowVisible());
}

}  // namespace
}  // namespace test
