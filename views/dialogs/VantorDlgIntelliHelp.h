#pragma once
// The message box whose body is the help view's markup (text sections, links, images) instead of a
// plain text: the box's caption, frame and answer buttons, the view above the button row, and the
// box sized to the laid-out text once the view has reported it, shown only then.

#include "views/dialogs/VantorDlgMessage.h"

class CIntelliHelpView;

class CVantorDlgIntelliHelp : public CVantorDlgMessage {
public:
    static constexpr UINT kViewId = 100;
    static constexpr int kTopMargin = 6;
    static constexpr int kViewPictureSize = 48;

    CVantorDlgIntelliHelp(const CString& caption, const CString& markup, UINT style, int extraHeight);

    CIntelliHelpView* GetView() const { return m_view; }
    bool IsShownForText() const { return m_shown; }

protected:
    BOOL OnInitDialog() override;
    void OnSize(UINT type, int cx, int cy);
    LRESULT OnHelpLayout(WPARAM, LPARAM);

    DECLARE_MESSAGE_MAP()

private:
    CString m_markup;
    int m_extraHeight;
    // Deletes itself as its window goes.
    CIntelliHelpView* m_view = nullptr;
    bool m_shown = false;
};

// Run modally over the calling thread's main window: the answer, or 2 when it is closed.
int ShowVantorDlgIntelliHelp(const CString& caption, const CString& markup, UINT style, int extraHeight);
