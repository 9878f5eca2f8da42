/*
 * Answers a report's questions from public fields that a test sets directly. Calls that change the
 * page write to the same fields, so a test can read the outcome back. Days and periods are left
 * out of this: their getters return empty lists and their setters do nothing.
 */
#pragma once
// For the report grid's tests: the reports page of a view, as the tests choose on it.

#include "foundation/data/DataObjs.h"
#include "foundation/data/ObjKinds.h"
#include "grid/reports/RepReportsPage.h"
#include "model/Objs.h"

#include <set>
#include <utility>
#include <vector>

namespace test {

// The reports page of a view, as the tests choose on it.
class RepListViewTestPage final : public CRepReportsPage {
public:
    explicit RepListViewTestPage(CVantorDoc* document) : document(document) {}

    CVantorDoc* GetReportDocument() const override { return document; }
    bool IsReportsPageShown() const override { return shown; }
    bool IsChangesMode() const override { return changesMode; }
    int GetSelectedReportKind() const override { return reportKind; }
    UINT GetReportKindFlags(int) const override { return 0; }
    int GetReportObjectKind() const override { return objectKind; }
    void EnableReportKinds(const std::set<int>& kinds, int pressed) override
    {
        // The pressed kind replaces whatever the test put in objectKind, so GetReportObjectKind
        // answers with it from then on.
        enabled = kinds;
        objectKind = pressed;
    }
    bool GetTickedObjects(CDataObjs& ticked) const override
    {
        // An empty list is still an answer: the result is true with no object ticked.
        ticked = objects;
        return true;
    }
    void SetTickedObjects(const CDataObjs& ticked) override { objects = ticked; }
    CDataObjs GetSelectedDays() const override { return CDataObjs(); }
    void SetSelectedDays(const CDataObjs&) override {}
    CDataObjs GetTickedPeriods() const override { return CDataObjs(); }
    void ShowPeriods(const CDataObjs&) override {}
    void OpenReportsOptions(int columnId, int propertyId) override { optionsOpened.emplace_back(columnId, propertyId); }

    // A plain pointer that is not deleted here, so the document must outlive the page's use of it.
    CVantorDoc* document;
    bool shown = true;
    bool changesMode = false;
    int reportKind = -1;
    int objectKind = kKindTeacher;
    std::set<int> enabled;
    CDataObjs objects;
    // One pair of column id and property id per OpenReportsOptions call, in call order.
    std::vector<std::pair<int, int>> optionsOpened;
};

}  // namespace test
