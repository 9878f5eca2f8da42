// Times the page pipeline of a PDF export on the generated medium school (tools/engine/BenchSchool.h, M,
// its planted timetable) opened into the headless main frame: the weeks of its first 60 teachers, one
// table a page on A4 landscape, run by a Settings page without a window from the collection of the
// tables to the written file. Prints the best of a few rounds with the share of each stage (the
// collection, the export grid's fills by the timetable view, their layout and drawing on the pages, the
// PDF), beside pdftocairo writing the same file again. A measurement, not a test. Used by
// tools/bench-export.

#include "document/VantorDoc.h"
#include "export/PrintExpSettingsView.h"
#include "export/run/PrintExpRunHost.h"
#include "foundation/data/ObjKinds.h"
#include "model/institution/ObjSchool.h"
#include "options/Opts.h"
#include "options/export/OptExports.h"
#include "platform/print/PrinterList.h"
#include "platform/print/VSPdf.h"
#include "platform/print/VSPrinter8.h"
#include "platform/win/ErrorCodes.h"
#include "platform/win/NativePath.h"
#include "schedule/browse/SchedBrowse.h"
#include "tools/BenchSeconds.h"
#include "tools/BenchViewWindow.h"
#include "tools/engine/BenchSchoolFile.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>

namespace {

constexpr int kTeachers = 60;
constexpr int kRounds = 3;
constexpr uint32_t kSeed = 1;
constexpr double kGoalSeconds = 2.0;
constexpr int kLandscape = 1;
constexpr int kA4 = 9;

// The run's stages as the Settings page goes through them.
struct Stages {
    double collected = 0;
    double filled = 0;
    double drawn = 0;  // the pages, fills included
    double written = 0;
    double Total() const { return collected + drawn + written; }
};

class TimedPage final : public CPrintExpSettingsView {
public:
    using CPrintExpSettingsView::CPrintExpSettingsView;

    Stages stages;

protected:
    bool ExportPages(bool& pagesMade) override
    {
        bool done = false;
        stages.drawn += SecondsOf([&] { done = CPrintExpSettingsView::ExportPages(pagesMade); });
        return done;
    }
    void FillExportGrid(CSchedBrowse& browse, CGridCells& grid) override
    {
        stages.filled += SecondsOf([&] { CPrintExpSettingsView::FillExportGrid(browse, grid); });
    }
};

// The set of the benchmark: the teachers' weeks of the view's table, one a page, into a PDF.
void SetUp(COptExport& set, CVantorView& view)
{
    set.m_exportTo = COptExport::kExportPdf;
    set.m_device = kPdfFilePrinter;
    set.m_contentType = 1;
    set.m_orientation = kLandscape;
    set.m_paperSize = kA4;
    set.m_objectPerPage = 1;
    set.m_objTypes.RemoveAll(true);
    set.m_objTypes.Add(kKindTeacher);
    CDataObjs& teachers = *set.m_choices.Lookup(kKindTeacher);
    teachers.RemoveAll(true);
    for (int index = 0; index < kTeachers; ++index) {
        const std::wstring id = bench::BenchSchoolFile::Id(L"T", index);
        if (CObj* const teacher = view.GetDoc()->GetSchool()->FindObjectById(id.c_str()))
            teachers.Add(CDataObj(teacher));
    }
    const CSchedFilter& shown = view.GetActiveBrowse()->m_filter;
    set.m_filter.m_terms.Copy(shown.m_terms);
    set.m_filter.m_days.Copy(shown.m_days);
}

// One run into the file; false with its cause on the standard error.
bool Run(CVantorView& view, COpts& options, const std::filesystem::path& file, Stages& stages, int& pages)
{
    CPrintExpHeadlessHost host;
    CVSPrinter8 control;
    TimedPage page(options, *COptExports::Of(options), host);
    page.SetPrintControl(&control);
    page.CreateExportGrid(&view, &view);
    bool made = false;
    const double exported = SecondsOf([&] {
        page.BeginRun();
        page.Export(true, &made);
    });
    if (!made) {
        std::fprintf(stderr, "no page was made (the setting to blame is item %d)\n", page.GetNothingToExportItem());
        return false;
    }
    DWORD written = ERROR_SUCCESS;
    page.stages.written = SecondsOf([&] { written = CVSPdf().ConvertDocument(control.GetDispatch(), file); });
    if (written != ERROR_SUCCESS)
        return false;
    page.stages.collected = exported - page.stages.drawn;
    stages = page.stages;
    pages = page.GetRunPageCount();
    return true;
}

void PrintStage(const char* what, double seconds, double total, int tables)
{
    std::printf("  %-34s %7.3f s  %5.1f %%  %6.2f ms a table\n", what, seconds, total > 0 ? 100 * seconds / total : 0.0,
                1e3 * seconds / std::max(tables, 1));
}

}  // namespace

int main()
{
    COptExports::Install();
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "vantor-export-bench-files";
    std::filesystem::create_directories(folder);
    const std::filesystem::path school = folder / "school-M.plorx8";
    const std::filesystem::path pdf = folder / "teachers.pdf";
    const std::filesystem::path again = folder / "teachers-again.pdf";
    const CString path = WindowsPathFromNative(school.string()).c_str();
    if (!bench::BenchSchoolFile(bench::BenchSchool(bench::kBenchSchoolSizes[1], kSeed), bench::BenchSchoolFile::kFull)
             .Write(path)) {
        std::fprintf(stderr, "%s: the timetable file could not be written\n", school.c_str());
        return 1;
    }
    int result = 1;
    {
        bench::ViewWindow window("vantor-export-bench");
        CVantorView* const view = window.IsMade() ? window.Open(path) : nullptr;
        auto* const options = view != nullptr ? dynamic_cast<COpts*>(view->GetDoc()->GetOptions()) : nullptr;
        if (options == nullptr || view->GetActiveBrowse() == nullptr) {
            std::fprintf(stderr, "the timetable did not open into the view\n");
        } else {
            SetUp(COptExports::Of(*options)->GetActive(), *view);
            Stages best;
            double bestTotal = std::numeric_limits<double>::max();
            int pages = 0;
            result = 0;
            for (int round = 0; round < kRounds && result == 0; ++round) {
                Stages stages;
                if (!Run(*view, *options, pdf, stages, pages)) {
                    result = 1;
                } else if (stages.Total() < bestTotal) {
                    best = stages;
                    bestTotal = stages.Total();
                }
            }
            if (result == 0) {
                const std::string command = "pdftocairo -pdf '" + pdf.string() + "' '" + again.string() + "'";
                bool peerWrote = false;
                const double peer = SecondsOf([&] { peerWrote = std::system(command.c_str()) == 0; });
                std::printf("%d teachers of school M, %d pages of A4 landscape into a PDF, best of %d rounds:\n",
                            kTeachers, pages, kRounds);
                std::printf("  collected, drawn and written       %7.3f s  (goal at most %.0f s on one core)\n",
                            bestTotal, kGoalSeconds);
                PrintStage("the tables collected", best.collected, bestTotal, kTeachers);
                PrintStage("the export grid filled by the view", best.filled, bestTotal, kTeachers);
                PrintStage("laid out and drawn on the pages", best.drawn - best.filled, bestTotal, kTeachers);
                PrintStage("written as PDF", best.written, bestTotal, kTeachers);
                std::printf("  pdftocairo writing it again (peer) %7.3f s%s\n", peer,
                            peerWrote ? "" : "  (pdftocairo failed: poppler-utils)");
            }
        }
        window.Close();
        bench::DrainMessages();
    }
    std::filesystem::remove_all(folder);
    return result;
}
