#pragma once
// The borderless splash that an ordinary start without a file shows for a moment before the first
// document window: the product's name over waves in the theme's colours, a drop-down of the UI
// languages whose choice is stored and loaded at once, and on the very first start the question of the
// visual style, each answer shown at once. Enter stops and restarts the countdown, Escape closes it.

#include "controls/CtrlButton.h"
#include "controls/drop/CtrlDrop.h"
#include "controls/message/IntelliHelpOwner.h"
#include "platform/gdi/gdiplus/GdiplusImage.h"
#include "platform/mfc/dialogs/Dialog.h"

#include <functional>
#include <memory>

class CGrfxDC;

class CVantorDlgSplash : public CDialog, public CIntelliHelpOwner {
public:
    static constexpr UINT kTemplate = 21600;
    static constexpr int kLanguageId = 5209;
    static constexpr int kWidth = 475;
    static constexpr int kHeight = 258;
    static constexpr UINT_PTR kCloseTimer = 0;
    static constexpr UINT_PTR kQuestionTimer = 2;
    static constexpr UINT kCloseDelay = 1500;
    static constexpr UINT kDroppedDelay = 1000;
    static constexpr UINT kResumeDelay = 3000;
    static constexpr UINT kAfterQuestionDelay = 10;
    static constexpr UINT kQuestionDelay = 100;

    // An answer of the style question: the theme in the low 16 bits, the image style in the high.
    struct StyleChoice {
        UINT phrase;
        int answer;
    };
    static constexpr StyleChoice kStyleChoices[] = {{6154, 65542}, {6155, 65537}, {6156, 1}};

    CVantorDlgSplash();
    ~CVantorDlgSplash() override;

    // Before it runs: its size, and the countdown running.
    void PrepareSplash();
    void TogglePause();
    void OnStyleChosen(int answer);
    void OnHelpCommand(CIntelliHelpView* view, int answer) override;

    // The first face of the title's three that is usable.
    static CString ChooseTitleFace(const std::function<bool(const CString&)>& usable);

    bool IsPaused() const { return m_paused; }
    CCtrlDrop& GetLanguageDrop() { return m_language; }
    CCtrlButton& GetOkButton() { return m_ok; }
    CCtrlButton& GetCancelButton() { return m_cancel; }
    // Null until the first paint, and again after a style was chosen.
    const Gdiplus::Bitmap* GetTitlePicture() const { return m_title.get(); }
    const CString& GetTitleFace() const { return m_titleFace; }
    // The shown splash; null when none is.
    static CVantorDlgSplash* GetShown();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnTimer(UINT_PTR id);
    void OnLanguageDropOpen();
    void OnLanguageDropClose();
    void OnLanguageChosen();
    void OnIgnoredCommand();

    DECLARE_MESSAGE_MAP()

private:
    void CreateButton(CCtrlButton& button, UINT phrase, int id, int top, int bottom);
    void FillLanguages();
    void LayoutLanguageDrop();
    void AskStyle();
    void PaintSplash(CGrfxDC& dc, const CRect& client);
    void RenderSplashTitle(int width, int height);
    void RepaintNow();

    int m_width = kWidth;
    int m_height = kHeight;
    bool m_paused = false;
    CCtrlButton m_ok;
    CCtrlButton m_cancel;
    CCtrlDrop m_language;
    std::unique_ptr<Gdiplus::Bitmap> m_title;
    CString m_titleFace;
};

// Shows the splash modally unless one is shown; the shell's splash shower.
void ShowVantorDlgSplash();
