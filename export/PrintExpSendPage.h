#pragma once
// The pages of the print/export dialog that edit how a set is sent, by e-mail and to Telegram chats,
// made by the senders' subsystem through the makers it sets as the program starts; without a maker the
// dialog has no such page. A page shows the current set until the dialog marks its reload pending.

#include "controls/sheet/CtrlBarSheetView.h"

class COptExports;

class CPrintExpSendPage : public CCtrlBarSheetView {
public:
    using CCtrlBarSheetView::CCtrlBarSheetView;

    // The current set's values into the page; clears the reload mark.
    virtual void ReloadSettings() = 0;
    // The page's values into the current set; false when the page refuses them, having said why.
    virtual bool StoreSettings() = 0;
    // A balloon at the page's item of a sending field that the send action misses.
    virtual void PointAtField(int /*item*/, const CString& /*text*/, int /*timeout*/) {}

    bool m_reloadPending = false;
};

struct CPrintExpSendPageMakers {
    // Each a new page over the document's sets, which outlive it; the dialog's sheet owns it.
    CPrintExpSendPage* (*email)(COptExports& sets) = nullptr;
    CPrintExpSendPage* (*message)(COptExports& sets) = nullptr;
};

// The record stays the caller's; null takes it away again.
void SetPrintExpSendPageMakers(const CPrintExpSendPageMakers* makers);
const CPrintExpSendPageMakers& GetPrintExpSendPageMakers();
