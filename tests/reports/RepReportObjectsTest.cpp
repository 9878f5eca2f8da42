/*
 * Checks the report that lists the objects of one kind, a row for each object the selection
 * admits. The tests build it for teachers, for the institution and for a kind that yields no rows,
 * then compare the CSV fields, row keys and object kinds.
 */
#include "reports/kinds/RepReportObjects.h"

#include "foundation/data/ObjPropertyIds.h"
#include "reports/kinds/RepReportFactory.h"
#include "tests/reports/TestReportSchool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace test {
namespace {

class RepReportObjectsTest : public ReportSchoolTest {
protected:
    // The institution's names shown, which a file without its schema does not declare.
    void ShowInstitutionNames()
    {
        COptFormatReportColumn* format = Formats(CRepReportObjects::kReportType).GetColumnFormat(CRepColumn::kColumnInstitution, true);
        format->m_initialised[kKindInstitution] = true;
        format->GetPropertyFormat(kPropName, true)->m_visible[kKindInstitution] = true;
    }

    CObj& ann = AddObject(kKindTeacher, L"Ann");
    CObj& bob = AddObject(kKindTeacher, L"Bob");
    CObj& cid = AddObject(kKindTeacher, L"Cid");
};

TEST_F(RepReportObjectsTest, OneRowPerObjectOfTheKindTheSelectionAdmits)
{
    // The institution is reported by its name, so the name is set and its column shown before any
    // report is built.
    School().m_strName = L"North";
    ShowInstitutionNames();
    struct Case {
        const char* name;
        int kind;
        CDataObjs selection;
        std::vector<std::string> firstFields;  // of the data rows
    };
    // Leaves out Bob, the middle one, so the case fails if the selection is ignored or read as a
    // range.
    CDataObjs annAndCid(ann.m_selfRef);
    annAndCid.Add(cid.m_selfRef);
    const Case cases[] = {
        {"every teacher", kKindTeacher, CDataObjs(), {"Ann", "Bob", "Cid"}},
        {"the selected teachers", kKindTeacher, annAndCid, {"Ann", "Cid"}},
        {"the institution", kKindInstitution, CDataObjs(), {"North"}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CRepReport> report = CreateReport(*m_document, CRepReportObjects::kReportType);
        // The cast gives null both for a missing report and for one of another class, so this
        // guards the calls that follow as well.
        ASSERT_NE(dynamic_cast<CRepReportObjects*>(report.get()), nullptr);
        ASSERT_TRUE(report->BuildFor(false, c.kind, c.selection, CSchedFilter(), nullptr)) << c.name;
        READ_REPORT_CSV(csv, *report) << " (" << c.name << ")";
        std::vector<std::string> fields;
        // Skips the heading and the total line: three teachers give five lines, of which 1 to 3
        // are read. Adding 1 to the index, instead of subtracting 1 from the unsigned size, keeps
        // the condition right for an empty table.
        for (std::size_t row = 1; row + 1 < csv.rows.size(); ++row)
            fields.push_back(csv.rows[row].front());
        EXPECT_EQ(fields, c.firstFields) << c.name;
    }
}

TEST_F(RepReportObjectsTest, AKindWithoutACollectionHasNoRows)
{
    std::unique_ptr<CRepReport> report = CreateReport(*m_document, CRepReportObjects::kReportType);
    // The build still reports success; a kind with nothing to list is an empty report and not a
    // failure.
    ASSERT_TRUE(report->BuildFor(false, kKindConflict, CDataObjs(), CSchedFilter(), nullptr));
    EXPECT_TRUE(report->GetRows().empty());
}

TEST_F(RepReportObjectsTest, RowsAreKeyedByTheObjectsIdAlone)
{
    std::unique_ptr<CRepReport> report = CreateReport(*m_document, CRepReportObjects::kReportType);
    ASSERT_TRUE(report->BuildFor(false, kKindTeacher, CDataObjs(bob.m_selfRef), CSchedFilter(), nullptr));
    ASSERT_EQ(report->GetRows().size(), 1u);
    // The key has no leading number, day or time, unlike the keys of the conflicts report.
    EXPECT_EQ(report->GetRows().front()->GetKey(), CString(L"Bob"));
    std::map<int, int> kinds;
    report->GetObjectKinds(kinds);
    EXPECT_EQ(kinds, (std::map<int, int>{{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {11, 1}, {13, 1}, {19, 1}}));
}

}  // namespace
}  // namespace test
