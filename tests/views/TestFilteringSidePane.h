#pragma once
// For the view's tests: a side pane whose activities list keeps the types of its filter.

#include "views/VantorViewBars.h"

namespace test {

class CFilteringSidePane final : public CVantorSidePaneBar {
public:
    explicit CFilteringSidePane(int filter) : m_filter(filter) {}
    int GetActiveTab() const override { return 0; }
    void ShowObjectType(int) override {}
    void FillLists() override {}
    void ShowBrowse(const CSchedBrowse&) override {}
    void UpdateListCaptions() override {}
    int GetActivitiesTypeFilter() const override { return m_filter; }

private:
    int m_filter;
};

}  // namespace test
