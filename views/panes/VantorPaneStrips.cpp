/*
 * Builds and lays out the strips that the side pane's forms share. MakePaneCaption comes first,
 * since the filter drop and its separator go into the caption it creates with a provisional size.
 * LayOutPaneForm then gives the tabs, caption and list their real places from the form's client
 * area.
 */
#include "views/panes/VantorPaneStrips.h"

#include "controls/caption/CtrlCaption.h"
#include "controls/tabs/CtrlTabs.h"
#include "controls/tree/CtrlTree.h"
#include "controls/views/BaseFormView.h"
#include "graphics/GrfxUiMetrics.h"
#include "platform/gdi/DrawText.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>

namespace {

constexpr UINT kPaneCaptionId = 21377;
constexpr UINT kPaneFilterPhrase = 5485;
constexpr UINT kPaneTypeColumnPhrase = 3617;
constexpr CSize kPaneFilterDropSize(300, 270);
constexpr int kPaneTypeColumnWidth = 100;
constexpr int kPaneCaptionTop = 3;
constexpr int kPaneSeparatorGap = 6;
constexpr int kPaneListTop = 6;
// Taken off the height together with the tabs and the caption: the 6 pixels of kPaneListTop and 2
// left free below the list.
constexpr int kPaneListBottom = 8;

}  // namespace

bool MakePaneCaption(CBaseFormView& form, CCtrlCaption& caption)
{
    form.ModifyStyleEx(WS_EX_CLIENTEDGE, 0);
    // The template's placeholder gives way to the strip under the same id.
    if (CWnd* const placeholder = form.GetDlgItem(kPaneCaptionId))
        placeholder->DestroyWindow();
    // The width of 0 is provisional; LayOutPaneForm sets the real size. On failure the placeholder
    // is already gone, so the form is left with neither.
    if (!caption.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 30), &form, kPaneCaptionId))
        return false;
    caption.InitTip();
    return true;
}

CCtrlTree* AddPaneFilterDrop(CCtrlCaption& caption, UINT filterId, const CDataStringID& tip)
{
    const BOOL mirror = g_bRightToLeft ? TRUE : FALSE;
    const RECT rect{2, 1, 2 + UiBarButtonSize.cx, 1 + UiBarButtonSize.cy};
    caption.AddTreeDrop(rect, mirror, filterId, kPaneFilterDropSize.cx, GetPhraseImage(kPaneFilterPhrase, UiIconSizeClass),
                        kPaneFilterDropSize, false);
    caption.SetElementText(filterId, kPaneFilterPhrase, tip);
    // Measured from the drop's actual right edge, so the drop must be in the caption before its
    // separator.
    caption.AddSeparator(caption.GetElementRect(filterId).right + kPaneSeparatorGap + UiBarGap, mirror,
                         g_bRightToLeft ? 2 : 0, 0);
    return dynamic_cast<CCtrlTree*>(caption.GetDropPageWnd(filterId));
}

void AddPaneTypeColumn(CCtrlTree& tree)
{
    tree.InsertColumn(0, GetPhrase(kPaneTypeColumnPhrase), DT_LEFT, kPaneTypeColumnWidth, -1, static_cast<COLORREF>(-1));
}

void LayOutPaneForm(CWnd& form, CCtrlTabs& tabs, CCtrlCaption& caption, CWnd* list)
{
    // A layout asked for before the form or its tabs have windows does nothing.
    if (form.m_hWnd == nullptr || tabs.m_hWnd == nullptr)
        return;
    CRect client;
    form.GetClientRect(&client);
    const int tabsHeight = UiTextHeightPlus10;
    const int captionHeight = UiBarHeight;
    tabs.MoveWindow(0, 1, std::max(0, client.Width() - 1), tabsHeight);
    if (caption.m_hWnd != nullptr)
        caption.MoveWindow(0, tabsHeight + kPaneCaptionTop, client.Width(), captionHeight);
    // The caption's height is kept free even without a caption window. With a client area 200 wide
    // and 400 high, tabs of 30 and a bar of 26, the list starts at 62 and is 336 high, ending at
    // 398; its width is 198, or 196 from right to left.
    if (list != nullptr && list->m_hWnd != nullptr)
        list->MoveWindow(2, tabsHeight + captionHeight + kPaneListTop,
                         std::max(0, client.Width() - (g_bRightToLeft ? 4 : 2)),
                         std::max(0, client.Height() - tabsHeight - captionHeight - kPaneListBottom));
    form.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}
