#include "graphics/GrfxButton.h"

#include "graphics/theme/ThemeColors.h"
#include "graphics/theme/WineFlags.h"
#include "graphics/GrfxColors.h"
#include "graphics/GrfxDC.h"
#include "graphics/GrfxFont.h"
#include "graphics/GrfxFontDesc.h"
#include "graphics/GrfxImageEffects.h"
#include "graphics/GrfxImageList.h"
#include "graphics/GrfxTextSize.h"
#include "graphics/GrfxTextWithNote.h"
#include "platform/gdi/DcState.h"
#include "platform/gdi/DrawText.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>

namespace {

constexpr int kFaceRadius = 5;
constexpr int kBadgeSize = 16;
constexpr int kDisabledImagePercent = 35;

// The rectangle kept inside the bounds.
CRect ClampedInto(CRect rect, const CRect& bounds)
{
    rect.left = std::clamp(rect.left, bounds.left, bounds.right);
    rect.right = std::clamp(rect.right, bounds.left, bounds.right);
    rect.top = std::clamp(rect.top, bounds.top, bounds.bottom);
    rect.bottom = std::clamp(rect.bottom, bounds.top, bounds.bottom);
    return rect;
}

}  // namespace

CGrfxButton::CGrfxButton(CWnd* owner)
    : m_pOwner(owner)
    , m_backgroundColor(GetThemeColor(THEME_WINDOW))
    , m_textColor(GetThemeColor(THEME_CAPTION_TEXT))
    , m_highlightTextColor(GetThemeColor(THEME_WHITE))
{
    const CGrfxFontDesc ui;
    m_fontFace = ui.face;
    m_fontSize = ui.size;
}

CGrfxButton::~CGrfxButton() = default;

CGrfxButton::PreRenderedImages& CGrfxButton::PreRenderedImages::operator=(const PreRenderedImages&)
{
    Delete();
    return *this;
}

void CGrfxButton::PreRenderedImages::Delete()
{
    normal.reset();
    highlighted.reset();
    disabled.reset();
}

void CGrfxButton::SetText(const CDataStringID& text)
{
    if (text == m_caption)
        return;
    m_caption = text;
    m_captionSize = m_showCaption ? MeasureCaption(-1) : CSize(0, 0);
    BuildCaches();
}

CString CGrfxButton::GetText() const
{
    return m_caption.GetText();
}

void CGrfxButton::SetSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    BuildCaches();
}

void CGrfxButton::SetImage(const CGrfxImage& image)
{
    if (image == m_image)
        return;
    m_image = image;
    BuildCaches();
}

void CGrfxButton::SetBadgeLevel(int level)
{
    if (level == m_badgeLevel)
        return;
    m_badgeLevel = level;
    BuildCaches();
}

CSize CGrfxButton::MeasureCaption(int width) const
{
    return MeasureTextInFont(m_fontSize, m_fontFace, GetText(), width, m_selected || m_measureBold);
}

CSize CGrfxButton::CalcSize(int maxWidth, int /*maxHeight*/, int* extra)
{
    if (extra)
        *extra = 0;
    if (!m_showCaption) {
        m_captionSize = CSize(0, 0);
    } else if (GetText().IsEmpty()) {
        m_captionSize = CSize(6, 0);
    } else {
        m_captionSize = MeasureCaption(maxWidth - m_imageSize.cx - m_marginLeft - m_marginRight);
        m_captionSize.cx += 10;
    }
    return CSize(m_imageSize.cx + m_captionSize.cx + m_marginLeft + m_marginRight,
        std::max(m_captionSize.cy, m_imageSize.cy) + m_marginTop + m_marginBottom);
}

void CGrfxButton::BuildCaches()
{
    m_imageSize = m_image.GetSize();
    BuildCache(false, false);
    BuildCache(false, true);
    BuildCache(true, false);
}

std::unique_ptr<Gdiplus::Bitmap>& CGrfxButton::ImageSlot(bool disabled, bool highlighted)
{
    return disabled ? m_images.disabled : highlighted ? m_images.highlighted : m_images.normal;
}

void CGrfxButton::BuildCache(bool disabled, bool highlighted)
{
    if (m_layoutSize.cx <= 0 || m_layoutSize.cy <= 0)
        return;
    std::unique_ptr<Gdiplus::Bitmap>& slot = ImageSlot(disabled, highlighted);
    slot.reset();
    const CRect face(0, 0, m_layoutSize.cx, m_layoutSize.cy);
    const CRect image = GetImageRect(face);
    const CRect caption = GetTextRect(face);
    m_captionSize = m_showCaption ? MeasureCaption(-1) : CSize(0, 0);

    slot = std::make_unique<Gdiplus::Bitmap>(m_layoutSize.cx, m_layoutSize.cy);
    Gdiplus::Bitmap work(m_layoutSize.cx, m_layoutSize.cy);
    {
        Gdiplus::Graphics graphics(&work);
        if (CGrfxImageList* const list = m_image.GetImageList()) {
            list->Draw(nullptr, &graphics, m_image.GetIndex(), image.left, image.top, m_imageSize.cx, highlighted,
                m_imageTint, m_imageTint != static_cast<COLORREF>(-1), 0);
        }
    }
    if (m_image.GetImageList()) {
        if (m_reflectionHeight > 0)
            AddReflection(&work, image.left, image.bottom - m_reflectionHeight, image.right, image.bottom, 100);
        if (disabled) {
            ScaleImageAlpha(&work, image.left, image.top, image.left + m_imageSize.cx,
                image.top + m_imageSize.cy + m_reflectionHeight, kDisabledImagePercent);
        }
    }
    if (m_captionGlow && CurrentImageStyle != 1) {
        const bool glows = m_textColor == GetThemeColor(THEME_WHITE) || highlighted;
        MakeShadow(&work, slot.get(), caption.left, caption.top, caption.right, caption.bottom, caption.left,
            caption.top, caption.right, caption.bottom, GetThemeColor(glows ? THEME_CONTRAST : THEME_WINDOW),
            glows ? (disabled ? 50 : 100) : 0);
    } else {
        DrawImageWithAlpha(&work, slot.get(), 0, 0, face.right, face.bottom, 0, 0, face.right, face.bottom, 100);
    }
}

CRect CGrfxButton::GetImageRect(const CRect& face) const
{
    const CRect inner(face.left + m_marginLeft, face.top + m_marginTop, face.right - m_marginRight,
        face.bottom - m_marginBottom);
    CRect rect;
    if (m_verticalLayout) {
        rect.top = inner.top;
        rect.bottom = inner.bottom;
    } else {
        rect.top = std::max<int>(inner.top, (inner.top + inner.bottom - m_imageSize.cy - m_reflectionHeight) / 2);
        rect.bottom = std::min<int>(inner.bottom, rect.top + m_imageSize.cy);
    }
    if (m_verticalLayout || GetText().IsEmpty()) {
        rect.left = (inner.left + inner.right) / 2 - m_imageSize.cx / 2;
        if (inner.Width() % 2 != 0)
            ++rect.left;
        rect.right = rect.left + m_imageSize.cx;
    } else if (g_bRightToLeft) {
        rect.right = inner.right - 3;
        rect.left = rect.right - m_imageSize.cx;
    } else {
        rect.left = inner.left + 3;
        rect.right = rect.left + m_imageSize.cx;
    }
    return ClampedInto(rect, inner);
}

CRect CGrfxButton::GetTextRect(const CRect& face) const
{
    const CRect inner(face.left + m_marginLeft, face.top + m_marginTop, face.right - m_marginRight,
        face.bottom - m_marginBottom);
    CRect rect = inner;
    if (m_verticalLayout) {
        if (m_imageSize.cx > 0)
            rect.top += m_imageSize.cy + 4;
    } else {
        const int lead = m_imageSize.cx > 0 ? m_imageSize.cx + 7 : 2;
        if (g_bRightToLeft)
            rect.right -= lead;
        else
            rect.left += lead;
    }
    return ClampedInto(rect, inner);
}

void CGrfxButton::DrawFace(CGrfxDC& dc, CRect face, bool pressed, bool disabled, bool highlighted)
{
    m_imageSize = m_image.GetSize();
    const CSize layout(face.Width(), std::max<int>(face.Height(), m_imageSize.cy + m_reflectionHeight));
    if (layout != m_layoutSize) {
        m_layoutSize = layout;
        m_images.Delete();
    }
    if (!ImageSlot(disabled, highlighted))
        BuildCaches();

    if (m_checked && !disabled && !m_circleMarkWhenChecked) {
        const Gdiplus::Color light(ArgbFromColorRef(GetThemeColor(THEME_GRADIENT_LIGHT), 255));
        const Gdiplus::Color clear(ArgbFromColorRef(GetThemeColor(THEME_GRADIENT_LIGHT), 0));
        Gdiplus::LinearGradientBrush brush(Gdiplus::Point{0, face.top - 1}, Gdiplus::Point{0, face.bottom + 1},
            DarkThemeActive ? clear : light, DarkThemeActive ? light : clear);
        if (RunningOnWine)
            dc.DrawRectangle(nullptr, &brush, face.left, face.top, face.Width(), face.Height());
        else
            dc.DrawRoundRect(nullptr, &brush, face.left, face.top, face.Width(), face.Height(), kFaceRadius);
    }

    m_lastFaceRect = face;
    if (m_fitHighlight && !m_centeredCaption) {
        const int content = CalcSize(100000, 100000).cx;
        if (g_bRightToLeft)
            m_lastFaceRect.left = std::max<int>(m_lastFaceRect.left, m_lastFaceRect.right - content - 10);
        else
            m_lastFaceRect.right = std::min<int>(m_lastFaceRect.right, m_lastFaceRect.left + 10 + content);
    }
    if (m_hoverLevel > 0) {
        const Gdiplus::ARGB fill = ArgbFromColorRef(m_hoverFillColor, 255);
        dc.PaintThemedElement(nullptr, m_hoverFillColor == static_cast<COLORREF>(-1) ? nullptr : &fill,
            MakeGdipRect(m_lastFaceRect.left, m_lastFaceRect.top, m_lastFaceRect.right, m_lastFaceRect.bottom), false,
            6, true, false, false, m_hoverLevel, nullptr);
    }

    const int offset = pressed && m_pressOffset ? 1 : 0;
    if (Gdiplus::Bitmap* const image = ImageSlot(disabled, highlighted).get())
        dc.DrawImage(image, face.left + offset, face.top + offset);

    if (m_checked && m_circleMarkWhenChecked) {
        dc.DrawCircleMark(face.left, face.top, face.right, face.bottom, 100, 3, Gdiplus::Color::MakeARGB(64, 220, 0, 0),
            Gdiplus::Color::MakeARGB(128, 255, 0, 0));
    }
}

void CGrfxButton::Draw(CGrfxDC& dc, CRect face, bool pressed, bool disabled, bool highlighted)
{
    CDC* const target = dc.m_pDC;
    if (!target)
        return;
    highlighted = highlighted || (m_checked && DarkThemeActive && !m_circleMarkWhenChecked) || m_hoverLevel > 2;
    const int offset = pressed && m_pressOffset ? 1 : 0;

    const int extra = m_image.GetExtra();
    CRect badge;
    {
        Gdiplus::Graphics graphics(target->GetSafeHdc());
        Gdiplus::Graphics* const previous = dc.SetGraphics(&graphics);
        DrawFace(dc, face, pressed, disabled, highlighted);
        if (extra != 0) {
            const CRect image = GetImageRect(face);
            badge = CRect(image.right - kBadgeSize, image.top, image.right, image.top + kBadgeSize);
            badge.OffsetRect(offset, offset);
            Gdiplus::SolidBrush brush(
                Gdiplus::Color(static_cast<BYTE>(m_badgeLevel >= 10 ? 255 : m_badgeLevel * 25), 255, 64, 64));
            dc.DrawEllipse(nullptr, &brush, badge.left, badge.top, kBadgeSize, kBadgeSize);
        }
        dc.RestoreGraphics(previous);
    }

    CFont* previousFont = nullptr;
    const auto selectFont = [&](CFont* font) {
        CFont* const before = target->SelectObject(font);
        if (!previousFont)
            previousFont = before;
    };
    if (m_showCaption) {
        CRect caption = GetTextRect(face);
        caption.OffsetRect(offset, offset);
        target->SetBkMode(TRANSPARENT);
        if (highlighted)
            target->SetTextColor(m_highlightTextColor);
        else
            target->SetTextColor(disabled ? BlendColor(m_textColor, m_backgroundColor, 50) : m_textColor);
        CFont* const font =
            GetGrfxFont(m_fontSize, m_fontFace, m_selected, false, m_strikeOut, false, 0)->GetFontForDC(target);
        selectFont(font);
        UINT format = m_verticalLayout || m_centeredCaption ? DT_CENTER : g_bRightToLeft ? DT_RIGHT : DT_LEFT;
        format |= DT_WORDBREAK | DT_NOPREFIX | DT_END_ELLIPSIS;
        if (g_bRightToLeft)
            format |= DT_RTLREADING;
        const CString text = GetText();
        const int height = CalcTextSize(font, text, caption.Width(), target).cy;
        if (height < caption.Height())
            caption.top = (caption.top + caption.bottom - height) / 2 - 1;
        const bool plain = !pressed && !disabled && !highlighted;
        DrawTextWithNote(target, text, caption, format, plain ? GetThemeColor(THEME_TEXT_ACCENT) : 0);
    }
    if (extra != 0 && m_badgeLevel > 3) {
        selectFont(GetGrfxFont(75, m_fontFace, true, false, false, false, 0)->GetFontForDC(target));
        CString number;
        number.Format(L"%d", extra);
        target->DrawText(number, &badge, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    if (previousFont)
        target->SelectObject(previousFont);
}
