/*
 * Times an engine's construction on the school's first week, then runs two of its building steps
 * again on the finished engine to time each alone. ShowFirstWeek also prepares the view's filter
 * for other benchmarks that build an engine, and has to run before the constructor.
 */
#include "tools/engine/EngineDaysBench.h"

#include "document/VantorDoc.h"
#include "engine/AutoEngine.h"
#include "engine/AutoExObjectInfo.h"
#include "foundation/data/ObjKinds.h"
#include "model/Objs.h"
#include "model/institution/ObjSchool.h"
#include "tests/engine/TestEngineView.h"
#include "tools/BenchSeconds.h"

#include <map>
#include <string>

namespace bench {
namespace {

double ExclusiveGoalSeconds(const std::string& size)
{
    static const std::map<std::string, double> goals = {{"S", 0.001}, {"M", 0.005}, {"L", 0.030}};
    return goals.at(size);
}

constexpr double kDaysGoalSeconds = 0.001;

std::string GridCounts(const CAutoEngine& engine)
{
    int slots = 0;
    for (const CAutoTimeScale& scale : engine.m_timeScales)
        slots += scale.m_lessonCount;
    return "days " + std::to_string(engine.m_nDays) + " time-scales " + std::to_string(engine.m_nTimeScales) +
           " slots " + std::to_string(slots);
}

std::string ExclusiveCounts(const CAutoEngine& engine)
{
    // Each unordered pair counts once: 30 rooms give 30 * 29 / 2 = 435. The inner condition keeps
    // the unsigned subtraction from wrapping when there are no rooms. The walks are halved because
    // the sum meets a walk at both of its ends.
    const size_t rooms = engine.m_roomInfos.size();
    size_t walks = 0;
    for (const auto& [id, info] : engine.m_exInfos)
        walks += info->m_travelTimes.size();
    return "rooms " + std::to_string(rooms) + " equipment " + std::to_string(engine.m_equipmentInfos.size()) +
           " room-pairs " + std::to_string(rooms * (rooms - (rooms != 0 ? 1 : 0)) / 2) + " walks " +
           std::to_string(walks / 2);
}

}  // namespace

void ShowFirstWeek(CVantorDoc& document, CSchedFilter& filter)
{
    CDataObjs days;
    document.GetSchool()->GetObjs(kKindDay)->GetAllRefs(days);
    // A school without days leaves the filter as it was.
    if (days.IsEmpty())
        return;
    // The first week is the parent of the first day in the list; no dates are compared. With ten
    // days spread evenly over two weeks, the loop adds five.
    const CDataObj week = days.GetAt(0).GetParent();
    filter.m_weeks.Add(week);
    for (int i = 0; i < days.GetCount(); ++i) {
        if (days.GetAt(i).GetParent().IsSame(week))
            filter.m_days.Add(days.GetAt(i));
    }
}

void ReportDaysFigures(CVantorDoc& document, const EngineBenchRun& run)
{
    test::TestEngineView view(&document);
    ShowFirstWeek(document, view.m_browse.m_filter);
    // If the document can't be taken over, nothing has been built yet and no figure is printed.
    if (!document.SetAutomaticOwner(true, RECT{}))
        return;
    CAutoEngine* engine = nullptr;
    const double built = SecondsOf([&] { engine = new CAutoEngine(&view); });
    document.SetAutomaticOwner(false, RECT{});
    // The construction is held to the sum of both steps' goals, for size M 0.001 + 0.005 = 0.006
    // s.
    PrintFigure("engine-days-and-exclusive", run, built, GridCounts(*engine) + " " + ExclusiveCounts(*engine),
                kDaysGoalSeconds + ExclusiveGoalSeconds(run.size));
    const double days = SecondsOf([engine] { engine->BuildDaysAndTimeScales(); });
    PrintFigure("engine-days-slots", run, days, GridCounts(*engine), kDaysGoalSeconds);
    const double exclusive = SecondsOf([engine] { engine->BuildExclusiveObjects(); });
    PrintFigure("engine-exclusive-objects", run, exclusive, ExclusiveCounts(*engine), ExclusiveGoalSeconds(run.size));
    engine->Release(false, CUtilThreadSafeBase::kWaitInfinite);
}

}  // namespace bench
