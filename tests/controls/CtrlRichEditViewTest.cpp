/*
 * Exercises CCtrlRichEditView and its OLE callback with live windows, files in a test folder and
 * memory device contexts. Views are made through their runtime class and placed on the fixture's
 * popup. Where a test expects or rules out a message box, a ScopedBox routes it to a BoxScript
 * through one global pointer, which notes the box and supplies the answer. Saved and loaded
 * content is compared as plain text and as streamed RTF, while drawing is judged by scanning the
 * pixels that differ from a known page colour.
 */
#include "controls/views/CtrlRichEditView.h"

#include "controls/ControlMessages.h"
#include "controls/views/MyREOLECallback.h"
#include "graphics/theme/ThemeColors.h"
#include "foundation/data/DataStringID.h"
#include "foundation/data/UtilMessageDlg.h"
#include "graphics/GrfxFont.h"
#include "graphics/GrfxFontDesc.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/Clipping.h"
#include "platform/gdi/DcAttributes.h"
#include "platform/gdi/DcMapping.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/gdi/Mapping.h"
#include "platform/gdi/images/PngCodec.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/frames/SplitterWnd.h"
#include "platform/mfc/WinApp.h"
#include "platform/richedit/RichEditOle.h"
#include "platform/ui/input/Activation.h"
#include "platform/ui/input/HitTest.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/dialogs/DialogNavigation.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/painting/WindowRendering.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/win/com/ComObject.h"
#include "platform/win/MulDiv.h"
#include "platform/win/com/Storage.h"
#include "tests/support/EnglishVocabulary.h"
#include "tests/support/FileTestFolder.h"
#include "tests/support/ScopedValue.h"
#include "tests/support/StringPrinter.h"
#include "tests/support/gdi/MemoryCanvas.h"
#include "tests/support/ui/UiTestSupport.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <sys/resource.h>

namespace rich_edit_view_test {

// Counts its initial updates.
class CCountedRichEditView : public CCtrlRichEditView {
    // Makes the class creatable at run time, which both CSplitterWnd::CreateView and the fixture's
    // Made rely on.
    DECLARE_DYNCREATE(CCountedRichEditView)

public:
    void OnInitialUpdate() override
    {
        ++updates;
        CCtrlRichEditView::OnInitialUpdate();
    }

    int updates = 0;
};

IMPLEMENT_DYNCREATE(CCountedRichEditView, CCtrlRichEditView)

struct ShownBox {
    CString text;
    CString caption;
    UINT style;
};

// The message box of the tests: it notes what it shows and answers as scripted, abort once the
// script has run out; the step runs as the box shows, before it answers.
struct BoxScript {
    explicit BoxScript(std::vector<int> answers = {}, std::function<void()> step = {})
        : answers(std::move(answers))
        , step(std::move(step))
    {
    }

    std::vector<int> answers;
    std::function<void()> step;
    std::vector<ShownBox> shown;
};

// The replacement box is a plain function and cannot carry data, so it finds its script here. Null
// while no ScopedBox lives.
BoxScript* g_script = nullptr;

// Picks the answer by how many boxes have been shown: with {IDRETRY} the first box answers retry
// and the second abort. Falling back to abort ends a retry loop that runs longer than its script.
int ScriptedBox(const CString& text, const CDataStringID& caption, UINT style)
{
    BoxScript& script = *g_script;
    script.shown.push_back(ShownBox{text, caption.GetText(), style});
    if (script.step)
        script.step();
    // Taken from the list itself, which already holds this box, so the first box has index 0.
    const std::size_t at = script.shown.size() - 1;
    return at < script.answers.size() ? script.answers[at] : IDABORT;
}

// Keeps a pointer to the script, which must therefore be declared before it and outlive it. Use
// one at a time, since the destructor sets the hook and the pointer to null and not back to
// earlier values.
class ScopedBox {
public:
    explicit ScopedBox(BoxScript& script)
    {
        g_script = &script;
        SetDataMessageBox(ScriptedBox);
    }
    ~ScopedBox()
    {
        // The hook goes first, so that ScriptedBox is not installed while the pointer is null.
        SetDataMessageBox(nullptr);
        g_script = nullptr;
    }
    ScopedBox(const ScopedBox&) = delete;
    ScopedBox& operator=(const ScopedBox&) = delete;
};

// While it lives, no file grows beyond the size: a write past it fails as on a full disk.
class LimitedFileSize {
public:
    // Past the limit the system sends SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write returns an error instead, and the code under test can react to it.
    explicit LimitedFileSize(rlim_t bytes)
        : m_signal(std::signal(SIGXFSZ, SIG_IGN))
    {
        getrlimit(RLIMIT_FSIZE, &m_wide);
        // Only the soft limit is lowered. The hard limit stays, because a process without
        // privileges could not raise it again.
        const rlimit narrow{bytes, m_wide.rlim_max};
        setrlimit(RLIMIT_FSIZE, &narrow);
    }
    ~LimitedFileSize() { Lift(); }
    LimitedFileSize(const LimitedFileSize&) = delete;
    LimitedFileSize& operator=(const LimitedFileSize&) = delete;

    // Can be called early and again by the destructor; the second call sets the same values once
    // more. The limit is raised before the signal gets its old handling back.
    void Lift()
    {
        setrlimit(RLIMIT_FSIZE, &m_wide);
        std::signal(SIGXFSZ, m_signal);
    }

private:
    rlimit m_wide{};
    void (*m_signal)(int);
};

// Streams the whole document out as RTF, so that formats and pictures can be compared as one
// string.
std::string RtfOf(CCtrlRichEditView& view)
{
    std::string rtf;
    EDITSTREAM stream;
    stream.dwCookie = reinterpret_cast<DWORD_PTR>(&rtf);
    // The control hands over the text in pieces and passes the cookie back each time. The lambda
    // captures nothing, as it has to convert to a plain function pointer, so the cookie carries
    // the string's address.
    stream.pfnCallback = [](DWORD_PTR cookie, LPBYTE buffer, LONG count, LONG* handled) -> DWORD {
        reinterpret_cast<std::string*>(cookie)->append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(count));
        *handled = count;
        // Zero tells the control to go on; another value would stop the stream.
        return 0;
    };
    view.GetRichEditCtrl().StreamOut(SF_RTF, stream);
    return rtf;
}

CString TextOf(CWnd& view)
{
    CString text;
    view.GetWindowText(text);
    return text;
}

// The names in the folder, sorted.
std::vector<std::string> NamesIn(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // A directory iterator promises no order, and the tests compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
}

// The English vocabulary, left to right, and a shown popup of 400 x 300 that notes the focus
// messages of rich-edit views.
class CtrlRichEditViewTest : public testing::Test {
protected:
    // The host window's handler only notes the focus message and returns no answer of its own. It
    // writes to focusedAtHost, which is declared before m_host and so exists before the first
    // message arrives.
    CtrlRichEditViewTest()
        : m_host([this](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
            if (message == WM_APP_RICHEDIT_FOCUS)
                focusedAtHost.push_back(reinterpret_cast<HWND>(wParam));
            return std::nullopt;
        })
        , m_window(m_host.Create(nullptr, WS_POPUP | WS_VISIBLE, RECT{100, 100, 500, 400}))
    {
    }
    ~CtrlRichEditViewTest() override
    {
        // Done in the body, while the members that the window's handler uses are still alive.
        // Child views that a test left behind go with the host.
        DestroyWindow(m_window);
        DeleteAllFonts();
    }

    CWnd* Host() const { return CWnd::FromHandle(m_window); }

    // As the cover page is made: hidden, then shown at a size by its page.
    CCountedRichEditView* Made(LPCWSTR text = L"", CRect place = CRect(10, 10, 310, 210)) const
    {
        // The tests end a view with DestroyWindow or leave it to go with its parent window; they
        // do not delete it.
        auto* const view = static_cast<CCountedRichEditView*>(RUNTIME_CLASS(CCountedRichEditView)->CreateObject());
        EXPECT_TRUE(view->Create(Host()));
        view->MoveWindow(place);
        view->ShowWindow(SW_SHOW);
        view->SetWindowText(text);
        return view;
    }

    std::wstring WritePng(std::string_view name, const ArgbImage& image) const
    {
        const std::optional<std::vector<BYTE>> png = EncodePng(image);
        const std::string bytes(png->begin(), png->end());
        folder.WriteFile(name, bytes);
        // Widens the name character by character, which is right for ASCII names only.
        return folder.Path(std::wstring(name.begin(), name.end()));
    }

    FileTestFolder folder;
    CWinApp m_app{L"CtrlRichEditViewTest"};
    test::EnglishVocabulary m_vocabulary{m_app};
    ScopedValue<bool> m_rightToLeft{g_bRightToLeft, false};
    std::vector<HWND> focusedAtHost;

private:
    // Must stay above m_window, whose initializer calls Create on it.
    ScriptedWindow m_host;
    HWND m_window;
};

TEST_F(CtrlRichEditViewTest, BothWaysOfMakingTheViewGiveItTheFontTheEventsTheBarsAndRightToLeftParagraphs)
{
    const CString face = CGrfxFontDesc().face;
    for (const bool rightToLeft : {false, true}) {
        SCOPED_TRACE(rightToLeft);
        // Covers one pass of the loop and has to be set before the views are made, as they take
        // their direction during creation.
        const ScopedValue<bool> language(g_bRightToLeft, rightToLeft);
        CSplitterWnd splitter;
        ASSERT_TRUE(splitter.CreateStatic(Host(), 2, 1));
        for (int row = 0; row < 2; ++row)
            ASSERT_TRUE(splitter.CreateView(row, 0, RUNTIME_CLASS(CCountedRichEditView), CSize(400, 150), nullptr));
        splitter.MoveWindow(CRect(0, 0, 400, 300));
        // Stands in for a frame, which sends this message to its views once they exist. The view
        // from Made is not sent it here and is still expected to have had one update.
        Host()->SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
        std::vector<CCountedRichEditView*> views{static_cast<CCountedRichEditView*>(splitter.GetPane(0, 0)),
            static_cast<CCountedRichEditView*>(splitter.GetPane(1, 0))};
        views.push_back(Made());

        for (CCountedRichEditView* const view : views) {
            EXPECT_EQ(view->updates, 1);
            CHARFORMAT2 typed;
            ::SendMessage(view->m_hWnd, EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&typed));
            EXPECT_EQ(CString(typed.szFaceName), face);
            // A twip is a twentieth of a point: 12.5 * 20 = 250.
            EXPECT_NEAR(typed.yHeight, 250, 10) << "12.5 points in twips";
            EXPECT_NE(view->GetRichEditCtrl().GetEventMask() & ENM_SELCHANGE, 0);
            EXPECT_TRUE(CCtrlScrollBars::IsAttachedTarget(view->m_hWnd));
            // The scroll bars are looked up among the children of the view's parent, not of the
            // view.
            const HWND parent = ::GetParent(view->m_hWnd);
            EXPECT_NE(::GetDlgItem(parent, kHorizontalScrollBarId), nullptr);
            EXPECT_NE(::GetDlgItem(parent, kVerticalScrollBarId), nullptr);
            // Comparing with the flag checks both directions: the style must be there right to
            // left and absent left to right.
            EXPECT_EQ((view->GetExStyle() & WS_EX_LEFTSCROLLBAR) != 0, rightToLeft);
            EXPECT_EQ((view->GetParaFormatSelection().wEffects & PFE_RTLPARA) != 0, rightToLeft);
        }
        views.back()->DestroyWindow();
        // Its panes are children of the shared host, so they are removed before the next pass
        // builds a new splitter there.
        splitter.DestroyWindow();
    }
}

TEST_F(CtrlRichEditViewTest, TheCallbackAnswersAsTheControlExpectsAndGoesWithItsLastReference)
{
    auto* const callback = new MyREOLECallback;
    // A new callback starts at a count of 0, so the first AddRef returns 1. The two successful
    // queries below bring it to 3, which the three calls of Release at the end take back to 0.
    EXPECT_EQ(callback->AddRef(), 1u);
    for (const IID& iid : {IID_IUnknown, IID_IRichEditOleCallback}) {
        void* answer = nullptr;
        EXPECT_EQ(callback->QueryInterface(iid, &answer), S_OK);
        EXPECT_EQ(answer, static_cast<IRichEditOleCallback*>(callback));
    }
    // Starts as a pointer that is not null, so the check below proves that a refused query clears
    // it.
    void* other = &other;
    EXPECT_EQ(callback->QueryInterface(IID_IStorage, &other), E_NOINTERFACE);
    EXPECT_EQ(other, nullptr);

    IStorage* storage = nullptr;
    ASSERT_EQ(callback->GetNewStorage(&storage), S_OK);
    IStream* stream = nullptr;
    // Creating a stream shows that the storage is usable and writable, not merely that a pointer
    // came back.
    EXPECT_EQ(storage->CreateStream(L"Contents", STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE, 0, 0, &stream),
        S_OK);
    stream->Release();
    storage->Release();

    CLSID clsid;
    EXPECT_EQ(callback->QueryInsertObject(&clsid, nullptr, 0), S_OK);
    const HRESULT unanswered[] = {
        callback->GetInPlaceContext(nullptr, nullptr, nullptr),
        callback->ShowContainerUI(TRUE),
        callback->DeleteObject(nullptr),
        callback->QueryAcceptData(nullptr, nullptr, 0, FALSE, nullptr),
        callback->ContextSensitiveHelp(FALSE),
        callback->GetClipboardData(nullptr, 0, nullptr),
        callback->GetDragDropEffect(FALSE, 0, nullptr),
        callback->GetContextMenu(0, nullptr, nullptr, nullptr),
    };
    for (const HRESULT answer : unanswered)
        EXPECT_EQ(answer, E_NOTIMPL);

    EXPECT_EQ(callback->Release(), 2u);
    EXPECT_EQ(callback->Release(), 1u);
    EXPECT_EQ(callback->Release(), 0u) << "and deleted: the sanitizer sees any use after";
}

TEST_F(CtrlRichEditViewTest, ATextWithFormatsAndAPictureComesBackAsItWasSaved)
{
    ArgbImage picture(3, 2);
    picture.pixels = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFF000000u, 0xFFFFFFFFu, 0xFF808080u};
    const std::wstring png = WritePng("picture.png", picture);
    CCountedRichEditView* const saved = Made(L"Bold and plain\rsecond line");
    CHARFORMAT2 bold;
    bold.dwMask = CFM_BOLD;
    bold.dwEffects = CFE_BOLD;
    // Selects the four letters of the first word, so that the text holds both bold and plain runs.
    saved->GetRichEditCtrl().SetSel(0, 4);
    saved->SetCharFormat(bold);
    saved->InsertPicture(png.c_str());
    const CString path = folder.Path(L"Header.rtf").c_str();
    BoxScript script;
    // The script is empty: an unexpected box would be noted and answered with abort instead of
    // stopping the run.
    const ScopedBox box(script);
    ASSERT_TRUE(saved->SaveRtf(path));
    EXPECT_EQ(NamesIn(folder.Native()), (std::vector<std::string>{"Header.rtf", "home", "picture.png"}))
        << "no temporary file is left";

    // The text given here must be gone after the load, which shows that loading replaces and does
    // not append.
    CCountedRichEditView* const loaded = Made(L"to be replaced");
    loaded->LoadRtf(path);
    EXPECT_EQ(TextOf(*loaded), TextOf(*saved));
    EXPECT_EQ(RtfOf(*loaded), RtfOf(*saved)) << "formats and the picture's pixels";
    // The picture takes position 0 and moves the text by one, so 1 to 5 is the bold word and 6 to
    // 9 the plain "and".
    loaded->GetRichEditCtrl().SetSel(1, 5);
    EXPECT_EQ(loaded->GetCharFormatSelection().dwEffects & CFE_BOLD, CFE_BOLD);
    loaded->GetRichEditCtrl().SetSel(6, 9);
    EXPECT_EQ(loaded->GetCharFormatSelection().dwEffects & CFE_BOLD, 0u);
    EXPECT_TRUE(script.shown.empty());

    // A path that is no file changes nothing and asks nothing.
    for (const LPCWSTR missing : {L"Missing.rtf", L""}) {
        loaded->LoadRtf(folder.Path(missing).c_str());
        EXPECT_EQ(TextOf(*loaded), TextOf(*saved)) << missing;
    }
    EXPECT_TRUE(script.shown.empty());
    saved->DestroyWindow();
    loaded->DestroyWindow();
}

TEST_F(CtrlRichEditViewTest, SavingIntoAReadOnlyFileAsksAgainOnRetryAndKeepsTheOldFile)
{
    const struct {
        const char* what;
        // A retry meets the same read-only file and asks once more, hence two boxes. Ignore
        // reports success although nothing was written, and closing the box counts as abort.
        std::vector<int> answers;
        bool result;
        std::size_t boxes;
    } cases[] = {
        {"retry, then abort", {IDRETRY, IDABORT}, false, 2},
        {"ignore", {IDIGNORE}, true, 1},
        {"abort", {IDABORT}, false, 1},
        {"the box's close button", {IDCANCEL}, false, 1},
    };
    folder.WriteFile("Footer.rtf", "{\\rtf1 old footer}");
    folder.MakeReadOnly("Footer.rtf");
    const CString path = folder.Path(L"Footer.rtf").c_str();
    CCountedRichEditView* const view = Made(L"new footer");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BoxScript script{c.answers};
        const ScopedBox box(script);
        EXPECT_EQ(view->SaveRtf(path), c.result);
        ASSERT_EQ(script.shown.size(), c.boxes);
        for (const ShownBox& shown : script.shown) {
            EXPECT_FALSE(shown.text.IsEmpty());
            EXPECT_EQ(shown.caption, path);
            EXPECT_EQ(shown.style, 0x32u);
        }
        // Holds for each answer, ignore included: the old content is still there.
        EXPECT_EQ(folder.ReadFile("Footer.rtf"), "{\\rtf1 old footer}");
        EXPECT_EQ(NamesIn(folder.Native()), (std::vector<std::string>{"Footer.rtf", "home"}));
    }
    view->DestroyWindow();
}

TEST_F(CtrlRichEditViewTest, AFileThatCannotBeReadAsksAgainOnRetryAndLeavesTheText)
{
    // A file that opens but whose first byte cannot be read, whoever runs the test.
    const CString unreadable = L"\\proc\\self\\mem";
    CCountedRichEditView* const view = Made(L"kept");
    // The retry fails in the same way and brings the second box, whose answer ends the load.
    BoxScript script{{IDRETRY, IDIGNORE}};
    const ScopedBox box(script);
    view->LoadRtf(unreadable);
    ASSERT_EQ(script.shown.size(), 2u) << "ignore ends the load as abort does";
    EXPECT_EQ(script.shown[0].caption, unreadable);
    EXPECT_EQ(script.shown[1].style, 0x32u);
    EXPECT_EQ(TextOf(*view), CString(L"kept"));
    view->DestroyWindow();
}

TEST_F(CtrlRichEditViewTest, AWriteThatFailsMidwayLeavesTheOldFileWholeAndARetryWritesItAnew)
{
    const std::string old(2000, 'o');
    folder.WriteFile("Cover.rtf", old);
    const CString path = folder.Path(L"Cover.rtf").c_str();
    // With 3000 characters the output is sure to pass the limit of 100 bytes set below, so the
    // failure comes after writing has begun.
    CCountedRichEditView* const view = Made(CString(L'n', 3000));
    {
        LimitedFileSize full(100);
        BoxScript script{{IDABORT}};
        const ScopedBox box(script);
        EXPECT_FALSE(view->SaveRtf(path));
        EXPECT_EQ(script.shown.size(), 1u);
        // Lifted by hand so that the checks run without a limit on the process; the limit covers
        // whatever it writes.
        full.Lift();
        EXPECT_EQ(folder.ReadFile("Cover.rtf"), old);
        EXPECT_EQ(NamesIn(folder.Native()), (std::vector<std::string>{"Cover.rtf", "home"}));
    }
    {
        // The disk has room again when the user retries: the whole text is written from the start.
        LimitedFileSize full(100);
        // The step runs while the box is up, before retry is returned, so the second attempt
        // already has room and no second box appears.
        BoxScript script{{IDRETRY}, [&full] { full.Lift(); }};
        const ScopedBox box(script);
        EXPECT_TRUE(view->SaveRtf(path));
        EXPECT_EQ(script.shown.size(), 1u);
        // A retry that went on from where the first attempt broke off would give a file that
        // differs from the full stream.
        EXPECT_EQ(folder.ReadFile("Cover.rtf"), RtfOf(*view));
        EXPECT_EQ(NamesIn(folder.Native()), (std::vector<std::string>{"Cover.rtf", "home"}));
    }
    view->DestroyWindow();
}

TEST_F(CtrlRichEditViewTest, ReplacementsHitTheFirstOccurrenceInAnyCaseAndAreUndoneLastFirst)
{
    struct Step {
        const wchar_t* find;
        const wchar_t* replacement;
    };
    // In the first case "Anna Smith" has 10 characters for the 6 of "[name]", so the second name
    // moves from 11 to 15. Its place is right only while the longer text stands before it, which
    // is why the last replacement has to be undone first. The last case replaces the later
    // placeholder before the earlier one, so the order of the steps differs from the order in the
    // text.
    const struct {
        const char* what;
        const wchar_t* text;
        std::vector<Step> steps;
        const wchar_t* replaced;
        const wchar_t* restored;
    } cases[] = {
        {"twice", L"[name] and [name]", {{L"[name]", L"Anna Smith"}, {L"[name]", L"Bo"}}, L"Anna Smith and Bo",
            L"[name] and [name]"},
        {"other case", L"Title: SCHOOL", {{L"school", L"Vantor High"}}, L"Title: Vantor High", L"Title: SCHOOL"},
        {"missing", L"Page [page]", {{L"[date]", L"today"}}, L"Page [page]", L"Page [page]"},
        {"shorter, then later", L"[a]bc[b]", {{L"[b]", L"2"}, {L"[a]", L"one"}}, L"onebc2", L"[a]bc[b]"},
    };
    CCountedRichEditView* const view = Made();
    CRichEditCtrl& control = view->GetRichEditCtrl();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        view->SetWindowText(c.text);
        const long end = control.GetTextLength();
        control.SetSel(end, end);
        // TRUE makes this insertion undoable. It plays the user's typing, which must survive the
        // replacements and their removal.
        control.ReplaceSel(L" typed", TRUE);
        for (const Step& step : c.steps)
            view->Replace(step.find, step.replacement);
        EXPECT_EQ(TextOf(*view), CString(c.replaced) + L" typed");
        view->RestoreReplacements();
        EXPECT_EQ(TextOf(*view), CString(c.restored) + L" typed");
        // A second call has nothing left to restore and must not touch the text.
        view->RestoreReplacements();
        EXPECT_EQ(TextOf(*view), CString(c.restored) + L" typed") << "the record was emptied";

        // The control's undo still holds the typing, and only that.
        ASSERT_TRUE(control.CanUndo());
        control.Undo();
        EXPECT_EQ(TextOf(*view), c.restored);
    }
    view->DestroyWindow();
}

// A page of one colour under a rich-edit view's text, the view's own background another colour.
class RichTextDrawingTest : public CtrlRichEditViewTest {
protected:
    static constexpr COLORREF kPage = RGB(0, 0, 255);
    static constexpr COLORREF kControlBack = RGB(255, 255, 0);

    // The bounds of all pixels that differ from the page, with bottom and right one past the last
    // of them. The value -1 means that nothing was drawn.
    struct Ink {
        int top = -1;
        int bottom = -1;
        int right = -1;
        // Set when the view's own background colour shows up, which it must not, as the text is to
        // stand on the page.
        bool controlBack = false;
    };

    static void Fill(HDC dc, SIZE page)
    {
        const RECT whole{0, 0, page.cx, page.cy};
        const HBRUSH brush = CreateSolidBrush(kPage);
        FillRect(dc, &whole, brush);
        DeleteObject(brush);
    }

    static Ink InkOn(HDC dc, SIZE page)
    {
        Ink ink;
        for (int y = 0; y < page.cy; ++y) {
            for (int x = 0; x < page.cx; ++x) {
                const COLORREF pixel = GetPixel(dc, x, y);
                // Looked at before page pixels are skipped, and kept once it is true.
                ink.controlBack = ink.controlBack || pixel == kControlBack;
                if (pixel == kPage)
                    continue;
                // Rows are scanned downwards, so the first one with ink fixes the top and the last
                // one leaves its value in bottom.
                ink.top = ink.top < 0 ? y : ink.top;
                ink.bottom = y + 1;
                ink.right = std::max(ink.right, x + 1);
            }
        }
        return ink;
    }

    static Ink Drawn(CCtrlRichEditView& view, HDC dc, SIZE page, CRect rect, int alignment)
    {
        // Paints over the drawing before, so that the ink measured belongs to this call alone.
        Fill(dc, page);
        CDC* const framework = CDC::FromHandle(dc);
        view.DrawRichText(framework, rect, alignment);
        return InkOn(dc, page);
    }
};

TEST_F(RichTextDrawingTest, TheTextStandsOnThePageWithoutBackgroundLaidOutForTheWidthAndPlacedByTheAlignment)
{
    CCountedRichEditView* const view = Made(L"The header of the week\rpage one of two");
    view->GetRichEditCtrl().SetBackgroundColor(FALSE, kControlBack);

    const HDC screen = CreateCompatibleDC(nullptr);
    const HBITMAP bitmap = CreateBitmap(300, 200, 1, 32, nullptr);
    // The old bitmap is kept because the new one must be taken out of the context before it can be
    // deleted.
    const HGDIOBJ before = SelectObject(screen, bitmap);
    // Stands for the same area as the screen bitmap at 600 dots per inch: 300 * 600 / 96 = 1875 by
    // 1250 pixels.
    const HDC printer = CreatePrinterResolutionDC(600, 600, MulDiv(300, 600, 96), MulDiv(200, 600, 96));
    for (const HDC dc : {screen, printer}) {
        const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
        SCOPED_TRACE(dpi);
        const SIZE page{MulDiv(300, dpi, 96), MulDiv(200, dpi, 96)};
        // Lets one set of expectations in 96-per-inch pixels serve both contexts: 20 stays 20 on
        // the screen and becomes 125 on the printer.
        const auto scaled = [dpi](int pixels) { return MulDiv(pixels, dpi, 96); };
        const CRect band(0, scaled(20), page.cx, scaled(180));

        // The context's own clip and mapping are kept.
        IntersectClipRect(dc, 0, 0, page.cx, page.cy);
        // Gives the context a known mode, so that the check after the drawing shows whether it was
        // put back.
        SetBkMode(dc, OPAQUE);
        RECT clip{};
        GetClipBox(dc, &clip);
        const Ink top = Drawn(*view, dc, page, band, 0);
        RECT clipAfter{};
        GetClipBox(dc, &clipAfter);
        EXPECT_EQ(clipAfter, clip);
        EXPECT_EQ(GetBkMode(dc), OPAQUE);
        EXPECT_EQ(GetMapMode(dc), MM_TEXT);

        EXPECT_FALSE(top.controlBack);
        EXPECT_GE(top.top, scaled(20));
        EXPECT_LE(top.top, scaled(26));
        // Two lines of a 12.5-point font: about 40 pixels at 96 per inch.
        EXPECT_NEAR(top.bottom - scaled(20), scaled(40), scaled(10));

        // As the checks show, alignment 8 puts the text at the bottom of the rectangle and 4 in
        // the middle, while 0 above put it at the top.
        const Ink bottom = Drawn(*view, dc, page, band, 8);
        EXPECT_FALSE(bottom.controlBack);
        EXPECT_LE(bottom.bottom, scaled(180));
        EXPECT_GE(bottom.bottom, scaled(180) - scaled(8));
        const Ink middle = Drawn(*view, dc, page, band, 4);
        EXPECT_NEAR(middle.top, (top.top + bottom.top) / 2, 1) << "half way between top and bottom";

        // Taller than its rectangle, a text at the bottom starts at the top of the context.
        const Ink cut = Drawn(*view, dc, page, CRect(0, 0, page.cx, scaled(12)), 8);
        // Two lines need about 40 pixels and the rectangle has 12, so hanging them from the bottom
        // would start near -28, outside the context.
        EXPECT_GE(cut.top, 0);
        EXPECT_LE(cut.top, scaled(6));

        // Narrow, the lines break into more of them.
        const Ink narrow = Drawn(*view, dc, page, CRect(0, scaled(20), scaled(80), scaled(180)), 0);
        EXPECT_LE(narrow.right, scaled(80));
        // At 80 pixels instead of 300 the text must wrap to more than twice its height.
        EXPECT_GT(narrow.bottom - narrow.top, 2 * (top.bottom - top.top));

        EXPECT_EQ(Drawn(*view, dc, page, band, 2).top, -1) << "another alignment draws nothing";
        // Removes the clip set at the start of the pass.
        SelectClipRgn(dc, nullptr);
    }
    DeleteDC(printer);
    SelectObject(screen, before);
    DeleteObject(bitmap);
    DeleteDC(screen);
    view->DestroyWindow();
}

TEST_F(RichTextDrawingTest, APictureGoesInAtTheStartOnWhiteAndIsSavedAsAPicture)
{
    // Compared with the count after the view is gone, to show that inserting a picture leaves no
    // COM object behind.
    const std::size_t objects = ComObjectsInUse();
    // Transparent, half transparent red and opaque green.
    ArgbImage picture(3, 1);
    picture.pixels = {0x00000000u, 0x80FF0000u, 0xFF00FF00u};
    const std::wstring png = WritePng("picture.png", picture);
    folder.WriteFile("not an image.png", "GIF89a, or not");
    BoxScript script;
    const ScopedBox box(script);

    CCountedRichEditView* const view = Made(L"Cover");
    // Neither a file that is no image nor a missing one may change the text or raise a box.
    view->InsertPicture(folder.Path(L"not an image.png").c_str());
    view->InsertPicture(folder.Path(L"missing.png").c_str());
    EXPECT_EQ(TextOf(*view), CString(L"Cover"));
    // Puts the caret behind the text, so that a picture at the front cannot be due to the caret.
    view->GetRichEditCtrl().SetSel(5, 5);
    view->InsertPicture(png.c_str());
    CString text = TextOf(*view);
    EXPECT_EQ(text, CString(kObjectCharacter) + L"Cover") << "at the start, wherever the caret is";
    EXPECT_NE(RtfOf(*view).find("\\pict"), std::string::npos);

    MemoryCanvas canvas(100, 40);
    canvas.Fill(kPage);
    view->DrawRichText(CDC::FromHandle(canvas.Dc()), CRect(0, 0, 100, 40), 0);
    const std::set<std::pair<int, int>> green = canvas.Where(RGB(0, 255, 0));
    // Exactly one green pixel means that the picture was drawn at its own size, without scaling or
    // smoothing.
    ASSERT_EQ(green.size(), 1u);
    const auto [x, y] = *green.begin();
    // Green is the last of the three pixels, so the two to its left must exist before they are
    // read.
    ASSERT_GE(x, 2);
    // An alpha of 0x80 is 128 of 255. Red stays 255, while green and blue keep 127 of the white
    // beneath, which is 0x7F.
    EXPECT_EQ(canvas.At(x - 1, y), 0xFFFF7F7Fu) << "half transparent red on white";
    EXPECT_EQ(canvas.At(x - 2, y), 0xFFFFFFFFu) << "transparent is white";
    EXPECT_TRUE(script.shown.empty());

    view->DestroyWindow();
    EXPECT_EQ(ComObjectsInUse(), objects);
}

TEST_F(CtrlRichEditViewTest, AClickActivatesTheViewAloneAndTheFocusIsToldToTheOwnerElseTheParent)
{
    auto* const frame = new CFrameWnd;
    ASSERT_TRUE(frame->CreateEx(0, nullptr, L"Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
    auto* const view = static_cast<CCountedRichEditView*>(RUNTIME_CLASS(CCountedRichEditView)->CreateObject());
    ASSERT_TRUE(view->Create(frame));
    view->ShowWindow(SW_SHOW);
    ASSERT_EQ(frame->GetActiveView(), nullptr);
    // Sent directly, as a click in the client area would cause it. An MFC view usually makes
    // itself the frame's active view at this point, which this one must not do.
    EXPECT_EQ(view->SendMessage(WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(frame->m_hWnd), MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)),
        MA_ACTIVATE);
    ::SetFocus(view->m_hWnd);
    EXPECT_EQ(frame->GetActiveView(), nullptr) << "not made the frame's active view";
    // Claims every key, which is what keeps Tab in the editor when the view sits in a dialog.
    EXPECT_EQ(view->SendMessage(WM_GETDLGCODE), DLGC_WANTALLKEYS);
    // Takes the view with it, since the view is a child window of the frame.
    frame->DestroyWindow();

    // Told to the parent; with an owner, to the owner alone.
    CCountedRichEditView* const told = Made();
    CCountedRichEditView* const owned = Made();
    std::vector<HWND> focusedAtOwner;
    ScriptedWindow ownerScript([&focusedAtOwner](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_APP_RICHEDIT_FOCUS)
            focusedAtOwner.push_back(reinterpret_cast<HWND>(wParam));
        return std::nullopt;
    });
    const HWND owner = ownerScript.Create(nullptr, WS_POPUP, RECT{0, 0, 50, 50});
    // Only this view gets an owner of its own; the one made before it reports to its parent.
    owned->SetOwner(CWnd::FromHandle(owner));
    ::SetFocus(told->m_hWnd);
    ::SetFocus(owned->m_hWnd);
    // Both views are children of the host, so a single entry shows that the view with an owner did
    // not report there as well.
    EXPECT_EQ(focusedAtHost, std::vector<HWND>{told->m_hWnd});
    EXPECT_EQ(focusedAtOwner, std::vector<HWND>{owned->m_hWnd});
    EXPECT_EQ(::GetFocus(), owned->m_hWnd);
    DestroyWindow(owner);
}

TEST_F(CtrlRichEditViewTest, TabStaysInTheEditorOfADialog)
{
    CCountedRichEditView* const view = Made(L"text");
    // Gives Tab another place to go; without a second tab stop the focus would stay put whatever
    // the view answered.
    const HWND button = CreateWindowEx(0, L"BUTTON", L"OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 250, 80, 24,
        Host()->m_hWnd, nullptr, nullptr, nullptr);
    ::SetFocus(view->m_hWnd);
    MSG tab{view->m_hWnd, WM_KEYDOWN, VK_TAB, 0, 0, {}};
    // Plays the part of a dialog's message loop, which asks the focused control whether it wants
    // the key before it moves the focus.
    IsDialogMessageW(Host()->m_hWnd, &tab);
    EXPECT_EQ(::GetFocus(), view->m_hWnd);
    DestroyWindow(button);
}

TEST_F(CtrlRichEditViewTest, AStaticEdgeIsAFrameOfTheLineColourAndNoEdgeIsNoFrame)
{
    const COLORREF line = GetThemeColor(THEME_LINE);
    for (const bool edge : {true, false}) {
        SCOPED_TRACE(edge);
        CCountedRichEditView* const view = Made(L"", CRect(20, 20, 220, 120));
        // A changed edge style takes effect on the frame only when its size is worked out again,
        // which SWP_FRAMECHANGED asks for.
        if (edge)
            view->ModifyStyleEx(0, WS_EX_STATICEDGE, SWP_FRAMECHANGED);
        const std::optional<PixelImage> pixels = RenderWindow(view->m_hWnd);
        ASSERT_TRUE(pixels);
        // Counts line-coloured pixels along all four sides. Each corner belongs to a row and a
        // column and counts twice, so a full frame of 200 by 100 gives 2 * (200 + 100) = 600.
        int framed = 0;
        for (int x = 0; x < pixels->Width(); ++x)
            framed += (pixels->At(x, 0) == PixelOf(line)) + (pixels->At(x, pixels->Height() - 1) == PixelOf(line));
        for (int y = 0; y < pixels->Height(); ++y)
            framed += (pixels->At(0, y) == PixelOf(line)) + (pixels->At(pixels->Width() - 1, y) == PixelOf(line));
        EXPECT_EQ(framed, edge ? 2 * (pixels->Width() + pixels->Height()) : 0);
        view->DestroyWindow();
    }
}

}  // namespace rich_edit_view_test
