/*
 * Drives the titles page as a user would, on a real window: it types into the rich edit controls
 * for cover, header and footer, sets the controls in the caption and sends the matching WM_COMMAND
 * messages. Results are read back from the editors' character and paragraph formats, the tabs and
 * the RTF files on disk. The fixture points the active export set at title files of its own before
 * the page is created, and the tests then change that set to see when the page loads, stores or
 * reloads. Select matters to most of this, since it moves the focus as well as the selection.
 */
#include "export/pages/PrintExpTitlesView.h"

#include "controls/ControlMessages.h"
#include "controls/drop/CtrlDropDown.h"
#include "controls/tree/CtrlTree.h"
#include "controls/views/CtrlRichEditView.h"
#include "options/export/OptExport.h"
#include "options/export/OptExports.h"
#include "options/export/OptPortableRoots.h"
#include "platform/mfc/Menu.h"
#include "platform/mfc/controls/RichEditCtrl.h"
#include "platform/ui/menus/PopupMenu.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/win/NativePath.h"
#include "platform/win/NativeText.h"
#include "tests/platform/print/OutsideTools.h"
#include "tests/support/CommandOutput.h"
#include "tests/support/EnglishVocabulary.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

// The page on a window of its own, over sets whose title files lie in a folder of the test.
class PrintExpTitlesPageTest : public testing::Test {
protected:
    // Prepares the files and the set before the page is created, so that the page starts with
    // these paths. A failed ASSERT here keeps the test body from running on a page that does not
    // exist.
    void SetUp() override
    {
        const std::optional<std::string> root = NativePathFromWindows(COptPortableRoots::Get().InFirst(L""));
        ASSERT_TRUE(root.has_value());
        std::filesystem::create_directories(*root);
        for (const wchar_t* name : {L"TitlesPage Header.rtf", L"TitlesPage Footer.rtf", L"TitlesPage Cover.rtf",
                                    L"TitlesPage Other.rtf"}) {
            const CString path = COptPortableRoots::Get().InFirst(name);
            m_files.push_back(*NativePathFromWindows(path));
            // A file left by an earlier, interrupted run would put text into an editor that a test
            // expects to be empty.
            std::filesystem::remove(m_files.back());
        }
        COptExport& set = sets.GetActive();
        set.SetHeaderFile(COptPortableRoots::Get().InFirst(L"TitlesPage Header.rtf"));
        set.SetFooterFile(COptPortableRoots::Get().InFirst(L"TitlesPage Footer.rtf"));
        set.SetCoverFile(COptPortableRoots::Get().InFirst(L"TitlesPage Cover.rtf"));
        // The cover page is switched on because the tests count three tabs and select the cover.
        // One test switches it off again and reloads.
        set.m_coverPage = true;
        RegisterDropDownClass();
        ASSERT_TRUE(page.CreatePage(CWnd::FromHandle(m_window), CRect(0, 0, 620, 460)));
    }
    // The window is destroyed in the destructor's body, while the page and the sets are still
    // alive, because members are destroyed only afterwards. The files are removed last.
    ~PrintExpTitlesPageTest() override
    {
        DestroyWindow(m_window);
        for (const std::string& file : m_files)
            std::filesystem::remove(file);
    }

    // The editor pointer is dereferenced without a check, so this may be called only once the page
    // has been created.
    CCtrlRichEditView& Editor(int kind) { return *page.GetEditor(kind); }
    CString Text(int kind)
    {
        CString text;
        Editor(kind).GetWindowText(text);
        return text;
    }
    // Shown on the page, which itself may be hidden.
    bool Shown(int kind)
    {
        // Climbs from the editor to the page and stops before the page itself. Each window's own
        // WS_VISIBLE bit is tested, because IsWindowVisible would also take the page and its
        // parents into account. One hidden container between editor and page is enough for false.
        for (HWND window = Editor(kind).m_hWnd; window != page.m_hWnd; window = ::GetParent(window)) {
            if ((CWnd::FromHandle(window)->GetStyle() & WS_VISIBLE) == 0)
                return false;
        }
        return true;
    }
    // The editor's selection as a user makes it: the page hears of the change.
    void Select(int kind, long start, long end)
    {
        // The focus comes first, because the page takes the focused editor's title as the current
        // one and later commands act on it. An end of -1 with a start of 0 selects the whole text.
        Editor(kind).SetFocus();
        Editor(kind).GetRichEditCtrl().SetSel(start, end);
    }
    CHARFORMAT2W SelectionFormat(int kind)
    {
        CHARFORMAT2W format{};
        // The control tells the version of the structure by its size, so the size must be set
        // before the call.
        format.cbSize = sizeof(format);
        Editor(kind).GetRichEditCtrl().GetSelectionCharFormat(format);
        return format;
    }
    // Puts the control's id into the low word and the notification code into the high word. The
    // default code 0 is that of a menu entry or a click.
    void Command(UINT id, UINT code = 0) { page.SendMessage(WM_COMMAND, MAKEWPARAM(id, code), 0); }
    bool StyleChecked(int index) { return page.GetStyleTree()->IsItemChecked(page.GetStyleItem(index)); }

    CWinApp m_app{L"PrintExpTitlesPageTest"};
    test::EnglishVocabulary m_english{m_app};
    // Must stay above the window's handle, whose initialiser calls Create on this object. Members
    // are initialised in the order of their declaration.
    ScriptedWindow m_host;
    HWND m_window = m_host.Create(nullptr, WS_POPUP | WS_VISIBLE, RECT{0, 0, 640, 480});
    std::vector<std::string> m_files;
    // Declared before the page, which takes the sets in its constructor, and so also destroyed
    // after it.
    COptExports sets{nullptr};
    CPrintExpTitlesView page{sets};
};

TEST_F(PrintExpTitlesPageTest, ThePageOpensOnTheHeaderWithTheStripsTheEditorsAndTheInstalledFonts)
{
    EXPECT_EQ(page.GetCurrentTitle(), CPrintExpTitlesView::kHeader);
    EXPECT_EQ(page.GetActiveEditor(), &Editor(CPrintExpTitlesView::kHeader));
    CCtrlTabs& tabs = page.GetTitleTabs();
    ASSERT_EQ(tabs.GetTabCount(), 3);
    EXPECT_EQ(tabs.GetTabLabel(0), L"Cover Page");
    EXPECT_EQ(tabs.GetTabLabel(1), L"Header");
    EXPECT_EQ(tabs.GetTabLabel(2), L"Footer");
    for (const UINT id : {CPrintExpTitlesView::kFontId, CPrintExpTitlesView::kSizeId, CPrintExpTitlesView::kStyleId,
                          CPrintExpTitlesView::kColorId, CPrintExpTitlesView::kPictureId, CPrintExpTitlesView::kTagsId})
        EXPECT_FALSE(page.GetCaption().GetElementRect(id).IsRectEmpty()) << id;
    ASSERT_NE(page.GetFontTree(), nullptr);
    EXPECT_NE(page.GetFontTree()->GetRootItem(), nullptr);
    EXPECT_FALSE(Shown(CPrintExpTitlesView::kCover));
    EXPECT_TRUE(Shown(CPrintExpTitlesView::kHeader));
    EXPECT_TRUE(Shown(CPrintExpTitlesView::kFooter));
    // Without ES_WANTRETURN, Enter in a multi-line edit control inside a dialog would press the
    // default button and not start a new line.
    EXPECT_NE(Editor(CPrintExpTitlesView::kHeader).GetRichEditCtrl().GetStyle() & ES_WANTRETURN, 0u);
}

TEST_F(PrintExpTitlesPageTest, ASizeBelowFiveIsIgnoredAndTwelveGivesTwelvePointText)
{
    Editor(CPrintExpTitlesView::kHeader).SetWindowText(L"School");
    Select(CPrintExpTitlesView::kHeader, 0, -1);
    // The height is remembered because the test does not fix a default size. It only requires that
    // 4 leaves the height as it was.
    const LONG before = SelectionFormat(CPrintExpTitlesView::kHeader).yHeight;
    CCtrlEdit& size = *page.GetCaption().GetEdit(CPrintExpTitlesView::kSizeId);
    size.SetWindowText(L"4");
    Command(CPrintExpTitlesView::kSizeId, EN_CHANGE);
    EXPECT_EQ(SelectionFormat(CPrintExpTitlesView::kHeader).yHeight, before);
    size.SetWindowText(L"12");
    Command(CPrintExpTitlesView::kSizeId, EN_CHANGE);
    // Character heights are in twips, twenty to a point: 12 x 20 = 240.
    EXPECT_EQ(SelectionFormat(CPrintExpTitlesView::kHeader).yHeight, 240);
    CString shown;
    size.GetWindowText(shown);
    // The command must not rewrite the field while the user is typing in it. The text is still
    // what was entered.
    EXPECT_EQ(shown, L"12");
}

TEST_F(PrintExpTitlesPageTest, TheStyleTreeShowsTheSelectionsEffectsAndAMixedSelectionLeavesBoldUnchecked)
{
    Editor(CPrintExpTitlesView::kHeader).SetWindowText(L"bold plain");
    // Characters 0 to 3 are the word "bold". The rest of the line stays plain, which the mixed
    // selection further down needs.
    Select(CPrintExpTitlesView::kHeader, 0, 4);
    CCtrlTree& styles = *page.GetStyleTree();
    constexpr int kBold = 0;
    constexpr int kItalic = 2;
    constexpr int kCenter = 5;
    // The checks are put into the tree first. The command then reports the change, and the page
    // applies the tree's state to the selection.
    styles.SetCheck(page.GetStyleItem(kBold), true, 1, false);
    styles.SetCheck(page.GetStyleItem(kCenter), true, 1, false);
    Command(CPrintExpTitlesView::kStyleId, CBN_SELCHANGE);
    const CHARFORMAT2W bold = SelectionFormat(CPrintExpTitlesView::kHeader);
    EXPECT_NE(bold.dwEffects & CFE_BOLD, 0u);
    PARAFORMAT2 paragraph{};
    paragraph.cbSize = sizeof(paragraph);
    Editor(CPrintExpTitlesView::kHeader).GetRichEditCtrl().GetParaFormat(paragraph);
    // Alignment belongs to the paragraph and not to the characters. It therefore applies to the
    // whole line although only four characters were selected, and Center stays checked below when
    // everything is selected.
    EXPECT_EQ(paragraph.wAlignment, PFA_CENTER);

    Select(CPrintExpTitlesView::kHeader, 0, -1);
    EXPECT_FALSE(StyleChecked(kBold)) << "the selection mixes bold and plain text";
    EXPECT_FALSE(StyleChecked(kItalic));
    EXPECT_TRUE(StyleChecked(kCenter));
    // Characters 1 and 2 lie inside the bold word, so the selection is uniform again and Bold must
    // be checked.
    Select(CPrintExpTitlesView::kHeader, 1, 3);
    EXPECT_TRUE(StyleChecked(kBold));
}

TEST_F(PrintExpTitlesPageTest, TheCheckedFontAndTheChosenColourApplyToTheSelection)
{
    Editor(CPrintExpTitlesView::kFooter).SetWindowText(L"Footer text");
    // Selecting in the footer moves the focus there. The page started on the header, so this also
    // shows that the current title and the active tab follow the focus.
    Select(CPrintExpTitlesView::kFooter, 0, 6);
    EXPECT_EQ(page.GetCurrentTitle(), CPrintExpTitlesView::kFooter) << "the focused editor's title is the current one";
    int active = -1;
    EXPECT_TRUE(page.GetTitleTabs().GetActiveTab(active));
    EXPECT_EQ(active, CPrintExpTitlesView::kFooter);
    CCtrlTree& fonts = *page.GetFontTree();
    const HTREEITEM last = fonts.GetLastRootItem();
    ASSERT_NE(last, nullptr);
    const CString face = fonts.GetItemText(last, 0);
    // Everything is unchecked first, so that exactly one face is checked when the command arrives.
    fonts.SetCheck(TVI_ROOT, false, 1, false);
    fonts.SetCheck(last, true, 1, false);
    Command(CPrintExpTitlesView::kFontId, CBN_SELCHANGE);
    // szFaceName has room for 32 characters including the terminating null, so a longer name comes
    // back cut to 31.
    EXPECT_EQ(CString(SelectionFormat(CPrintExpTitlesView::kFooter).szFaceName), face.Left(31));

    auto& colour = *dynamic_cast<CCtrlColor*>(page.GetCaption().GetCombo(CPrintExpTitlesView::kColorId));
    colour.SetColor(RGB(200, 10, 20));
    Command(CPrintExpTitlesView::kColorId, WM_APP_COLOR_SELECT_OK);
    const CHARFORMAT2W coloured = SelectionFormat(CPrintExpTitlesView::kFooter);
    EXPECT_EQ(coloured.crTextColor, RGB(200, 10, 20));
    // While CFE_AUTOCOLOR is set, the control draws in the system's text colour and ignores
    // crTextColor, so the chosen colour counts only with the flag cleared.
    EXPECT_EQ(coloured.dwEffects & CFE_AUTOCOLOR, 0u);
}

TEST_F(PrintExpTitlesPageTest, TheTagsMenuListsTheTagsAndFileNameInsertsTheBracketedFile)
{
    std::vector<UINT> entries;
    // Stands in for the real menu loop, which would wait for a user. It records the entries and
    // returns the file name entry as the choice, which is how a menu tracked with TPM_RETURNCMD
    // reports its result.
    page.m_trackTags = [&](CMenu& popup, UINT flags, CPoint, CWnd&) {
        EXPECT_NE(flags & TPM_RETURNCMD, 0u);
        for (int i = 0; i < popup.GetMenuItemCount(); ++i)
            entries.push_back(popup.GetMenuItemID(i));
        return CPrintExpTitlesView::kFileNameEntry;
    };
    Editor(CPrintExpTitlesView::kHeader).SetWindowText(L"Of ");
    // An empty selection at 3 is a caret behind "Of ", so the tag is inserted there and replaces
    // nothing.
    Select(CPrintExpTitlesView::kHeader, 3, 3);
    Command(CPrintExpTitlesView::kTagsId);
    // A separator is recorded as 0. The ten commands thus stand in groups of three, three, three
    // and one, and their order counts as well.
    const std::vector<UINT> expected{1772, 1773, 3882, 0, 33893, 33888, 33887, 0, 3867, 5244, 5272, 0, 3415};
    EXPECT_EQ(entries, expected);
    EXPECT_EQ(Text(CPrintExpTitlesView::kHeader), L"Of [file]");

    const std::pair<UINT, const wchar_t*> commands[] = {
        {CPrintExpTitlesView::kPageTagId, L"[page]"}, {CPrintExpTitlesView::kDateTagId, L"[date]"},
        {CPrintExpTitlesView::kTimeTagId, L"[time]"}, {CPrintExpTitlesView::kFileTagId, L"[file]"},
        {CPrintExpTitlesView::kDayTagId, L"[day]"}, {CPrintExpTitlesView::kWeekTagId, L"[week]"},
        {CPrintExpTitlesView::kTermTagId, L"[term]"}};
    // Each tag also has a command of its own that works without the menu. The footer is emptied
    // every time, so its text must be exactly the one tag.
    for (const auto& [command, tag] : commands) {
        SCOPED_TRACE(command);
        Editor(CPrintExpTitlesView::kFooter).SetWindowText(L"");
        Select(CPrintExpTitlesView::kFooter, 0, 0);
        Command(command);
        EXPECT_EQ(Text(CPrintExpTitlesView::kFooter), tag);
    }
}

TEST_F(PrintExpTitlesPageTest, WithoutACoverPageTheCoverTabIsHiddenAndThePageShowsTheHeader)
{
    // The cover takes the header's place when its tab is chosen. The test starts from there so
    // that the current title is the very one that is about to disappear.
    page.GetTitleTabs().ActivateTab(CPrintExpTitlesView::kCover);
    EXPECT_EQ(page.GetCurrentTitle(), CPrintExpTitlesView::kCover);
    EXPECT_TRUE(Shown(CPrintExpTitlesView::kCover));
    EXPECT_FALSE(Shown(CPrintExpTitlesView::kHeader));

    sets.GetActive().m_coverPage = false;
    // Changing the set alone does not reach the page. LoadSettings takes over the new value, hides
    // the tab and moves the page from the cover to the header.
    page.LoadSettings();
    EXPECT_FALSE(page.GetTitleTabs().IsTabVisible(CPrintExpTitlesView::kCover));
    EXPECT_EQ(page.GetCurrentTitle(), CPrintExpTitlesView::kHeader);
    EXPECT_FALSE(Shown(CPrintExpTitlesView::kCover));
    EXPECT_TRUE(Shown(CPrintExpTitlesView::kHeader));

    sets.GetActive().m_coverPage = true;
    page.LoadSettings();
    EXPECT_TRUE(page.GetTitleTabs().IsTabVisible(CPrintExpTitlesView::kCover));
}

TEST_F(PrintExpTitlesPageTest, StoringWritesTheThreeFilesThatTheNextLoadAndUnrtfReadBack)
{
    SKIP_WITHOUT("unrtf", "unrtf");
    const std::pair<int, const wchar_t*> titles[] = {
        {CPrintExpTitlesView::kCover, L"The cover"}, {CPrintExpTitlesView::kHeader, L"School [page]"},
        {CPrintExpTitlesView::kFooter, L"Printed [date]"}};
    for (const auto& [kind, text] : titles)
        Editor(kind).SetWindowText(text);
    ASSERT_TRUE(page.StoreSettings());
    const std::string header = *NativePathFromWindows(sets.GetActive().GetHeaderFile(false));
    // An independent reader has to find the text in the stored file, so the file must be valid RTF
    // and not merely something the page itself can load. The tag stays unexpanded in it.
    EXPECT_NE(RunCommand({"unrtf", "--text", header}).output.find("School [page]"), std::string::npos);

    // The editors are overwritten without storing, so the old texts can come back only from the
    // files.
    for (const auto& [kind, text] : titles)
        Editor(kind).SetWindowText(L"changed");
    // The flag asks for a reload at the next activation. CanActivate performs it and clears the
    // flag.
    page.m_reloadPending = true;
    EXPECT_TRUE(page.CanActivate());
    EXPECT_FALSE(page.m_reloadPending);
    for (const auto& [kind, text] : titles)
        EXPECT_EQ(Text(kind), text) << kind;

    // A set whose file is missing shows an empty editor, which storing then writes.
    sets.GetActive().SetHeaderFile(COptPortableRoots::Get().InFirst(L"TitlesPage Other.rtf"));
    page.LoadSettings();
    EXPECT_EQ(Text(CPrintExpTitlesView::kHeader), L"");
    // The footer's file was not touched, so only the header's editor becomes empty.
    EXPECT_EQ(Text(CPrintExpTitlesView::kFooter), L"Printed [date]");
    ASSERT_TRUE(page.StoreSettings());
    EXPECT_TRUE(std::filesystem::exists(*NativePathFromWindows(sets.GetActive().GetHeaderFile(false))));
}

TEST_F(PrintExpTitlesPageTest, ASetWhoseFilesChangedIsReloadedBeforeItsEditorsAreWrittenOverTheOtherFile)
{
    COptExport& set = sets.GetActive();
    const CString first = set.GetHeaderFile(false);
    const CString other = COptPortableRoots::Get().InFirst(L"TitlesPage Other.rtf");
    // The typed text belongs to the first file, which was current when the page was loaded. The
    // set is then pointed at another file before anything is stored.
    Editor(CPrintExpTitlesView::kHeader).SetWindowText(L"First heading");
    set.SetHeaderFile(other);
    ASSERT_TRUE(page.StoreSettings()) << "the editors go into the files they were loaded from";
    EXPECT_FALSE(std::filesystem::exists(*NativePathFromWindows(other)));
    EXPECT_TRUE(page.NeedsReload()) << "the header's file changed on the Settings page";
    // Activation loads the other file. It does not exist yet, so the header's editor becomes
    // empty, and the text typed next is stored into that file.
    EXPECT_TRUE(page.CanActivate());
    EXPECT_FALSE(page.NeedsReload());
    EXPECT_EQ(Text(CPrintExpTitlesView::kHeader), L"");
    Editor(CPrintExpTitlesView::kHeader).SetWindowText(L"Other heading");
    ASSERT_TRUE(page.StoreSettings());

    set.SetHeaderFile(first);
    // This text has not been stored when the set changes files. Neither file may receive it: the
    // first still reads "First heading", and the other still reads "Other heading" afterwards.
    Editor(CPrintExpTitlesView::kHeader).SetWindowText(L"Typed meanwhile");
    EXPECT_TRUE(page.CanActivate());
    EXPECT_EQ(Text(CPrintExpTitlesView::kHeader), L"First heading");
    set.SetHeaderFile(other);
    EXPECT_TRUE(page.CanActivate());
    EXPECT_EQ(Text(CPrintExpTitlesView::kHeader), L"Other heading");
    // A changed image path calls for a reload just as a changed title file does.
    set.m_headerImageFile = L"Band.png";
    EXPECT_TRUE(page.NeedsReload());
}

}  // namespace
