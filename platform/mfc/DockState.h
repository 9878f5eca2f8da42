#pragma once
// The docking state of a frame's bars, as the frame gives it (CFrameWnd::GetDockState) and takes
// it back (SetDockState), kept in the application's profile under a name: a section
// "<name>-Summary" with the count of entries and the screen's size, and a section
// "<name>-Bar<i>" per entry with a value for each field that is not at its default. Positions
// saved on another screen size are scaled to this one as they are read.
//
// The profile is outside input: counts and lists are bounded, and an entry without a bar id is
// left out, so a damaged state loads as much as it holds.

#include "platform/mfc/values/Array.h"
#include "platform/mfc/runtime/Object.h"
#include "platform/mfc/values/Rect.h"

class CControlBar;

// One bar or dock bar. A dock bar's entry lists the ids of its bars in order, 0 ending each row;
// a floating dock bar's entry has its frame's screen position.
class CControlBarInfo {
public:
    CControlBarInfo() = default;
    CControlBarInfo(const CControlBarInfo&) = delete;
    CControlBarInfo& operator=(const CControlBarInfo&) = delete;

    // The entry's section, emptied first; FALSE when the profile cannot be written.
    BOOL SaveState(LPCTSTR section) const;
    // FALSE, the entry left as it was, when the section names no bar.
    BOOL LoadState(LPCTSTR section);

    UINT m_nBarID = 0;
    BOOL m_bVisible = TRUE;
    BOOL m_bFloating = FALSE;
    BOOL m_bHorz = TRUE;
    BOOL m_bDockBar = FALSE;
    CPoint m_pointPos;
    int m_nMRUWidth = 32767;
    BOOL m_bDocking = FALSE;
    UINT m_uMRUDockID = 0;
    CRect m_rectMRUDockPos;
    DWORD m_dwMRUFloatStyle = 0;
    CPoint m_ptMRUFloatPos;
    CArray<UINT, UINT> m_arrBarID;
    // The frame's bar of the id, while the frame gives or takes the state.
    CControlBar* m_pBar = nullptr;
};

class CDockState : public CObject {
    DECLARE_DYNAMIC(CDockState)

public:
    // The most entries, and ids in a dock bar's list, that a state holds.
    static constexpr int kMaxEntries = 256;

    CDockState() = default;
    ~CDockState() override;
    CDockState(const CDockState&) = delete;
    CDockState& operator=(const CDockState&) = delete;

    // The state saved under the name, in place of this one's; empty when there is none.
    void LoadState(LPCTSTR profileName);
    void SaveState(LPCTSTR profileName) const;
    void Clear();
    DWORD GetVersion() const;

    // The entries, owned by the state.
    CArray<CControlBarInfo*, CControlBarInfo*> m_arrBarInfo;

private:
    // Floating positions saved on a screen of another size, moved in proportion.
    void ScaleFloatingPositions(CSize saved);
};
