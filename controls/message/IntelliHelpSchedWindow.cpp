/*
 * Adapts the schedule model's message record to a request and shows it modally or modelessly.
 * FillRequest does the translation for both, and PaintItem is the way back: the view calls it for
 * a picture numbered 1000 or above, and it calls the record's own drawing callback. The request
 * points at the record without copying it, so the record has to live as long as painting can
 * happen, which the modal call ensures by not returning before the answer.
 */
#include "controls/message/IntelliHelpSchedWindow.h"

#include "controls/message/IntelliHelpParams.h"
#include "controls/message/IntelliHelpSection.h"
#include "graphics/GrfxDC.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/windows/WindowLifetime.h"

#include <vector>

namespace {

// The painter's numbers start here; the schedule model's items carry the whole number.
constexpr int kFirstPaintedPicture = 1000;

// The view hands over the picture number less 1000, and the record's callback expects it whole:
// picture 1003 arrives as 3 and goes on as 1003.
void PaintItem(CGrfxDC& dc, const CRect& square, int value, CIntelliHelpView::CTextSection* section, void* context)
{
    const CSchedMessageParams& params = *static_cast<const CSchedMessageParams*>(context);
    std::vector<CSchedMessageElement> elements;
    // The boxes come in the order of their lines in the section's text, since the section appends
    // them as it first draws, so the callback can tell them apart by position. Their ticks are
    // read afresh at each paint.
    const CList<CIntelliHelpView::CCtrlCheck*>& boxes = section->GetCheckBoxes();
    for (POSITION pos = boxes.GetHeadPosition(); pos != nullptr;)
        elements.push_back(CSchedMessageElement{true, boxes.GetNext(pos)->ticked});
    params.m_drawItem(dc.m_pDC->GetSafeHdc(), square, value + kFirstPaintedPicture, elements, params.m_drawData);
}

// What both ways of showing take of the record.
void FillRequest(CIntelliHelpParams& request, const CSchedMessageParams& params)
{
    request.animationBitmap = params.m_options;
    const auto& buttons = params.m_buttons;
    // The first entry is the count and the rest are durations: 2, 5, 7, 9, 9 keeps only 5 and 7.
    request.SetButtons(buttons[0], buttons[1], buttons[2], buttons[3], buttons[4]);
    // Unless both sides are positive, the request's default size of 300 by 300 stays.
    if (params.m_size.cx > 0 && params.m_size.cy > 0) {
        request.width = params.m_size.cx;
        request.height = params.m_size.cy;
    }
    request.anchorRect = params.m_anchor;
    request.parentWnd = params.m_owner != nullptr ? CWnd::FromHandle(params.m_owner) : nullptr;
    request.enterAnswer = params.m_enterAnswer;
    // Without a callback the painter stays null, and the view leaves such pictures blank.
    if (params.m_drawItem != nullptr) {
        request.imagePainter = &PaintItem;
        // The const is cast away only to fit the void pointer; PaintItem reads the record through
        // a const reference again.
        request.imagePainterContext = const_cast<CSchedMessageParams*>(&params);
    }
}

}  // namespace

int CIntelliHelpSchedWindow::Show(const CSchedMessageParams& params)
{
    CIntelliHelpParams request;
    FillRequest(request, params);
    const int answer = ShowIntelliHelp(CDataStringID(params.m_text), CDataStringID(params.m_caption), &request);
    // The message ran its own message loop, during which that window may have been destroyed.
    if (params.m_focusAfter != nullptr && ::IsWindow(params.m_focusAfter))
        ::SetFocus(params.m_focusAfter);
    return answer;
}

void CIntelliHelpSchedWindow::ShowModeless(const CSchedMessageParams& params)
{
    // The request may end with this call, because the modeless show keeps neither its map nor its
    // painter.
    CIntelliHelpParams request;
    FillRequest(request, params);
    ShowIntelliHelpModeless(CDataStringID(params.m_text), CDataStringID(params.m_caption), &request, false);
}

void InstallIntelliHelpSchedWindow()
{
    // Static, since the schedule model keeps the pointer; a second call installs the same object
    // again.
    static CIntelliHelpSchedWindow window;
    SetSchedMessageWindow(&window);
}
