#pragma once
// A back end gives top-level windows their place on a display and their pixels. Child windows,
// their clipping and their z-order are this layer's own. A back end never runs a window
// procedure: it turns device events into input for the queue of the window's thread (Input.h),
// so a blocked thread stalls no other window. It is told of top-level windows on their own
// threads, with none of the layer's locks held, and reads their placement from the window
// functions.

#include "platform/gdi/pixels/DrawingSurface.h"
#include "platform/ui/display/Monitors.h"
#include "platform/ui/WindowTypes.h"
#include "platform/win/Locale.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class BackEnd {
public:
    virtual ~BackEnd() = default;

    // The back end in use, made at first use from the environment (FromEnvironment); when that
    // fails the process ends with its message.
    static BackEnd& Current();
    // VANTOR_UI=headless or VANTOR_UI=x11 asks for one; unset, the X11 back end when DISPLAY names
    // a display that takes a connection, else the headless one, which needs no display. Throws
    // std::runtime_error naming DISPLAY when the X11 back end was asked for and cannot connect, or
    // naming VANTOR_UI when it asks for no known back end.
    static std::unique_ptr<BackEnd> FromEnvironment();

    virtual void TopLevelCreated(HWND window) = 0;
    // Moved, resized, shown, hidden, put elsewhere in the z-order, or into another show state
    // (WindowPlacement.h): a minimised window keeps its rectangle but leaves the display. Also when
    // its extended styles or layered attributes change: the back end reads WS_EX_TOPMOST,
    // WS_EX_NOACTIVATE and ShowsOnTaskbar (WindowTree.h) from the window, and LayeredAttributesOf
    // (LayeredWindows.h), which shows nothing until they are set. CS_DROPSHADOW draws no shadow. And
    // when its text, the title that the display shows, or its window region is set, and when a window
    // inside it starts or stops accepting dropped files (WS_EX_ACCEPTFILES).
    virtual void TopLevelChanged(HWND window) = 0;
    virtual void TopLevelDestroyed(HWND window) = 0;
    // What the top-level window and the windows inside it paint into, the size of the window; null
    // for a window that the back end does not know. A window keeps its surface for its life.
    virtual std::shared_ptr<DrawingSurface> Surface(HWND window) = 0;
    // A device context that drew into the surface has been released: the area (in the window's
    // coordinates) is ready to be shown. Called on the thread that drew, with no lock held.
    virtual void Present(HWND topLevel, const RECT& area) = 0;
    // The cursor to show from now on (null: none), on the thread that set it.
    virtual void ShowCursorShape(HCURSOR cursor) = 0;
    // The window has the mouse capture from now on (null: no window has it): the pointer's moves are
    // to reach it wherever they go. On the thread that set or released it.
    virtual void CaptureChanged(HWND capture) = 0;
    // The user moves or sizes the window with the mouse from now on, or no longer (SizeMoveLoop.h):
    // the pointer's moves are to reach the window wherever they go. On the window's thread.
    virtual void SizeMoveLoop(HWND window, bool starts) = 0;
    // The top-level window became its thread's active window (Activation.h): the display is to give
    // it the keyboard. On the window's thread.
    virtual void Activated(HWND topLevel) = 0;

    // Whether the display leaves out the top-level window that the layer shows (a layered window that
    // it cannot blend), so that the mouse goes through it to what the display shows below. From any
    // thread; the headless back end leaves out none.
    virtual bool LeavesOut(HWND topLevel);
    // Whether someone is there to answer a dialog: a display's user, or a test that drives the
    // headless back end. Without anyone, the layer's message boxes answer their default at once.
    virtual bool SomeoneAnswers();

    // The monitors, the primary one first; never empty. When the list or a work area in it changes,
    // the back end calls MonitorsChanged (Monitors.h). From any thread.
    virtual std::vector<DisplayMonitor> Monitors() = 0;
    // The language of the keyboard layout in use. From any thread.
    virtual LANGID KeyboardLanguage() = 0;

    // The clipboard's text (Clipboard.h), UTF-8 with line feeds; nothing when it holds none. Setting
    // nothing empties it. From any thread; getting the text of another program may take a while, and
    // serves the messages sent to the caller meanwhile. A back end that shares no clipboard with other
    // programs keeps the text in the process, as the headless one does. Dropped files come the other
    // way, through PostDroppedFiles (DropFiles.h).
    virtual void SetClipboardText(std::optional<std::string> text);
    virtual std::optional<std::string> GetClipboardText();
    // Whether GetClipboardText would give a text; a back end may answer without reading it.
    virtual bool HasClipboardText();

private:
    std::mutex m_clipboardLock;
    std::optional<std::string> m_clipboardText;
};
