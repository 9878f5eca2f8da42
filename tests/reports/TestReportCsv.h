#pragma once
// A built report written through the test table as CSV and read back by python's csv module, which
// also checks that the grand total's title counts the data rows between the captions and the total.

#include "options/Opts.h"
#include "reports/RepReport.h"
#include "reports/RepUserData.h"
#include "tests/reports/TestReportTable.h"
#include "tests/support/CommandOutput.h"
#include "tests/support/FileTestFolder.h"
#include "tests/support/OutsideTool.h"
#include "tests/support/StringPrinter.h"
#include "vocabulary/PhraseLookup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace test {

// The document's options and report rows, which every report reads.
struct ReportPartsInstalled {
    ReportPartsInstalled() { SetDocPartFactories({nullptr, &COpts::MakeForDocument, &CRepUserData::MakeForDocument}); }
    ~ReportPartsInstalled() { SetDocPartFactories({}); }
};

struct ReportCsv {
    bool read = false;  // python3 ran and found the total right
    bool noPython = false;
    std::string failure;
    // The captions first, the grand total last.
    std::vector<std::vector<std::string>> rows;
};

// Python prints the rows with unit and record separators; it exits 3 when the total's title is not the
// total's phrase with the count of the rows between captions and total.
inline ReportCsv ReadReportCsv(CRepReport& report)
{
    ReportCsv csv;
    if (!OutsideToolFound("python3", "python3")) {
        csv.noPython = true;
        return csv;
    }
    report.exportTarget = CRepReport::kExportCsv;
    TestReportTable table(false, 800, 1280);
    report.FillGrid(table);
    FileTestFolder folder;
    folder.WriteFile("report.csv", table.ToCsv());
    folder.WriteFile("read.py",
                     "import csv, sys\n"
                     "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
                     "    rows = list(csv.reader(f))\n"
                     "if rows[-1][0] != sys.argv[2] + ': ' + str(len(rows) - 2):\n"
                     "    print('total ' + rows[-1][0] + ' over ' + str(len(rows) - 2) + ' rows')\n"
                     "    sys.exit(3)\n"
                     "sys.stdout.write('\\x1e'.join('\\x1f'.join(row) for row in rows))\n");
    const std::string total = WideToUtf8(static_cast<LPCTSTR>(GetPhrase(3514)));
    const CommandOutput read = RunShellCommand("python3 '" + folder.Native("read.py").string() + "' '"
                                               + folder.Native("report.csv").string() + "' '" + total + "' 2>&1");
    if (read.exitCode != 0) {
        csv.failure = read.output;
        return csv;
    }
    csv.read = true;
    std::size_t from = 0;
    for (;;) {
        const std::size_t end = read.output.find('\x1e', from);
        const std::string line = read.output.substr(from, end - from);
        std::vector<std::string>& row = csv.rows.emplace_back();
        for (std::size_t field = 0;;) {
            const std::size_t stop = line.find('\x1f', field);
            row.push_back(line.substr(field, stop - field));
            if (stop == std::string::npos)
                break;
            field = stop + 1;
        }
        if (end == std::string::npos)
            break;
        from = end + 1;
    }
    return csv;
}

}  // namespace test

// In a test's body: the report's CSV into the variable; the test skipped without python3, failed when
// python could not read the table or found its total wrong.
#define READ_REPORT_CSV(csv, report)                        \
    const test::ReportCsv csv = test::ReadReportCsv(report); \
    if (csv.noPython)                                        \
        GTEST_SKIP() << "python3 is missing";                \
    ASSERT_TRUE(csv.read) << csv.failure
