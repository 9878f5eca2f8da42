/*
 * Checks where the buttons of the frame's caption strip stand, when they show and what the
 * institution's name reads. The tests size the frame to a known client width, because the expected
 * places are worked out from it, and read back the real windows' rectangles, styles and texts. The
 * institution belongs to a document that the fixture makes only on demand and never hands to the
 * frame; a test changes it first and then calls ShowDocumentButtons or sends
 * WM_APP_INSTITUTION_CHANGED to make the frame take it up.
 */
#include "app/VantorMainFrame.h"

#include "controls/CtrlTip.h"
#include "graphics/theme/ThemeColors.h"
#include "document/VantorDoc.h"
#include "model/institution/ObjSchool.h"
#include "model/seams/ObjAppThread.h"
#include "platform/ui/windows/WindowState.h"
#include "tests/app/TestMainFrame.h"
#include "tests/support/ScopedValue.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

#include <memory>

namespace test {
namespace {

constexpr int kWidth = 1024;

class CaptionStripTest : public MainFrameTest {
protected:
    // A frame whose client area is the width wide.
    CVantorMainFrame& SizedFrame(int width)
    {
        CVantorMainFrame& frame = BuildFrame();
        frame.SetWindowPos(nullptr, 0, 0, width, 700, SWP_NOZORDER);
        CRect client;
        frame.GetClientRect(&client);
        // The first sizing only measures the borders. If a window 1024 wide has a client area of
        // 1008, the second asks for 2 * 1024 - 1008 = 1040, which leaves exactly 1024 inside.
        frame.SetWindowPos(nullptr, 0, 0, 2 * width - client.Width(), 700, SWP_NOZORDER);
        frame.GetClientRect(&client);
        EXPECT_EQ(client.Width(), width);
        return frame;
    }

    // The button's place in the caption strip's client area.
    static CRect PlaceOf(CVantorMainFrame& frame, UINT command)
    {
        CRect rect;
        frame.GetCaptionButton(command)->GetWindowRect(&rect);
        frame.GetCaptionStrip().ScreenToClient(&rect);
        return rect;
    }
    static bool IsShown(CVantorMainFrame& frame, UINT command)
    {
        // Reads the button's own style bit, because IsWindowVisible would also depend on whether
        // the parent windows are shown.
        return (frame.GetCaptionButton(command)->GetStyle() & WS_VISIBLE) != 0;
    }

    // The thread's document, with its institution.
    CObjSchool& Institution()
    {
        // Made on the first call, so a test that never calls this runs without a document.
        if (!m_document)
            m_document = std::make_unique<CVantorDoc>(CVantorFileDesc(), nullptr);
        return *m_document->GetSchool();
    }

    // Lets the document go before the base fixture's destructor runs.
    ~CaptionStripTest() override { m_document.reset(); }

    std::unique_ptr<CVantorDoc> m_document;
};

TEST_F(CaptionStripTest, TheButtonsStandAtTheirPlacesMirroredRightToLeft)
{
    // The button width. Neighbours stand 5 apart, so their left edges differ by 38: left to right,
    // ID_TELEGRAM is at 1024 - 165 - 22 = 837 and ID_EMAIL at 875. The last button ends 2 short of
    // the right edge, while right to left it starts 7 from the left edge, so the mirrored places
    // are not exact reflections.
    constexpr int b = 33;
    const struct {
        UINT command;
        int leftToRight;
        int rightToLeft;
    } cases[] = {
        {ID_TELEGRAM, kWidth - 5 * b - 22, 159},
        {ID_EMAIL, kWidth - 4 * b - 17, 121},
        {ID_WEBSITE, kWidth - 3 * b - 12, 83},
        {ID_PRINT_EXPORT, kWidth - 2 * b - 7, 45},
        {ID_NOTIFICATIONS, kWidth - b - 2, 7},
    };
    for (const bool rightToLeft : {false, true}) {
        SCOPED_TRACE(rightToLeft ? "right to left" : "left to right");
        // Has to be set before the frame is built and stays in force until the end of the pass.
        ScopedValue direction(g_bRightToLeft, rightToLeft);
        CVantorMainFrame& frame = SizedFrame(kWidth);
        frame.LayoutCaptionStrip();
        const CRect file = frame.GetCaptionStrip().GetItemRect(0);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.command);
            const CRect place = PlaceOf(frame, c.command);
            EXPECT_EQ(place.left, rightToLeft ? c.rightToLeft : c.leftToRight);
            EXPECT_EQ(place.Width(), b);
            EXPECT_EQ(place.top, file.top);
            EXPECT_EQ(place.Height(), file.Height());
        }
        const CRect version = PlaceOf(frame, ID_VERSION);
        EXPECT_GT(version.Width(), 0);
        // The version's width depends on its text, so only the gap to the edge is fixed: 2 on the
        // right, or 4 on the left when mirrored.
        EXPECT_EQ(version.left, rightToLeft ? 4 : kWidth - version.Width() - 2);
    }
}

TEST_F(CaptionStripTest, TheVersionShowsOnTheStartAreaAndTheCommandButtonsWithADocument)
{
    CVantorMainFrame& frame = SizedFrame(kWidth);
    CString text;
    frame.GetCaptionButton(ID_VERSION)->GetWindowText(text);
    EXPECT_EQ(text, L"24.71");
    const UINT commands[] = {ID_TELEGRAM, ID_EMAIL, ID_WEBSITE, ID_PRINT_EXPORT, ID_NOTIFICATIONS};
    // The version and the command buttons exclude each other, so one flag gives the expected state
    // of both.
    const auto expectShown = [&](bool document) {
        for (const UINT command : commands)
            EXPECT_EQ(IsShown(frame, command), document) << command;
        EXPECT_EQ(IsShown(frame, ID_VERSION), !document);
    };
    expectShown(false);
    EXPECT_FALSE(IsShown(frame, ID_INSTITUTION_NAME));

    // The name is set before the buttons are shown, since an empty one would leave its button
    // hidden.
    Institution().m_strName = L"Hill School";
    frame.ShowDocumentButtons();
    expectShown(true);
    EXPECT_TRUE(IsShown(frame, ID_INSTITUTION_NAME));
    // The document still exists here, so what hides the buttons is this call and not the loss of
    // the document.
    frame.HideDocumentButtons();
    expectShown(false);
    EXPECT_FALSE(IsShown(frame, ID_INSTITUTION_NAME));
}

TEST_F(CaptionStripTest, TheCommandButtonsShowTheirPhrasesIconAndTipTheirDescription)
{
    CVantorMainFrame& frame = SizedFrame(kWidth);
    const struct {
        UINT command;
        UINT phrase;
    } cases[] = {{ID_TELEGRAM, 6471}, {ID_EMAIL, 5780}, {ID_WEBSITE, 5778}, {ID_PRINT_EXPORT, 3914},
        {ID_NOTIFICATIONS, 5593}};
    for (const auto& c : cases) {
        CCtrlButton& button = *frame.GetCaptionButton(c.command);
        EXPECT_NE(button.painter.m_image.GetImageList(), nullptr) << c.command;
        EXPECT_EQ(button.painter.m_image, GetPhraseImage(c.phrase, 2)) << c.command;
        // The strip is the parent window, yet the command window is the frame: the two are
        // separate settings and both must be right.
        EXPECT_EQ(button.GetParent(), &frame.GetCaptionStrip());
        EXPECT_EQ(button.commandWindow, &frame);
    }
    // The buttons' own text colour is the one they draw with themselves; their painters keep theirs.
    for (const UINT command : {ID_TELEGRAM, ID_INSTITUTION_NAME})
        EXPECT_EQ(frame.GetCaptionButton(command)->painter.m_textColor, GetThemeColor(THEME_CAPTION_TEXT)) << command;
}

TEST_F(CaptionStripTest, TheInstitutionsNameIsItsDepartmentsAndCentredWhenItFits)
{
    CVantorMainFrame& frame = SizedFrame(kWidth);
    // Wide enough to overrun the free space at this client width, which forces the case where the
    // name is not centred.
    const CString veryLong(L'W', 400);
    const struct {
        const char* name;
        CString institution;
        const wchar_t* chosen;
        std::initializer_list<const wchar_t*> departments;
        CString text;  // empty: hidden
    } cases[] = {
        {"empty texts", L"", L"", {}, L""},
        {"a name alone", L"Hill School", L"", {}, L"Hill School"},
        {"the chosen department", L"Hill School", L"Arts", {L"Arts", L"Science"}, L"Hill School (Arts)"},
        {"the only department", L"Hill School", L"", {L"Science"}, L"Hill School (Science)"},
        {"none of several", L"Hill School", L"", {L"Arts", L"Science"}, L"Hill School"},
        {"a very long name", veryLong, L"", {}, veryLong},
    };
    CObjSchool& school = Institution();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One school serves all cases, so name, choice and departments are each set anew to keep
        // the previous case from showing through.
        school.m_strName = c.institution;
        school.SetCurrentDepartment(c.chosen);
        school.m_departments.RemoveAll(false);
        for (const wchar_t* department : c.departments)
            school.m_departments.Add(CString(department));
        EXPECT_EQ(frame.SendMessage(WM_APP_INSTITUTION_CHANGED), 0);
        CCtrlButton& button = *frame.GetCaptionButton(ID_INSTITUTION_NAME);
        EXPECT_EQ(IsShown(frame, ID_INSTITUTION_NAME), !c.text.IsEmpty());
        // A hidden button has no text or place worth comparing.
        if (c.text.IsEmpty())
            continue;
        CString text;
        button.GetWindowText(text);
        EXPECT_EQ(text, c.text);
        const CRect last = frame.GetCaptionStrip().GetItemRect(frame.GetCaptionStrip().GetButtonCount() - 1);
        // The free space runs from the strip's last item to ID_TELEGRAM, less 3 on either side;
        // with the button at 837 it ends at 834.
        const CRect area(last.right + 3, last.top, PlaceOf(frame, ID_TELEGRAM).left - 3, last.bottom);
        const CRect place = PlaceOf(frame, ID_INSTITUTION_NAME);
        EXPECT_EQ(place.top, area.top);
        EXPECT_EQ(place.bottom, area.bottom);
        if (c.text == veryLong) {
            EXPECT_EQ(place, area) << "it fills the space";
        } else {
            EXPECT_LT(place.Width(), area.Width());
            // A name 100 wide starts at 512 - 50 = 462. If the strip's items reach further than
            // that, it starts at the left end of the free space instead.
            EXPECT_EQ(place.left, std::max(area.left, kWidth / 2 - place.Width() / 2)) << "centred on the client";
        }
    }
}

TEST_F(CaptionStripTest, WithoutADocumentTheInstitutionsNameIsHidden)
{
    CVantorMainFrame& frame = SizedFrame(kWidth);
    // Institution() is not called in this test, so the frame is asked to show its document buttons
    // with no school to name.
    frame.ShowDocumentButtons();
    EXPECT_FALSE(IsShown(frame, ID_INSTITUTION_NAME));
}

}  // namespace
}  // namespace test
