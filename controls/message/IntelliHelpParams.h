#pragma once
// What a caller asks of a message window: its texts, caption animation, size and placement, the
// answers of its keys and close button, and what its view shows beside the markup; and the two ways
// of showing it. Created on the stack around a modal show, or on the heap when it travels to the
// main frame, which deletes it.

#include "controls/message/IntelliHelpView.h"
#include "foundation/data/DataStringID.h"
#include "platform/mfc/values/Map.h"
#include "platform/mfc/values/String.h"
#include "vocabulary/GrfxImage.h"

#include <algorithm>
#include <concepts>
#include <vector>

class CIntelliHelpDlg;
class CIntelliHelpOwner;
class CWnd;
struct CIntelliHelpTreeParams;

struct CIntelliHelpParams {
    CIntelliHelpParams() = default;
    CIntelliHelpParams(const CIntelliHelpParams&) = delete;
    CIntelliHelpParams& operator=(const CIntelliHelpParams&) = delete;

    // The first count durations given, in ticks of the animation timer; a count of 0 animates nothing.
    template <std::same_as<int>... Durations>
    void SetButtons(int count, Durations... durations)
    {
        const std::vector<int> given{durations...};
        frameDurations.assign(given.begin(), given.begin() + std::clamp(count, 0, static_cast<int>(given.size())));
    }

    // Text and title travel only with a request posted to the main frame.
    CDataStringID text;
    CDataStringID title;
    UINT animationBitmap = 0;  // a strip of 16 x 16 frames, magenta transparent
    std::vector<int> frameDurations;
    int width = 300;
    int height = 300;
    RECT anchorRect{};  // on the screen; empty centres the window
    int preferredSide = 0;  // 1 right, 2 below, 3 left, 4 above the anchor
    CWnd* parentWnd = nullptr;
    CWnd* answerWnd = nullptr;
    CIntelliHelpOwner* owner = nullptr;
    // Not owned: the view points at the map, so a request with trees outlives its window.
    CMap<UINT, UINT, CIntelliHelpTreeParams*, CIntelliHelpTreeParams*> trees{10};
    CGrfxImage picture;
    int fontSize = 0;  // tenths of a point; 0 or less the user's setting
    int imageSize = 48;
    int enterAnswer = 0;
    int escapeAnswer = 0;
    int closeAnswer = 0;  // 0: no close button
    CString closeTip;
    int* answerOut = nullptr;
    CIntelliHelpView::ImagePainter imagePainter = nullptr;
    void* imagePainterContext = nullptr;
};

// Modal: the answer, or -1 when the window cannot be made.
int ShowIntelliHelp(const CDataStringID& text, const CDataStringID& title, const CIntelliHelpParams* params);
// Shown topmost and left open: the window deletes itself when answered or closed, so the pointer is
// only for posting to it. Null when it cannot be made. Its Escape answer stays 2, and it has no close
// button, owner, trees, picture or painter of the request's.
CIntelliHelpDlg* ShowIntelliHelpModeless(const CDataStringID& text, const CDataStringID& title,
    const CIntelliHelpParams* params, bool closeOnDeactivate);
// The main frame's handler of a request posted to it: shown modally, then deleted whatever the answer.
LRESULT OnShowHelpMessage(WPARAM request, LPARAM);
