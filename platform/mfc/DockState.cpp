/*
 * Writes docking states to the application's profile and reads them back. CDockState handles the
 * summary section and the numbering of the entries, while each CControlBarInfo reads and writes
 * its own section through VisitFields, the one table of names and defaults for both directions.
 * Loading clears the state, adds the entries that name a bar, and only then scales positions by
 * the screen size in the summary. Without an application object nothing is written, and a load
 * leaves the state empty.
 */
#include "platform/mfc/DockState.h"

#include "platform/mfc/values/String.h"
#include "platform/mfc/WinApp.h"
#include "platform/ui/display/SystemMetrics.h"

#include <algorithm>
#include <cstdint>
#include <type_traits>

IMPLEMENT_DYNAMIC(CDockState, CObject)

namespace {

constexpr DWORD kDockStateVersion = 1;

CString SummarySection(LPCTSTR profileName)
{
    CString section;
    section.Format(L"%s-Summary", profileName);
    return section;
}

CString BarSection(LPCTSTR profileName, int index)
{
    CString section;
    section.Format(L"%s-Bar%d", profileName, index);
    return section;
}

CString BarIdEntry(int index)
{
    CString entry;
    entry.Format(L"Bar#%d", index);
    return entry;
}

// Each field of the entry beside its profile value's name and its default, which is not written.
template <class Info, class Visit>
void VisitFields(Info& info, Visit visit)
{
    // Saving and loading share these defaults. Changing one also changes how states already saved
    // are read, since a field at its default left no value behind.
    visit(L"Visible", info.m_bVisible, TRUE);
    visit(L"Floating", info.m_bFloating, FALSE);
    visit(L"Horz", info.m_bHorz, TRUE);
    visit(L"DockBar", info.m_bDockBar, FALSE);
    visit(L"XPos", info.m_pointPos.x, 0);
    visit(L"YPos", info.m_pointPos.y, 0);
    visit(L"MRUWidth", info.m_nMRUWidth, 32767);
    visit(L"Docking", info.m_bDocking, FALSE);
    visit(L"MRUDockID", info.m_uMRUDockID, 0);
    visit(L"MRUDockLeftPos", info.m_rectMRUDockPos.left, 0);
    visit(L"MRUDockTopPos", info.m_rectMRUDockPos.top, 0);
    visit(L"MRUDockRightPos", info.m_rectMRUDockPos.right, 0);
    visit(L"MRUDockBottomPos", info.m_rectMRUDockPos.bottom, 0);
    visit(L"MRUFloatStyle", info.m_dwMRUFloatStyle, 0);
    visit(L"MRUFloatXPos", info.m_ptMRUFloatPos.x, 0);
    visit(L"MRUFloatYPos", info.m_ptMRUFloatPos.y, 0);
}

LONG Scaled(LONG position, LONG saved, LONG now)
{
    // The product is taken in 64 bits so that it cannot overflow a LONG. A position of 960 saved
    // at width 1920 becomes 960 * 2560 / 1920 = 1280 at width 2560.
    return saved > 0 ? static_cast<LONG>(static_cast<std::int64_t>(position) * now / saved) : position;
}

}  // namespace

BOOL CControlBarInfo::SaveState(LPCTSTR section) const
{
    CWinApp* const application = AfxGetApp();
    if (application == nullptr)
        return FALSE;
    // What an earlier save left in the section must not outlive this one.
    application->WriteProfileString(section, nullptr, nullptr);
    // The id is written even when it is 0, unlike the fields below; LoadState takes 0 for a
    // missing entry.
    BOOL written = application->WriteProfileInt(section, L"BarID", static_cast<int>(m_nBarID));
    // The first write that fails clears the flag, and all later writes are skipped.
    VisitFields(*this, [&](LPCTSTR name, const auto& value, int fallback) {
        if (written && static_cast<int>(value) != fallback)
            written = application->WriteProfileInt(section, name, static_cast<int>(value));
    });
    if (written && !m_arrBarID.IsEmpty())
        written = application->WriteProfileInt(section, L"Bars", static_cast<int>(m_arrBarID.GetSize()));
    for (INT_PTR index = 0; written && index < m_arrBarID.GetSize(); ++index)
        written = application->WriteProfileInt(section, BarIdEntry(static_cast<int>(index)), static_cast<int>(m_arrBarID[index]));
    return written;
}

BOOL CControlBarInfo::LoadState(LPCTSTR section)
{
    CWinApp* const application = AfxGetApp();
    const UINT id = application != nullptr ? application->GetProfileInt(section, L"BarID", 0) : 0;
    if (id == 0)
        return FALSE;
    m_nBarID = id;
    VisitFields(*this, [&](LPCTSTR name, auto& value, int fallback) {
        // Values pass through the profile as int; the cast back to the field's own type restores
        // the bits of a large unsigned one.
        value = static_cast<std::remove_reference_t<decltype(value)>>(application->GetProfileInt(section, name, fallback));
    });
    // A count of 1000 becomes 256. One too large for int turns negative in the cast and becomes 0.
    const int count = std::clamp(static_cast<int>(application->GetProfileInt(section, L"Bars", 0)), 0, CDockState::kMaxEntries);
    m_arrBarID.RemoveAll();
    // An id missing from the section reads as 0, which ends a row.
    for (int index = 0; index < count; ++index)
        m_arrBarID.Add(application->GetProfileInt(section, BarIdEntry(index), 0));
    return TRUE;
}

CDockState::~CDockState()
{
    Clear();
}

void CDockState::LoadState(LPCTSTR profileName)
{
    // Before the application is looked up, so that a load that cannot proceed still drops the old
    // entries.
    Clear();
    CWinApp* const application = AfxGetApp();
    if (application == nullptr)
        return;
    const CString summary = SummarySection(profileName);
    const int count = std::clamp(static_cast<int>(application->GetProfileInt(summary, L"Bars", 0)), 0, kMaxEntries);
    for (int index = 0; index < count; ++index) {
        // The array owns the entry once it is added; an entry that names no bar is deleted at
        // once.
        auto* const info = new CControlBarInfo;
        if (info->LoadState(BarSection(profileName, index)))
            m_arrBarInfo.Add(info);
        else
            delete info;
    }
    // A summary without a screen size gives 0 here, and the positions are then left as saved.
    const CSize saved(static_cast<int>(application->GetProfileInt(summary, L"ScreenCX", 0)),
        static_cast<int>(application->GetProfileInt(summary, L"ScreenCY", 0)));
    ScaleFloatingPositions(saved);
}

void CDockState::SaveState(LPCTSTR profileName) const
{
    CWinApp* const application = AfxGetApp();
    if (application == nullptr)
        return;
    const CString summary = SummarySection(profileName);
    application->WriteProfileInt(summary, L"Bars", static_cast<int>(m_arrBarInfo.GetSize()));
    application->WriteProfileInt(summary, L"ScreenCX", GetSystemMetrics(SM_CXSCREEN));
    application->WriteProfileInt(summary, L"ScreenCY", GetSystemMetrics(SM_CYSCREEN));
    // Declared outside the loop because the clearing below goes on from the first number that this
    // state does not use.
    int index = 0;
    for (; index < m_arrBarInfo.GetSize(); ++index)
        m_arrBarInfo[index]->SaveState(BarSection(profileName, index));
    // The sections of a longer state saved before.
    while (application->WriteProfileString(BarSection(profileName, index), nullptr, nullptr))
        ++index;
}

void CDockState::Clear()
{
    // The array holds bare pointers, so the entries are deleted before it is emptied.
    for (INT_PTR index = 0; index < m_arrBarInfo.GetSize(); ++index)
        delete m_arrBarInfo[index];
    m_arrBarInfo.RemoveAll();
}

DWORD CDockState::GetVersion() const
{
    return kDockStateVersion;
}

void CDockState::ScaleFloatingPositions(CSize saved)
{
    const CSize now(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    if (saved == now || saved.cx <= 0 || saved.cy <= 0)
        return;
    for (INT_PTR index = 0; index < m_arrBarInfo.GetSize(); ++index) {
        CControlBarInfo& info = *m_arrBarInfo[index];
        for (CPoint* const point : {&info.m_pointPos, &info.m_ptMRUFloatPos}) {
            // The position of a docked bar is relative to its parent, not to the screen, and must
            // not be scaled. The last floating place is a screen position for every entry.
            if (point == &info.m_pointPos && !info.m_bFloating)
                continue;
            point->x = Scaled(point->x, saved.cx, now.cx);
            point->y = Scaled(point->y, saved.cy, now.cy);
        }
    }
}
