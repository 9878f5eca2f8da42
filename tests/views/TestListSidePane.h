#pragma once
// For the view's tests: a side pane that holds nothing but a stand-in activities list, which the test
// keeps.

#include "views/VantorViewBars.h"

namespace test {

class TestListSidePane final : public CVantorSidePaneBar {
public:
    explicit TestListSidePane(CVantorActivitiesList& list) : m_list(list) {}
    int GetActiveTab() const override { return 0; }
    void ShowObjectType(int) override {}
    void FillLists() override {}
    void ShowBrowse(const CSchedBrowse&) override {}
    void UpdateListCaptions() override {}
    CVantorActivitiesList* GetActivitiesList() override { return &m_list; }

private:
    CVantorActivitiesList& m_list;
};

}  // namespace test
