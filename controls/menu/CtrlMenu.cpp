/*
 * Turns ordinary menus into owner-drawn ones, measures and paints their items, and separately
 * prunes commands from menus. MakeOwnerDraw walks a menu and its submenus, has CreateItem turn
 * each resource text into a record of caption, icon and keys, and stores the record's address as
 * the item's data. MeasureItem and DrawItem find the record again by that address, so this object
 * must outlive the menus it converted. Bold, small and centred markers stay in the record's text
 * and are applied to its button when a caption is measured or drawn. RemoveMenuCommands works on
 * menu positions and needs none of these records.
 */
#include "controls/menu/CtrlMenu.h"

#include "controls/menu/CtrlMenuItemTexts.h"
#include "controls/menu/MakerAddresses.h"
#include "graphics/theme/FontSizeOption.h"
#include "graphics/theme/ThemeColors.h"
#include "graphics/GrfxDC.h"
#include "graphics/GrfxFontDesc.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/Menu.h"
#include "vocabulary/CommandShortcuts.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>

namespace {

// As the first item of a menu converted with context 0, a command listed here gets no number, and
// the counting starts with the command after it.
constexpr int kNoNumberFirst[] = {60001, 60002};
constexpr int kScheduleImagePhrase = 3436;
constexpr int kSettingsImagePhrase = 3940;
constexpr int kExit = 3904;
constexpr int kClose = 3910;
constexpr int kSeparatorHeight = 6;

// A submenu has no command id to look a phrase up by, so its resource caption is matched literally
// and leads to the phrase that supplies text and icon.
struct SubmenuCaption {
    const wchar_t* caption;
    UINT phrase;
};

constexpr SubmenuCaption kSubmenuCaptions[] = {
    {L"Paste Special", 6052}, {L"Recurrence Pattern", 5741}, {L"Colors", 5214}, {L"Anonymize", 5573},
    {L"Switch to", 5532}, {L"Tutorials", 6434}, {L"Add", 3673}, {L"Open Sample File", 5728},
};
// This submenu is shown bold even when its resource text carries no "|".
constexpr UINT kBoldSubmenuPhrase = 6434;
constexpr UINT kSmallImagePhrases[] = {3958, 3959};

// These three stay in a record's text for ApplyMarkers to read; ">", "~" and "[" are used up by
// CreateItem.
bool IsMarker(wchar_t character)
{
    return character == L'|' || character == L'^' || character == L'#';
}

// The leading markers of the item's text set on its button; the text that remains.
CString ApplyMarkers(CCtrlMenu::CCtrlMenuItem& item)
{
    const CGrfxFontDesc ui;
    CGrfxButton& button = item.button;
    int start = 0;
    bool bold = false;
    bool small = false;
    bool centred = false;
    // Markers may come in any order and may repeat: "|^Open" sets bold and small and returns
    // "Open". A text of markers alone returns an empty string.
    while (start < item.text.GetLength() && IsMarker(item.text[start])) {
        bold = bold || item.text[start] == L'|';
        small = small || item.text[start] == L'^';
        centred = centred || item.text[start] == L'#';
        ++start;
    }
    button.SetSelected(bold);
    button.m_fontSize = small ? ui.size - 10 : ui.size;
    button.m_centeredCaption = centred;
    button.m_pressOffset = !centred;
    return item.text.Mid(start);
}

bool IsSeparatorAt(CMenu* menu, int position)
{
    return (menu->GetMenuState(position, MF_BYPOSITION) & MF_SEPARATOR) != 0;
}

}  // namespace

CCtrlMenu::CCtrlMenuItem::CCtrlMenuItem(CCtrlMenu* menu)
    : owner(menu)
    , button(nullptr)
{
}

CCtrlMenu::~CCtrlMenu() = default;

void CCtrlMenu::MakeOwnerDraw(CMenu* menu, int context)
{
    const int count = menu->GetMenuItemCount();
    // The count is tested before the first id is read, so an empty menu is never asked for an item
    // it lacks.
    const bool firstUnnumbered = context == 0 && count > 0
        && std::ranges::find(kNoNumberFirst, static_cast<int>(menu->GetMenuItemID(0))) != std::end(kNoNumberFirst);
    const UINT direction = g_bRightToLeft ? MFT_RIGHTJUSTIFY | MFT_RIGHTORDER : 0;
    int number = 0;
    for (int position = 0; position < count; ++position) {
        MENUITEMINFOW info;
        info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_SUBMENU;
        menu->GetMenuItemInfo(position, &info, TRUE);
        CString text;
        menu->GetMenuString(position, text, MF_BYPOSITION);
        CCtrlMenuItem* item = nullptr;
        if (info.hSubMenu) {
            // A submenu without a caption gets no record and is not made owner-drawn, yet its own
            // items are still converted by the recursion below.
            if (!text.IsEmpty())
                item = CreateItem(menu, text, kSubmenu);
        } else {
            const bool separator = (info.fType & MFT_SEPARATOR) != 0;
            item = CreateItem(menu, text, separator ? 0 : static_cast<int>(info.wID));
            // With context 0, the items 60001, separator, 100, 101 get the numbers 0, 0, 1, 2.
            // Submenus do not use up a number either.
            if (!separator && !(position == 0 && firstUnnumbered))
                item->number = ++number;
        }
        if (item) {
            // The mask now leaves out the id and the submenu, so writing the item back cannot
            // change them. The type read above is extended, not replaced, which keeps a separator
            // a separator.
            info.fMask = MIIM_FTYPE | MIIM_DATA;
            info.fType |= MFT_OWNERDRAW | direction;
            info.dwItemData = reinterpret_cast<ULONG_PTR>(item);
            menu->SetMenuItemInfo(position, &info, TRUE);
        }
        if (info.hSubMenu)
            MakeOwnerDraw(CMenu::FromHandle(info.hSubMenu), 0);
    }
}

// Strips the markers from the resource text, picks an icon, replaces the text with a phrase where
// one applies, and puts the drawing markers back in front. An id of kSubmenu or 0 stands for a
// submenu or a separator.
CCtrlMenu::CCtrlMenuItem* CCtrlMenu::CreateItem(CMenu* menu, const CString& resourceText, int id)
{
    // The menu item will hold this raw address. Each record is a separate allocation, so growth of
    // the vector does not move it.
    CCtrlMenuItem* const item = m_items.emplace_back(std::make_unique<CCtrlMenuItem>(this)).get();
    item->id = id;
    const int context = static_cast<int>(menu->GetMenuContextHelpId());

    CString body = resourceText;
    CString markers;
    bool lookup = true;
    bool shortcut = false;
    bool ellipsis = false;
    CString imageKey;
    // After ">" none of the other markers is parsed, and the phrase lookup is switched off.
    if (body.Left(1) == L">") {
        body = body.Mid(1);
        lookup = false;
    } else {
        // The "~" has to go first, or the test for a closing "..." would miss it.
        // "|[list:3]Save...~" yields the shortcut flag, the marker "|", the image key "list:3",
        // the body "Save..." and the ellipsis flag.
        if (body.Right(1) == L"~") {
            body = body.Left(body.GetLength() - 1);
            shortcut = true;
        }
        while (!body.IsEmpty() && IsMarker(body[0])) {
            markers += body[0];
            body = body.Mid(1);
        }
        // "^" looks the phrase up only when it stands alone.
        lookup = markers.Find(L'^') < 0 || body.IsEmpty();
        if (body.Left(1) == L"[") {
            const int end = body.Find(L']');
            // Without a closing "]" the bracket stays part of the text. "[]" gives an empty key,
            // which selects no image.
            if (end > 0) {
                imageKey = body.Mid(1, end - 1);
                body = body.Mid(end + 1);
            }
        }
        ellipsis = body.Right(3) == L"...";
    }

    CGrfxImage image;
    // A submenu's id is negative and must not reach the lookup, whose parameter is unsigned.
    if (id >= 0)
        image = GetPhraseImage(static_cast<UINT>(id), m_imageSizeClass);
    // Commands in these id ranges share one icon, which replaces the one found by their own id. An
    // image key from the resource text counts only outside the ranges.
    if (id >= 500 && id <= 600)
        image = GetPhraseImage(kScheduleImagePhrase, IsFontSizeNormal() ? m_imageSizeClass : m_imageSizeClass + 1);
    else if (id >= 601 && id <= 999)
        image = GetPhraseImage(kScheduleImagePhrase, m_imageSizeClass);
    else if (id >= 33621 && id <= 33720)
        image = GetPhraseImage(kSettingsImagePhrase, m_imageSizeClass);
    else if (!imageKey.IsEmpty()) {
        image.SetFromKeyText(imageKey);
        image.SetSizeClass(m_imageSizeClass);
    }

    CString text = body;
    // An item whose text was set at run time is found in the map and keeps the text it has in the
    // menu.
    if (lookup && id != kSubmenu && !g_mapMenuItemTexts.Contains(static_cast<UINT>(id))) {
        const CString phrase = GetPhrase(static_cast<UINT>(id));
        if (!phrase.IsEmpty()) {
            // Only the part of a phrase before its first semicolon is a caption: "Save;Stores the
            // document" shows "Save".
            const int semicolon = phrase.Find(L';');
            text = semicolon < 0 ? phrase : phrase.Left(semicolon);
        }
        if (id == ID_SEND_EMAIL_TO)
            text += L" " + GetSupportMailAddress() + L"...";
    }
    if (id == kSubmenu) {
        // The comparison uses the body without markers, so a marked caption still matches.
        for (const SubmenuCaption& caption : kSubmenuCaptions) {
            if (body == caption.caption) {
                text = GetPhrase(caption.phrase);
                image = GetPhraseImage(caption.phrase, m_imageSizeClass);
                if (caption.phrase == kBoldSubmenuPhrase && markers.Find(L'|') < 0)
                    markers += L'|';
            }
        }
        // Here the caption is compared with the phrase in the current language, not with a fixed
        // English text.
        for (const UINT phrase : kSmallImagePhrases) {
            if (body == GetPhrase(phrase))
                image = GetPhraseImage(phrase, 0);
        }
    }
    // A phrase found by lookup may lack the dots of the resource text or already have them, so
    // they are added at most once.
    if (ellipsis && text.Right(3) != L"...")
        text += L"...";

    // When nothing is left to show, the raw resource text is used. Otherwise the markers return to
    // the front, where ApplyMarkers expects them.
    item->text = text.IsEmpty() ? resourceText : markers + text;
    item->button.SetImage(image);
    item->button.m_textColor = GetThemeColor(THEME_TEXT);
    if (shortcut) {
        CStringArray keys;
        GetCommandShortcutKeys(context, keys, id);
        // The key caps take three keys, and a shortcut with fewer fills the rest with empty
        // strings.
        const auto key = [&keys](INT_PTR index) { return index < keys.GetSize() ? keys[index] : CString(); };
        item->keys = CGrfxKeyCaps(key(0), key(1), key(2));
    }
    return item;
}

// Compares addresses without following the given one, so item data that belongs to some other menu
// simply gives null.
CCtrlMenu::CCtrlMenuItem* CCtrlMenu::Find(ULONG_PTR data) const
{
    const auto found = std::ranges::find_if(
        m_items, [data](const auto& item) { return reinterpret_cast<ULONG_PTR>(item.get()) == data; });
    return found == m_items.end() ? nullptr : found->get();
}

bool CCtrlMenu::MeasureItem(MEASUREITEMSTRUCT* measure)
{
    CCtrlMenuItem* const item = measure->CtlType == ODT_MENU ? Find(measure->itemData) : nullptr;
    if (!item)
        return false;
    const int icon = kImageClassPixels[m_imageSizeClass];
    measure->itemWidth = 100;
    // These sizes stand when the caption is empty, since the function then returns before
    // measuring the button.
    measure->itemHeight = item->id == kSubmenu ? 0 : icon + 5;
    if (item->id == 0) {
        measure->itemHeight = kSeparatorHeight;
        return true;
    }
    const CString shown = ApplyMarkers(*item);
    if (shown.IsEmpty())
        return true;
    item->button.SetText(shown);
    const CSize size = item->button.CalcSize(item->id == kSubmenu ? 200 : 800, 1000);
    measure->itemWidth = static_cast<UINT>(size.cx + 5 + MeasureKeyCaps(item->keys).cx);
    // A command's row is never lower than its icon plus 4: a 24 pixel icon and a caption 18 high
    // give 28. A submenu's row takes the caption's height alone.
    measure->itemHeight = static_cast<UINT>(item->id == kSubmenu ? size.cy : std::max<int>(size.cy, icon + 4));
    return true;
}

bool CCtrlMenu::DrawItem(DRAWITEMSTRUCT* draw)
{
    CCtrlMenuItem* const item = draw->CtlType == ODT_MENU ? Find(draw->itemData) : nullptr;
    if (!item)
        return false;
    CDC* const dc = CDC::FromHandle(draw->hDC);
    // A right-to-left menu's level mirrors its context, and the element mirrors itself by the
    // language: drawn unmirrored, in item rectangles that span the level alike both ways.
    const DWORD layout = dc->SetLayout(0);
    DrawItemUnmirrored(*item, dc, CRect(draw->rcItem), draw->itemState);
    // The device context was handed in by the menu, so its own layout is put back after drawing.
    dc->SetLayout(layout);
    return true;
}

void CCtrlMenu::DrawItemUnmirrored(CCtrlMenuItem& item, CDC* dc, const CRect& rect, UINT state)
{
    CGrfxDC context(nullptr, true, dc, rect, 0);
    context.FillSolidRect(rect.left, rect.top, rect.Width(), rect.Height(), GetThemeColor(THEME_WINDOW));

    if (item.id == 0) {
        // A separator is a line one pixel high, inset by 3 on both sides, that fades into the
        // window colour.
        const int middle = (rect.top + rect.bottom) / 2;
        context.GradientFill(RECT{rect.left + 3, middle, rect.right - 3, middle + 1},
            GetThemeColor(DarkThemeActive ? THEME_TEXT_ACCENT : THEME_TEXT), GetThemeColor(THEME_WINDOW),
            g_bRightToLeft ? 1 : 0, -1);
        return;
    }

    const bool disabled = (state & (ODS_GRAYED | ODS_DISABLED)) != 0;
    // A disabled item never counts as selected, so it gets no hover look while the cursor is on
    // it.
    const bool selected = !disabled && (state & ODS_SELECTED) != 0;
    CGrfxButton& button = item.button;
    button.SetText(ApplyMarkers(item));
    button.m_hoverLevel = selected ? 10 : 0;
    if (item.id == kExit || item.id == kClose)
        button.m_textColor = GetThemeColor(THEME_CLOSE_HOT);
    const int keysWidth = MeasureKeyCaps(item.keys).cx;
    // The row is split between caption and keys. In a row from 0 to 200 with keys 40 wide, the
    // caption gets 0 to 160 and the keys 160 to 200; right to left, the keys get 0 to 40 and the
    // caption 40 to 200.
    CRect face = rect;
    CRect keys = rect;
    if (g_bRightToLeft) {
        keys.right = keys.left + keysWidth;
        face.left += keysWidth;
    } else {
        keys.left = keys.right - keysWidth;
        face.right -= keysWidth;
    }
    button.Draw(context, face, false, disabled, selected);
    if (keysWidth > 0)
        DrawKeyCaps(item.keys, context.m_pDC, keys, disabled);
}

void RemoveMenuCommands(CMenu* menu, const UINT* ids)
{
    const auto listed = [ids](UINT id) {
        for (const UINT* entry = ids; *entry; ++entry) {
            if (*entry == id)
                return true;
        }
        return false;
    };
    // Walking backwards keeps the positions still to be visited valid when an item is removed.
    for (int position = menu->GetMenuItemCount() - 1; position >= 0; --position) {
        if (CMenu* const submenu = menu->GetSubMenu(position)) {
            // A submenu that is empty until it is filled as it opens is kept.
            const bool hadItems = submenu->GetMenuItemCount() > 0;
            RemoveMenuCommands(submenu, ids);
            if (hadItems && submenu->GetMenuItemCount() == 0)
                menu->DeleteMenu(position, MF_BYPOSITION);
        } else {
            const UINT id = menu->GetMenuItemID(position);
            // A separator reports the id 0, which also ends the list, so it is never looked up
            // there.
            if (id != 0 && listed(id))
                menu->RemoveMenu(position, MF_BYPOSITION);
        }
    }
    while (menu->GetMenuItemCount() > 0 && IsSeparatorAt(menu, 0))
        menu->RemoveMenu(0, MF_BYPOSITION);
    while (menu->GetMenuItemCount() > 0 && IsSeparatorAt(menu, menu->GetMenuItemCount() - 1))
        menu->RemoveMenu(menu->GetMenuItemCount() - 1, MF_BYPOSITION);
    // After a removal the next item moves into the same position, so the position advances only
    // when nothing was removed. Three separators in a row shrink to one.
    for (int position = 1; position < menu->GetMenuItemCount();) {
        if (IsSeparatorAt(menu, position) && IsSeparatorAt(menu, position - 1))
            menu->RemoveMenu(position, MF_BYPOSITION);
        else
            ++position;
    }
}
