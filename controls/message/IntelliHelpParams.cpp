/*
 * Turns a request into a message window, shown either modally or left open. Both ways copy the
 * shared settings through CopyCommon; the modal one then adds the answers, owner, trees, picture
 * and painter, which it may take by pointer because the request stays alive until DoModal returns.
 * The modeless one returns at once, so it gives the view no pointer to the request's map. A
 * request posted to the main frame ends in the modal path, with the handler owning it meanwhile.
 */
#include "controls/message/IntelliHelpParams.h"

#include "controls/message/IntelliHelpDlg.h"
#include "document/VantorAppThread.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowState.h"

#include <memory>

namespace {

// What both ways of showing take of the request.
void CopyCommon(CIntelliHelpDlg& dialog, const CDataStringID& title, const CIntelliHelpParams& params)
{
    dialog.titlePhrase = title;
    dialog.animationBitmap = params.animationBitmap;
    dialog.frameDurations = params.frameDurations;
    dialog.width = params.width;
    dialog.height = params.height;
    dialog.anchorRect = params.anchorRect;
    dialog.preferredSide = params.preferredSide;
    // This one belongs to the view, not the dialog: it is the side of the pictures that the
    // sections draw beside text and headers.
    dialog.GetView()->m_sectionPictureSize = params.imageSize;
}

}  // namespace

int ShowIntelliHelp(const CDataStringID& text, const CDataStringID& title, const CIntelliHelpParams* params)
{
    // A null request means the defaults. They are declared before the dialog, so they are
    // destroyed after it and the view's pointer into them stays valid throughout.
    const CIntelliHelpParams defaults;
    const CIntelliHelpParams& request = params != nullptr ? *params : defaults;
    CIntelliHelpDlg dialog(text.GetText(), request.parentWnd);
    CopyCommon(dialog, title, request);
    dialog.closeAnswer = request.closeAnswer;
    dialog.closeTip = request.closeTip;
    CIntelliHelpView& view = *dialog.GetView();
    view.m_enterAnswer = request.enterAnswer;
    view.m_escapeAnswer = request.escapeAnswer;
    view.m_owner = request.owner;
    // The address of the map, not a copy: the request must not go away while the dialog runs.
    view.m_trees = &request.trees;
    view.m_picture = request.picture;
    view.m_imagePainter = request.imagePainter;
    view.m_imagePainterContext = request.imagePainterContext;
    dialog.SetFontSize(request.fontSize);
    ::ReleaseCapture();
    return static_cast<int>(dialog.DoModal());
}

CIntelliHelpDlg* ShowIntelliHelpModeless(const CDataStringID& text, const CDataStringID& title,
    const CIntelliHelpParams* params, bool closeOnDeactivate)
{
    const CIntelliHelpParams defaults;
    const CIntelliHelpParams& request = params != nullptr ? *params : defaults;
    // The window belongs to the thread's main window; the request's parentWnd is used only by the
    // modal show.
    auto dialog = std::make_unique<CIntelliHelpDlg>(text.GetText(), CWnd::FromHandle(GetThreadMainWnd()));
    // Set before Create, so that the dialog already knows its mode while its window is being made.
    dialog->modal = false;
    dialog->answerOut = request.answerOut;
    CopyCommon(*dialog, title, request);
    // On failure the unique_ptr still owns the object and frees it; on success ownership is given
    // up just below.
    if (!dialog->Create(CIntelliHelpDlg::kTemplateId, &CBaseDialog::NoParentWindow))
        return nullptr;
    // From here the window deletes its object.
    CIntelliHelpDlg* const shown = dialog.release();
    shown->answerWnd = request.answerWnd;
    ::SetWindowPos(shown->m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    shown->closeOnDeactivate = closeOnDeactivate;
    // Done while the window is still hidden, so it first appears in its shape.
    shown->UpdateWindowShape(false);
    shown->ShowWindow(SW_SHOW);
    return shown;
}

LRESULT OnShowHelpMessage(WPARAM request, LPARAM)
{
    // Takes ownership first, so each way out deletes the request; a null one answers 0.
    const std::unique_ptr<CIntelliHelpParams> params(reinterpret_cast<CIntelliHelpParams*>(request));
    if (!params)
        return 0;
    // The texts are references into the request as well, which lives until the modal show has
    // returned.
    return ShowIntelliHelp(params->text, params->title, params.get());
}
