#pragma once
// The tabs of a properties or mini-schedule pane on the themed tab strip: each tab keeps the objects
// it stands for as its data, owned here until the tabs go.

#include "schedule/browse/SchedPaneControls.h"

#include <memory>
#include <vector>

class CCtrlTabs;

class CCtrlPaneTabs : public CSchedTabs {
public:
    explicit CCtrlPaneTabs(CCtrlTabs& tabs) : m_tabs(tabs) {}

    void DeleteAllTabs() override;
    void AddTab(const CString& title, const CDataObjs& objects) override;
    int GetTabCount() override;
    // The owner hears of it as of any activation.
    void ActivateTab(int index) override;
    bool IsTabShown(int index) override;
    CDataObjs GetTabObjects(int index) override;
    void SetRedraw(bool redraw) override;

private:
    CCtrlTabs& m_tabs;
    std::vector<std::unique_ptr<CDataObjs>> m_objects;
};
