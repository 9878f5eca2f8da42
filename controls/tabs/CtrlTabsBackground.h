#pragma once
// The mode strip: a window whose button-style tab strips show its own background, so that they look
// transparent on it, and whose hanging tabs fade the other way in a light theme. The strip lives in
// a lower library than such a parent, so it asks through this rather than by the parent's class.

class CGrfxDC;

class CCtrlTabsBackground {
public:
    // The window's background, in its own client coordinates.
    virtual void PaintBackground(CGrfxDC& dc) = 0;

protected:
    ~CCtrlTabsBackground() = default;
};
