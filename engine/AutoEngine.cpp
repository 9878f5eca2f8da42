/*
 * Builds the scheduling model as the engine is constructed, puts the contradictions found to the
 * user, and then answers look-ups on slots, times and status text. The constructor stores the
 * document before BuildModel, which reads it, and the building steps leave their problem texts in
 * m_messages. An empty list attaches the engine to the view at once; otherwise the user's answer
 * decides. Slot look-ups share m_timeScales but differ on a bad index: GetLessonRecord throws for
 * a time scale outside the model, while HoldsSlot and the same-name look-ups return an empty
 * answer.
 */
#include "engine/AutoEngine.h"

#include "document/VantorAppThread.h"
#include "document/VantorDoc.h"
#include "engine/AutoEngineView.h"
#include "engine/AutoExObjectInfo.h"
#include "engine/AutoExTypeInfo.h"
#include "engine/AutoIDInfo.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/threads/UtilProgress.h"
#include "model/Objs.h"
#include "model/institution/ObjSchool.h"
#include "platform/mfc/values/InvalidArgException.h"
#include "platform/ui/windows/WindowProperties.h"
#include "platform/win/processes/Thread.h"
#include "schedule/cells/SchedLessons.h"
#include "schedule/seams/SchedMessageWindow.h"
#include "vocabulary/LangIconText.h"
#include "vocabulary/PhraseLookup.h"

#include <utility>

namespace {

constexpr UINT kEngineEnteringPhrase = 5393;
constexpr UINT kEngineInitializingPhrase = 5394;
constexpr UINT kEngineContinueImagePhrase = 1;
constexpr UINT kEngineContinuePhrase = 5307;
constexpr UINT kEngineCancelPhrase = 2;
constexpr UINT kEngineWarningImagePhrase = 2981;
constexpr UINT kEngineWarningPhrase = 3532;
constexpr UINT kEngineContradictionsTextPhrase = 5398;
constexpr UINT kEngineContradictionsPhrase = 5397;
constexpr int kEngineImageSize = 2;
constexpr int kEngineProgressRange = 100;
// BuildModel calls StepProgress this many times, so a step added there or taken out changes this
// count too.
constexpr int kEngineProgressSteps = 3;
constexpr int kEngineProgressSpan = 5;
constexpr DWORD kContradictionsOptions = 2;

// The result goes between the square brackets of the message markup that ShowContradictions
// formats.
CString EnginePhraseImageKey(UINT phrase)
{
    return IconTextFromImages({GetPhraseImage(phrase, kEngineImageSize)});
}

}  // namespace

CAutoEngine::CAutoEngine(CAutoEngineView* view) : m_pView(view), m_modelThread(GetCurrentThreadId())
{
    SetProp(GetThreadMainWnd(), kWindowProperty, this);
    m_pDoc = view->GetDoc();
    CString status;
    status.Format(L"|{118}+{%s}+{%s\n}", GetPhrase(kEngineEnteringPhrase), GetPhrase(kEngineInitializingPhrase));
    SetStatusText(status);

    HWND bar = nullptr;
    HWND text = nullptr;
    m_pDoc->GetProgressWindows(bar, text);
    BeginProgress(bar, text, kEngineProgressRange, GetPhrase(kEngineEnteringPhrase));
    BuildModel(true);
    EndProgress();

    // Decided only after the whole build, since any step may add a text and none of them ends the
    // build early.
    m_bReady = m_messages.empty() ? 1 : 0;
    if (m_bReady != 0)
        m_pView->AttachEngine(this, 0);
    else
        ShowContradictions();
}

// Clearing by hand keeps the release order of ClearModel, instead of leaving it to the member
// destructors, which run in reverse order of declaration.
CAutoEngine::~CAutoEngine() { ClearModel(); }

// Later steps read what earlier ones left: resource groups need the records, and cells are loaded
// into groups that already carry their blocks. The capacity check comes last because it compares
// the lessons still to place with the free cells, which are known only once the timetable is
// loaded.
void CAutoEngine::BuildModel(bool showProgress)
{
    CObjSchool& school = *m_pDoc->GetSchool();
    if (CObjs* activities = school.GetObjs(kKindActivity))
        m_bOnline = activities->m_infos.IsEnabled(kPropActivityOnline);
    m_nOnlineGap = m_pDoc->GetOnlineGap();

    BeginProgressSteps(kEngineProgressSteps, kEngineProgressSpan, CString(), 0, 100);
    BuildDaysAndTimeScales();
    StepProgress(CString());
    BuildExclusiveObjects();
    StepProgress(CString());
    StepProgress(CString());
    BuildActivities();
    BuildResourceGroups();
    BuildConflictMaps();
    CollectGroupTimeScales();
    ApplyBlocks(showProgress);
    CompileConstraints();
    LinkDocumentConstraints();
    LoadTimetable(showProgress);
    CheckCapacity();
}

void CAutoEngine::ClearModel()
{
    // The records go first, then the groups that point at them, then the compiled set, whose
    // instances and kinds leave the document's.
    ClearObjectGroupMaps();
    DeleteInfos();
    DeleteExclusiveObjects();
    m_groups.RemoveAll();
    m_constraints.Clear();
    m_pCellsConstraint = nullptr;
    // The counters return to their initial values, so a rebuilt model numbers its entries from 1
    // as a new engine does.
    m_nNextTypeID = 1;
    m_nNextExObjectID = 1;
    m_nNextInfoID = 1;
}

void CAutoEngine::ShowContradictions()
{
    CString answers;
    // Each answer's number follows its button text, 800 for continue and 801 for cancel, and is
    // what the result of ShowSchedMessage is compared with below.
    answers.Format(L"@{}+{[%s]>%s \u00BB}+{%d}+{[%s]>%s}+{%d}", EnginePhraseImageKey(kEngineContinueImagePhrase),
                   GetPhrase(kEngineContinuePhrase), kContinueAnswer, EnginePhraseImageKey(kEngineCancelPhrase),
                   GetPhrase(kEngineCancelPhrase), kCancelAnswer);
    CSchedMessageParams params;
    params.m_text.Format(L"|{[%s]}+{%s}+{%s}%s", EnginePhraseImageKey(kEngineWarningImagePhrase),
                         GetPhrase(kEngineWarningPhrase), GetPhrase(kEngineContradictionsTextPhrase), answers);
    // The answers already end the first part of the text, so the contradictions are listed after
    // them, in the order found.
    for (const CString& message : m_messages)
        params.m_text.AppendFormat(L"|{75}+{}+{%s}", message);
    params.m_caption.Format(L"%s (%d)", GetPhrase(kEngineContradictionsPhrase), static_cast<int>(m_messages.size()));
    params.m_buttons = {120, 8, 5, 12, 0};
    params.m_options = kContradictionsOptions;
    params.m_anchor = m_pView->GetEngineBarRect();
    // Any result other than 800 counts as a refusal: the engine stays unready and is not attached
    // to the view.
    if (ShowSchedMessage(params) == kContinueAnswer) {
        m_bReady = 1;
        m_pView->AttachEngine(this, 1);
    } else {
        m_bReady = 0;
    }
}

CAutoDayLesson& CAutoEngine::GetLessonRecord(int lesson, int day, int timeScale)
{
    // The const overload does the check and the look-up; the cast only gives back the write access
    // that as_const took away, as this object is not const here.
    return const_cast<CAutoDayLesson&>(std::as_const(*this).GetLessonRecord(CAutoTimeSlot(lesson, day, timeScale)));
}

const CAutoDayLesson& CAutoEngine::GetLessonRecord(const CAutoTimeSlot& place) const
{
    // Checked before the cast to size_t, which would turn -1 into a huge index. The table takes
    // the day first and then the lesson, the reverse of the slot's constructor.
    if (place.m_timeScale < 0 || place.m_timeScale >= m_nTimeScales)
        AfxThrowInvalidArgException();
    return m_timeScales[static_cast<size_t>(place.m_timeScale)].m_dayLessons.At(place.m_day, place.m_lesson);
}

uint32_t CAutoEngine::GetBreakBits(int timeScale, int day) const
{
    // A slot's bit fits the 32 bits because kMostLessonsPerDay is 20. An index outside the time
    // scales throws.
    return m_timeScales.at(static_cast<size_t>(timeScale)).m_breaks.at(static_cast<size_t>(day));
}

const CSchedTime& CAutoEngine::GetLessonTime(const CAutoTimeSlot& place) const
{
    return GetLessonRecord(place).m_time;
}

int CAutoEngine::GetGapMinutes(const CAutoTimeSlot& a, const CAutoTimeSlot& b) const
{
    return GetGapMinutes(GetLessonTime(a), GetLessonTime(b));
}

int CAutoEngine::GetGapMinutes(const CSchedTime& first, const CSchedTime& second)
{
    // With times in minutes, 480 to 525 and 540 to 585 give 540 - 525 = 15, in either order of the
    // arguments. Both comparisons are strict, so 480 to 525 and 525 to 570 pass both and give 0,
    // as overlapping times do.
    if (first.m_end < second.m_start)
        return second.m_start - first.m_end;
    if (second.m_end < first.m_start)
        return first.m_start - second.m_end;
    return 0;
}

int CAutoEngine::FindTimeScaleIndex(const CSchedLessons* lessons) const
{
    if (lessons == nullptr)
        return -1;
    for (size_t i = 0; i < m_timeScales.size(); ++i) {
        // Compares the scale objects and not the pointers, so a different CSchedLessons of the
        // same scale is found too.
        if (m_timeScales[i].m_pLessons->m_scaleObject.IsSame(lessons->m_scaleObject))
            return static_cast<int>(i);
    }
    return -1;
}

CAutoExObjectInfo* CAutoEngine::FindExObject(const CDataObj& ref) const
{
    const int kind = ref.GetKind();
    if (kind != kKindRoom && kind != kKindEquipment)
        return nullptr;
    const auto& infos = kind == kKindRoom ? m_roomInfos : m_equipmentInfos;
    // Uses find, as operator[] would add a null entry for an unknown object; such an object gives
    // null here.
    const auto found = infos.find(ref.m_pObj);
    return found != infos.end() ? found->second : nullptr;
}

void CAutoEngine::SetStatusText(const CString& text)
{
    m_statusText = text;
    ShowStatus();
}

void CAutoEngine::AppendStatusText(const CString& text)
{
    m_statusText += text;
    ShowStatus();
}

void CAutoEngine::SetStatusSuffix(const CString& suffix)
{
    m_statusSuffix = suffix;
    ShowStatus();
}

void CAutoEngine::ShowStatusWith(const CString& text)
{
    // Does not ask m_bStatusHeld, so this text appears even while ShowStatus is held. The next
    // ShowStatus replaces it, since it is not stored.
    m_pView->ShowSolverText(m_statusText + m_statusSuffix + text, true, false);
}

void CAutoEngine::ShowStatus()
{
    // The setters have stored their text by now, so what was set while held appears with the first
    // status shown afterwards.
    if (m_bStatusHeld)
        return;
    m_pView->ShowSolverText(m_statusText + m_statusSuffix, true, false);
}

int CAutoEngine::GetDayWeight(int day) const { return m_days.at(static_cast<size_t>(day)).m_weight; }

int CAutoEngine::GetDayLessonCount(int timeScale, int day) const
{
    return m_timeScales.at(static_cast<size_t>(timeScale)).m_lessonsPerDay.at(static_cast<size_t>(day));
}

bool CAutoEngine::HasPeriod(const CAutoTimeSlot& slot) const
{
    // Throws for a time scale outside the model; HoldsSlot is the test for a slot that may lie
    // outside.
    return GetLessonRecord(slot).m_period.IsSet();
}

bool CAutoEngine::HoldsSlot(const CAutoTimeSlot& slot) const
{
    // Every time scale has its tables for each of the days: within the counts, no look-up needs a check.
    if (slot.m_timeScale < 0 || slot.m_timeScale >= m_nTimeScales || slot.m_day < 0 || slot.m_day >= m_nDays)
        return false;
    const CAutoTimeScale& scale = m_timeScales[static_cast<size_t>(slot.m_timeScale)];
    // The lesson is checked against its own day's count before At reads the table: on a day of 6
    // lessons, 0 to 5 are looked up and 6 is refused. A slot within the count may still have no
    // period.
    return slot.m_lesson >= 0 && slot.m_lesson < scale.m_lessonsPerDay[static_cast<size_t>(slot.m_day)] &&
           scale.m_dayLessons.At(slot.m_day, slot.m_lesson).m_period.IsSet();
}

namespace {

// The slot's entry of a same-name table; none outside it.
CAutoTimeSlot SameNameAt(const std::deque<CAutoTimeScale>& scales, const CAutoTimeSlot& slot,
                         CDataTwoDimArray<CAutoTimeSlot> CAutoTimeScale::*table)
{
    if (slot.m_timeScale < 0 || slot.m_timeScale >= static_cast<int>(scales.size()))
        return CAutoTimeSlot();
    // The member pointer picks the next or previous table, so both directions share the bounds
    // checks, made against the table's own rows (days) and columns (lessons).
    const CDataTwoDimArray<CAutoTimeSlot>& links = scales[static_cast<size_t>(slot.m_timeScale)].*table;
    if (slot.m_day < 0 || slot.m_day >= links.GetRows() || slot.m_lesson < 0 || slot.m_lesson >= links.GetCols())
        return CAutoTimeSlot();
    return links.At(slot.m_day, slot.m_lesson);
}

}  // namespace

CAutoTimeSlot CAutoEngine::GetNextSameName(const CAutoTimeSlot& slot) const
{
    return SameNameAt(m_timeScales, slot, &CAutoTimeScale::m_nextSameName);
}

CAutoTimeSlot CAutoEngine::GetPrevSameName(const CAutoTimeSlot& slot) const
{
    return SameNameAt(m_timeScales, slot, &CAutoTimeScale::m_prevSameName);
}
