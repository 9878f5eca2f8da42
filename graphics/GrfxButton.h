#pragma once
// The window-less face of push buttons, tool bar buttons, side items, tabs and grid cells: an image,
// a caption, a hover highlight at a fade level, a checked look, a badge with a number, a reflection
// under the image and a hand-drawn circle mark. The image part (image, reflection and glow) is kept
// pre-rendered in three looks (normal, highlighted, disabled) for the face size it was last drawn in,
// and made again only when that size, the image or the caption changes. Owners set the public
// settings directly; colours are the theme's at construction and stay until the owner sets others.

#include "foundation/data/DataStringID.h"
#include "platform/gdi/gdiplus/GdiplusImage.h"
#include "platform/mfc/values/Rect.h"
#include "platform/mfc/values/String.h"
#include "vocabulary/GrfxImage.h"

#include <memory>

class CGrfxDC;
class CWnd;

class CGrfxButton {
public:
    explicit CGrfxButton(CWnd* owner);
    virtual ~CGrfxButton();
    CGrfxButton(const CGrfxButton&) = delete;
    // Every setting, not the pre-rendered images: this element makes its own when next drawn.
    CGrfxButton& operator=(const CGrfxButton& other) = default;

    // Each stores a new value and makes the images again; the current value changes nothing.
    void SetText(const CDataStringID& text);
    CString GetText() const;
    void SetSelected(bool selected);
    void SetImage(const CGrfxImage& image);
    void SetBadgeLevel(int level);

    // The face the element needs: image, caption (6 wide when empty, else measured within the width
    // left and 10 more) and margins. The height limit is not looked at; extra, when given, becomes 0.
    CSize CalcSize(int maxWidth, int maxHeight, int* extra = nullptr);
    void BuildCaches();
    void BuildCache(bool disabled, bool highlighted);
    // Inside the face less its margins: the image centred when it stands alone or above the caption,
    // else 3 pixels from the leading edge; the caption after it, or below it.
    CRect GetImageRect(const CRect& face) const;
    CRect GetTextRect(const CRect& face) const;
    // Checked background, highlight and image part, on the context's attached graphics object.
    void DrawFace(CGrfxDC& dc, CRect face, bool pressed, bool disabled, bool highlighted);
    // The face, the badge, and the caption and badge number on the context's DC.
    void Draw(CGrfxDC& dc, CRect face, bool pressed, bool disabled, bool highlighted);

    CWnd* m_pOwner = nullptr;
    CSize m_layoutSize{0, 0};  // the face size the images were made for
    int m_marginLeft = 2;
    int m_marginTop = 2;
    int m_marginRight = 2;
    int m_marginBottom = 2;
    CSize m_imageSize{16, 16};  // the image's, as of the last drawing or making of the images
    CSize m_captionSize{0, 0};
    int m_reflectionHeight = 0;  // rows under the image that hold its reflection
    bool m_pressOffset = true;   // pressed, the content moves one pixel right and down
    int m_hoverLevel = 0;        // 0 to 10
    bool m_fitHighlight = false;  // the highlight covers only the content and 10 pixels
    CRect m_lastFaceRect;
    bool m_checked = false;
    bool m_showCaption = true;
    int m_badgeLevel = 10;  // the badge's opacity, 0 to 10
    CString m_fontFace;
    int m_fontSize = 0;
    bool m_strikeOut = false;
    bool m_selected = false;     // the caption in bold
    bool m_measureBold = false;  // measured bold even when not selected, so that selecting keeps the size
    COLORREF m_backgroundColor = 0;
    COLORREF m_textColor = 0;
    COLORREF m_hoverFillColor = static_cast<COLORREF>(-1);
    COLORREF m_highlightTextColor = 0;
    bool m_verticalLayout = false;  // the image on top, the caption centred under it
    bool m_centeredCaption = false;
    bool m_captionGlow = false;
    bool m_circleMarkWhenChecked = false;
    CGrfxImage m_image{nullptr, -1, 2};  // its extra value, when not 0, is the badge's number
    CDataStringID m_caption;
    COLORREF m_imageTint = static_cast<COLORREF>(-1);

private:
    // The three looks of the image part; an element assigned another's keeps none of them.
    struct PreRenderedImages {
        PreRenderedImages() = default;
        PreRenderedImages(const PreRenderedImages&) = delete;
        PreRenderedImages& operator=(const PreRenderedImages&);
        void Delete();

        std::unique_ptr<Gdiplus::Bitmap> normal;
        std::unique_ptr<Gdiplus::Bitmap> highlighted;
        std::unique_ptr<Gdiplus::Bitmap> disabled;
    };

    std::unique_ptr<Gdiplus::Bitmap>& ImageSlot(bool disabled, bool highlighted);
    CSize MeasureCaption(int width) const;

    PreRenderedImages m_images;
};
