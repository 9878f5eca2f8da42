/*
 * Converts menus to owner-drawn ones and checks the records, sizes and pixels that result.
 * MakeOwnerDraw walks a menu and its submenus and ties a record to each captioned item; the menu
 * item carries that record as its data, and MeasureItem and DrawItem find it there again. Most
 * tests call these two directly, drawing on a canvas, while one tracks a real menu and lets its
 * messages reach them. Conversion has to come before records are read, and it also reads the
 * vocabulary, the run-time texts and the reading direction, which are global. The last test stands
 * apart: it builds menus from short strings and removes commands from them.
 */
#include "controls/menu/CtrlMenu.h"

#include "controls/menu/CtrlMenuItemTexts.h"
#include "graphics/theme/ThemeColors.h"
#include "foundation/files/InstallationSettings.h"
#include "graphics/GrfxFont.h"
#include "graphics/GrfxImageLists.h"
#include "graphics/GrfxKeyCaps.h"
#include "graphics/GrfxServices.h"
#include "platform/gdi/DcMapping.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/Mapping.h"
#include "platform/mfc/Menu.h"
#include "platform/mfc/Wnd.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/painting/Invalidation.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/menus/PopupMenu.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tests/controls/TestMenus.h"
#include "tests/controls/TestPixels.h"
#include "tests/support/ScopedValue.h"
#include "tests/support/StringPrinter.h"
#include "tests/support/TestData.h"
#include "tests/support/gdi/FrameworkCanvas.h"
#include "tests/support/ui/InputScript.h"
#include "tests/support/ui/UiTestSupport.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using Item = CCtrlMenu::CCtrlMenuItem;

class CtrlMenuTest : public testing::Test {
protected:
    void SetUp() override
    {
        test::LoadMenuFixtures();
        test::MakeMarkerMenu(m_menu);
    }
    void TearDown() override { DeleteAllFonts(); }

    static Item* Record(CMenu* menu, int position) { return test::MenuRecord(menu, position); }
    static UINT Type(CMenu* menu, int position)
    {
        MENUITEMINFOW info;
        info.fMask = MIIM_FTYPE;
        menu->GetMenuItemInfo(position, &info, TRUE);
        return info.fType;
    }
    // The record travels as itemData, the way a tracked menu would hand it over; a refused item
    // fails the test here.
    MEASUREITEMSTRUCT Measured(Item* item)
    {
        MEASUREITEMSTRUCT measure;
        measure.CtlType = ODT_MENU;
        measure.itemData = reinterpret_cast<ULONG_PTR>(item);
        EXPECT_TRUE(m_owner.MeasureItem(&measure));
        return measure;
    }
    // The item drawn 300 x 40 on a canvas, as the tracked menu asks for it.
    void Draw(FrameworkCanvas& canvas, Item* item, UINT state)
    {
        DRAWITEMSTRUCT draw;
        draw.CtlType = ODT_MENU;
        draw.itemAction = ODA_DRAWENTIRE;
        draw.itemState = state;
        draw.hDC = canvas.Dc();
        draw.rcItem = RECT{0, 0, 300, 40};
        draw.itemData = reinterpret_cast<ULONG_PTR>(item);
        m_owner.DrawItem(&draw);
    }

    // The pixels within a few steps of the colour, as the edges of text come out.
    static int Near(const FrameworkCanvas& canvas, COLORREF colour)
    {
        const std::vector<std::uint32_t> pixels = canvas.Pixels();
        return static_cast<int>(std::ranges::count_if(pixels, [colour](std::uint32_t pixel) { return test::NearPixel(pixel, colour, 24); }));
    }

    ScopedValue<bool> m_rightToLeft{g_bRightToLeft, false};
    ScopedValue<int> m_theme{CurrentThemeId, 1};
    ScopedValue<bool> m_dark{DarkThemeActive, false};
    CMenu m_menu;
    CCtrlMenu m_owner;
};

TEST_F(CtrlMenuTest, EachItemGetsTheRecordOfItsMarkersWithItsIdFlagsAndNumberKept)
{
    m_owner.MakeOwnerDraw(&m_menu);
    const CString support = GetInstallationSetting(L"SupportEmailAddress", L"support@merova.example");
    // The index in this table is the item's position. Numbers count the commands alone: "Open
    // file" gets 1, the separator after it 0, "Undo" 2, and the header and the submenus 0.
    const struct {
        UINT id;  // as the menu keeps it; -1 for a submenu
        int recordId;
        int number;
        CString text;
        UINT state;
    } cases[] = {
        {60001, 60001, 0, L"Header", 0},
        {3906, 3906, 1, L"Open file", 0},  // the phrase up to its ";"
        {0, 0, 0, L"", 0},
        {3922, 3922, 2, L"Undo", 0},
        {4100, 4100, 3, L"Lessons only", 0},  // ">" looks nothing up, whatever the language says
        {3950, 3950, 4, L"^Print", 0},
        {3951, 3951, 5, L"^Small words", 0},
        {3952, 3952, 6, L"|Bold phrase", 0},
        {3953, 3953, 7, L"#Centred phrase...", MF_CHECKED},
        {3955, 3955, 8, L"Export...", 0},
        {3954, 3954, 9, L"Pictured", 0},
        {5534, 5534, 10, L"Send Email to " + support + L"...", 0},
        {3904, 3904, 11, L"Exit", MF_GRAYED},
        {static_cast<UINT>(-1), CCtrlMenu::kSubmenu, 0, L"Wechseln zu", 0},
        {static_cast<UINT>(-1), CCtrlMenu::kSubmenu, 0, L"|Lernpfade", 0},
    };
    for (int position = 0; position < static_cast<int>(std::size(cases)); ++position) {
        const auto& c = cases[position];
        const Item* const item = Record(&m_menu, position);
        ASSERT_NE(item, nullptr) << position;
        EXPECT_EQ(item->owner, &m_owner);
        EXPECT_EQ(m_menu.GetMenuItemID(position), c.id) << position;
        EXPECT_EQ(item->id, c.recordId) << position;
        EXPECT_EQ(item->number, c.number) << position;
        EXPECT_EQ(item->text, c.text) << position;
        // The mask stays within the low byte, since for a submenu GetMenuState puts the number of
        // its items in the high one.
        EXPECT_EQ(m_menu.GetMenuState(position, MF_BYPOSITION) & (MF_CHECKED | MF_GRAYED), c.state) << position;
        EXPECT_EQ(Type(&m_menu, position) & (MFT_OWNERDRAW | MFT_RIGHTORDER), MFT_OWNERDRAW) << position;
    }
    // Only "~" brings the keys of the menu's table.
    EXPECT_EQ(Record(&m_menu, 3)->keys.Keys(), (std::vector<CString>{L"Ctrl", L"Z"}));
    EXPECT_TRUE(Record(&m_menu, 1)->keys.Keys().empty());

    // The submenus keep their items, numbered afresh; one without a caption stays as it is.
    EXPECT_EQ(Record(m_menu.GetSubMenu(13), 0)->text, L"Close");
    EXPECT_EQ(Record(m_menu.GetSubMenu(13), 0)->number, 1);
    EXPECT_EQ(Record(&m_menu, 15), nullptr);
    EXPECT_EQ(Type(&m_menu, 15) & MFT_OWNERDRAW, 0u);
    EXPECT_EQ(Record(m_menu.GetSubMenu(15), 0)->text, L"Delete");
    // Positions 0 to 14 account for 15 records, which leaves three for the items inside the
    // submenus.
    EXPECT_EQ(m_owner.Items().size(), 18u);
}

TEST_F(CtrlMenuTest, RightToLeftItemsAreRightJustifiedInRightOrder)
{
    // The flag must be set before the conversion, which writes the justification into the item
    // types; changing it later would leave those types as they were.
    g_bRightToLeft = true;
    m_owner.MakeOwnerDraw(&m_menu);
    for (int position = 0; position < 15; ++position) {
        EXPECT_EQ(Type(&m_menu, position) & (MFT_OWNERDRAW | MFT_RIGHTJUSTIFY | MFT_RIGHTORDER),
            MFT_OWNERDRAW | MFT_RIGHTJUSTIFY | MFT_RIGHTORDER)
            << position;
    }
    EXPECT_EQ(Type(m_menu.GetSubMenu(13), 0) & MFT_RIGHTORDER, MFT_RIGHTORDER);
}

TEST_F(CtrlMenuTest, ARunTimeTextSurvivesMakingTheMenuOwnerDrawnAgain)
{
    const CString text = L"Undo \"Move lesson\"";
    g_mapMenuItemTexts.Set(3922, text);
    m_menu.ModifyMenu(3922, MF_BYCOMMAND | MF_STRING, 3922, text);
    m_owner.MakeOwnerDraw(&m_menu);
    EXPECT_EQ(Record(&m_menu, 3)->text, text);
    // The item is owner-drawn by now, so this conversion starts from another item type than the
    // first and must still arrive at the run-time text.
    m_owner.MakeOwnerDraw(&m_menu);
    EXPECT_EQ(Record(&m_menu, 3)->text, text);
    // Once the handler takes it back, the vocabulary's text returns.
    g_mapMenuItemTexts.Remove(3922);
    m_owner.MakeOwnerDraw(&m_menu);
    EXPECT_EQ(Record(&m_menu, 3)->text, L"Undo");
}

TEST_F(CtrlMenuTest, ImagesComeFromTheCommandsPhraseItsRangeOrItsImageKey)
{
    const CGrfxServices services;
    LoadImageList(61900, L"Icons\\Functions.png", 2, 4, 0, 0, false, false);
    // Its icons are found as it loads, in the strip just loaded.
    g_programLanguage.LoadVocabulary(CString(TestDataPath("controls/menu-icons.xml").wstring().c_str()), true);
    CMenu menu;
    menu.CreatePopupMenu();
    // An image can come from the command's phrase (3957 gives 5), from the range an id falls in
    // (700 gives 7), or from a key before the caption that names the strip and, after a colon, the
    // index ("[Icons\Functions.png:3]Pictured" gives 3 and shows "Pictured"). The last row has
    // both a range and a key, and gives 7, not 3.
    const struct {
        UINT id;
        const wchar_t* text;
        int index;  // in "Icons\Functions.png"; -1 for no image
    } cases[] = {
        {3957, L"", 5},
        {3922, L"", -1},
        {550, L"", 7},  // the edition's phrase of "Schedule"
        {700, L"", 7},
        {33650, L"", 57},
        {3954, L"[Icons\\Functions.png:3]Pictured", 3},
        {550, L"[Icons\\Functions.png:3]Pictured", 7},  // the range's image wins
    };
    for (const auto& c : cases)
        menu.AppendMenu(MF_STRING, c.id, c.text);
    const HMENU colours = ::CreatePopupMenu();
    ::AppendMenuW(colours, MF_STRING, 3922, L"");
    // A submenu has no command id to look up, so its caption "Colors" must lead to both the text
    // "Farben" and image 11.
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(colours), L"Colors");
    m_owner.MakeOwnerDraw(&menu);
    for (int position = 0; position < static_cast<int>(std::size(cases)); ++position) {
        const CGrfxImage& image = Record(&menu, position)->button.m_image;
        // Without an image list the index means nothing, so such an image counts as -1.
        EXPECT_EQ(image.GetImageList() != nullptr ? image.GetIndex() : -1, cases[position].index) << position;
        if (cases[position].index >= 0) {
            EXPECT_EQ(image.GetSizeClass(), 3) << position;
        }
    }
    const Item* const submenu = Record(&menu, static_cast<int>(std::size(cases)));
    EXPECT_EQ(submenu->text, L"Farben");
    EXPECT_EQ(submenu->button.m_image.GetIndex(), 11);
    DeleteAllImageLists();
}

TEST_F(CtrlMenuTest, MeasuredSizes)
{
    m_owner.MakeOwnerDraw(&m_menu);
    constexpr int kIcon = 32;
    // A separator has a height of its own, 6; the tracked menu further down must give its row the
    // same.
    EXPECT_EQ(Measured(Record(&m_menu, 2)).itemHeight, 6u);
    const MEASUREITEMSTRUCT open = Measured(Record(&m_menu, 1));
    EXPECT_GE(open.itemHeight, static_cast<UINT>(kIcon + 4));
    // The key column adds exactly the caps' width.
    CGrfxButton plain(nullptr);
    // The expected width starts from a plain button with the same caption; the item adds 5 to
    // that, and then its keys.
    plain.SetText(L"Undo");
    EXPECT_EQ(Measured(Record(&m_menu, 3)).itemWidth,
        static_cast<UINT>(plain.CalcSize(800, 1000).cx + 5 + MeasureKeyCaps(CGrfxKeyCaps(L"Ctrl", L"Z")).cx));
    // A submenu is as high as its caption, not as its icon.
    CGrfxButton caption(nullptr);
    caption.SetText(L"Wechseln zu");
    EXPECT_EQ(Measured(Record(&m_menu, 13)).itemHeight, static_cast<UINT>(caption.CalcSize(200, 1000).cy));
    // "^" measures smaller and "|" wider than the same words without them.
    CGrfxButton print(nullptr);
    print.SetText(L"Print");
    EXPECT_LT(Measured(Record(&m_menu, 5)).itemWidth, static_cast<UINT>(print.CalcSize(800, 1000).cx + 5));
    CGrfxButton bold(nullptr);
    bold.SetText(L"Bold phrase");
    EXPECT_GT(Measured(Record(&m_menu, 7)).itemWidth, static_cast<UINT>(bold.CalcSize(800, 1000).cx + 5));

    MEASUREITEMSTRUCT foreign;
    foreign.CtlType = ODT_MENU;
    // Item data that points to something other than a record, here the owner itself, has to be
    // refused. The second try turns this round: a real record, but of a list box. The refusal lets
    // a window procedure pass on messages that are not for this menu.
    foreign.itemData = reinterpret_cast<ULONG_PTR>(&m_owner);
    EXPECT_FALSE(m_owner.MeasureItem(&foreign));
    foreign.CtlType = ODT_LISTBOX;
    foreign.itemData = reinterpret_cast<ULONG_PTR>(Record(&m_menu, 1));
    EXPECT_FALSE(m_owner.MeasureItem(&foreign));
}

TEST_F(CtrlMenuTest, CommandsDrawTheirLookFromTheirStateAndId)
{
    m_owner.MakeOwnerDraw(&m_menu);
    const COLORREF back = GetThemeColor(THEME_WINDOW);
    const COLORREF red = GetThemeColor(THEME_CLOSE_HOT);
    const COLORREF text = GetThemeColor(THEME_TEXT);
    // The state handed to DrawItem decides, not the menu's own flags: "Exit" is greyed in the menu
    // but comes out red when drawn with state 0. Grey wins over selection, so an item with both
    // gets no highlight.
    const struct {
        const char* name;
        int position;
        UINT state;
        bool hover;  // the highlight element covers part of the item
        bool red;
        bool fullText;  // the text's own colour, not the blend of a disabled one
    } cases[] = {
        {"plain", 1, 0, false, false, true},
        {"selected", 1, ODS_SELECTED, true, false, false},
        {"disabled", 1, ODS_GRAYED, false, false, false},
        {"disabled and selected", 1, ODS_GRAYED | ODS_SELECTED, false, false, false},
        {"Exit", 12, 0, false, true, false},
        {"Close", -1, 0, false, true, false},
    };
    // The first case sets the measure for the rest, so "plain" must stay first. If it left 11000
    // background pixels, an item would count as highlighted with fewer than 11000 * 9 / 10 = 9900.
    std::size_t plainBack = 0;
    for (const auto& c : cases) {
        FrameworkCanvas canvas(300, 40);
        // A position of -1 stands for "Close", the first item of the submenu at 13.
        Item* const item = c.position >= 0 ? Record(&m_menu, c.position) : Record(m_menu.GetSubMenu(13), 0);
        Draw(canvas, item, c.state);
        const std::size_t backs = static_cast<std::size_t>(canvas.Count(back));
        if (plainBack == 0)
            plainBack = backs;
        EXPECT_EQ(backs < plainBack * 9 / 10, c.hover) << c.name;
        EXPECT_EQ(Near(canvas, red) > 0, c.red) << c.name;
        if (!c.hover) {  // the highlight's own colours may come near the text's
            EXPECT_EQ(Near(canvas, text) > 0, c.fullText) << c.name;
        }
    }
}

TEST_F(CtrlMenuTest, AShortcutIsDrawnAsKeyCapsInTheTrailingColumnOfAnUnmirroredItem)
{
    m_owner.MakeOwnerDraw(&m_menu);
    const int width = MeasureKeyCaps(CGrfxKeyCaps(L"Ctrl", L"Z")).cx;
    const COLORREF frame = GetThemeColor(THEME_FRAME);
    for (const bool rightToLeft : {false, true}) {
        // The menu was converted once, before the loop, so drawing has to read the direction anew
        // each time.
        g_bRightToLeft = rightToLeft;
        FrameworkCanvas canvas(300, 40);
        // As a right-to-left level's context is.
        const DWORD layout = rightToLeft ? LAYOUT_RTL : 0;
        SetLayout(canvas.Dc(), layout);
        Draw(canvas, Record(&m_menu, 3), 0);
        // DrawItem has to leave the layout as it found it, since a menu level may draw its next
        // item in the same context.
        EXPECT_EQ(GetLayout(canvas.Dc()), layout);
        // The canvas counts columns from the left in both directions, so the trailing column is x
        // below width from right to left, and x from 300 - width on otherwise.
        int inColumn = 0;
        for (const auto& [x, y] : canvas.Where(frame))
            inColumn += (rightToLeft ? x < width : x >= 300 - width) ? 1 : 0;
        EXPECT_GT(inColumn, 0) << rightToLeft;
    }
}

TEST_F(CtrlMenuTest, ASeparatorIsAGradientLineAtTheMiddle)
{
    m_owner.MakeOwnerDraw(&m_menu);
    const COLORREF back = GetThemeColor(THEME_WINDOW);
    // In an item of 300 x 40 the line is row 40 / 2 = 20, from column 3 to column 296. The
    // gradient starts at the leading end, which is 3, or 299 - 3 = 296 from right to left. Dark
    // mode starts it from another slot.
    const struct {
        bool dark;
        bool rightToLeft;
        int fromX;  // where the line has its first colour
        int slot;
    } cases[] = {{false, false, 3, THEME_TEXT}, {true, false, 3, THEME_TEXT_ACCENT}, {false, true, 296, THEME_TEXT}};
    for (const auto& c : cases) {
        DarkThemeActive = c.dark;
        g_bRightToLeft = c.rightToLeft;
        FrameworkCanvas canvas(300, 40);
        Draw(canvas, Record(&m_menu, 2), 0);
        EXPECT_EQ(canvas.At(c.fromX, 20), PixelOf(GetThemeColor(c.slot))) << c.dark << c.rightToLeft;
        // The first column past the end where the gradient runs out: 297, or 2 from right to left.
        EXPECT_EQ(canvas.At(c.rightToLeft ? 2 : 297, 20), PixelOf(back));
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 300; ++x) {
                if (y != 20 || x < 3 || x >= 297) {
                    // An ASSERT stops at the first wrong pixel, where an EXPECT could report up to
                    // 12000 of them.
                    ASSERT_EQ(canvas.At(x, y), PixelOf(back)) << x << ", " << y;
                }
            }
        }
    }
}

TEST_F(CtrlMenuTest, ATrackedMenuIsMeasuredAndDrawnThroughTheRecords)
{
    m_owner.MakeOwnerDraw(&m_menu);
    InputLog log;
    std::vector<RECT> items;
    std::vector<DRAWITEMSTRUCT> drawn;
    std::vector<int> selectedMarks;  // percent of the item
    std::vector<int> plainMarks;
    // A returned value answers the message; nullopt leaves it unanswered here, also for an item
    // that MeasureItem refuses.
    LoggedWindow owner(log, false, [&](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (message == WM_MEASUREITEM && m_owner.MeasureItem(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)))
            return TRUE;
        if (message == WM_DRAWITEM) {
            auto* const draw = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
            // The copy is kept for its item data. Its device context is good only while this
            // message is handled, so the pixels are read back below, straight after drawing.
            drawn.push_back(*draw);
            m_owner.DrawItem(draw);
            // Read back from the level's context: how much of the item is not the menu's background.
            int marked = 0;
            for (int y = draw->rcItem.top; y < draw->rcItem.bottom; ++y) {
                for (int x = draw->rcItem.left; x < draw->rcItem.right; ++x)
                    marked += ::GetPixel(draw->hDC, x, y) != GetThemeColor(THEME_WINDOW) ? 1 : 0;
            }
            const int area = (draw->rcItem.right - draw->rcItem.left) * (draw->rcItem.bottom - draw->rcItem.top);
            (draw->itemState & ODS_SELECTED ? selectedMarks : plainMarks).push_back(marked * 100 / area);
            return TRUE;
        }
        // The levels can be asked for only while the menu is being tracked, so the first selection
        // message serves to copy the rows. UpdateWindow makes the level paint now, before Escape
        // closes it.
        if (message == WM_MENUSELECT && items.empty()) {
            UpdateWindow(TrackedMenuLevels().front().window);
            items = TrackedMenuLevels().front().items;
        }
        return std::nullopt;
    });
    const HWND window = owner.Create(nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{100, 100, 600, 500});
    SetFocus(window);
    PumpUntilIdle();
    // The keys must be sent before TrackPopupMenu, which runs its own message loop and returns
    // only once the menu has closed: Down selects an item and Escape ends the tracking.
    for (const WPARAM key : {WPARAM{VK_DOWN}, WPARAM{VK_ESCAPE}}) {
        Key(window, KeyStroke{key, true});
        Key(window, KeyStroke{key, false});
    }
    m_menu.TrackPopupMenu(TPM_RETURNCMD, 200, 150, CWnd::FromHandle(window));
    ASSERT_EQ(items.size(), 16u);
    EXPECT_EQ(items[2].bottom - items[2].top, 6);
    EXPECT_EQ(static_cast<UINT>(items[1].bottom - items[1].top), Measured(Record(&m_menu, 1)).itemHeight);
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.front().itemData, reinterpret_cast<ULONG_PTR>(Record(&m_menu, 0)));
    // The selected item shows the hover element over much of it, the others their text and icon alone.
    ASSERT_FALSE(selectedMarks.empty());
    ASSERT_FALSE(plainMarks.empty());
    EXPECT_GT(selectedMarks.front(), 50);
    EXPECT_LT(*std::ranges::max_element(plainMarks), 30);
    DestroyWindow(window);
    PumpUntilIdle();
}

TEST(RemoveMenuCommandsTest, CommandsGoAndSeparatorsAndEmptiedSubmenusAreTidied)
{
    // In "1 - [ 4 5 ] - 2", removing 4 and 5 empties the submenu, which goes too; the two
    // separators then meet and one is left. A submenu with nothing but separators left counts as
    // emptied, yet one that was empty from the start stays. The first row shows that separators
    // are tidied even when no command is removed.
    const struct {
        const char* menu;  // ids, "-" a separator, "[ ... ]" a submenu
        std::vector<UINT> removed;
        const char* left;
    } cases[] = {
        {"- - 1 - - 2 -", {}, "1 - 2"},
        {"1 - 2 - 3", {3}, "1 - 2"},
        {"1 - [ 4 5 ] - 2", {4, 5}, "1 - 2"},
        {"[ 4 [ 5 ] ] 1", {5}, "[ 4 ] 1"},
        {"[ - 4 - ] 1", {4}, "1"},
        {"[ ] 1", {1}, "[ ]"},
        {"1 - 2", {1, 2}, ""},
        {"1 2 3", {7}, "1 2 3"},
    };
    for (const auto& c : cases) {
        CMenu menu;
        menu.CreatePopupMenu();
        // The menu being filled is at the back: "[" pushes a submenu and "]" returns to its
        // parent.
        std::vector<HMENU> open{menu.m_hMenu};
        std::vector<std::string> words;
        for (std::string text = c.menu; !text.empty();) {
            // At the last word blank is npos, so substr takes all that remains, and the text
            // becomes empty, which ends the loop.
            const std::size_t blank = text.find(' ');
            words.push_back(text.substr(0, blank));
            text = blank == std::string::npos ? "" : text.substr(blank + 1);
        }
        for (const std::string& word : words) {
            if (word == "-") {
                ::AppendMenuW(open.back(), MF_SEPARATOR, 0, nullptr);
            } else if (word == "[") {
                // Attached while still empty and filled afterwards through the same handle; from
                // then on it is destroyed together with its parent.
                const HMENU submenu = ::CreatePopupMenu();
                ::AppendMenuW(open.back(), MF_POPUP, reinterpret_cast<UINT_PTR>(submenu), L"sub");
                open.push_back(submenu);
            } else if (word == "]") {
                open.pop_back();
            } else {
                ::AppendMenuW(open.back(), MF_STRING, std::stoul(word), L"item");
            }
        }
        std::vector<UINT> ids = c.removed;
        // RemoveMenuCommands gets no count, so the closing 0 marks the end of the list, also when
        // nothing is to be removed.
        ids.push_back(0);
        RemoveMenuCommands(&menu, ids.data());

        // A lambda cannot call itself by name, so it is passed to itself. The return type is spelt
        // out because the recursive call comes before the first return it could be deduced from.
        const auto describe = [](const auto& self, HMENU of) -> std::string {
            std::string text;
            for (int position = 0; position < ::GetMenuItemCount(of); ++position) {
                text += text.empty() ? "" : " ";
                // Submenus must be told apart first: GetMenuState gives their item count in the
                // high byte, so one with eight items would read as MF_SEPARATOR (0x800).
                if (const HMENU submenu = ::GetSubMenu(of, position)) {
                    const std::string inside = self(self, submenu);
                    text += inside.empty() ? "[ ]" : "[ " + inside + " ]";
                } else if (::GetMenuState(of, position, MF_BYPOSITION) & MF_SEPARATOR) {
                    text += "-";
                } else {
                    text += std::to_string(::GetMenuItemID(of, position));
                }
            }
            return text;
        };
        EXPECT_EQ(describe(describe, menu.m_hMenu), c.left) << c.menu;
    }
}

}  // namespace
