/*
 * Shows balloon tips and remembers which ones were dismissed for good. The various ShowTip
 * functions fill in defaults and end in ShowTipEx, which builds the CCtrlTip; ShowTipOnce asks
 * IsTipDismissed first. Dismissals are stored in the application's profile, with a locked set in
 * memory in front of it. RecordTipDismissed writes only to the profile, and the next
 * IsTipDismissed brings the id into the set.
 */
#include "controls/TipBalloons.h"

#include "controls/ControlMessages.h"
#include "controls/CtrlTip.h"
#include "platform/mfc/WinApp.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "vocabulary/PhraseLookup.h"

#include <mutex>
#include <set>

namespace {

constexpr UINT kInformationIcon = 3466;
constexpr UINT kHereIcon = 5732;
constexpr LPCTSTR kGotItSection = L"GotIt";

// Only ids found dismissed: a dismissal is never taken back.
struct DismissedTips {
    std::mutex lock;
    std::set<int> ids;
};

DismissedTips& Dismissed()
{
    static DismissedTips tips;
    return tips;
}

CString EntryOf(int tipId)
{
    CString entry;
    entry.Format(L"%d", tipId);
    return entry;
}

RECT ScreenRectOf(HWND window)
{
    RECT rect{};
    ::GetWindowRect(window, &rect);
    return rect;
}

}  // namespace

void ShowTipEx(const CString& text, const RECT* anchor, int autoHide, int pointerSide, UINT iconPhrase, HWND owner,
    int anchorFlags, const TipButton& first, int tipId, const TipButton& second, int value)
{
    auto* const tip = new CCtrlTip(true);
    tip->pointerSide = pointerSide;
    tip->anchorFlags = anchorFlags;
    tip->tipId = tipId;
    // The object is deleted here only when its window could not be created; the tip is then
    // dropped silently.
    if (!tip->Create(CWnd::FromHandle(owner))) {
        delete tip;
        return;
    }
    const UINT icon = iconPhrase == 0 ? kInformationIcon : iconPhrase;
    tip->directionPicture = icon == kHereIcon;
    tip->SetImage(GetPhraseImage(icon, 2));
    tip->SetTimeout(autoHide);
    // An empty text means no button, which is how callers passing {} leave one out.
    for (const TipButton* button : {&first, &second}) {
        if (!button->text.IsEmpty())
            tip->AddButton(button->text, button->command, button->image);
    }
    tip->Show(text, value, anchor);
}

void ShowTip(const CString& text, const RECT* anchor, int autoHide, int pointerSide, UINT iconPhrase, HWND owner)
{
    ShowTipEx(text, anchor, autoHide, pointerSide, iconPhrase, owner, 0, {}, 0, {}, 0);
}

void ShowTipAtWindow(const CString& text, HWND window, int autoHide, int pointerSide, UINT iconPhrase)
{
    const RECT anchor = ScreenRectOf(window);
    ShowTip(text, &anchor, autoHide, pointerSide, iconPhrase, window);
}

void ShowTipWithButton(const CString& text, const RECT* anchor, int autoHide, int pointerSide, HWND owner,
    UINT iconPhrase, const CString& buttonText, const CGrfxImage& buttonImage, UINT command)
{
    ShowTipEx(text, anchor, autoHide, pointerSide, iconPhrase, owner, 0, {buttonText, buttonImage, command}, 0, {}, 0);
}

void ShowTipAtPoint(const CString& text, POINT point, HWND owner, int autoHide, int anchorFlags)
{
    ShowTipAt(text, point, autoHide, CCtrlTip::kAbove, 0, owner, anchorFlags);
}

void ShowTipAt(const CString& text, POINT point, int autoHide, int pointerSide, UINT iconPhrase, HWND owner,
    int anchorFlags)
{
    // A point becomes an anchor of zero width and height.
    const RECT anchor{point.x, point.y, point.x, point.y};
    ShowTipEx(text, &anchor, autoHide, pointerSide, iconPhrase, owner, anchorFlags, {}, 0, {}, 0);
}

bool ShowTipOnce(const CString& text, const RECT* anchor, int autoHide, int pointerSide, HWND owner, UINT iconPhrase,
    int tipId, const CString& buttonText, const CGrfxImage& buttonImage, UINT command)
{
    // False means the tip was held back; true means it was handed to ShowTipEx, not that a window
    // was created.
    if (IsTipDismissed(tipId))
        return false;
    const TipButton gotIt{GetPhrase(CCtrlTip::kGotItCommand), GetPhraseImage(CCtrlTip::kGotItCommand, 0),
        CCtrlTip::kGotItCommand};
    ShowTipEx(text, anchor, autoHide, pointerSide, iconPhrase, owner, 0, {buttonText, buttonImage, command}, tipId,
        gotIt, 0);
    return true;
}

bool ShowTipOnceAtWindow(
    const CString& text, HWND window, int autoHide, int pointerSide, HWND owner, UINT iconPhrase, int tipId)
{
    const RECT anchor = ScreenRectOf(window);
    return ShowTipOnce(text, &anchor, autoHide, pointerSide, owner, iconPhrase, tipId, CString(), CGrfxImage(), 0);
}

bool IsTipDismissed(int tipId)
{
    DismissedTips& dismissed = Dismissed();
    {
        // The lock is let go before the profile is read. Two threads may then both look up the
        // same id, which is harmless because the set keeps it once.
        const std::lock_guard lock(dismissed.lock);
        if (dismissed.ids.contains(tipId))
            return true;
    }
    CWinApp* const app = AfxGetApp();
    // A negative answer is not remembered, so a dismissal recorded later is noticed by the next
    // call.
    if (app == nullptr || app->GetProfileInt(kGotItSection, EntryOf(tipId), 0) == 0)
        return false;
    const std::lock_guard lock(dismissed.lock);
    dismissed.ids.insert(tipId);
    return true;
}

void RecordTipDismissed(int tipId)
{
    if (CWinApp* const app = AfxGetApp())
        app->WriteProfileInt(kGotItSection, EntryOf(tipId), 1);
}

void HideTip()
{
    // The handle may outlive its window, hence IsWindow. The message is sent, so it has been
    // handled when this returns.
    const HWND current = CCtrlTip::CurrentTipWindow();
    if (current != nullptr && ::IsWindow(current))
        ::SendMessage(current, WM_APP_TIP_CLOSE, TRUE, 0);
}
