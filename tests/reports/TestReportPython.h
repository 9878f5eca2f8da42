#pragma once
// Built reports written through the test table as CSV files, and a python3 script run on them that
// reckons from the rows what the report totals and prints what disagrees.

#include "reports/RepReport.h"
#include "tests/reports/TestReportTable.h"
#include "tests/support/CommandOutput.h"
#include "tests/support/FileTestFolder.h"
#include "tests/support/OutsideTool.h"

#include <string>
#include <utility>
#include <vector>

namespace test {

struct ReportCheck {
    bool noPython = false;
    bool passed = false;
    std::string output;  // what the script printed
};

// Each report goes into its file, named as given, which the script receives in that order after its own
// path; the check passes when the script exits 0.
inline ReportCheck CheckReportsWithPython(const std::vector<std::pair<std::string, CRepReport*>>& reports,
                                          const std::string& script)
{
    ReportCheck check;
    if (!OutsideToolFound("python3", "python3")) {
        check.noPython = true;
        return check;
    }
    FileTestFolder folder;
    std::string command = "python3 '" + folder.Native("check.py").string() + "'";
    for (const auto& [name, report] : reports) {
        report->exportTarget = CRepReport::kExportCsv;
        TestReportTable table(false, 800, 1280);
        report->FillGrid(table);
        folder.WriteFile(name, table.ToCsv());
        command += " '" + folder.Native(name).string() + "'";
    }
    folder.WriteFile("check.py", script);
    const CommandOutput run = RunShellCommand(command + " 2>&1");
    check.passed = run.exitCode == 0;
    check.output = run.output;
    return check;
}

}  // namespace test

// In a test's body: the test skipped without python3 (failed under CI), failed when the script does.
#define CHECK_REPORTS_WITH_PYTHON(reports, script)                           \
    do {                                                                      \
        const test::ReportCheck check = test::CheckReportsWithPython(reports, script); \
        if (check.noPython)                                                   \
            GTEST_SKIP() << "python3 is missing";                             \
        EXPECT_TRUE(check.passed) << check.output;                            \
    } while (false)
