// Times the timetable view on the sample timetable of tools/timetable (1,500 lessons) with the factory
// cell formats, on the headless back end. Mode "compose": every lesson block of the week of each of the
// 60 groups composed by FillGridCell, beside its peer, the same blocks' property texts alone
// (CSchedCell::GetPropertyText of every visible item), and the colours of every cell (GetCellColors).
// Medians per block of several rounds. Used by tools/bench-view.

#include "document/VantorDoc.h"
#include "document/VantorDocPart.h"
#include "foundation/data/ObjKinds.h"
#include "grid/cell/GridInnerTextCell.h"
#include "options/OptCellSettings.h"
#include "options/OptFormatTextCell.h"
#include "options/Opts.h"
#include "platform/win/NativePath.h"
#include "schedule/browse/SchedBrowse.h"
#include "schedule/cells/SchedCell.h"
#include "tests/document/TestTimetableFiles.h"
#include "tools/timetable/BenchDocumentThread.h"
#include "tools/timetable/BenchTimetable.h"
#include "views/VantorCellCodes.h"
#include "views/VantorView.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kRounds = 7;

// One lesson block of a group's week.
struct Block {
    CSchedBrowse* browse;
    const CSchedCell* lesson;
    CDataObjs header;
};

// The median of the calls' times over the rounds, in microseconds.
double MedianMicroseconds(const std::vector<Block>& blocks, const std::function<void(const Block&)>& work)
{
    std::vector<double> times;
    times.reserve(blocks.size() * kRounds);
    for (int round = 0; round < kRounds; ++round) {
        for (const Block& block : blocks) {
            const auto start = std::chrono::steady_clock::now();
            work(block);
            times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        }
    }
    std::nth_element(times.begin(), times.begin() + static_cast<long>(times.size() / 2), times.end());
    return times[times.size() / 2];
}

int Compose(const CVantorView& view, const bench::BenchTimetable& timetable)
{
    std::vector<std::unique_ptr<CSchedBrowse>> browses;
    std::vector<Block> blocks;
    for (CObjGroup* group : timetable.groups) {
        browses.push_back(std::make_unique<CSchedBrowse>(kKindGroup, CDataObjs(group->m_selfRef), CDataObjs()));
        browses.back()->m_viewKind = kKindGroup;
        for (const CSchedCell& lesson : timetable.lessons) {
            if (lesson.GetActivity()->GetRefs(kKindGroup).Find(group->m_selfRef) >= 0)
                blocks.push_back({browses.back().get(), &lesson, CDataObjs(group->m_selfRef)});
        }
    }
    const COptFormatTextCell& format = view.GetCellOptions(*browses.front())->GetFormat(COptCellSettings::kKeyCell);
    std::vector<const COptFormatTextCellProperty*> items;
    for (int p = 0; p < COptFormatTextCellPart::kPositions; ++p)
        items.insert(items.end(), format.GetPosition(p).m_formats.begin(), format.GetPosition(p).m_formats.end());

    CGridInnerTextCell target;
    const double composed = MedianMicroseconds(blocks, [&](const Block& block) {
        view.FillGridCell(*block.browse, target, false, block.lesson, block.header, nullptr, nullptr, -1, nullptr, nullptr);
    });
    int length = 0;
    const double texts = MedianMicroseconds(blocks, [&](const Block& block) {
        for (const COptFormatTextCellProperty* item : items)
            length += block.lesson->GetPropertyText(CellObjectsCode(item->m_kind), item->m_propId).GetLength();
    });
    CDataColor text;
    CDataColors colors;
    const double colored = MedianMicroseconds(blocks, [&](const Block& block) {
        view.GetCellColors(block.browse, *block.lesson, text, colors);
    });
    std::printf("%zu lesson blocks of %zu groups, %zu visible items (%d characters of texts):\n", blocks.size(),
                timetable.groups.size(), items.size(), length / kRounds);
    std::printf("  composed (FillGridCell)      %7.2f us a block   (goal at most 20 us)\n", composed);
    std::printf("  property texts alone (peer)  %7.2f us a block   %.1f times (goal at most 3)\n", texts,
                texts > 0 ? composed / texts : 0.0);
    std::printf("  colours (GetCellColors)      %7.2f us a cell    (goal at most 3 us)\n", colored);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2 || std::strcmp(argv[1], "compose") != 0) {
        std::fprintf(stderr, "usage: %s compose\n", argv[0]);
        return 2;
    }
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "vantor-view-bench.plorx8";
    const CString path = WindowsPathFromNative(file.string()).c_str();
    if (!test::WriteTimetableParts(path, L"", {{L"T", L"<T><t i=\"T1\" N=\"Tom\"/></T>"}})) {
        std::fprintf(stderr, "%s: the timetable file could not be written\n", file.c_str());
        return 1;
    }
    // The sample's own institution outlives the document, whose close takes its look-ups away.
    const bench::BenchTimetable timetable;
    // The document keeps its options as the program's do.
    SetDocPartFactories({nullptr, &COpts::MakeForDocument, nullptr});
    bench::BenchDocumentThread thread;
    int result = 1;
    if (thread.Open(path) != nullptr) {
        {
            // The view of the document's options, without a window.
            const CVantorView view;
            result = Compose(view, timetable);
        }
        thread.Close();
    } else {
        std::fprintf(stderr, "%s: the timetable file did not open\n", file.c_str());
    }
    SetDocPartFactories({});
    std::filesystem::remove(file);
    return result;
}
