#pragma once
// What the side pane's forms on template 20582 share: the caption strip in place of the template's
// placeholder with the Filter drop of a check tree, and the layout of the scope tabs, the caption and
// the list from the top down.

#include "foundation/data/DataStringID.h"
#include "platform/win/BaseTypes.h"

class CBaseFormView;
class CCtrlCaption;
class CCtrlTabs;
class CCtrlTree;
class CWnd;

// After the form's own set-up: the form without its client edge, and the strip under the placeholder's
// id, its tip on. False when the strip has no window.
bool MakePaneCaption(CBaseFormView& form, CCtrlCaption& caption);
// The Filter drop (phrase 5485 with its image; its tip, or the text for none) with the separator after
// it; the drop's tree, null without one.
CCtrlTree* AddPaneFilterDrop(CCtrlCaption& caption, UINT filterId, const CDataStringID& tip);
// The tree's one column, "Type", 100 wide.
void AddPaneTypeColumn(CCtrlTree& tree);
// The tabs along the top, the caption below them and the list, when given, down to 2 pixels above the
// bottom, all drawn again.
void LayOutPaneForm(CWnd& form, CCtrlTabs& tabs, CCtrlCaption& caption, CWnd* list);
