// The edits of the schedules container: filing lessons and blocked cells in the objects' schedules
// and taking them out again.

#include "foundation/data/ObjKinds.h"
#include "foundation/text/DataPhraseServices.h"
#include "foundation/threads/UtilProgressDelayed.h"
#include "foundation/threads/UtilThreadSafeShared.h"
#include "model/ObjActivity.h"
#include "model/ObjDay.h"
#include "schedule/SchedSourceDayTime.h"
#include "model/SchedTimes.h"
#include "schedule/SchedSchedules.h"
#include "schedule/Schedule.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/cells/SchedDocument.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

// The kinds whose schedules a lesson is filed in, in filing order, before its activity's.
constexpr int kFiledKinds[] = {kKindTeacher, kKindGroup, kKindRoom, kKindEquipment, kKindStudent, kKindSubject};

std::vector<CSchedTime> TimesOf(const CSchedTimes& times)
{
    std::vector<CSchedTime> list;
    for (POSITION at = times.GetHeadPosition(); at != nullptr;)
        list.push_back(times.GetNext(at));
    return list;
}

// The objects a cell is filed under, in filing order: a blocked cell's object, else every object of
// the kinds it involves.
template <class Visit>
void ForEachFilingObject(const CSchedCell& cell, Visit visit)
{
    if (cell.IsBlocked()) {
        visit(cell.GetBlockedFor());
        return;
    }
    if (cell.GetActivity() == nullptr)
        return;
    // The lists are read where they lie: filing is the bulk of reading a day.
    for (const int kind : kFiledKinds) {
        const CDataObjs* objects = cell.FindResourceObjects(kind);
        for (int i = 0; objects != nullptr && i < objects->GetCount(); ++i)
            visit(*objects->GetPtrAt(i));
    }
    visit(cell.m_activity);
}

template <class Visit>
void ForEachFilingSchedule(CSchedSchedules& schedules, const CSchedCell& cell, Visit visit)
{
    ForEachFilingObject(cell, [&schedules, &visit](const CDataObj& obj) {
        if (CSchedule* schedule = schedules.GetSchedule(obj, true); schedule != nullptr)
            visit(*schedule);
    });
}

// How far ahead each step of readying a lesson's activity runs.
constexpr size_t kLessonsPrefetched = 4;

bool Files(const CSchedCell& lesson)
{
    return lesson.GetActivity() != nullptr && lesson.m_time.IsValid();
}

// Every member alike, the quantity and marks of the day too.
bool IsSameTime(const CSchedTime& left, const CSchedTime& right)
{
    return left.m_obj.m_pObj == right.m_obj.m_pObj && left.m_obj.m_qty == right.m_obj.m_qty
        && left.m_obj.m_flags == right.m_obj.m_flags && left.m_start == right.m_start && left.m_end == right.m_end;
}

// The blocked cell of the object that SetBlocked adds in the range.
CSchedCell BlockedCell(const CDataObj& obj, const CSchedTime& time, const CString& text, int color)
{
    CSchedCell blocked{CDataObj()};
    blocked.m_time = time;
    blocked.m_blockedFor = obj;
    blocked.m_flags = CSchedCell::kBlocked;
    blocked.SetText(text);
    blocked.SetColor(color);
    return blocked;
}

// The progress title of removals given none.
constexpr UINT kPhraseDeletingCells = 5767;

}  // namespace

void CSchedSchedules::AddCell(const CSchedCell& cell)
{
    FileLesson(cell, true);
}

void CSchedSchedules::AddCells(const CSchedCell* first)
{
    CUtilThreadSafeLock lock(m_lock.get());
    for (const CSchedCell* cell = first; cell != nullptr; cell = cell->m_next)
        AddCell(*cell);
}

void CSchedSchedules::RemoveCell(const CSchedCell& cell)
{
    FileLesson(cell, false);
}

void CSchedSchedules::RemoveCells(const CSchedCell* first, const CString& text)
{
    CUtilThreadSafeLock lock(m_lock.get());
    if (first == nullptr)
        return;
    HWND bar = nullptr;
    HWND textWindow = nullptr;
    const bool hasWindow = m_document.GetProgressWindows(bar, textWindow);
    CUtilProgressDelayed progress(hasWindow, bar, textWindow);
    int remaining = 0;
    for (const CSchedCell* cell = first; cell != nullptr; cell = cell->m_next)
        ++remaining;
    const CString title = text.IsEmpty() ? GetDataPhrase(kPhraseDeletingCells) : text;
    for (const CSchedCell* cell = first; cell != nullptr; cell = cell->m_next) {
        RemoveCell(*cell);
        progress.Step(--remaining, title);
    }
}

void CSchedSchedules::UpdateCells(bool force, const CSchedCell* first)
{
    CUtilThreadSafeLock lock(m_lock.get());
    for (const CSchedCell* cell = first; cell != nullptr; cell = cell->m_next) {
        if (!cell->IsBlocked() && cell->GetActivity() == nullptr)
            continue;
        if (cell->m_time.IsValid()) {
            const CSchedCell filed = FilingCopy(*cell);
            ForEachFilingSchedule(*this, filed, [&filed, force](CSchedule& schedule) { schedule.UpdateCell(filed, force); });
        }
        if (IsMain())
            m_document.OnDayChanged(cell->m_time.m_obj);
    }
}

CSchedTime CSchedSchedules::FilingTime(const CSchedCell& cell)
{
    CSchedTime time = cell.m_time;
    const CDataObj source = cell.GetSource();
    time.m_obj =
        CSchedSourceDayTime::StandIn(cell.m_time.m_obj, source.IsSet() ? m_document.GetDaySchedule(source) : nullptr);
    return time.Clamped();
}

CSchedCell CSchedSchedules::FilingCopy(const CSchedCell& cell)
{
    CSchedCell filed(cell);
    filed.m_time = FilingTime(cell);
    return filed;
}

void CSchedSchedules::FileLesson(const CSchedCell& cell, bool add)
{
    CUtilThreadSafeLock lock(m_lock.get());
    const CSchedSourceDaysMemo memo;
    if (cell.IsBlocked()) {
        SetBlocked(add, cell.GetBlockedFor(), cell.m_time, cell.GetText(), cell.GetColor(), false);
        return;
    }
    CObjActivity* activity = cell.GetActivity();
    if (activity == nullptr || !cell.m_time.IsValid())
        return;
    const CSchedCell filed = FilingCopy(cell);
    // A lesson filed again keeps one copy.
    ForEachFilingSchedule(*this, filed, [&filed, add](CSchedule& schedule) {
        if (add)
            schedule.ReplaceCell(filed);
        else
            schedule.RemoveCell(filed);
    });
    if (IsMain()) {
        activity->RecordDayChange(filed.m_time.m_obj);
        m_document.OnDayChanged(cell.m_time.m_obj);
    }
}

std::vector<CSchedSchedules::CLessonFiling> CSchedSchedules::GatherFilings(std::span<const CSchedCell> lessons)
{
    std::vector<CLessonFiling> filings;
    // Room for the activity, a teacher, a group and a room of each lesson, as most lessons have: a day's
    // list grown from nothing was copied over and over.
    constexpr size_t kTypicalFilings = 4;
    filings.reserve(lessons.size() * kTypicalFilings);
    // Each lesson's first touches of its activity waited for memory, one after another: a few lessons
    // ahead its kind is readied, then its lists, then the objects they hold, each step needing the one
    // before it at hand.
    const auto activityAhead = [lessons](size_t at) {
        return at < lessons.size() ? lessons[at].GetActivity() : nullptr;
    };
    size_t lesson = 0;
    for (size_t at = 0; at < lessons.size(); ++at) {
        if (at + 3 * kLessonsPrefetched < lessons.size())
            PrefetchKindOf(lessons[at + 3 * kLessonsPrefetched].m_activity);
        if (const CObjActivity* activity = activityAhead(at + 2 * kLessonsPrefetched); activity != nullptr)
            activity->PrefetchRefs();
        if (const CObjActivity* activity = activityAhead(at + kLessonsPrefetched); activity != nullptr)
            activity->PrefetchRefObjects();
        const CSchedCell& cell = lessons[at];
        if (!Files(cell))
            continue;
        ForEachFilingObject(cell, [&filings, lesson](const CDataObj& obj) { filings.push_back({obj.m_pObj, lesson}); });
        ++lesson;
    }
    // Object by object, each object's lessons in their order: a schedule is looked up once, and its
    // records stay at hand while its lessons are filed. No schedule reads another's slots while filing.
    // The objects are held, not their references, so that neither the sort nor the filing under the lock
    // reaches into the activities' lists.
    SortByObject(filings);
    return filings;
}

void CSchedSchedules::SortByObject(std::vector<CLessonFiling>& filings)
{
    // Stable, by the objects' addresses a digit at a time from the lowest: a large day's filings took a
    // twentieth of reading its timetable to sort by comparisons.
    constexpr int kMostDigitBits = 12;
    if (filings.size() < 2)
        return;
    const auto address = [](const CLessonFiling& filing) { return reinterpret_cast<std::uintptr_t>(filing.obj); };
    // The bits that some address differs in from the first: the addresses agree in all others.
    const std::uintptr_t first = address(filings.front());
    std::uintptr_t differences = 0;
    for (const CLessonFiling& filing : filings)
        differences |= address(filing) ^ first;
    if (differences == 0)
        return;
    // The low bits and the high bits that no two addresses differ in need no pass, and the others are
    // shared out evenly among the passes. A digit has about as many counts as there are filings: a
    // large day sorts in fewer passes, and a short run does not clear and add up counts it never uses.
    const int low = std::countr_zero(differences);
    const int bits = std::bit_width(differences) - low;
    const int widest = std::min(static_cast<int>(std::bit_width(filings.size())), kMostDigitBits);
    const int passes = (bits + widest - 1) / widest;
    const int digitBits = (bits + passes - 1) / passes;
    const std::uintptr_t digitMask = (std::uintptr_t{1} << digitBits) - 1;
    // Each pass writes every filing over: the room it writes into is left as it comes.
    const size_t count = filings.size();
    const auto room = std::make_unique_for_overwrite<CLessonFiling[]>(count);
    CLessonFiling* from = filings.data();
    CLessonFiling* to = room.get();
    const size_t digits = size_t{1} << digitBits;
    std::array<size_t, size_t{1} << kMostDigitBits> starts;
    for (int shift = low; shift < low + bits; shift += digitBits) {
        const auto digit = [address, shift, digitMask](const CLessonFiling& filing) {
            return (address(filing) >> shift) & digitMask;
        };
        std::fill_n(starts.begin(), digits, 0);
        for (size_t at = 0; at < count; ++at)
            ++starts[digit(from[at])];
        size_t start = 0;
        for (size_t at = 0; at < digits; ++at)
            start += std::exchange(starts[at], start);
        for (size_t at = 0; at < count; ++at)
            to[starts[digit(from[at])]++] = from[at];
        std::swap(from, to);
    }
    if (from != filings.data())
        std::copy_n(from, count, filings.data());
}

std::span<std::unique_ptr<CSchedCell>> CSchedSchedules::CLessonPieces::Of(size_t lesson)
{
    return std::span(pieces).subspan(starts[lesson], starts[lesson + 1] - starts[lesson]);
}

CSchedSchedules::CLessonPieces CSchedSchedules::MakeLessonPieces(std::span<const CSchedCell> lessons)
{
    CLessonPieces made;
    made.starts.push_back(0);
    for (const CSchedCell& cell : lessons) {
        if (!Files(cell))
            continue;
        CSchedule::MakePieces(cell, made.pieces);
        made.starts.push_back(made.pieces.size());
    }
    return made;
}

void CSchedSchedules::FileLessons(std::span<const CSchedCell> lessons, const std::vector<CLessonFiling>& filings,
                                  CLessonPieces& pieces)
{
    CUtilThreadSafeLock lock(m_lock.get());
    const CSchedSourceDaysMemo memo;
    // A lesson whose filing time is its own is filed as it is: copying every lesson of a day is much
    // of its filing, and room for copies of them all would be touched for the few that are made.
    std::vector<CSchedCell> copies;
    std::vector<const CSchedCell*> filed;
    filed.reserve(lessons.size());
    for (const CSchedCell& cell : lessons) {
        if (!Files(cell))
            continue;
        const CSchedTime time = FilingTime(cell);
        if (IsSameTime(time, cell.m_time)) {
            filed.push_back(&cell);
            continue;
        }
        // The pieces made at its own time are not those it is filed as.
        for (std::unique_ptr<CSchedCell>& piece : pieces.Of(filed.size()))
            piece.reset();
        copies.emplace_back(cell).m_time = time;
        // Pointed at its copy once all are made and no longer move.
        filed.push_back(nullptr);
    }
    auto made = copies.cbegin();
    for (const CSchedCell*& lesson : filed) {
        if (lesson == nullptr)
            lesson = &*made++;
    }
    for (size_t at = 0; at < filings.size();) {
        CObj* obj = filings[at].obj;
        CSchedule* schedule = GetSchedule(CDataObj(obj), true);
        for (; at < filings.size() && filings[at].obj == obj; ++at) {
            if (schedule != nullptr)
                schedule->ReplaceCell(*filed[filings[at].lesson], pieces.Of(filings[at].lesson));
        }
    }
    if (!IsMain())
        return;
    auto copy = filed.cbegin();
    for (const CSchedCell& cell : lessons) {
        if (!Files(cell))
            continue;
        cell.GetActivity()->RecordDayChange((*copy++)->m_time.m_obj);
        m_document.OnDayChanged(cell.m_time.m_obj);
    }
}

bool CSchedSchedules::IsOwnDayBeside(const CDataObj& day)
{
    // A schedule that makes its record of the day asks the document for the day, which must be read
    // already; a slot filed asks for the day's source days, which the caller's memo keeps.
    const std::lock_guard turn(m_loadersTurn);
    const CObjDay* object = CObjDay::FromRef(day);
    if (object == nullptr || day.GetKind() != kKindDay || !object->m_schedLoaded
        || !CSchedSourceDaysMemo::GetSourceDays(day).IsEmpty())
        return false;
    m_document.GetDaySchedule(day);
    return true;
}

CSchedule* CSchedSchedules::FindScheduleBeside(CObj& obj)
{
    // Made under the object's stripe too, so the stripe alone guards what a made one is read from.
    if (const CSchedObject* data = obj.m_pSchedObject; IsMain() && data != nullptr && data->GetSchedule() != nullptr)
        return data->GetSchedule();
    const std::lock_guard turn(m_loadersTurn);
    return FindSchedule(CDataObj(&obj), true);
}

bool CSchedSchedules::GatherLessonsBeside(std::span<const CSchedCell> lessons, std::vector<const CSchedCell*>& filed)
{
    filed.reserve(lessons.size());
    for (const CSchedCell& cell : lessons) {
        if (!Files(cell))
            continue;
        // Without a source day, the filing time asks the document nothing.
        if (cell.GetSource().IsSet() || !IsSameTime(FilingTime(cell), cell.m_time))
            return false;
        if ((filed.empty() || !filed.back()->m_time.m_obj.IsSame(cell.m_time.m_obj)) && !IsOwnDayBeside(cell.m_time.m_obj))
            return false;
        filed.push_back(&cell);
    }
    return true;
}

bool CSchedSchedules::GatherBlockBeside(const CSchedCell& cell, std::optional<CSchedTime>& time)
{
    const CDataObj& obj = cell.GetBlockedFor();
    if (!obj.IsSet() || obj.GetKind() >= kKindSet)
        return true;
    // As SetBlocked files it: in one part, on its own day.
    CSchedTimes times;
    cell.m_time.AddClampedTo(times);
    const CSchedSourceDayTime sourceDays(times, nullptr);
    if (times.GetCount() != 1 || !IsOwnDayBeside(times.GetHead().m_obj))
        return false;
    time = times.GetHead();
    return true;
}

void CSchedSchedules::FileLessonsBeside(CDayRun& run, const std::vector<const CSchedCell*>& filed)
{
    const std::vector<CLessonFiling>& filings = run.filings;
    // One object's filings, from first to end, and the stripe that guards the object.
    struct CObjectFilings {
        size_t first;
        size_t end;
        std::mutex* stripe;
    };
    std::vector<CObjectFilings> objects;
    for (size_t at = 0; at < filings.size();) {
        const size_t first = at;
        while (at < filings.size() && filings[at].obj == filings[first].obj)
            ++at;
        objects.push_back({first, at, &StripeOf(filings[first].obj)});
    }
    // Loaders walk their objects from places of their own, so that they seldom meet at one.
    if (!objects.empty()) {
        const std::uint64_t day = Scatter(reinterpret_cast<std::uintptr_t>(filed.front()->m_time.m_obj.m_pObj));
        std::rotate(objects.begin(), objects.begin() + day % objects.size(), objects.end());
    }
    using Neighbours = std::span<const CObjectFilings>;
    const auto file = [&](Neighbours neighbours) {
        for (const CObjectFilings& object : neighbours) {
            CSchedule* schedule = FindScheduleBeside(*filings[object.first].obj);
            if (schedule == nullptr)
                continue;
            CSchedule::CReplacing replacing(*schedule);
            for (size_t at = object.first; at < object.end; ++at)
                replacing.Replace(*filed[filings[at].lesson], run.pieces.Of(filings[at].lesson));
        }
    };
    // Neighbours that share a stripe are filed under one hold of it: taking it for each wrote a line that
    // the other loaders were taking as well. Those that another loader is filing wait until the others
    // are filed.
    std::vector<Neighbours> busy;
    for (auto at = objects.cbegin(); at != objects.cend();) {
        std::mutex* shared = at->stripe;
        const auto end =
            std::find_if(at, objects.cend(), [shared](const CObjectFilings& next) { return next.stripe != shared; });
        const Neighbours neighbours(at, end);
        if (std::unique_lock stripe(*shared, std::try_to_lock); stripe.owns_lock())
            file(neighbours);
        else
            busy.push_back(neighbours);
        at = end;
    }
    for (const Neighbours neighbours : busy) {
        const std::lock_guard stripe(*neighbours.front().stripe);
        file(neighbours);
    }
}

bool CSchedSchedules::FileDayBeside(std::span<CDayRun> runs)
{
    // Every run is found to file on the day alone before any is filed: a day left to the whole lock is
    // filed there whole.
    std::vector<std::vector<const CSchedCell*>> lessons(runs.size());
    std::vector<std::optional<CSchedTime>> blocks(runs.size());
    for (size_t i = 0; i < runs.size(); ++i) {
        const CSchedCell& first = runs[i].cells.front();
        if (first.IsBlocked() ? !GatherBlockBeside(first, blocks[i]) : !GatherLessonsBeside(runs[i].cells, lessons[i]))
            return false;
    }
    // Run after run, as the part holds them, so that each schedule takes its cells in the part's order.
    for (size_t i = 0; i < runs.size(); ++i) {
        const CSchedCell& first = runs[i].cells.front();
        if (!first.IsBlocked()) {
            FileLessonsBeside(runs[i], lessons[i]);
        } else if (blocks[i].has_value()) {
            const CDataObj& obj = first.GetBlockedFor();
            const std::lock_guard stripe(StripeOf(obj.m_pObj));
            if (CSchedule* schedule = FindScheduleBeside(*obj.m_pObj); schedule != nullptr)
                schedule->AddCell(BlockedCell(obj, *blocks[i], first.GetText(), first.GetColor()), false);
        }
    }
    if (!IsMain())
        return true;
    const std::lock_guard turn(m_loadersTurn);
    for (size_t i = 0; i < runs.size(); ++i) {
        if (blocks[i].has_value())
            m_document.OnDayChanged(blocks[i]->m_obj);
        for (const CSchedCell* cell : lessons[i]) {
            cell->GetActivity()->RecordDayChange(cell->m_time.m_obj);
            m_document.OnDayChanged(cell->m_time.m_obj);
        }
    }
    return true;
}

void CSchedSchedules::SetBlocked(bool add, const CDataObj& obj, const CSchedTime& time, const CString& text, int color,
                                 bool all)
{
    CUtilThreadSafeLock lock(m_lock.get());
    if (!obj.IsSet() || obj.GetKind() >= kKindSet)
        return;
    CSchedTimes times;
    time.AddClampedTo(times);
    const CSchedSourceDayTime sourceDays(times, nullptr);
    CSchedule* schedule = GetSchedule(obj, true);
    for (const CSchedTime& part : TimesOf(times)) {
        if (add) {
            schedule->AddCell(BlockedCell(obj, part, text, color), false);
        } else {
            const CSchedCellPtr present = schedule->GetCells(part, false, true, true);
            for (const CSchedCell* cell = present.GetFirst(); cell != nullptr; cell = cell->m_next) {
                if (cell->IsBlocked() && cell->m_blockedFor.IsSame(obj)
                    && (all || (cell->GetText() == text && cell->GetColor() == color)))
                    schedule->RemoveCell(*cell);
            }
        }
        if (IsMain())
            m_document.OnDayChanged(part.m_obj);
    }
}

void CSchedSchedules::RemoveBlocked(const CDataObj& obj, const CSchedTime& time)
{
    SetBlocked(false, obj, time, CString(), -1, true);
}

bool CSchedSchedules::HasBlockedCell(const CDataObj& obj, const CSchedTime& time)
{
    CUtilThreadSafeLock lock(m_lock.get());
    CSchedule* schedule = GetSchedule(obj, true);
    return schedule != nullptr && schedule->IsBlockedInRange(time);
}

void CSchedSchedules::ClearDays(bool withCells, bool withFixated, bool withBlocked, const CDataObjs* days)
{
    CUtilThreadSafeLock lock(m_lock.get());
    for (auto& [obj, data] : m_objects) {
        if (CSchedule* schedule = data->GetSchedule(); schedule != nullptr)
            schedule->ClearDays(withCells, withFixated, withBlocked, days);
        if (withCells && withFixated)
            data->Clear();
    }
}
