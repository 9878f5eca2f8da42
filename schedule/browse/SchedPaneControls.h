#pragma once
// The controls that a pane's selection drives: the caption strip that holds a button per object kind,
// each named by the kind's name phrase, and the tab control that shows one tab per browse of the
// pressed kind. The window framework gives them to the pane; tests give small ones of their own.

#include "foundation/data/DataObjs.h"
#include "platform/mfc/values/Rect.h"
#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"
#include "vocabulary/GrfxImage.h"

class CSchedKindCaption {
public:
    virtual bool HasButton(UINT buttonId) = 0;
    // Its text is its tip: the kind's name and a hint line.
    virtual void AddButton(UINT buttonId, const CGrfxImage& image, const CString& text) = 0;
    virtual void HideButton(UINT buttonId) = 0;
    virtual void ShowButton(UINT buttonId, const CRect& rect) = 0;
    virtual void SetPressed(UINT buttonId, bool pressed) = 0;
    virtual void SetButtonImage(UINT buttonId, const CGrfxImage& image) = 0;
    // The button size and spacing of the current style.
    virtual CSize GetButtonSize() = 0;
    virtual int GetButtonSpacing() = 0;
    // Switched back on, the strip is repainted.
    virtual void SetRedraw(bool redraw) = 0;

protected:
    ~CSchedKindCaption() = default;
};

class CSchedTabs {
public:
    virtual void DeleteAllTabs() = 0;
    // The tab carries the objects as its data.
    virtual void AddTab(const CString& title, const CDataObjs& objects) = 0;
    virtual int GetTabCount() = 0;
    virtual void ActivateTab(int index) = 0;
    virtual bool IsTabShown(int index) = 0;
    virtual CDataObjs GetTabObjects(int index) = 0;
    // Switched back on, the tabs are repainted.
    virtual void SetRedraw(bool redraw) = 0;

protected:
    ~CSchedTabs() = default;
};

// The entry of a pane that a selection stands for (the institution, a vocabulary, a property row): the
// object it shows, the empty reference while it has none.
class CSchedSelectionItem {
public:
    virtual CDataObj GetObject() = 0;
    // The entry's own picture; without a strip the kind's shows.
    virtual CGrfxImage GetImage() { return CGrfxImage(); }

protected:
    ~CSchedSelectionItem() = default;
};
