/*
 * Decodes a PNG resource into a strip of icons, stores it by image style and theme slot, and draws
 * single images out of it. Load fetches the strip through LoadFromResource, counts its columns and
 * may rebuild its sets in RecolourOnLoad; Draw finds the bitmap through Entry and the part through
 * GetSourceRect. A tint is applied by a colour matrix at drawing time, or once in a list that
 * Variant keeps. All positions follow from minClass, maxClass and the custom size, so these have
 * to match the stored bitmap. Public methods call each other while holding the lock, so a thread
 * must be able to take it again.
 */
#include "graphics/GrfxImageList.h"

#include "graphics/theme/ThemeColors.h"
#include "graphics/theme/WineFlags.h"
#include "foundation/color/ColorHsl.h"
#include "foundation/text/UtilString.h"
#include "platform/gdi/DcMapping.h"
#include "platform/win/GlobalMemory.h"
#include "platform/win/Resources.h"
#include "platform/win/com/Stream.h"
#include "vocabulary/GrfxImage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace gp = Gdiplus;

namespace {

CString Quoted(const CString& text)
{
    return L"\"" + text + L"\"";
}

int StyleIndex()
{
    // Every style other than 1 shares the first row of m_bitmaps, which keeps the index inside the
    // array.
    return CurrentImageStyle == 1 ? 1 : 0;
}

// The silhouette attributes of a colour.
gp::ImageAttributes SilhouetteOf(COLORREF color)
{
    gp::ColorMatrix matrix;
    MakeSilhouetteMatrix(matrix, color);
    gp::ImageAttributes attributes;
    attributes.SetColorMatrix(&matrix);
    return attributes;
}

// The part of the source drawn into a new bitmap of its size, through the attributes when given.
std::unique_ptr<gp::Bitmap> CopyOfPart(gp::Bitmap* source, const CRect& part, const gp::ImageAttributes* attributes)
{
    auto copy = std::make_unique<gp::Bitmap>(part.Width(), part.Height());
    gp::Graphics graphics(copy.get());
    // Copies pixels as they are, clear ones included, instead of blending them onto the new
    // bitmap.
    graphics.SetCompositingMode(gp::CompositingModeSourceCopy);
    graphics.DrawImage(source, gp::Rect(0, 0, part.Width(), part.Height()), part.left, part.top, part.Width(),
        part.Height(), gp::UnitPixel, attributes);
    return copy;
}

// The patch replaces the target's pixels from (x, y).
void ReplaceArea(gp::Bitmap* target, gp::Bitmap* patch, int x, int y)
{
    gp::Graphics graphics(target);
    // Clear pixels of the patch erase what was there; with blending the old image would show
    // through them.
    graphics.SetCompositingMode(gp::CompositingModeSourceCopy);
    graphics.DrawImage(patch, x, y);
}

COLORREF ColorOfArgb(std::uint32_t argb)
{
    // ARGB has blue in its lowest byte and COLORREF has red there: 0xFF112233 becomes 0x00332211.
    return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
}

}  // namespace

void MakeSilhouetteMatrix(gp::ColorMatrix& matrix, COLORREF color)
{
    // Luminance weights of red, green and blue.
    constexpr float kWeights[3] = {0.299f, 0.587f, 0.114f};
    // The tone of the pictures' outlines and glyphs, which becomes the colour itself.
    constexpr float kInk = 0.2f;
    // How far white parts move from the colour, towards the end of the scale that it is farthest from.
    constexpr float kFade = 0.6f;
    const float channels[3] = {GetRValue(color) / 255.0f, GetGValue(color) / 255.0f, GetBValue(color) / 255.0f};
    float luminance = 0;
    for (int channel = 0; channel < 3; ++channel)
        luminance += kWeights[channel] * channels[channel];
    // Dark colours fade towards white and light ones towards black, so that inner lines stay
    // visible either way.
    const float away = luminance < 0.5f ? 1.0f : 0.0f;
    matrix = gp::ColorMatrix{};
    for (int out = 0; out < 3; ++out) {
        // Each output channel is a straight line over the pixel's luminance, through the colour at
        // kInk and 0.6 of the way to the far end at 1. For a channel of 0 in a dark colour the
        // slope is 0.6 / 0.8 = 0.75 and the constant -0.15: luminance 0.2 gives 0 and luminance 1
        // gives 0.6.
        const float slope = (away - channels[out]) * kFade / (1 - kInk);
        for (int in = 0; in < 3; ++in)
            matrix.m[in][out] = slope * kWeights[in];
        matrix.m[4][out] = channels[out] - slope * kInk;
    }
    // Alpha passes through unchanged, so the outline of the picture stays.
    matrix.m[3][3] = 1;
    matrix.m[4][4] = 1;
}

// The theme's colour is read once, here. Another colour has to be set before Load, since
// RecolourOnLoad bakes it into the bitmap.
CGrfxImageList::CGrfxImageList()
    : silhouetteColor(GetThemeColor(THEME_LINK))
{
}

CGrfxImageList::~CGrfxImageList() = default;

std::unique_ptr<gp::Bitmap>& CGrfxImageList::Entry(int themeSlot)
{
    // Slot 0 turns into 1 to 8, so a theme id of 12 uses slot 8. Other slots are taken unchecked
    // and have to lie within 1 to 8. The result refers to the stored pointer itself, so callers
    // can replace the bitmap through it.
    return m_bitmaps[StyleIndex()][themeSlot == 0 ? std::clamp(CurrentThemeId, 1, 8) : themeSlot];
}

const std::unique_ptr<gp::Bitmap>& CGrfxImageList::Entry(int themeSlot) const
{
    return const_cast<CGrfxImageList*>(this)->Entry(themeSlot);
}

int CGrfxImageList::RowHeight(int sizeClass) const
{
    return sizeClass == kImageCustomClass ? m_customHeight : kImageClassPixels[sizeClass];
}

int CGrfxImageList::ClassWidth(int sizeClass) const
{
    return sizeClass == kImageCustomClass ? m_customWidth : kImageClassPixels[sizeClass];
}

int CGrfxImageList::GetColumnWidth() const
{
    // The 0 for a class out of range tells Load to stop before it divides by the width.
    return maxClass >= 0 && maxClass < kImageClassCount ? ClassWidth(maxClass) : 0;
}

int CGrfxImageList::GetSetHeight() const
{
    int height = 0;
    // With classes of 32, 24 and 16 pixels a set is 72 high. Both ends are held inside the class
    // table, and a minimum above the maximum gives 0.
    for (int sizeClass = std::min(maxClass, kImageClassCount - 1); sizeClass >= std::max(minClass, 0); --sizeClass)
        height += RowHeight(sizeClass);
    return height;
}

gp::Bitmap* CGrfxImageList::GetBitmap(int themeSlot) const
{
    return Entry(themeSlot).get();
}

void CGrfxImageList::DeleteBitmap(int themeSlot)
{
    Entry(themeSlot).reset();
}

bool CGrfxImageList::IsEmpty(int themeSlot) const
{
    // All slots share one count, so a stored bitmap still counts as empty while count is 0.
    return !GetBitmap(themeSlot) || count == 0;
}

size_t CGrfxImageList::GetVariantCount() const
{
    CUtilThreadSafeLock lock(const_cast<CGrfxImageList*>(this));
    return m_variants.size();
}

void CGrfxImageList::Load(const CString& source, int minClassToLoad, int maxClassToLoad, int customWidth,
    int customHeight, bool mono, int themeSlot)
{
    CUtilThreadSafeLock lock(this);
    m_source = source;
    minClass = minClassToLoad;
    maxClass = maxClassToLoad;
    m_customWidth = customWidth;
    m_customHeight = customHeight;
    m_mono = mono;
    // Cleared first so that a load that ends early leaves the list empty by IsEmpty, even if an
    // older bitmap is still in its slot.
    count = 0;
    m_capacity = 0;
    switch (StringCountChar(source, L':')) {
    case 3:
        LoadFromResource(GetTextField(source, L':', 1), GetTextField(source, L':', 2), nullptr, themeSlot);
        break;
    case 2:
        LoadFromResource(Quoted(GetTextField(source, L':', 0)), Quoted(GetTextField(source, L':', 1)), nullptr,
            themeSlot);
        break;
    case 1:
        // Changes the parameter itself, so the counting and recolouring below use the current
        // theme's slot too. As the old bitmap is deleted first, a failed load leaves this slot
        // without one.
        themeSlot = 0;
        DeleteBitmap(themeSlot);
        LoadFromResource(Quoted(L"PNG"), Quoted(source), nullptr, themeSlot);
        break;
    default:
        break;
    }
    // LoadFromResource reports no result, so success shows only in what the slot holds now.
    const gp::Bitmap* bitmap = GetBitmap(themeSlot);
    const int columnWidth = GetColumnWidth();
    if (!bitmap || columnWidth <= 0)
        return;
    // A partial column at the right edge is not counted: 330 pixels at a width of 32 make 10
    // images.
    count = static_cast<int>(bitmap->GetWidth()) / columnWidth;
    m_capacity = count;
    if (CurrentImageStyle == 1 || m_mono)
        RecolourOnLoad(themeSlot);
}

void CGrfxImageList::RecolourOnLoad(int themeSlot)
{
    // Load has already checked that the slot holds a bitmap; it is used here without a test.
    std::unique_ptr<gp::Bitmap>& entry = Entry(themeSlot);
    const int setHeight = GetSetHeight();
    const int width = static_cast<int>(entry->GetWidth());
    // A strip with a single set has no alternative images to take silhouettes from and stays as it
    // is.
    if (setHeight <= 0 || static_cast<int>(entry->GetHeight()) <= setHeight)
        return;
    const CRect secondSet(0, setHeight, width, 2 * setHeight);
    const gp::ImageAttributes silhouette = SilhouetteOf(silhouetteColor);
    // Built aside because both halves are read from the old bitmap, which lives until the final
    // move. The old first set is not carried over.
    auto rebuilt = std::make_unique<gp::Bitmap>(width, 2 * setHeight);
    ReplaceArea(rebuilt.get(), CopyOfPart(entry.get(), secondSet, &silhouette).get(), 0, 0);
    ReplaceArea(rebuilt.get(), CopyOfPart(entry.get(), secondSet, nullptr).get(), 0, setHeight);
    entry = std::move(rebuilt);
}

void CGrfxImageList::LoadFromResource(const CString& type, const CString& name, HMODULE module, int themeSlot)
{
    const HRSRC resource = FindResource(module, name, type);
    if (!resource)
        return;
    const DWORD size = SizeofResource(module, resource);
    // These bytes belong to the module and are not freed here. The stream needs a movable global
    // block of its own, hence the copy.
    const void* bytes = LockResource(LoadResource(module, resource));
    const HGLOBAL block = bytes ? GlobalAlloc(GMEM_MOVEABLE, size) : nullptr;
    void* copy = block ? GlobalLock(block) : nullptr;
    if (!copy) {
        if (block)
            GlobalFree(block);
        return;
    }
    std::memcpy(copy, bytes, size);
    GlobalUnlock(block);
    IStream* stream = nullptr;
    // TRUE hands the block to the stream, whose last release frees it. If no stream is made, the
    // block is still ours to free.
    if (CreateStreamOnHGlobal(block, TRUE, &stream) != S_OK) {
        GlobalFree(block);
        return;
    }
    // A strip that does not decode keeps the bitmap it replaces.
    const std::unique_ptr<gp::Bitmap> decoded(gp::Bitmap::FromStream(stream, FALSE));
    stream->Release();
    if (!decoded || !decoded->HasPixels())
        return;
    const int width = static_cast<int>(decoded->GetWidth());
    const int height = static_cast<int>(decoded->GetHeight());
    // Finding and decoding the resource need no lock of their own; only the exchange of the bitmap
    // does. Redrawing the decoded image also gives the slot a bitmap that no longer depends on the
    // stream.
    CUtilThreadSafeLock lock(this);
    Entry(themeSlot) = CopyOfPart(decoded.get(), CRect(0, 0, width, height), nullptr);
}

void CGrfxImageList::Reload(int themeSlot)
{
    CUtilThreadSafeLock lock(this);
    // Variants hold pixels made from the old strip. Dropping them ends any reference that Variant
    // returned, and it happens even when there is no source to load again.
    m_variants.clear();
    if (m_source.IsEmpty())
        return;
    DeleteBitmap(themeSlot);
    Load(m_source, minClass, maxClass, m_customWidth, m_customHeight, m_mono, themeSlot);
}

void CGrfxImageList::SetCapacity(int columns)
{
    CUtilThreadSafeLock lock(this);
    // Only the number of columns is compared: a change of classes alone rebuilds nothing here, so
    // set the classes before the capacity.
    if (columns == m_capacity)
        return;
    m_capacity = columns;
    const int width = columns * GetColumnWidth();
    const int height = GetSetHeight();
    // Every slot of both styles gets a bitmap, also those that had none, so GetBitmap finds one
    // for any theme afterwards. Columns and rows beyond the new size, a second set among them, are
    // cut off.
    for (auto& style : m_bitmaps) {
        for (std::unique_ptr<gp::Bitmap>& entry : style) {
            auto grown = std::make_unique<gp::Bitmap>(width, height);
            if (entry)
                ReplaceArea(grown.get(), entry.get(), 0, 0);
            entry = std::move(grown);
        }
    }
    // Growing leaves the count alone; the caller raises it once the new columns are filled.
    count = std::min(count, m_capacity);
}

CRect CGrfxImageList::GetSourceRect(int index, int size, bool mono, COLORREF tint, bool force) const
{
    // Keeps the table lookups below in range. The empty rectangle also makes GetFingerprint return
    // 0.
    if (minClass > maxClass || minClass < 0 || maxClass >= kImageClassCount)
        return CRect(0, 0, 0, 0);
    int setOffset = 0;
    if ((mono && (CurrentImageStyle == 1 || force)) || tint != static_cast<COLORREF>(-1)) {
        setOffset = GetSetHeight();
        const gp::Bitmap* bitmap = GetBitmap(0);
        // Without a second set the first one is used, so the result stays inside the bitmap.
        if (!bitmap || setOffset >= static_cast<int>(bitmap->GetHeight()))
            setOffset = 0;
    }
    int rowOffset = 0;
    int sizeClass = maxClass;
    // With rows of 32, 24 and 16 and a size of 20, the walk passes 32 and 24 and stops at 16 with
    // an offset of 56. The custom class has no table entry to compare and ends the walk at once.
    while (sizeClass != kImageCustomClass && kImageClassPixels[sizeClass] > size && sizeClass != minClass)
        rowOffset += RowHeight(sizeClass--);
    // Columns are spaced by the largest class even when a smaller image is taken; that one sits at
    // the column's left edge.
    const int left = index * GetColumnWidth();
    const int top = setOffset + rowOffset;
    return CRect(left, top, left + ClassWidth(sizeClass), top + RowHeight(sizeClass));
}

// Draw calls this with the lock held. The new list loads from m_source, so the tint is applied to
// the stored resource and not to later changes of this list's bitmap.
CGrfxImageList& CGrfxImageList::Variant(COLORREF tint)
{
    std::unique_ptr<CGrfxImageList>& variant = m_variants[tint];
    if (!variant) {
        variant = std::make_unique<CGrfxImageList>();
        // Has to come before Load, which draws the silhouettes in this colour when the strip has a
        // second set.
        variant->silhouetteColor = tint;
        variant->Load(m_source, minClass, maxClass, m_customWidth, m_customHeight, true, 0);
        // A strip without a second set is not recoloured as it loads: its images become the silhouettes,
        // as the colour matrix would draw them.
        gp::Bitmap* bitmap = variant->GetBitmap(0);
        if (bitmap && static_cast<int>(bitmap->GetHeight()) <= variant->GetSetHeight()) {
            const gp::ImageAttributes silhouette = SilhouetteOf(tint);
            // The copy is finished before the assignment deletes the bitmap it was read from.
            variant->Entry(0) = CopyOfPart(
                bitmap, CRect(0, 0, bitmap->GetWidth(), bitmap->GetHeight()), &silhouette);
        }
    }
    return *variant;
}

void CGrfxImageList::Draw(CDC* dc, gp::Graphics* graphics, int index, int x, int y, int size, bool mono,
    COLORREF tint, bool force, int themeSlot)
{
    CUtilThreadSafeLock lock(this);
    if (index == -1)
        return;
    const bool tinted = tint != static_cast<COLORREF>(-1);
    if (tinted && !mono && keepVariants) {
        // The variant's first set already holds the silhouettes, so the tint is dropped; passing
        // it on would colour them twice.
        Variant(tint).Draw(dc, graphics, index, x, y, size, mono, static_cast<COLORREF>(-1), force, themeSlot);
        return;
    }
    gp::Bitmap* bitmap = GetBitmap(themeSlot);
    if (!bitmap)
        return;
    std::optional<gp::ImageAttributes> attributes;
    // With mono, a tint only selects the second set in GetSourceRect and the stored colours are
    // drawn.
    if (tinted && !mono)
        attributes = SilhouetteOf(tint);
    const bool printer = dc && dc->IsPrinting();
    // A printer gets the largest row whatever the size, so that the scaling on paper starts from
    // the most detail.
    const CRect source = GetSourceRect(index, printer ? GetColumnWidth() : size, mono, tint, force);
    // An image of 32 pixels asked for at 48 is drawn at 32.
    const int width = std::min(size, source.Width());
    const int height = std::min(size, source.Height());
    const gp::ImageAttributes* drawn = attributes ? &*attributes : nullptr;
    if (!printer) {
        graphics->DrawImage(bitmap, gp::Rect(x, y, width, height), source.left, source.top, source.Width(),
            source.Height(), gp::UnitPixel, drawn);
        return;
    }
    const SIZE extent = dc->GetViewportExt();
    // On a printer GDI+ counts in hundredths of an inch by default, so positions are scaled by the
    // extent: with 600, x = 60 becomes 10. The absolute value takes mirrored extents, and the
    // minimum of 1 avoids a division by zero.
    const float scaleX = 100.0f / static_cast<float>(std::max(1L, std::labs(extent.cx)));
    const float scaleY = 100.0f / static_cast<float>(std::max(1L, std::labs(extent.cy)));
    graphics->DrawImage(bitmap, gp::RectF(x * scaleX, y * scaleY, width * scaleX, height * scaleY),
        static_cast<float>(source.left), static_cast<float>(source.top), static_cast<float>(source.Width()),
        static_cast<float>(source.Height()), gp::UnitPixel, drawn);
}

void CGrfxImageList::DrawOnDC(CDC* dc, int index, int x, int y, int size, bool mono, COLORREF tint, bool force,
    int themeSlot)
{
    // Unlike Draw, this needs a DC that is not null.
    if ((dc->GetLayout() & LAYOUT_RTL) != 0) {
        POINT place{x, y};
        dc->DPtoLP(&place);
        const POINT window = dc->GetWindowOrg();
        const POINT viewport = dc->GetViewportOrg();
        // Taking off the size turns the right edge into the left one that Draw expects.
        x = place.x - size + (window.x - viewport.x);
        // At a scale of 1:1 this undoes the origins that DPtoLP has put into y.
        y = place.y - (window.y - viewport.y);
    }
    gp::Graphics graphics(dc->GetSafeHdc());
    Draw(dc, &graphics, index, x, y, size, mono, tint, force, themeSlot);
}

void CGrfxImageList::MirrorImage(int index, bool bothSets)
{
    CUtilThreadSafeLock lock(this);
    gp::Bitmap* bitmap = GetBitmap(0);
    if (!bitmap)
        return;
    const int columnWidth = GetColumnWidth();
    const int setHeight = GetSetHeight();
    const int left = index * columnWidth;
    const int passes = CurrentImageStyle == 1 || bothSets ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        const int setOffset = pass * setHeight;
        // Ends the second pass for a strip that has only one set.
        if (setOffset + setHeight > static_cast<int>(bitmap->GetHeight()))
            break;
        // The flipped rows are collected aside because the column is both source and destination.
        // The inner block ends the graphics object before this bitmap is drawn from.
        gp::Bitmap mirrored(columnWidth, setHeight);
        {
            gp::Graphics graphics(&mirrored);
            int rowOffset = 0;
            for (int sizeClass = maxClass; sizeClass >= minClass; --sizeClass) {
                const int width = ClassWidth(sizeClass);
                const int height = RowHeight(sizeClass);
                graphics.ResetTransform();
                // GDI+ puts each new transform before the earlier ones, so a point is first moved
                // by -width and then negated: at width 16, x = 0 goes to 16 and 16 to 0. Widths
                // differ by class, hence the reset for each row.
                graphics.ScaleTransform(-1, 1);
                graphics.TranslateTransform(static_cast<float>(-width), 0);
                graphics.DrawImage(bitmap, gp::Rect(0, rowOffset, width, height), left, setOffset + rowOffset, width,
                    height, gp::UnitPixel);
                rowOffset += height;
            }
        }
        // On Wine the column is cleared pixel by pixel and then drawn with normal blending, which
        // on clear pixels gives the replacement that source-copy mode does elsewhere.
        if (RunningOnWine) {
            for (int y = 0; y < setHeight; ++y) {
                for (int x = 0; x < columnWidth; ++x)
                    bitmap->SetPixel(left + x, setOffset + y, gp::Color(0x00FFFFFF));
            }
            gp::Graphics graphics(bitmap);
            graphics.DrawImage(&mirrored, left, setOffset);
        } else {
            ReplaceArea(bitmap, &mirrored, left, setOffset);
        }
    }
}

void CGrfxImageList::AdjustHsl(double hue, double lightnessFactor, double saturationFactor)
{
    CUtilThreadSafeLock lock(this);
    gp::Bitmap* bitmap = GetBitmap(0);
    if (!bitmap)
        return;
    const gp::Rect whole(0, 0, static_cast<INT>(bitmap->GetWidth()), static_cast<INT>(bitmap->GetHeight()));
    gp::BitmapData data;
    if (bitmap->LockBits(&whole, gp::ImageLockModeRead | gp::ImageLockModeWrite, gp::PixelFormat32bppARGB, &data) != gp::Ok)
        return;
    for (UINT row = 0; row < data.Height; ++row) {
        auto* pixels = reinterpret_cast<std::uint32_t*>(static_cast<BYTE*>(data.Scan0) + row * data.Stride);
        for (UINT column = 0; column < data.Width; ++column) {
            double pixelHue = 0;
            double lightness = 0;
            double saturation = 0;
            RgbToHsl(ColorOfArgb(pixels[column]), pixelHue, lightness, saturation);
            COLORREF adjusted = 0;
            // The hue is replaced while the other two are scaled from the stored pixel, so
            // repeated calls add up; Reload brings the original colours back for a list that has a
            // source.
            HslToRgb(hue, lightness * lightnessFactor, saturation * saturationFactor, adjusted);
            pixels[column] = (pixels[column] & 0xFF000000u) | (GetRValue(adjusted) << 16) | (GetGValue(adjusted) << 8) |
                GetBValue(adjusted);
        }
    }
    bitmap->UnlockBits(&data);
}

void CGrfxImageList::RecolourImage(int index, int sizeClass, COLORREF color, bool intoSecondSet)
{
    CUtilThreadSafeLock lock(this);
    gp::Bitmap* bitmap = GetBitmap(0);
    if (!bitmap || sizeClass < 0 || sizeClass >= kImageClassCount)
        return;
    const int size = kImageClassPixels[sizeClass];
    // Mono with force asks for the second set in any image style; a strip without one gives the
    // first set's row instead.
    const CRect source = GetSourceRect(index, size, true, static_cast<COLORREF>(-1), true);
    const CRect target = GetSourceRect(index, size, intoSecondSet, static_cast<COLORREF>(-1), true);
    const gp::ImageAttributes silhouette = SilhouetteOf(color);
    // The silhouette is a separate copy, so source and target may be the same rectangle, as they
    // are when writing into the second set.
    ReplaceArea(bitmap, CopyOfPart(bitmap, source, &silhouette).get(), target.left, target.top);
}

std::uint64_t CGrfxImageList::GetFingerprint(int index, int size) const
{
    CUtilThreadSafeLock lock(const_cast<CGrfxImageList*>(this));
    gp::Bitmap* bitmap = GetBitmap(0);
    // With no tint and no mono the image comes from the first set, whose bitmap is that of the
    // current theme.
    const CRect rect = GetSourceRect(index, size, false, static_cast<COLORREF>(-1), false);
    if (!bitmap || rect.IsRectEmpty())
        return 0;
    const gp::Rect area(rect.left, rect.top, rect.Width(), rect.Height());
    gp::BitmapData data;
    if (bitmap->LockBits(&area, gp::ImageLockModeRead, gp::PixelFormat32bppARGB, &data) != gp::Ok)
        return 0;
    std::uint64_t sum = 0;
    for (UINT row = 0; row < data.Height; ++row) {
        const auto* pixels = reinterpret_cast<const std::uint32_t*>(static_cast<const BYTE*>(data.Scan0) + row * data.Stride);
        // Weighting by position makes order count: pixels 5 and 7 in the first row give 5 + 14 =
        // 19, swapped 7 + 10 = 17. Each product wraps at 32 bits before it is added, so different
        // images can still share a number.
        for (UINT column = 0; column < data.Width; ++column)
            sum += static_cast<std::uint32_t>(pixels[column] * (column + 1) * (row + 1));
    }
    bitmap->UnlockBits(&data);
    return sum;
}
