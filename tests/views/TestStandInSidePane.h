#pragma once
// For the view's tests: a side pane and an activities list that answer nothing of their own; a test
// overrides what it looks at.

#include "views/VantorViewBars.h"

namespace test {

class StandInActivitiesList : public CVantorActivitiesList {
public:
    void SetFrozen(bool) override {}
    void Refresh() override {}
    void SetRedraw(bool) override {}
    bool HasRow(const CObj&) const override { return false; }
    bool ShowsColumn(int) const override { return false; }
    int FindPropertyColumn(int, int) const override { return -1; }
    bool HasKindRows(int) const override { return false; }
    void MarkKindRows(int) override {}
    void MarkRow(const CObj&) override {}
    void RefreshRow(const CObj&) override {}
    void RefreshCell(const CObj&, int) override {}
    void RefreshProperty(const CObj&, int) override {}
    void Resort() override {}
};

class StandInSidePane : public CVantorSidePaneBar {
public:
    int GetActiveTab() const override { return 0; }
    void ShowObjectType(int) override {}
    void FillLists() override {}
    void ShowBrowse(const CSchedBrowse&) override {}
    void UpdateListCaptions() override {}
};

}  // namespace test
