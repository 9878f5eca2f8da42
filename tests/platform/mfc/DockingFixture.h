#pragma once
// What the docking tests share: a shown frame at (100, 100) with a client area of 800 x 500 and
// its four dock bars, and bars that take another size along a top or bottom side than along a
// left or right one, or a floating size of their own as the program's resizable bars do.

#include "platform/mfc/ControlBar.h"
#include "platform/mfc/DockBar.h"
#include "platform/mfc/FrameWnd.h"
#include "tests/support/mfc/TestApplication.h"

#include <vector>

namespace docking_test {

class COrientedBar : public CControlBar {
public:
    COrientedBar(CSize horz, CSize vert) : m_horz(horz), m_vert(vert) {}

    // Shown, allowed at every side.
    BOOL CreateIn(CWnd* parent, UINT id, LPCTSTR text = L"", DWORD barStyle = CBRS_ALIGN_TOP);

    CSize CalcFixedLayout(BOOL stretch, BOOL horz) override { return Stretched(horz ? m_horz : m_vert, stretch, horz); }
    // With CBRS_SIZE_DYNAMIC, a floating length asked keeps the floating size's width (or its
    // height, LM_LENGTHY) unless LM_MRUWIDTH or LM_COMMIT.
    CSize CalcDynamicLayout(int length, DWORD mode) override;
    void OnUpdateCmdUI(CFrameWnd* target, BOOL) override
    {
        ++updates;
        updatedFor = target;
    }

    CSize m_sizeFloat{150, 90};
    struct Asked {
        int length;
        DWORD mode;
    };
    std::vector<Asked> asked;
    int updates = 0;
    CFrameWnd* updatedFor = nullptr;

private:
    CSize m_horz;
    CSize m_vert;
};

class DockingFixture {
public:
    DockingFixture();
    // Bars made by a test must go first: they are members of the test, destroyed before this.
    ~DockingFixture();

    // A new frame in place of the old one, whose bars must have gone.
    void RebuildFrame();
    DockingFixture(const DockingFixture&) = delete;
    DockingFixture& operator=(const DockingFixture&) = delete;

    CFrameWnd& Frame() { return *m_frame; }
    CDockBar& DockBarOf(UINT id) const;
    // The frame's client point on the screen.
    CPoint Screen(CPoint client) const;
    // The bars of the dock bar, its null entries included; or their ids, 0 for a null entry.
    static std::vector<CControlBar*> BarsOf(const CDockBar& dockBar);
    static std::vector<UINT> IdsOf(const CDockBar& dockBar);
    // The frame a floating bar lies in, null for a docked one.
    static CFrameWnd* FloatingFrameOf(const CControlBar& bar);

    TestApplication run;

private:
    void MakeFrame();
    void DestroyFrame();

    CFrameWnd* m_frame = nullptr;
};

}  // namespace docking_test
