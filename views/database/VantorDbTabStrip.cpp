/*
 * Fits a row of tabs between a page's caption strip and its splitter: the label font gives the
 * height, the splitter moves down by it, and the tabs then take that font.
 */
#include "views/database/VantorDbTabStrip.h"

#include "graphics/GrfxFont.h"
#include "platform/ui/windows/WindowStyles.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>

namespace {

constexpr UINT kPhraseTabFaces = 258;
constexpr int kTabFontSize = 105;

CGrfxFont& TabFont()
{
    return *GetGrfxFont(kTabFontSize, GetPhrase(kPhraseTabFaces), false, false, false, false, 0);
}

}  // namespace

int CVantorDbTabStrip::TabHeight()
{
    return TabFont().GetCharSize(nullptr, L'A').cy + 2;
}

bool CVantorDbTabStrip::CreateBelow(CWnd& page, CWnd& caption, CWnd& split, UINT id)
{
    CRect client;
    page.GetClientRect(&client);
    CRect above;
    caption.GetWindowRect(&above);
    // GetWindowRect answers in screen coordinates, while MoveWindow and Create take the page's
    // own.
    page.ScreenToClient(&above);
    const int top = above.bottom + TabHeight();
    // On a page too low for the strips the splitter gets height 0, not a negative one.
    split.MoveWindow(0, top, client.right, std::max<int>(client.bottom - top, 0));

    m_bRightToLeft = g_bRightToLeft;
    if (!Create(WS_CHILD | WS_VISIBLE, CRect(1, above.bottom + 1, client.right - 1, top + 1), &page, id))
        return false;
    // The three text states take the one font.
    LOGFONTW description{};
    TabFont().screenFont.GetLogFont(&description);
    for (CFont& font : m_fonts) {
        // A CFont can't take a new handle while it still holds one.
        font.DeleteObject();
        font.CreateFontIndirect(&description);
    }
    return true;
}
