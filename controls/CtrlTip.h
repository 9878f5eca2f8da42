#pragma once
// The program's own tip window: a rounded, bordered speech bubble with a pointer towards an anchor,
// an optional image, a bold title and buttons. One class serves two uses. A hover tip belongs to a
// control, which registers its tools and relays its mouse messages: after the cursor rests on a
// tool for a second the tool's text shows next to it, and a move off the tool or a click hides it.
// A balloon is made for one message, shown at an anchor, follows its owner window, fades out as it
// closes and deletes itself with its window.
//
// The tip shown last in the process is its current tip, which every UI thread may close
// (HideTip); a tip is otherwise touched only by the thread of its window.

#include "foundation/data/DataStringID.h"
#include "platform/mfc/Wnd.h"
#include "vocabulary/GrfxImage.h"

#include <memory>
#include <vector>

class CCtrlButton;

// Hover tips show only while this is on: the user's choice, read at start-up.
extern bool TooltipsEnabled;

// One registered tool: a window, or a rectangle of its client area.
struct CCtrlTipToolInfo {
    HWND window = nullptr;
    int id = 0;  // never 0 for a registered tool
    CDataStringID text;
    CRect rect{0, 0, 0, 0};  // client coordinates; empty: the whole client area
};

class CCtrlTip : public CWnd {
    DECLARE_DYNAMIC(CCtrlTip)

public:
    // Where the bubble stands from its anchor.
    enum PointerSide { kAbove = 0, kBelow = 1, kLeftOf = 2, kRightOf = 3 };
    // Which edges of the owner the anchor follows, and a wider text.
    static constexpr int kFollowRight = 0x02;
    static constexpr int kFollowBottom = 0x08;
    static constexpr int kWorkAreaWidth = 0x20;

    static constexpr UINT_PTR kShowTimer = 100;
    static constexpr UINT_PTR kAutoHideTimer = 101;
    static constexpr UINT_PTR kFollowTimer = 102;
    static constexpr UINT_PTR kFadeTimer = 103;
    static constexpr UINT kGotItCommand = 5823;

    explicit CCtrlTip(bool balloon);
    ~CCtrlTip() override;

    // The popup owned by the owner, layered unless under Wine. A balloon made deletes itself with its
    // window; one that could not be made is left to the caller.
    BOOL Create(CWnd* owner);
    void AddTool(const CWnd* window, int id, const CDataStringID& text, const RECT& rect);
    void RemoveTool(const CWnd* window, int id);
    void SetToolRect(const CWnd* window, int id, int left, int top, int right, int bottom);
    // For the owner's mouse messages, before they are dispatched.
    void RelayEvent(const MSG* message, bool showWhilePressed);
    void SetImage(const CGrfxImage& image);
    // -1: none.
    void SetTimeout(int milliseconds);
    // A button with an image stands on a row of its own; those without stand side by side.
    void AddButton(const CString& text, UINT command, const CGrfxImage& image);
    // After the show delay; a visible tip is laid out and shown again at once. A null anchor is the
    // cursor's position. "[br]" breaks the line.
    void Show(const CString& text, int value, const RECT* anchor);
    // A tip without value (a balloon) fades out; one with a value closes at once. Once closing, it
    // closes only when the fade has run out.
    void Hide();
    // A balloon destroys its window, a hover tip hides.
    void CloseNow();

    // The current tip's window, null when there is none; any thread.
    static HWND CurrentTipWindow();

    int pointerSide = kAbove;
    int anchorFlags = 0;
    int tipId = 0;  // a balloon that "Got it" dismisses for good
    bool directionPicture = false;  // the image points at the anchor

    // As last shown, with its line breaks made.
    const CString& Text() const { return m_text; }
    // As last laid out, in the window's client coordinates.
    const CRect& BubbleRect() const { return m_bubble; }
    CRect TextRect() const;
    int ActualPointerSide() const { return m_actualSide; }
    bool PointerAtLeftEnd() const { return m_pointerAtLeftEnd; }

    struct Button {
        std::unique_ptr<CCtrlButton> window;
        bool withImage = false;
    };
    const std::vector<Button>& Buttons() const { return m_buttons; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

    int OnCreate(CREATESTRUCT* creation);
    void OnDestroy();
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnTimer(UINT_PTR id);
    void OnLButtonDown(UINT flags, CPoint point);
    LRESULT OnTipClose(WPARAM wholeFade, LPARAM);

    DECLARE_MESSAGE_MAP()

private:
    // Made through its own Create; the window's is kept out of reach, not hidden.
    using CWnd::Create;
    struct TextParts {
        CString title;
        CString body;
        bool titled = false;
    };

    // A title before the first carriage return, else before the first " - ".
    static TextParts SplitText(const CString& text);

    void ShowNow();
    // Size, sides, buttons, region and place from the text and the anchor.
    void UpdateLayout();
    CSize MeasureText(CDC& dc, const TextParts& parts, int maxWidth) const;
    CSize MeasureButtons(CSize text) const;
    void PlaceButtons(int textHeight);
    // The bubble joined with its pointer, in client coordinates.
    HRGN MakeShape() const;
    void DrawTexts(CDC& dc, const TextParts& parts, CRect rect) const;
    void SetOpacity(BYTE alpha);
    // The tool of the window under the cursor, as its window changed it, with its anchor.
    bool FindTool(POINT cursor, CCtrlTipToolInfo& found, CRect& anchor);
    void StartTimer(UINT_PTR id, UINT elapse);
    void StopTimers();
    void Follow();
    void StepFade();
    bool HasImage() const;
    void BecomeCurrent();
    bool IsLayered() const;

    const bool m_balloon;
    bool m_made = false;  // Create succeeded
    int m_maxTextWidth = 200;
    int m_autoHide = -1;
    int m_showDelay;
    CRect m_anchor;
    CPoint m_cursorAtShow;
    int m_value = 0;
    int m_suppressed = 0;
    CString m_text;
    UINT_PTR m_timerId = 0;
    CGrfxImage m_image;
    CSize m_imageSize{0, 0};
    std::vector<Button> m_buttons;
    std::vector<CCtrlTipToolInfo> m_tools;
    CRect m_anchorOffsets;  // from the owner's left, top, right and bottom edges
    HWND m_owner = nullptr;
    DWORD m_shownAt = 0;
    bool m_closing = false;
    int m_fade = 0;  // 0 to 100
    int m_actualSide = kAbove;
    bool m_pointerAtLeftEnd;
    CRect m_bubble;
};
