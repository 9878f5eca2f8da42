#pragma once
// What the vocabulary asks of the graphics layer: the icon strips that icon texts name, and the fonts
// among which the UI font is chosen. The graphics layer installs it as it starts; tests install their
// own. Without one no strip is found, no font is usable and there is no font cache to clear.

#include "platform/mfc/values/Rect.h"
#include "platform/mfc/values/String.h"
#include "vocabulary/GrfxImage.h"

#include <memory>

class CGrfxImageList;

class CLangGraphics {
public:
    virtual ~CLangGraphics() = default;

    // The strip registered under the source text ("Icons\Time.png"), loaded on first use; null when
    // there is none.
    virtual CGrfxImageList* GetImageListBySource(const CString& source) = 0;
    // The source text under which the strip is registered.
    virtual CString GetImageListSource(const CGrfxImageList& imageList) const = 0;
    // The image size of the strip's class 8.
    virtual CSize GetImageListCustomSize(const CGrfxImageList&) const { return CSize(); }
    // The image drawn at its size over the background, tinted unless the tint is -1; null when
    // nothing can be drawn.
    virtual std::unique_ptr<CGrfxImageCache> RenderImage(const CGrfxImage&, COLORREF /*background*/, COLORREF /*tint*/)
    {
        return nullptr;
    }
    // The face is installed and has a glyph for every character of the UI language's word for "Day".
    virtual bool IsFontUsable(const CString& face) = 0;
    // Fonts made from now on take the faces chosen now.
    virtual void ClearFontCache() = 0;
};

// Set as the graphics layer starts, before any language is loaded; the services stay the caller's, and
// null takes them away again.
void SetLangGraphics(CLangGraphics* graphics);
CLangGraphics* GetLangGraphics();
