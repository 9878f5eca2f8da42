#include "platform/mfc/dialogs/ColorDialog.h"

#include <cstddef>
#include <mutex>

IMPLEMENT_DYNAMIC(CColorDialog, CDialog)

namespace {

using CustomColours = std::array<COLORREF, kColorCustomCount>;

// The process's custom colours, white until a dialog sets them; dialogs of any thread read and
// write them.
class ProcessCustomColours {
public:
    static CustomColours Take()
    {
        const std::lock_guard lock(s_lock);
        return s_colours;
    }
    // Only the cells that a dialog changed: another dialog may have changed others meanwhile.
    static void Give(const CustomColours& taken, const CustomColours& changed)
    {
        const std::lock_guard lock(s_lock);
        for (std::size_t cell = 0; cell < changed.size(); ++cell) {
            if (changed[cell] != taken[cell])
                s_colours[cell] = changed[cell];
        }
    }

private:
    static constinit inline std::mutex s_lock;
    static inline CustomColours s_colours = [] {
        CustomColours white;
        white.fill(RGB(255, 255, 255));
        return white;
    }();
};

}  // namespace

CColorDialog::CColorDialog(COLORREF initial, DWORD flags, CWnd* parent)
    : m_customColours(ProcessCustomColours::Take())
    , m_customColoursTaken(m_customColours)
{
    m_pParentWnd = parent;
    m_cc.rgbResult = initial;
    m_cc.Flags = flags | (initial != 0 ? CC_RGBINIT : 0);
    m_cc.lpCustColors = m_customColours.data();
}

INT_PTR CColorDialog::DoModal()
{
    m_cc.hwndOwner = ModalOwner();
    const BOOL chosen = ShowColorDialog(m_cc);
    ProcessCustomColours::Give(m_customColoursTaken, m_customColours);
    m_customColoursTaken = m_customColours;
    return chosen ? IDOK : IDCANCEL;
}

void CColorDialog::SetCurrentColor(COLORREF colour)
{
    m_cc.rgbResult = colour;
    m_cc.Flags |= CC_RGBINIT;
}
