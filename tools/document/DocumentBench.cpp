// Times the opening of a timetable file written from the sample timetable (tools/timetable) at the
// scale given, with 200 dated days beside the five weekly ones, each holding its weekday's lessons:
// the document made on the file and its contents built; then the days' cells read again by the
// document's loaders beside the same days read on the calling thread alone, each followed by the
// conflicts' full recalculation, which is timed apart. The file stays for tools/bench-container to
// read, the floor of any load. Used by tools/bench-document.

#include "document/VantorDoc.h"
#include "model/ObjDay.h"
#include "model/SchedDay.h"
#include "platform/win/NativePath.h"
#include "tools/BenchSeconds.h"
#include "tools/timetable/BenchDocumentThread.h"
#include "tools/document/DocumentBenchFile.h"
#include "tools/document/DocumentStepBench.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The days whose stored cells the load read.
CDataObjs ReadDays(CVantorDoc& document)
{
    CDataObjs days;
    for (CSchedDay* record : document.GetDays()) {
        const CObjDay* day = CObjDay::FromRef(record->m_day);
        if (day != nullptr && !record->m_isChangesDay && day->m_schedStored && day->m_schedLoaded)
            days.Add(record->m_day);
    }
    days.Sort(true);
    return days;
}

// What the document's loaders do, on the calling thread alone.
void ReadDaysOnOneThread(CVantorDoc& document, const CDataObjs& days)
{
    document.GetSchedules().DeleteSchedules();
    for (int i = 0; i < days.GetCount(); ++i)
        document.GetSchedules().LoadPlannedDay(days.GetAt(i));
    document.GetConflicts().RecalculateAll();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3 || std::atoi(argv[1]) < 1) {
        std::fprintf(stderr, "usage: %s scale file\n", argv[0]);
        return 2;
    }
    const int scale = std::atoi(argv[1]);
    const CString path = WindowsPathFromNative(argv[2]).c_str();
    int lessons = 0;
    {
        bench::DocumentBenchFile file(scale);
        lessons = file.Lessons();
        if (!file.Write(path)) {
            std::fprintf(stderr, "%s: the timetable file could not be written\n", argv[2]);
            return 1;
        }
    }

    bench::BenchDocumentThread thread;
    CVantorDoc* document = nullptr;
    const double open = SecondsOf([&] { document = thread.Open(path); });
    if (document == nullptr) {
        std::fprintf(stderr, "%s: the timetable file did not open\n", argv[2]);
        return 1;
    }
    const CDataObjs days = ReadDays(*document);
    const double recalculation = SecondsOf([&] { document->GetConflicts().RecalculateAll(); });
    const double loaders = SecondsOf([&] { document->PrepareSchedules(); });
    const double alone = SecondsOf([&] { ReadDaysOnOneThread(*document, days); });
    const double step = TimeLessonStep(*document);
    thread.Close();
    std::printf("digest %ls\n", static_cast<LPCTSTR>(GetPasswordDigest(CString())));
    std::printf("%d lessons on %d days: open %.3f s; the days read by %d loaders %.3f s, on one thread %.3f s, "
                "each with the recalculation of %.3f s\n",
                lessons, days.GetCount(), open, std::min<int>(days.GetCount(), CVantorDoc::kMaxScheduleLoaders),
                loaders, alone, recalculation);
    std::printf("%d lessons: a step moving one lesson, applied and told to two views %.6f s\n", lessons, step);
    return 0;
}
