#pragma once
// The program's message box: an icon of the message strip, the text wrapped beside it, the answer
// buttons of the style's set and an optional check box, on the skinned dialog. The style word is the
// system box's with the program's additions: the button set in bits 0-3 (sets 7 and 8 the program's
// own), the icon in 0xFF0 compared whole, and kMessageLogoButton for the frame's logo button. Enter
// answers as the set's default button, which is drawn bold; Escape and the close button answer 2.
// The property-tree dialogs derive from it and check their input in OnAnswer.

#include "controls/BaseDialog.h"
#include "controls/CtrlButton.h"
#include "controls/fields/CtrlCheck.h"
#include "controls/fields/CtrlStatic.h"
#include "foundation/data/DataStringID.h"
#include "platform/mfc/values/String.h"

#include <array>
#include <vector>

inline constexpr UINT kMessageButtonSetMask = 0xF;
inline constexpr UINT kMessageIconMask = 0xFF0;
inline constexpr UINT kMessageLogoButton = 0x10000000;
// In set 4 the second button (No) is the default.
inline constexpr UINT kMessageSecondDefault = 0x100;
// The program's answers beside the system's 1 to 7.
inline constexpr int kAnswerRestore = 3912;
inline constexpr int kAnswerSaveAs = 33772;

class CVantorDlgMessage : public CBaseDialog {
public:
    static constexpr UINT kTemplate = 20926;
    static constexpr UINT kRightToLeftTemplate = 20494;
    static constexpr UINT kIconStrip = 20496;
    static constexpr int kIconSizeClass = 5;
    static constexpr int kTextId = 21412;
    static constexpr int kOptionId = 21688;
    static constexpr int kIconId = 21711;
    static constexpr int kButtonCount = 6;
    static constexpr std::array<int, kButtonCount> kButtonIds{21418, 21416, 21417, 21413, 21415, 21414};

    // One answer button of a set: its control, the phrases of its text and image, its answer.
    struct Answer {
        int control;
        UINT textPhrase;
        UINT imagePhrase;
        int result;
        bool ellipsis;  // "..." after the text: the answer opens a dialog of its own
    };

    // The caption is the window's title phrase; an empty option text shows no check box.
    CVantorDlgMessage(const CString& text, const CDataStringID& caption, UINT style, const CString& optionText);

    // The index in the message strip: 0, the warning triangle, for every value the table does not hold.
    static int IconOfStyle(UINT style);
    // The set's buttons, left to right in a left-to-right layout; none for sets 6 and 9 to 15.
    static std::vector<Answer> AnswersOfStyle(UINT style);
    // The control of the set's default button, 0 when the set has none.
    static int DefaultButtonOfStyle(UINT style);

    // Checks a derived dialog's input before it ends; the box itself ends with the result.
    virtual void OnAnswer(int result);
    // The icon and text placed for a box of the width; the growth in height the text asks, never less
    // than the UI metrics' least.
    int LayoutText(int width);
    void LayoutButtons();

    CString text;
    CString optionText;
    int optionChecked = FALSE;  // read back as any answer button is pressed
    UINT style;

protected:
    // Between the box's edges and what it holds.
    static constexpr int kMargin = 15;

    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Enter without a default button: a box without buttons ends only by Escape or its close button.
    void OnOK() override {}
    void OnSize(UINT type, int cx, int cy);

    DECLARE_MESSAGE_MAP()

    CCtrlButton& ButtonOf(int control);
    // Client coordinates.
    CRect ControlRect(const CWnd& control) const;

    std::array<CCtrlButton, kButtonCount> m_buttons;
    CCtrlStatic m_textLabel;
    CCtrlCheck m_optionCheck;
    CCtrlStatic m_iconLabel;
    int m_nVisibleButtons = 1;

private:
    void SetUpButton(CCtrlButton& button);
    void ApplyButtonSet();
};

// The box run modally over the calling thread's main window with no option: the answer, or 2 when
// it is closed.
int ShowVantorDlgMessage(const CString& text, const CDataStringID& caption, UINT style);
