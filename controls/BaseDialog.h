#pragma once
// The base of every dialog of the program: the skinned frame with the caption buttons its styles
// ask for, the theme background with the bottom band, the control colours, the texts of its
// controls from the vocabulary, and, while it runs modally, the head of its thread's stack of modal
// dialogs (BaseDialogBase.h). A null parent is the thread's main window; NoParentWindow means none.

#include "controls/BaseDialogBase.h"
#include "controls/SkinFrame.h"
#include "platform/mfc/dialogs/Dialog.h"
#include "platform/mfc/values/String.h"

#include <initializer_list>

class CBaseDialog : public CDialog, public CBaseDialogBase {
    DECLARE_DYNCREATE(CBaseDialog)

public:
    // The parent of a dialog that has none, not even the main window.
    static CWnd NoParentWindow;

    CBaseDialog();
    explicit CBaseDialog(UINT templateId, CWnd* parent = nullptr);

    // Linked into the thread's modal stack for exactly the time of the modal loop; the deferred
    // messages are posted before it returns.
    INT_PTR DoModal() override;
    // After the framework's: the title phrase, the class's slot-1 brush, the caption buttons of the
    // styles, WS_CLIPCHILDREN and the controls' phrase texts.
    BOOL OnInitDialog() override;
    // Under Wine a dialog that is no tool window loses the system caption and becomes a sizable popup.
    void PreInitDialog() override;

    // The client area's background; a child passes its own rectangle as the offset.
    void PaintBackground(CDC* dc, RECT offset);
    void RestorePlacement(int defaultWidth, int defaultHeight, const CString& prefix);
    void SavePlacement(const CString& prefix);

    // The control sized to its text in its own font plus the extras, each kept between its minimum
    // and, unless -1, its maximum. Right to left it keeps its right edge, else its position.
    SIZE SizeControlToText(int controlId, int extraX, int extraY, int minWidth, int minHeight, int maxWidth,
        int maxHeight);
    // The same in the font of the face and size, always keeping the position.
    SIZE SizeControlToTextInFont(int controlId, const CString& fontFace, int fontSize, int extraX, int extraY,
        int minWidth, int minHeight, int maxWidth, int maxHeight);
    // The controls side by side along the bottom of the dialog's client area, bottomOffset above it
    // and gap apart, moved in one batch: align 0 against the right edge, 2 against the left, the two
    // codes and the order of the controls swapped right to left. Margin + the row's width + 1.
    static int ArrangeButtonRow(CWnd* dialog, int align, int gap, int margin, int bottomOffset,
        std::initializer_list<int> controlIds);

    bool drawBottomBand = true;
    CSkinFrame skin{this};

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnEraseBkgnd(CDC* dc);
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind);

    DECLARE_MESSAGE_MAP()

private:
    SIZE SizeControl(int controlId, CFont* font, bool keepRightEdge, int extraX, int extraY, int minWidth,
        int minHeight, int maxWidth, int maxHeight);
};

// "MEROVA_DIALOG": a copy of the dialog class, with a drop shadow while drop shadows are enabled.
ATOM RegisterBaseDialogClass();
