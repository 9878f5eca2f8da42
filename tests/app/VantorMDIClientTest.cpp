/*
 * Checks the start area that the frame's MDI client shows while no document is open: the files
 * pane with its links, the announcements pane, their layout and painting, and the menus of the
 * entries. Most tests fill the recent lists or the relay's shared files and compare the markup
 * from BuildStartAreaText with text put together by the fixture's helpers. Building the text does
 * not fill the pane, so tests that look for links call RefreshStartArea first. Clicked sends a
 * link's id to the client as the pane would. The menu tests queue their keys before the menu
 * opens, because the message returns only after it closes.
 */
#include "app/VantorMDIClient.h"

#include "app/VantorFrameDialogs.h"
#include "controls/CtrlButton.h"
#include "controls/menu/MakerAddresses.h"
#include "controls/SkinFrame.h"
#include "controls/message/IntelliHelpSection.h"
#include "controls/message/IntelliHelpView.h"
#include "controls/message/markup/IntelliHelpMarkup.h"
#include "graphics/theme/ThemeColors.h"
#include "document/VantorSharingClient.h"
#include "foundation/files/UtilFolder.h"
#include "foundation/xml/DataMemoryXml.h"
#include "platform/gdi/pixels/PixelImage.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/Menu.h"
#include "platform/ui/messages/Hooks.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/menus/PopupMenu.h"
#include "platform/ui/painting/Redraw.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/win/NativePath.h"
#include "tests/app/TestConnectedFrame.h"
#include "tests/app/TestProgramCopy.h"
#include "tests/document/TestTimetableFiles.h"
#include "tests/support/RecordingPrograms.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/mfc/ThreadPump.h"
#include "tests/support/ui/InputScript.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace test {
namespace {

// A program path as the user reads it: the test's folders lie below the root.
CString Shown(CString path)
{
    path.Replace(L'\\', L'/');
    return path;
}

CString MdiTestKey(UINT phrase)
{
    // Taken from the loaded vocabulary, so the expected markup follows the phrases' images instead
    // of repeating them.
    return GetPhraseImage(phrase, 2).GetKeyText();
}

CString MdiTestIndex(UINT phrase)
{
    CString index;
    // A section's heading names its image by index, while the links name theirs by key text.
    index.Format(L"%d", GetPhraseImage(phrase, 2).GetIndex());
    return index;
}

CString MdiTestId(int id)
{
    CString text;
    text.Format(L"%d", id);
    return text;
}

class MDIClientTest : public ConnectedFrameTest {
protected:
    CVantorMDIClient& Client() { return Frame().GetMDIClient(); }
    CIntelliHelpView& Pane() { return Client().GetFilesPane(); }

    // Writes every slot of the list, so no entry of an earlier call stays behind; servers beyond
    // the list's size are dropped. An entry is host, port and user, parted by line breaks, and the
    // pane shows the user above the host without the port.
    void SetRecentServers(const std::vector<CString>& servers)
    {
        CUtilRecentList& list = Client().GetRecentServers();
        for (int index = 0; index < list.GetSize(); ++index)
            list[index] = CUtilRecentFile(index < static_cast<int>(servers.size()) ? servers[index] : CString(), false);
        list.SaveToProfile();
    }
    // Fills the list as SetRecentServers does. The flag of an entry marks a file opened for
    // viewing only, which the pane notes after its title.
    void SetRecentFiles(const std::vector<CUtilRecentFile>& files)
    {
        CUtilRecentList& list = Client().GetRecentFiles();
        for (int index = 0; index < list.GetSize(); ++index)
            list[index] = index < static_cast<int>(files.size()) ? files[index] : CUtilRecentFile();
        list.SaveToProfile();
    }
    // The recent servers' section when no server is listed.
    static CString ConnectSection()
    {
        // A section is "@{image index}+{title}" followed by pairs of a label and a link id, here
        // the connect link with id 10.
        return L"@{" + MdiTestIndex(5334) + L"}+{Recent Servers}+{[" + MdiTestKey(5440) + L"]>Connect to...}+{10}";
    }
    // The title and the second line are escaped, since file names may hold the markup's own
    // characters. The second line is the path, the name on the server, or the title with a note.
    // The default image is the one of an ordinary file.
    static CString FileItem(const CString& title, const CString& second, int id, bool first, UINT image = 3436)
    {
        return L"{[" + MdiTestKey(image) + L"]" + (first ? L">" : L"") + EscapeMarkup(title) + L"\r" +
            EscapeMarkup(second) + L"}+{" + MdiTestId(id) + L"}";
    }
    // The list comes without a plus sign at either end; callers join its items with one.
    static CString FilesSection(const CString& caption, const CString& list)
    {
        return L"@{" + MdiTestIndex(2895) + L"}+{" + caption + L"}+" + list;
    }
    // The name goes in unescaped, so the folders in these tests must have names free of markup
    // characters.
    static CString FolderItem(const CString& name, int id)
    {
        return L"{[" + MdiTestKey(5204) + L"]>" + name + L">}+{" + MdiTestId(id) + L"}";
    }
    static CString BackItem(const CString& label)
    {
        return L"{[" + MdiTestKey(2889) + L"]" + label + L"}+{1502}";
    }
    // The server part of a user who may modify.
    static CString ModifyPart()
    {
        return L"@{" + MdiTestIndex(5334) + L"}+{Relay}+{[" + MdiTestKey(3906) + L"]New}+{1504}+{[" + MdiTestKey(5205) +
            L"]Upload}+{1506}+{[" + MdiTestKey(5441) + L"]Disconnect}+{11}";
    }
    // Replaces the whole list on the relay. A client that is already connected learns of it only
    // from the next hello.
    void Share(const std::vector<CString>& names)
    {
        std::vector<CVantorFileDesc> files;
        for (const CString& name : names)
            files.emplace_back(name, CString(), -1);
        m_relay.SetSharedFiles(files);
    }
    // The pane's rectangle in the client's coordinates.
    CRect PlaceOf(CWnd& pane)
    {
        CRect place;
        // Screen coordinates are turned into the client's, so the result can be compared directly
        // with rectangles built from GetClientRect.
        pane.GetWindowRect(&place);
        Client().ScreenToClient(&place);
        return place;
    }
    // The middle area's centre, in the client's coordinates.
    CPoint Middle()
    {
        CRect client;
        Client().GetClientRect(&client);
        // Halfway between the files pane's edge and the client's right edge: with a side width of
        // 250 and a client 1000 wide, x is 625. This takes the announcements pane to be hidden.
        return CPoint((Client().GetSideWidth() + client.right) / 2, client.CenterPoint().y);
    }
    // The rendering's pixel at a point of the window's client area.
    std::uint32_t PixelAt(CWnd& window, CPoint at)
    {
        // The whole frame is rendered as one image, so the point goes from the window to the
        // screen and then to the frame's corner. It is passed by value, and the caller's point
        // stays as it was.
        window.ClientToScreen(&at);
        CRect frame;
        Frame().GetWindowRect(&frame);
        return PixelsOf(Frame().m_hWnd).At(at.x - frame.left, at.y - frame.top);
    }
    // The files pane's text as a click on the link leaves it.
    CString Clicked(int id)
    {
        // Sent, not posted, so the operation has run before the text is built. That build also
        // makes the next click act on the new state.
        Client().SendMessage(WM_APP_HELP_ANSWER, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&Pane()));
        return Client().BuildStartAreaText();
    }
};

TEST_F(MDIClientTest, TheRecentServersAreListedUserAboveHostOrTheConnectLinkStandsAlone)
{
    SetRecentFiles({});
    SetRecentServers({});
    const CString offline = Client().BuildStartAreaText();
    // Only the beginning is compared, because other sections, such as the samples, follow it
    // offline.
    EXPECT_EQ(offline.Left(ConnectSection().GetLength()), ConnectSection());

    // The third user's name holds characters of the markup, which must arrive escaped and not
    // split the item.
    SetRecentServers({L"alpha.example\n4080\nAda", L"beta.example\n4080\nBob", L"gamma.example\n4080\nC+@|d"});
    const CString key = MdiTestKey(5440);
    // The link ids are 12 plus the position in the list, so the three servers get 12, 13 and 14.
    const CString expected = L"@{" + MdiTestIndex(5334) + L"}+{Recent Servers}+{[" + key + L"]>Ada\nalpha.example}+{12}+{[" +
        key + L"]Bob\nbeta.example}+{13}+{[" + key + L"]" + EscapeMarkup(L"C+@|d") + L"\ngamma.example}+{14}";
    const CString listed = Client().BuildStartAreaText();
    EXPECT_EQ(listed.Left(expected.GetLength()), expected);
    Client().RefreshStartArea();
    for (const int id : {12, 13, 14})
        EXPECT_NE(Pane().FindLink(id), nullptr) << id;
    EXPECT_EQ(Pane().FindLink(15), nullptr);
    // The connect link is there only while no server is listed.
    EXPECT_EQ(Pane().FindLink(10), nullptr);
}

TEST_F(MDIClientTest, TheRecentFilesShowTheirTitlesNotesAndSiblingsAndLeaveOutWhatCannotOpen)
{
    // Without servers the text begins with the connect section, whose length is needed to find
    // where the files start.
    SetRecentServers({});
    WriteTimetable(L"a.plorx8");
    WriteTimetable(L"b.plorx8");
    WriteTimetable(L"view.plorx8");
    WriteTimetable(L"x+y@z|w.plorx8");
    m_folder.WriteFile("notes.txt");
    const CString share = GetShareFolder();
    ASSERT_FALSE(share.IsEmpty());
    m_folder.MakeFolder("home/Share");
    CString shared = share + L"team.plorx8";
    m_folder.WriteFile("home/Share/team.plorx8");
    SetRecentFiles({
        CUtilRecentFile(Path(L"a.plorx8"), false),
        CUtilRecentFile(Path(L"b.plorx7"), false),   // missing: its ".plorx8" sibling is listed
        CUtilRecentFile(Path(L"gone.plorx8"), false),  // missing without a sibling: left out
        CUtilRecentFile(Path(L"view.plorx8"), true),
        CUtilRecentFile(shared, false),
        CUtilRecentFile(Path(L"notes.txt"), false),
        CUtilRecentFile(Path(L"x+y@z|w.plorx8"), false),
    });
    const CString text = Client().BuildStartAreaText();
    // The ids are 100 plus the slot in the list, not the place in the pane. The two entries left
    // out, slots 2 and 5, therefore leave gaps at 102 and 105.
    const CString files = FilesSection(L"Recent Files",
        FileItem(L"a", Shown(Path(L"a.plorx8")), 100, true) + L"+" + FileItem(L"b", Shown(Path(L"b.plorx8")), 101, false) + L"+" +
            FileItem(L"view", L"view (View Only)", 103, false) + L"+" + FileItem(L"team", L"team (Shared)", 104, false) +
            L"+" + FileItem(L"x+y@z|w", Shown(Path(L"x+y@z|w.plorx8")), 106, false));
    EXPECT_EQ(text.Left(ConnectSection().GetLength() + files.GetLength()), ConnectSection() + files);
    EXPECT_EQ(Pane().m_linkPictureSize, 24) << "five files listed";
    // The missing file stays in the list; the sibling stands in for the other only in the pane.
    Client().GetRecentFiles().LoadFromProfile();
    EXPECT_EQ(Client().GetRecentFiles()[2].m_path, Path(L"gone.plorx8"));
    EXPECT_EQ(Client().GetRecentFiles()[1].m_path, Path(L"b.plorx7"));

    // A name holding the markup's own characters carries only its own link.
    Client().RefreshStartArea();
    EXPECT_NE(Pane().FindLink(106), nullptr);
    for (const int id : {102, 105})
        EXPECT_EQ(Pane().FindLink(id), nullptr) << id;

    SetRecentFiles({CUtilRecentFile(Path(L"a.plorx8"), false)});
    // Called for its effect on the pane: building the text also sets the size of the link
    // pictures.
    Client().BuildStartAreaText();
    EXPECT_EQ(Pane().m_linkPictureSize, 32) << "two items listed";
}

// A OneDrive folder that the environment names, and a folder beside it whose name begins alike.
class OneDriveFolder {
protected:
    // The second folder's path begins with the whole path of the first, so a plain comparison of
    // beginnings would take its files for cloud files.
    OneDriveFolder()
    {
        for (const char* name : {"OneDrive", "OneDrive 2"})
            std::filesystem::create_directories(m_cloudRoot.Path() / name / "Term 1");
    }

    // The program's form of a file below the root, written.
    CString CloudFile(const char* relative) const
    {
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before its path is returned.
        std::ofstream(m_cloudRoot.Path() / relative) << "x";
        return WindowsPathFromNative((m_cloudRoot.Path() / relative).string()).c_str();
    }

    // The order of these three members matters: the path is made from the folder, and the
    // environment takes the path's text.
    ScratchFolder m_cloudRoot;
    std::string m_oneDrive = (m_cloudRoot.Path() / "OneDrive").string();
    ScopedEnvironment m_variables{{"OneDriveConsumer", m_oneDrive.c_str()}, {"OneDriveCommercial", nullptr}};
};

// The folder comes first, so that the frame's client finds it as it is made.
class MDIClientCloudTest : protected OneDriveFolder, public MDIClientTest {};

TEST_F(MDIClientCloudTest, RecentFilesInACloudFolderShowTheCloudImage)
{
    SetRecentServers({});
    WriteTimetable(L"local.plorx8");
    const CString week = CloudFile("OneDrive/week.plorx8");
    const CString exam = CloudFile("OneDrive/Term 1/exam.plorx8");
    const CString other = CloudFile("OneDrive 2/other.plorx8");
    // Both files below "OneDrive" get the cloud image, also the one in a subfolder. The file in
    // "OneDrive 2" gets the ordinary one.
    SetRecentFiles({CUtilRecentFile(week, false), CUtilRecentFile(exam, false), CUtilRecentFile(other, false),
        CUtilRecentFile(Path(L"local.plorx8"), false)});
    const CString files = FilesSection(L"Recent Files",
        FileItem(L"week", Shown(week), 100, true, 6397) + L"+" + FileItem(L"exam", Shown(exam), 101, false, 6397) + L"+" +
            FileItem(L"other", Shown(other), 102, false) + L"+" + FileItem(L"local", Shown(Path(L"local.plorx8")), 103, false));
    EXPECT_EQ(Client().BuildStartAreaText().Mid(ConnectSection().GetLength(), files.GetLength()), files);
    // The path is copied first because MakeUpper changes the string it is called on.
    EXPECT_TRUE(Client().IsInCloudFolder(CString(week).MakeUpper())) << "without regard to case";
}

TEST_F(MDIClientTest, ConnectedTheServersFoldersAreEnteredAndLeftAndAnEmptyFolderGivesWayToItsParent)
{
    Share({L"top.plorx8", L"Math\\algebra.plorx8", L"Math\\Geo\\lines.plorx8", L"Art\\paint.plorx8"});
    TestSharingClient& sharing = Listed();
    const CString part = ModifyPart();
    EXPECT_EQ(Client().BuildStartAreaText(),
        FilesSection(L"Files", FolderItem(L"Math", 1101) + L"+" + FolderItem(L"Art", 1102) + L"+" +
                                   FileItem(L"top", L"top.plorx8", 100, false)) +
            part);

    // Geo takes 1101, which was Math one level up, because the folders are numbered anew in each
    // level. The way back reads "Back" below the top level and carries the parent's name further
    // down.
    EXPECT_EQ(Clicked(1101), FilesSection(L"Math", BackItem(L"Back") + L"+" + FolderItem(L"Geo", 1101) + L"+" +
                                                        FileItem(L"algebra", L"Math\\algebra.plorx8", 101, false)) +
                                 part);
    EXPECT_EQ(Client().GetCurrentFolder(), L"Math\\");
    EXPECT_EQ(Clicked(1101), FilesSection(L"Geo", BackItem(L"Math") + L"+" +
                                                       FileItem(L"lines", L"Math\\Geo\\lines.plorx8", 102, false)) +
                                 part);
    EXPECT_EQ(Client().GetCurrentFolder(), L"Math\\Geo\\");

    // The folder empties on the server: its nearest ancestor that lists something shows.
    Share({L"top.plorx8", L"Art\\paint.plorx8"});
    // The hello brings the changed list to the client, and its messages must be handled before the
    // text is built.
    sharing.SendHello();
    DrainMessages();
    // Neither Math\Geo nor Math lists anything now, so the pane climbs to the top. Art moves up to
    // 1101 there.
    EXPECT_EQ(Client().BuildStartAreaText(),
        FilesSection(L"Files", FolderItem(L"Art", 1101) + L"+" + FileItem(L"top", L"top.plorx8", 100, false)) + part);
    EXPECT_EQ(Client().GetCurrentFolder(), L"");

    Clicked(1101);
    EXPECT_EQ(Client().GetCurrentFolder(), L"Art\\");
    Clicked(1502);
    EXPECT_EQ(Client().GetCurrentFolder(), L"") << "Back";
}

TEST_F(MDIClientTest, AFolderFirstMetFarDownTheListEntersItAndStartsNothingElse)
{
    std::vector<CString> names;
    // The folder first appears at place 420 of the list. An id taken from that place would be 1101
    // + 420 = 1521, which is one of the fixed command links.
    for (int index = 0; index < 420; ++index)
        names.push_back(L"f" + MdiTestId(index) + L".plorx8");
    for (int index = 420; index < 450; ++index)
        names.push_back(L"Deep\\d" + MdiTestId(index) + L".plorx8");
    Share(names);
    Listed();
    const CString top = Client().BuildStartAreaText();
    // The folder's item starts right where the section's heading ends, so it comes before all the
    // files.
    EXPECT_TRUE(top.Find(FolderItem(L"Deep", 1101)) == CString(L"@{" + MdiTestIndex(2895) + L"}+{Files}+").GetLength());
    const size_t boxes = Boxes().size();
    const CString inside = Clicked(1101);
    EXPECT_EQ(Client().GetCurrentFolder(), L"Deep\\");
    EXPECT_EQ(inside.Find(FileItem(L"f0", L"f0.plorx8", 100, false)), -1);
    // The file at place 420 has the id 100 + 420 = 520.
    EXPECT_NE(inside.Find(FileItem(L"d420", L"Deep\\d420.plorx8", 520, false)), -1);
    EXPECT_EQ(Boxes().size(), boxes) << "no question, no dialog";
    EXPECT_EQ(Thread().GetDocument() != nullptr && Frame().HoldsFile(), false);
}

TEST_F(MDIClientTest, TheServerPartFollowsThePermissionAndAnEmptyServerSaysSo)
{
    Share({});
    TestSharingClient& sharing = Listed();
    const CString empty = L"@{" + MdiTestIndex(2895) + L"}+{Recent Files}+{The server has not shared any files.}+{0}";
    EXPECT_EQ(Client().BuildStartAreaText(), empty + ModifyPart());

    const CString disconnect = L"+{[" + MdiTestKey(5441) + L"]Disconnect}+{11}";
    // Permissions 0 and 2 leave only the way to disconnect, 1 adds the modifying commands, and 4
    // adds the administration section to those.
    const struct {
        int permission;
        CString part;
    } cases[] = {
        {0, disconnect},
        {2, disconnect},
        {1, ModifyPart()},
        {4, ModifyPart() + L"@{" + MdiTestIndex(5463) + L"}+{Administrate}+{[" + MdiTestKey(6561) +
                L"]Announcements...}+{1514}+{[" + MdiTestKey(5447) + L"]Users...}+{1513}"},
    };
    auto* const signedIn = dynamic_cast<CVantorThreadClient*>(Thread().GetConnection());
    ASSERT_NE(signedIn, nullptr);
    for (const auto& test : cases) {
        SCOPED_TRACE(test.permission);
        RelayThreadClient connection(m_relay, sharing, test.permission);
        Thread().SetClient(&connection);
        EXPECT_EQ(Client().BuildStartAreaText(), empty + test.part);
        // The connection is local to this round, so the thread must get its own client back before
        // the round ends, or it would keep a pointer to a destroyed object. The check above is an
        // EXPECT so that this line is always reached.
        Thread().SetClient(signedIn);
    }
}

TEST_F(MDIClientTest, ThePanesTakeTheSidesOfTheCaptionsWidthAndGoWhileADocumentShows)
{
    CRect client;
    Client().GetClientRect(&client);
    CRect files;
    Pane().GetWindowRect(&files);
    Client().ScreenToClient(&files);
    EXPECT_EQ(Client().GetSideWidth(), 250) << "the English captions are narrow";
    EXPECT_EQ(files, CRect(0, 0, 250, client.Height()));
    CRect announcements;
    Client().GetAnnouncementsPane().GetWindowRect(&announcements);
    EXPECT_EQ(announcements.Width(), 0) << "no announcements offline";
    // The middle area in the theme's window colour, the files pane in its own.
    Client().RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    const PixelImage pixels = PixelsOf(Frame().m_hWnd);
    CRect window;
    Frame().GetWindowRect(&window);
    // The picture starts at the frame's corner, so the client's rectangle goes to the screen first
    // and the frame's origin is taken off the points below.
    CRect onScreen = client;
    Client().ClientToScreen(&onScreen);
    const CPoint middle((onScreen.left + 250 + onScreen.right) / 2 - window.left, onScreen.CenterPoint().y - window.top);
    EXPECT_EQ(pixels.At(middle.x, middle.y), PixelOf(GetThemeColor(THEME_WINDOW)));
    EXPECT_EQ(pixels.At(onScreen.left + 20 - window.left, onScreen.bottom - 20 - window.top), PixelOf(GetThemeColor(3)));

    WriteTimetable(L"week.plorx8");
    Open(L"week.plorx8");
    EXPECT_FALSE(Pane().IsWindowVisible());
    EXPECT_FALSE(Client().GetAnnouncementsPane().IsWindowVisible());
    // While the frame holds a file the whole text is empty, not only hidden with the panes.
    EXPECT_EQ(Client().BuildStartAreaText(), L"") << "the frame shows a file";
    EXPECT_TRUE(Frame().CloseDocumentWindow());
    DrainMessages();
    EXPECT_TRUE(Pane().IsWindowVisible());
    EXPECT_TRUE(Client().GetAnnouncementsPane().IsWindowVisible());
    EXPECT_EQ(Pane().GetParent(), &Client());
}

TEST_F(MDIClientTest, ThePromptStripKeepsItsTextForTheConnectionAndStaysHidden)
{
    CCtrlCaption& strip = Client().GetPromptStrip();
    CCtrlButton* const button = strip.GetButton(5212);
    ASSERT_NE(button, nullptr);
    // Reads the button afresh on each call, since its text changes with the connection.
    const auto prompt = [button] {
        CString text;
        button->GetWindowText(text);
        return text;
    };
    Client().RefreshStartArea();
    EXPECT_EQ(prompt(), L"Please connect.");
    // As wide as the side pane and moved 7 to the right: with a side of 250 it runs from 7 to 257.
    EXPECT_EQ(strip.GetElementRect(5212), CRect(7, 2, Client().GetSideWidth() + 7, 36));
    EXPECT_TRUE(button->noHoverEffects);
    EXPECT_FALSE(strip.IsWindowVisible());

    Listed();
    Client().RefreshStartArea();
    EXPECT_EQ(prompt(), L"Please open a file.");
    WriteTimetable(L"week.plorx8");
    Open(L"week.plorx8");
    EXPECT_TRUE(Frame().CloseDocumentWindow());
    DrainMessages();
    EXPECT_FALSE(strip.IsWindowVisible()) << "after the last document window";
}

TEST_F(MDIClientTest, AnnouncementsTakeAPaneAsWideAsTheFilesPaneOnTheOtherSide)
{
    TestSharingClient& sharing = Listed();
    EXPECT_EQ(PlaceOf(Client().GetAnnouncementsPane()).Width(), 0) << "a server without announcements";
    sharing.SetAnnouncements(L"@{0}+{News}+{The server restarts at noon.}");
    // The announcements were set on the sharing client only; this refresh brings them into the
    // pane and lays the panes out.
    Client().RefreshStartArea(CVantorMDIClient::kRedrawAnnouncements);
    CRect client;
    Client().GetClientRect(&client);
    const int side = Client().GetSideWidth();
    // With a client 1000 wide and a side of 250 this is the strip from 750 to 1000.
    EXPECT_EQ(PlaceOf(Client().GetAnnouncementsPane()), CRect(client.right - side, 0, client.right, client.Height()));
    EXPECT_EQ(PlaceOf(Pane()), CRect(0, 0, side, client.Height()));
    EXPECT_FALSE(Client().GetAnnouncementsPane().GetSections().IsEmpty()) << "the announcements' markup shown";

    // Right to left the panes change sides.
    g_bRightToLeft = true;
    Client().RecalcLayout();
    // The flag is process-wide, so it is put back before the checks. The panes keep their mirrored
    // places until the second layout at the end.
    g_bRightToLeft = false;
    EXPECT_EQ(PlaceOf(Pane()), CRect(client.right - side, 0, client.right, client.Height()));
    EXPECT_EQ(PlaceOf(Client().GetAnnouncementsPane()), CRect(0, 0, side, client.Height()));
    Client().RecalcLayout();
}

TEST_F(MDIClientTest, AWiderCaptionWidensBothPanes)
{
    TestSharingClient& sharing = Listed();
    sharing.SetAnnouncements(L"@{0}+{News}+{The server restarts at noon.}");
    // An overlay of the vocabulary in the user's data folder, read with the language.
    m_folder.MakeFolder("home");
    m_folder.WriteFile("home/WideEnglish.langx", R"(<merova-language rtl="no"><phrases>)"
        R"(<phrase id="5213">Sample Files of Every School Year and Every Orientation</phrase></phrases></merova-language>)");
    g_programLanguage.LoadLanguage(m_app);
    Client().RefreshStartArea(CVantorMDIClient::kRedrawAnnouncements);
    const int side = Client().GetSideWidth();
    // The width is kept first, then the overlay goes and the language is loaded again before any
    // check, so a failure cannot leave the long caption to other tests. The panes are not
    // refreshed in between and still have the wide layout.
    std::filesystem::remove(m_folder.Native("home/WideEnglish.langx"));
    g_programLanguage.LoadLanguage(m_app);

    EXPECT_GT(side, 250);
    CRect client;
    Client().GetClientRect(&client);
    EXPECT_EQ(PlaceOf(Pane()), CRect(0, 0, side, client.Height()));
    EXPECT_EQ(PlaceOf(Client().GetAnnouncementsPane()), CRect(client.right - side, 0, client.right, client.Height()));
}

TEST_F(MDIClientTest, RefreshingTheWindowMenuTakesOutTheMoreWindowsItem)
{
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, 100, L"One");
    menu.AppendMenu(MF_STRING, 0xFF09, L"More Windows...");
    Client().SendMessage(WM_MDISETMENU, 0, reinterpret_cast<LPARAM>(menu.m_hMenu));
    EXPECT_EQ(menu.GetMenuItemCount(), 1);
    // Put back by hand, as the system's MDI code may add it again. The refresh must remove it just
    // as setting the menu did, and leave the other item alone.
    menu.AppendMenu(MF_STRING, 0xFF09, L"More Windows...");
    Client().SendMessage(WM_MDIREFRESHMENU);
    ASSERT_EQ(menu.GetMenuItemCount(), 1);
    EXPECT_EQ(menu.GetMenuItemID(0), 100u);
}

TEST_F(MDIClientTest, ALinksScreenRectangleIsEmptyWithoutTheLink)
{
    // With no server listed, link 10 exists and link 12 does not, which gives both cases below.
    SetRecentServers({});
    Client().RefreshStartArea();
    const CRect connect = Client().GetLinkScreenRect(10);
    EXPECT_FALSE(connect.IsRectEmpty());
    CRect pane;
    Pane().GetWindowRect(&pane);
    // IntersectRect gives false for rectangles that do not meet, so this shows the link's
    // rectangle to be in screen coordinates and over the pane.
    EXPECT_TRUE(CRect().IntersectRect(connect, pane));
    EXPECT_TRUE(Client().GetLinkScreenRect(12).IsRectEmpty());
    EXPECT_EQ(CRect(Frame().GetStartAreaAnchor(10)), connect);
    // For a link that is missing the frame falls back to its file button as the anchor.
    EXPECT_EQ(CRect(Frame().GetStartAreaAnchor(12)), CRect(FileButton()));
}

// The dialogs the links open, counted.
int g_mdiUsersDialogs = 0;
int g_mdiAnnouncementsDialogs = 0;

TEST_F(MDIClientTest, EveryLinkReachesItsOperationAndTheServerRolesLinksDoNothing)
{
    g_mdiUsersDialogs = 0;
    g_mdiAnnouncementsDialogs = 0;
    CVantorFrameDialogs dialogs;
    // Counts the call and returns false, since the raised counter is never below zero.
    dialogs.editServerUsers = [](CVantorMainFrame&, CDataMemoryXml&) { return ++g_mdiUsersDialogs < 0; };
    dialogs.editServerAnnouncements = [](CVantorMainFrame&, CDataMemoryXml&) {
        return ++g_mdiAnnouncementsDialogs < 0;
    };
    SetFrameDialogs(dialogs);
    CDataMemoryXml settings;
    settings.CreateRoot(L"server-settings");
    m_relay.SetServerSettings(settings);
    SetRecentServers({L"alpha.example\n4080\nAda", L"beta.example\n4080\nBob"});

    // Link 13 is the server at index 13 - 12 = 1.
    Clicked(13);
    ASSERT_EQ(m_connector.m_dialogs.size(), 1u);
    EXPECT_EQ(m_connector.m_dialogs[0].serverChoice, 1) << "the second recent server preset";
    EXPECT_TRUE(m_connector.m_dialogs[0].flag);

    Listed();
    // Counted after connecting, so that only what the clicks below cause is compared.
    const size_t boxes = Boxes().size();
    const size_t messages = m_relay.Messages().size();
    for (const int id : {1507, 1508, 1510, 1511, 1524, 5000})
        Clicked(id);
    EXPECT_EQ(Boxes().size(), boxes) << "the server role's links and unknown ids";
    EXPECT_EQ(m_relay.Messages().size(), messages);

    Clicked(1509);
    ASSERT_EQ(Boxes().size(), boxes + 1) << "the restart question";
    EXPECT_EQ(Boxes().back().text, GetPhrase(6108));

    Clicked(1513);
    EXPECT_EQ(g_mdiUsersDialogs, 1);
    EXPECT_EQ(g_mdiAnnouncementsDialogs, 0);
    Clicked(1514);
    EXPECT_EQ(g_mdiAnnouncementsDialogs, 1);
    // Takes the counting dialogs out of the process-wide setting again.
    SetFrameDialogs({});
}

// The commands that reach the frame's window while the recorder lives, kept from the frame.
std::vector<WPARAM> g_mdiFrameCommands;
WNDPROC g_mdiFrameProcedure = nullptr;

// Puts its own window procedure in front of the frame's. A window procedure is a plain function
// without an object, so the commands and the former procedure are kept in globals, and only one
// recorder may live at a time.
class FrameCommandRecorder {
public:
    explicit FrameCommandRecorder(HWND frame) : m_frame(frame)
    {
        g_mdiFrameCommands.clear();
        g_mdiFrameProcedure = reinterpret_cast<WNDPROC>(
            SetWindowLongPtr(frame, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&KeepCommand)));
    }
    // The frame must still exist here, and nobody may have replaced its procedure since, or that
    // replacement would be lost.
    ~FrameCommandRecorder() { SetWindowLongPtr(m_frame, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_mdiFrameProcedure)); }
    FrameCommandRecorder(const FrameCommandRecorder&) = delete;
    FrameCommandRecorder& operator=(const FrameCommandRecorder&) = delete;

private:
    static LRESULT KeepCommand(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        // Everything but commands goes on to the former procedure, so the frame keeps working. A
        // command is noted and answered with 0, so no dialog or document opens.
        if (message != WM_COMMAND)
            return CallWindowProc(g_mdiFrameProcedure, window, message, wParam, lParam);
        g_mdiFrameCommands.push_back(wParam);
        return 0;
    }

    HWND m_frame;
};

TEST_F(MDIClientTest, TheFramesCommandLinksSendTheirCommandsToTheFrame)
{
    const struct {
        int link;
        WPARAM command;
    } cases[] = {
        {1503, 3910},  // Close
        {1504, 3906},  // New
        {1505, 3907},  // Open
        {1506, 5205},  // Upload
        {1518, 3900},  // Database
        {1519, 3902},  // Schedule
    };
    const FrameCommandRecorder recorder(Frame().m_hWnd);
    for (const auto& test : cases) {
        g_mdiFrameCommands.clear();
        Clicked(test.link);
        // The vector must hold exactly one command, and the whole parameter is compared, so its
        // upper half must be zero too.
        EXPECT_EQ(g_mdiFrameCommands, std::vector<WPARAM>{test.command}) << test.link;
    }
}

// The desktop's opener recorded, and the browser that the desktop names for web pages.
struct RecordedDesktop {
    // Sets up the chain from a web page to a browser: xdg-mime answers "browser.desktop", that
    // file lies under XDG_DATA_HOME, and its Exec line names the recorder "browser". The system's
    // own desktop entries do not take part, as XDG_DATA_DIRS points elsewhere.
    RecordedDesktop()
    {
        programs.AddRecorder("xdg-open");
        programs.AddRecorder("browser");
        programs.AddPrinter("xdg-mime", "query default text/html", "browser.desktop\n");
        std::filesystem::create_directories(programs.Scratch() / "data" / "applications");
        std::ofstream(programs.Scratch() / "data" / "applications" / "browser.desktop") << "[Desktop Entry]\nExec=browser %u\n";
    }

    // Must come before the environment, whose values are paths in its scratch folder.
    RecordingPrograms programs;
    ScopedEnvironment environment{{"XDG_DATA_HOME", (programs.Scratch() / "data").c_str()},
        {"XDG_DATA_DIRS", (programs.Scratch() / "none").c_str()}};
};

TEST_F(MDIClientTest, TheMakersLinksOpenTheirAddressesOnTheDesktop)
{
    const std::string forum = std::string(CStringA(GetSupportForumAddress()));
    const struct {
        int link;
        RecordingPrograms::ProgramRun run;
    } cases[] = {
        {1515, {"xdg-open", std::string(CStringA(L"mailto:" + GetPhrase(3775)))}},
        {1516, {"xdg-open", forum}},
        {1522, {"xdg-open", forum}},
        {1523, {"xdg-open", forum}},
        // The default home page is a host without a scheme, which the web browser takes.
        {1517, {"browser", std::string(CStringA(GetSkinLogoAddress()))}},
    };
    for (const auto& test : cases) {
        // A new desktop for each link, so the runs of one row are not counted in the next.
        const RecordedDesktop desktop;
        Clicked(test.link);
        // The program runs as a process of its own, so its record may come only after the click
        // has returned.
        EXPECT_EQ(desktop.programs.WaitForRuns(1), std::vector<RecordingPrograms::ProgramRun>{test.run}) << test.link;
    }
}

TEST_F(MDIClientTest, AWindowClosedOverTheMiddleAreaLeavesTheBackgroundBehind)
{
    const CPoint middle = Middle();
    CWnd cover;
    // A child of 40 by 40 pixels with the tested point at its centre.
    ASSERT_TRUE(cover.CreateEx(0, nullptr, L"Cover", WS_CHILD | WS_VISIBLE, middle.x - 20, middle.y - 20, 40, 40,
        Client().m_hWnd, nullptr));
    // Lets the new window finish its own painting, which would otherwise cover the green drawn
    // next.
    PumpUntilIdle();
    {
        CClientDC dc(&cover);
        dc.FillSolidRect(CRect(0, 0, 40, 40), RGB(0, 255, 0));
    }
    // Shows that the cover really hides the point; without it the last check could pass on a
    // background that was never touched.
    ASSERT_EQ(PixelAt(Client(), middle), PixelOf(RGB(0, 255, 0)));
    cover.DestroyWindow();
    // Destroying the window only marks the area behind it for painting; the client paints it as
    // the messages are handled.
    PumpUntilIdle();
    EXPECT_EQ(PixelAt(Client(), middle), PixelOf(GetThemeColor(THEME_WINDOW)));
}

TEST_F(MDIClientTest, TheRedrawLinksRepaintTheStartAreaWithoutRebuildingIt)
{
    SetRecentServers({});
    SetRecentFiles({});
    Client().RefreshStartArea();
    WriteTimetable(L"a.plorx8");
    // Added after the refresh on purpose: the pane does not know the file yet, so link 100 would
    // appear only if a click rebuilt the pane.
    SetRecentFiles({CUtilRecentFile(Path(L"a.plorx8"), false)});
    CRect pane;
    Pane().GetClientRect(&pane);
    const CPoint paneFoot(20, pane.bottom - 20);
    for (const int link : {1520, 1521}) {
        SCOPED_TRACE(link);
        for (const auto& [window, at] : {std::pair<CWnd*, CPoint>{&Client(), Middle()}, {&Pane(), paneFoot}}) {
            CClientDC dc(window);
            // Red squares over the background of the client and of the pane. They stay until
            // something paints there, so their absence after the click proves a repaint.
            dc.FillSolidRect(CRect(at, CSize(8, 8)), RGB(255, 0, 0));
        }
        Clicked(link);
        EXPECT_EQ(PixelAt(Client(), Middle()), PixelOf(GetThemeColor(THEME_WINDOW)));
        EXPECT_EQ(PixelAt(Pane(), paneFoot), PixelOf(GetThemeColor(3)));
        EXPECT_EQ(Pane().FindLink(100), nullptr) << "the recent file that came meanwhile waits for a rebuild";
    }
}

// The items of the menu tracked while the hook saw a key taken, by id (0 for a separator), their
// texts, those that cannot be chosen, and the menu's place on the screen.
std::vector<UINT> g_mdiTrackedItems;
std::vector<CString> g_mdiTrackedTexts;
std::vector<UINT> g_mdiGrayedItems;
CRect g_mdiTrackedPlace;
HHOOK g_mdiMenuHook = nullptr;

// Runs for each message the thread takes, also inside the menu's own message loop. The first key
// taken while a menu is open records its items; later keys find the list filled and change
// nothing. A key taken with no menu open finds no levels, which leaves the list empty, and that is
// how a test sees that no menu came.
LRESULT MdiRecordMenu(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* const message = reinterpret_cast<const MSG*>(lParam);
    if (message->message == WM_KEYDOWN && g_mdiTrackedItems.empty()) {
        const std::vector<OpenMenuLevel> levels = TrackedMenuLevels();
        if (!levels.empty()) {
            CMenu* const menu = CMenu::FromHandle(levels.front().menu);
            for (int at = 0; at < menu->GetMenuItemCount(); ++at) {
                g_mdiTrackedItems.push_back(menu->GetMenuItemID(at));
                CString text;
                menu->GetMenuString(at, text, MF_BYPOSITION);
                g_mdiTrackedTexts.push_back(text);
                // A greyed or disabled item is still recorded above; this only adds it to a second
                // list.
                if ((menu->GetMenuState(static_cast<UINT>(at), MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED)) != 0)
                    g_mdiGrayedItems.push_back(menu->GetMenuItemID(at));
            }
            // Taken while the menu is open, as its window is gone once the message returns.
            GetWindowRect(levels.front().window, &g_mdiTrackedPlace);
        }
    }
    return CallNextHookEx(g_mdiMenuHook, code, wParam, lParam);
}

// Opens the start area's menus for real and drives them with keys. The keys wait in the queue
// until the menu's loop takes them, and the hook reads the menu at the first one. Tests then look
// at the recorded items or at what the chosen command did.
class MDIClientMenuTest : public MDIClientTest {
protected:
    MDIClientMenuTest() { g_mdiMenuHook = SetWindowsHookExW(WH_GETMESSAGE, &MdiRecordMenu, nullptr, GetCurrentThreadId()); }
    // Runs before the base fixture is torn down, so the hook does not see the messages of the
    // closing frame.
    ~MDIClientMenuTest() override { UnhookWindowsHookEx(g_mdiMenuHook); }

    // The items the right-click on the link opened, the menu closed with Escape; empty for no menu.
    std::vector<UINT> MenuOf(int id)
    {
        Client().RefreshStartArea();
        // Queued before the menu opens: Track does not return while the menu is up, so a key sent
        // afterwards would come too late. Without a menu the key is simply pumped away.
        Tap(Frame().m_hWnd, VK_ESCAPE);
        Track(WM_APP_START_FILE_MENU, static_cast<WPARAM>(id));
        return g_mdiTrackedItems;
    }
    // The item at the position (from 1, separators left out) of the menu that the message for the link
    // opens chosen with the keys.
    void Choose(UINT message, int id, int position = 1)
    {
        // The first Down marks the first item and each further one the next, passing over
        // separators, so position 4 takes four keys.
        for (int step = 0; step < position; ++step)
            Tap(Frame().m_hWnd, VK_DOWN);
        Tap(Frame().m_hWnd, VK_RETURN);
        Track(message, static_cast<WPARAM>(id));
    }

    // The items of the server menu that a right-click on the section opens, closed with Escape.
    std::vector<UINT> ServerMenuOf(const CIntelliHelpView::CSection* section)
    {
        Tap(Frame().m_hWnd, VK_ESCAPE);
        // This message carries the section itself, where the one for a file's menu carries the
        // link's id.
        Track(WM_APP_START_SERVER_MENU, reinterpret_cast<WPARAM>(section));
        return g_mdiTrackedItems;
    }
    // The files pane's section of the title; null when there is none.
    const CIntelliHelpView::CSection* SectionTitled(const CString& title)
    {
        // GetNext returns the element and moves the position on, so the loop ends after the last
        // section.
        for (POSITION at = Pane().GetSections().GetHeadPosition(); at != nullptr;) {
            const CIntelliHelpView::CSection* const section = Pane().GetSections().GetNext(at);
            if (section->GetTitle() == title)
                return section;
        }
        return nullptr;
    }

private:
    void Track(UINT message, WPARAM wParam)
    {
        // The hook records only into an empty list, so without this the menu would show the items
        // of the one before. The place is not cleared and stays that of the last menu recorded.
        g_mdiTrackedItems.clear();
        g_mdiTrackedTexts.clear();
        g_mdiGrayedItems.clear();
        Client().SendMessage(message, wParam, reinterpret_cast<LPARAM>(&Pane()));
        // Handles what the choice has posted, and a key that no menu has taken, so neither reaches
        // the next step.
        PumpUntilIdle();
    }
};

TEST_F(MDIClientMenuTest, AnEntrysMenuLeavesTheItemsOfItsKindAndPermission)
{
    WriteTimetable(L"a.plorx8");
    WriteTimetable(L"view.plorx8");
    SetRecentServers({L"alpha.example\n4080\nAda"});
    SetRecentFiles({CUtilRecentFile(Path(L"a.plorx8"), false), CUtilRecentFile(Path(L"view.plorx8"), true)});
    constexpr UINT kShowFolder = 6634, kDownload = 5499, kDuplicate = 3909, kRename = 5470, kRestore = 3912,
                   kDelete = 3257, kRemove = 3674;
    EXPECT_EQ(MenuOf(12), (std::vector<UINT>{kRemove})) << "a recent server";
    // The zeros are separators. The items that do not fit are taken out together with the
    // separators that would otherwise stand doubled or at an end.
    EXPECT_EQ(MenuOf(100), (std::vector<UINT>{kShowFolder, 0, kDuplicate, kRename, 0, kRemove})) << "a file";
    EXPECT_EQ(MenuOf(101), (std::vector<UINT>{kRemove})) << "a view-only file";
    EXPECT_TRUE(MenuOf(10).empty()) << "the connect link has no menu";

    // Once connected, link 100 is the server's first file and no longer the recent one. Its menu
    // offers Download and Restore where the local file had Show Folder and Remove.
    Share({L"week.plorx8"});
    TestSharingClient& sharing = Listed();
    EXPECT_EQ(MenuOf(100), (std::vector<UINT>{kDownload, 0, kDuplicate, kRename, 0, kRestore})) << "may modify";
    auto* const signedIn = dynamic_cast<CVantorThreadClient*>(Thread().GetConnection());
    ASSERT_NE(signedIn, nullptr);
    for (const int permission : {4, 0, 2}) {
        SCOPED_TRACE(permission);
        RelayThreadClient connection(m_relay, sharing, permission);
        Thread().SetClient(&connection);
        // Only permission 4 gets Delete, with a separator before it; 0 and 2 get no menu at all.
        if (permission == 4)
            EXPECT_EQ(MenuOf(100), (std::vector<UINT>{kDownload, 0, kDuplicate, kRename, 0, kRestore, 0, kDelete}));
        else
            EXPECT_TRUE(MenuOf(100).empty()) << "no menu without the right to modify";
        Thread().SetClient(signedIn);
    }
}

TEST_F(MDIClientMenuTest, ShowFolderHandsTheRecentFilesFolderToTheOpener)
{
    m_folder.MakeFolder("Term 1");
    WriteTimetable(L"Term 1\\week.plorx8");
    SetRecentServers({});
    // The folder's name has a space, so the path must reach the opener as a single argument.
    SetRecentFiles({CUtilRecentFile(Path(L"Term 1\\week.plorx8"), false)});
    Client().RefreshStartArea();
    const RecordedDesktop desktop;
    // Show Folder is the first item. The opener is given the folder and not the file in it.
    Choose(WM_APP_START_FILE_MENU, 100);
    ASSERT_EQ(g_mdiTrackedItems.front(), 6634u) << "Show Folder...";
    EXPECT_EQ(desktop.programs.WaitForRuns(1),
        (std::vector<RecordingPrograms::ProgramRun>{{"xdg-open", m_folder.Native("Term 1").string()}}));
}

TEST_F(MDIClientMenuTest, RemoveTakesTheRecentServerOrFileOffItsList)
{
    WriteTimetable(L"a.plorx8");
    WriteTimetable(L"b.plorx8");
    SetRecentServers({L"alpha.example\n4080\nAda", L"beta.example\n4080\nBob"});
    SetRecentFiles({CUtilRecentFile(Path(L"a.plorx8"), false), CUtilRecentFile(Path(L"b.plorx8"), false)});
    Client().RefreshStartArea();
    // Remove is a server's only item, so the default position picks it.
    Choose(WM_APP_START_FILE_MENU, 12);
    // Fills the pane again from the changed list before the next link is used.
    Client().RefreshStartArea();
    // Link 101 is the second file. Counted without separators its items are Show Folder,
    // Duplicate, Rename and Remove.
    Choose(WM_APP_START_FILE_MENU, 101, 4);
    ASSERT_EQ(g_mdiTrackedItems.back(), 3674u) << "Remove is the fourth item";

    // New lists read from the same profile entries, which shows that the removal was stored and
    // not only made in memory.
    CUtilRecentList servers(L"Recent Servers", L"Server%d", 10);
    servers.LoadFromProfile();
    // The second server has moved up into the freed first slot.
    EXPECT_EQ(servers[0].m_path, L"beta.example\n4080\nBob");
    CUtilRecentList files(L"Recent Files", L"DataFile%d", 100);
    files.LoadFromProfile();
    EXPECT_EQ(files[0].m_path, Path(L"a.plorx8"));
    EXPECT_TRUE(files[1].m_path.IsEmpty());
    EXPECT_FALSE(m_folder.ReadFile("b.plorx8").empty()) << "the file itself stays";
}

TEST_F(MDIClientMenuTest, ASampleFolderOffersItsFilesOfThePatternsExtensionAndOpensTheOneChosen)
{
    // The samples lie beside the program: a copy of the test program has a folder of its own.
    if (!InOwnProgramCopy())
        return;
    const CString folder = GetModuleFolder() + L"Sample\\High School\\";
    const std::filesystem::path native = NativePathFromWindows(folder).value();
    std::filesystem::create_directories(native);
    // Whole timetables, because one of them is opened below.
    for (const wchar_t* name : {L"Week.plorx8", L"Exam.plorx8"})
        ASSERT_TRUE(WriteTimetableParts(folder + name, L"", {{L"T", L"<T><t i=\"T1\" N=\"Tom\"/></T>"}}));
    // Found by the pattern, but of another case; not found by it; another kind.
    for (const char* name : {"Term.PLORX8", "Week.plorx8.bak", "Notes.txt"})
        std::ofstream(native / name) << "x";
    SetRecentServers({});
    SetRecentFiles({});
    Client().RefreshStartArea();
    // The sample links are numbered 1000 plus the orientation's index.
    const int link = 1000 + g_programLanguage.GetOrientations().Find(L"highschool");
    const CRect at = Client().GetLinkScreenRect(link);
    ASSERT_FALSE(at.IsRectEmpty());

    // The file's password, which has none.
    m_passwords.m_answers.push_back(CString());
    // A left click on the link opens this menu, so the message is the one for a clicked link. The
    // first item is chosen.
    Choose(WM_APP_HELP_ANSWER, link);
    std::vector<CString> offered = g_mdiTrackedTexts;
    // A copy is sorted, so the test does not depend on the menu's order. The recorded list keeps
    // that order, since its first text names the chosen file below.
    std::sort(offered.begin(), offered.end());
    EXPECT_EQ(offered, (std::vector<CString>{L"Exam", L"Week"}));
    EXPECT_EQ(g_mdiTrackedPlace.TopLeft(), CPoint(at.left, at.bottom)) << "just below the link";
    ASSERT_FALSE(g_mdiTrackedTexts.empty());
    EXPECT_EQ(Frame().GetCurrentFile().m_path, folder + g_mdiTrackedTexts.front() + L".plorx8");
    EXPECT_TRUE(Frame().CloseDocumentWindow());
}

TEST_F(MDIClientMenuTest, TheServerMenuOpensOnlyOverTheServersNameForAUserWhoMayModify)
{
    Share({L"week.plorx8"});
    TestSharingClient& sharing = Listed();
    Client().RefreshStartArea();
    // The server's part of the pane has the server's name as its title.
    const CIntelliHelpView::CSection* const name = SectionTitled(L"Relay");
    const CIntelliHelpView::CSection* const files = SectionTitled(L"Files");
    ASSERT_NE(name, nullptr);
    ASSERT_NE(files, nullptr);
    EXPECT_EQ(ServerMenuOf(name), (std::vector<UINT>{6107, 0, 6109}));
    EXPECT_TRUE(ServerMenuOf(files).empty());
    auto* const signedIn = dynamic_cast<CVantorThreadClient*>(Thread().GetConnection());
    // Permission 2 may look but not modify, so the same section gives no menu now.
    RelayThreadClient viewer(m_relay, sharing, 2);
    Thread().SetClient(&viewer);
    EXPECT_TRUE(ServerMenuOf(name).empty());
    Thread().SetClient(signedIn);
}

TEST_F(MDIClientMenuTest, EveryItemLeftInTheStartAreasMenusCanBeChosen)
{
    WriteTimetable(L"a.plorx8");
    SetRecentServers({L"alpha.example\n4080\nAda"});
    SetRecentFiles({CUtilRecentFile(Path(L"a.plorx8"), false)});
    for (const int id : {12, 100}) {
        // Checked first, because a menu that never opened would leave the list of greyed items
        // empty as well.
        EXPECT_FALSE(MenuOf(id).empty()) << id;
        EXPECT_EQ(g_mdiGrayedItems, std::vector<UINT>{}) << id;
    }
    Share({L"week.plorx8"});
    TestSharingClient& sharing = Listed();
    auto* const signedIn = dynamic_cast<CVantorThreadClient*>(Thread().GetConnection());
    RelayThreadClient administrator(m_relay, sharing, 4);
    Thread().SetClient(&administrator);
    // Five commands and three separators: Download, Duplicate, Rename, Restore and Delete in four
    // groups.
    EXPECT_EQ(MenuOf(100).size(), 8u) << "every item but Show Folder and Remove";
    EXPECT_EQ(g_mdiGrayedItems, std::vector<UINT>{});
    // Fills the pane for the administrator, so the section looked up next belongs to what the pane
    // shows now.
    Client().RefreshStartArea();
    EXPECT_FALSE(ServerMenuOf(SectionTitled(L"Relay")).empty());
    EXPECT_EQ(g_mdiGrayedItems, std::vector<UINT>{}) << "the server menu";
    Thread().SetClient(signedIn);
}

}  // namespace
}  // namespace test
