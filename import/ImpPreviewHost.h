#pragma once

#include "foundation/data/DataTreeNode.h"
#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"

// What a source's preview asks of the view that shows it; the import dialog's settings view answers.
// A preview without a host (a test, a benchmark) fills its tree alone.
class CImpPreviewHost {
public:
    // Writes the phase and progress into the source's row: "text number" without a total, else the
    // percentage when it changed.
    virtual void ShowProgress(CDataTreeNode* root, const CString& text, int number, int total) = 0;
    virtual void AddOptionRows(CDataTreeNode* root) = 0;
    // One animation step of the main window's indefinite progress bar, as a record is read.
    virtual void StepIndefiniteProgress() = 0;
    // The settings of the current source's type.
    virtual void ShowSourceSettings() = 0;
    // Keeps the text being edited in place.
    virtual void EndEdit() = 0;
    virtual void EnableImport() = 0;
    virtual void ShowWaitCursor(bool on) = 0;
    virtual void RedrawTree() = 0;
    // A tip over the view at a rectangle of the screen.
    virtual void ShowTip(const CString& text, const CString& title, const RECT& where, int milliseconds) = 0;
    // A tip at the row of the source settings with that data.
    virtual void ShowTipAtItem(DWORD itemData, const CString& text, const CString& title, int milliseconds) = 0;
    // The message window with the markup, over the view at the rectangle.
    virtual void ShowMessage(const CString& title, const CString& markup, SIZE size, const RECT& where) = 0;

protected:
    ~CImpPreviewHost() = default;
};
