#include "foundation/data/UtilMessageDlg.h"

#include <atomic>

namespace {

// Any thread may show a message.
std::atomic<CDataMessageBox> g_messageBox = nullptr;

}  // namespace

void SetDataMessageBox(CDataMessageBox box)
{
    g_messageBox = box;
}

int ShowMessageDlg(const CString& text, const CDataStringID& caption, UINT style)
{
    const CDataMessageBox box = g_messageBox;
    return box != nullptr ? box(text, caption, style) : 0;
}
