#pragma once
// The elements of a caption strip. Each stands under its numeric id, which is also the control id of
// its window, and keeps three rectangles: where the owner asked for it, where the layout put it, and
// where its window went (mirrored when asked), all in the strip's client coordinates. The strip lays
// out, shows and measures every kind through the same six operations.

#include "controls/CtrlButton.h"
#include "controls/fields/CtrlEdit.h"
#include "controls/fields/CtrlSpinButton.h"
#include "controls/color/CtrlColor.h"
#include "controls/drop/CtrlDrop.h"
#include "platform/mfc/values/Rect.h"
#include "vocabulary/GrfxImage.h"

#include <vector>

class CCtrlCaptionElement {
public:
    // How the layout narrows an element when the row is too long.
    enum ShrinkKind {
        kNoShrink = 0,
        kShrinkFirst = 1,  // down to the narrowest of its kind, then towards the minimum width
        kShrinkLast = 2,   // to the minimum width, once the first kind gave what it could
    };

    explicit CCtrlCaptionElement(UINT elementId) : id(elementId) {}
    virtual ~CCtrlCaptionElement() = default;
    CCtrlCaptionElement(const CCtrlCaptionElement&) = delete;
    CCtrlCaptionElement& operator=(const CCtrlCaptionElement&) = delete;

    // Moves the element's windows there.
    virtual void SetRect(int /*left*/, int /*top*/, int /*right*/, int /*bottom*/) {}
    virtual bool IsVisible() { return !hidden; }
    virtual CWnd* GetWnd() { return nullptr; }
    virtual void Show(bool /*hide*/) {}
    virtual int GetShrinkKind() { return kNoShrink; }
    // The size the layout gives the element.
    virtual CSize GetSize() { return layoutRect.Size(); }

    const UINT id;
    UINT textPhrase = 0;  // 0: the text was not given by phrase
    CRect requestedRect{0, 0, 0, 0};
    CRect layoutRect{0, 0, 0, 0};
    CRect windowRect{0, 0, 0, 0};
    bool mirror = false;
    bool hidden = false;
    bool collapse = false;  // hidden, it gives its place up to the elements after it
    int extraWidth = 0;
};

class CCtrlCaptionButton : public CCtrlCaptionElement {
public:
    using CCtrlCaptionElement::CCtrlCaptionElement;

    void SetRect(int left, int top, int right, int bottom) override;
    CWnd* GetWnd() override { return &button; }
    // Only a button with a text can do with less than its ideal width.
    int GetShrinkKind() override;
    // Its ideal size, widened by its extra width.
    CSize GetSize() override;

    CCtrlButton button;
    CGrfxImage image;
};

// A control window that the strip sizes like a combo box.
class CCtrlCaptionCombo : public CCtrlCaptionElement {
public:
    CCtrlCaptionCombo(UINT elementId, CWnd* comboWindow) : CCtrlCaptionElement(elementId), combo(comboWindow) {}

    void SetRect(int left, int top, int right, int bottom) override;
    bool IsVisible() override;
    CWnd* GetWnd() override { return combo; }
    int GetShrinkKind() override { return kShrinkFirst; }

    CWnd* const combo;
};

class CCtrlCaptionColor : public CCtrlCaptionCombo {
public:
    explicit CCtrlCaptionColor(UINT elementId) : CCtrlCaptionCombo(elementId, &color) {}

    CCtrlColor color;
};

class CCtrlCaptionDrop : public CCtrlCaptionElement {
public:
    using CCtrlCaptionElement::CCtrlCaptionElement;

    // The field keeps the rectangle's height: it is drawn as a caption button.
    void SetRect(int left, int top, int right, int bottom) override;
    bool IsVisible() override;
    // The first page's.
    CWnd* GetWnd() override { return drop.GetCtrlWnd(0); }
    void Show(bool hide) override { drop.ShowWindow(hide); }
    int GetShrinkKind() override { return kShrinkFirst; }

    CCtrlDrop drop;
};

class CCtrlCaptionEdit : public CCtrlCaptionElement {
public:
    using CCtrlCaptionElement::CCtrlCaptionElement;

    // The spin button, when there is one, is attached again, so that it stands beside the edit.
    void SetRect(int left, int top, int right, int bottom) override;
    CWnd* GetWnd() override { return &edit; }

    CCtrlEdit edit;
    CCtrlSpinButton spin;  // no window without a spin button
};

// Kept for the owner; neither laid out nor drawn.
class CCtrlCaptionSeparator : public CCtrlCaptionElement {
public:
    CCtrlCaptionSeparator() : CCtrlCaptionElement(0) {}

    int position = 0;
    int firstStyle = 0;
    int secondStyle = 1;
};

// Kept for the owner: a rectangle and a value that stand for a group of elements.
class CCtrlCaptionRadioText : public CCtrlCaptionElement {
public:
    CCtrlCaptionRadioText() : CCtrlCaptionElement(0) {}

    CRect rect{0, 0, 0, 0};
    int value = 0;
    std::vector<UINT> ids;
};
