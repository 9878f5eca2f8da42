#pragma once
// The controls that a pane's selection drives: the caption strip that holds a button per object kind,
// each named by the kind's name phrase, and the tab control that shows one tab per browse of the
// pressed kind. The window framework gives them to the pane; tests give small ones of their own.

#include "foundation/data/DataObjs.h"
#include "platform/mfc/String.h"
#include "platform/win/BaseTypes.h"

class CSchedKindCaption {
public:
    virtual void SetPressed(UINT buttonId, bool pressed) = 0;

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

protected:
    ~CSchedTabs() = default;
};

// The entry of a pane that a selection stands for (the institution, a vocabulary, a property row): the
// object it shows, the empty reference while it has none.
class CSchedSelectionItem {
public:
    virtual CDataObj GetObject() = 0;

protected:
    ~CSchedSelectionItem() = default;
};
