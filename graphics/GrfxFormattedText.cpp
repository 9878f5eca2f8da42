/*
 * Holds a text as a list of sections and lays them out one after another, downward or, when
 * rotated, sideways. DrawAll is the common entry: a full measurement goes to FitSections, which
 * repeats LayOutSections with smaller fonts or fewer lines and settles on the best attempt, while
 * drawing and single-pass measuring run LayOutSections once. Each pass leaves its outcome in
 * members such as allComplete and shownSections, which FitSections reads before the next pass.
 * Measuring stores a fitFont in each section it lays out and drawing clears it, so measure before
 * each draw.
 */
#include "graphics/GrfxFormattedText.h"

#include "graphics/theme/ThemeColors.h"
#include "graphics/GrfxDottedLine.h"
#include "graphics/GrfxFont.h"
#include "graphics/GrfxTextSettings.h"
#include "platform/gdi/DrawText.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

// These bits steer the layout in this class and are masked out before the flags reach a section.
constexpr UINT kLayoutOnlyFlags = CGrfxFormattedText::kSinglePass | CGrfxFormattedText::kCompleteFits;

// What is left of the rectangle from the position on, in the direction the sections follow each other.
CRect RemainingRect(const CRect& rect, int position, int angle)
{
    // At 90 sections advance from left to right, at 270 from right to left, where position is the
    // right edge of what is left. In a rectangle from 0 to 100, a first section 20 wide leaves 20
    // to 100 or 0 to 80.
    if (angle == 90)
        return CRect(position, rect.top, rect.right, rect.bottom);
    if (angle == 270)
        return CRect(rect.left, rect.top, position, rect.bottom);
    return CRect(rect.left, position, rect.right, rect.bottom);
}

// The full-width band of a section's measured size at the leading edge of the remaining rectangle.
CRect SectionBand(const CRect& remaining, CSize size, int angle)
{
    if (angle == 90)
        return CRect(remaining.left, remaining.top, remaining.left + size.cx, remaining.bottom);
    if (angle == 270)
        return CRect(remaining.right - size.cx, remaining.top, remaining.right, remaining.bottom);
    return CRect(remaining.left, remaining.top, remaining.right, remaining.top + size.cy);
}

void DrawLeadingEdge(CDC* dc, const CRect& band, int angle)
{
    const COLORREF colour = dc->GetTextColor();
    // The band's right and bottom edges lie just outside it, while a dotted line includes both its
    // ends, hence the - 1.
    if (angle == 90)
        DrawDottedLineV(dc, band.top, band.bottom - 1, band.left, colour);
    else if (angle == 270)
        DrawDottedLineV(dc, band.top, band.bottom - 1, band.right - 1, colour);
    else
        DrawDottedLineH(dc, band.left, band.right - 1, band.top, colour);
}

// A section without any sub-sections also returns true, so GetPlainText leaves it out as soon as
// the filter holds a key.
bool KeysAllFiltered(const CGrfxFormattedTextSection& section, const CDataArrMap<int>& filter)
{
    for (int i = 0; i < section.subSections.GetCount(); ++i) {
        if (filter.Find(section.subSections.GetAt(i).key) < 0)
            return false;
    }
    return true;
}

}  // namespace

// Takes over content and settings but not layout results such as resultRect and sectionLimit,
// which belong to passes run on the other object.
CGrfxFormattedText::CGrfxFormattedText(const CGrfxFormattedText& other)
    : sections(other.sections)
    , defaultFlags(other.defaultFlags)
    , angle(other.angle)
    , angleOverride(other.angleOverride)
    , lastRect(other.lastRect)
{
}

CGrfxFormattedText& CGrfxFormattedText::operator=(const CGrfxFormattedText& other)
{
    sections = other.sections;
    defaultFlags = other.defaultFlags;
    angle = other.angle;
    angleOverride = other.angleOverride;
    lastRect = other.lastRect;
    return *this;
}

void CGrfxFormattedText::AppendFormattedTextSection(CGrfxFormattedTextSection section)
{
    if (!sections.empty()) {
        CGrfxFormattedTextSection& last = sections.back();
        // Only an exact repeat of the section just before is dropped; the same text further back
        // doesn't count.
        if (last.text == section.text && last.subSections == section.subSections)
            return;
        // Joined text takes on the font and colours of the section before it. A background on
        // either side prevents the join, since the merged section could show only one.
        if (!section.standalone && !section.HasBackground() && !last.HasBackground()) {
            last.AppendText(section.text);
            last.weight += section.weight;
            last.subSections.AddArray(section.subSections);
            if (section.wordWrap)
                last.wordWrap = true;
            return;
        }
    }
    sections.push_back(std::move(section));
}

void CGrfxFormattedText::Clear()
{
    sections.clear();
    lastRect = RECT{};
}

void CGrfxFormattedText::SetTextColor(CDataColor color)
{
    for (CGrfxFormattedTextSection& section : sections)
        section.textColor = color;
}

void CGrfxFormattedText::ReplaceText(const CString& what, const CString& with, int fromSection)
{
    if (fromSection < 0 || fromSection >= static_cast<int>(sections.size()))
        return;
    for (auto section = std::next(sections.begin(), fromSection); section != sections.end(); ++section)
        section->text.Replace(what, with);
}

CGrfxFont* CGrfxFormattedText::GetSmallestFont(int maxSize) const
{
    CGrfxFont* smallest = nullptr;
    for (const CGrfxFormattedTextSection& section : sections) {
        if (section.activeFont && (!smallest || section.activeFont->desc.size < smallest->desc.size))
            smallest = section.activeFont;
    }
    // With 90 as the smallest size, a maxSize of 80 returns the same font at 80, while 100 returns
    // the font of 90 unchanged. Null means that no section has an activeFont yet.
    if (smallest && maxSize != -1 && maxSize < smallest->desc.size) {
        CGrfxFontDesc capped = smallest->desc;
        capped.size = maxSize;
        return GetGrfxFontByDesc(capped);
    }
    return smallest;
}

CString CGrfxFormattedText::GetPlainText(const CDataArrMap<int>& filter) const
{
    CString plain;
    for (const CGrfxFormattedTextSection& section : sections) {
        if (section.text.IsEmpty() || (!filter.IsEmpty() && KeysAllFiltered(section, filter)))
            continue;
        if (section.standalone && !plain.IsEmpty())
            plain += L'\n';
        plain += section.text;
    }
    return plain;
}

CSize CGrfxFormattedText::Measure(CDC* dc, int width, int height, UINT flags)
{
    return DrawAll(dc, CRect(0, 0, width, height), flags | DT_CALCRECT, CPoint(-1, -1));
}

CRect CGrfxFormattedText::GetTextRect(CDC* dc, const CRect& rect, UINT flags, const CRect& anchor)
{
    const CSize size = Measure(dc, rect.Width(), rect.Height(), flags);
    // Merged in only for the alignment below; LayOutSections adds the default flags itself when
    // measuring.
    flags |= defaultFlags;
    CPoint at = rect.TopLeft();
    if (flags & DT_CENTER)
        at.x += (rect.Width() - size.cx) / 2;
    else if (flags & DT_RIGHT)
        at.x = rect.right - size.cx;
    if (flags & DT_VCENTER) {
        const int middle = anchor.top + anchor.Height() / 2;
        // Centres on the anchor only if its middle lies within the rectangle. With a rectangle
        // from 0 to 100, a height of 20 and an anchor middle of 95, the top would be 85 and is
        // held at 80. The inner max keeps the upper bound from falling below the lower one when
        // the text is taller than the rectangle, as std::clamp requires.
        if (!anchor.IsRectEmpty() && middle >= rect.top && middle < rect.bottom)
            at.y = std::clamp(middle - static_cast<int>(size.cy) / 2, static_cast<int>(rect.top),
                std::max(static_cast<int>(rect.top), static_cast<int>(rect.bottom - size.cy)));
        else
            at.y += (rect.Height() - size.cy) / 2;
    } else if (flags & DT_BOTTOM) {
        at.y = rect.bottom - size.cy;
    }
    // Text too large for the rectangle starts at its left or top edge and is cut at the far one,
    // so the result can be smaller than the measured size.
    at.x = std::max(at.x, rect.left);
    at.y = std::max(at.y, rect.top);
    return CRect(at.x, at.y, std::min(at.x + size.cx, rect.right), std::min(at.y + size.cy, rect.bottom));
}

CSize CGrfxFormattedText::DrawAll(CDC* dc, CRect rect, UINT flags, CPoint hit)
{
    for (CGrfxFormattedTextSection& section : sections) {
        section.drawnRect = RECT{};
        section.hot = false;
    }
    const bool singlePass = (flags & kSinglePass) != 0;
    const bool measuring = (flags & DT_CALCRECT) != 0;
    // The number of sections a single pass managed to show applies only to the rectangle last
    // measured. This has to be compared before resultRect is overwritten below, or a measurement
    // would match itself.
    const int limit = !singlePass && rect == resultRect ? sectionLimit : -1;
    if (measuring)
        resultRect = rect;
    if (measuring && !singlePass)
        return FitSections(dc, rect, flags, limit);
    return LayOutSections(dc, rect, flags, hit, limit, FitCaps{}).extent;
}

CSize CGrfxFormattedText::FitSections(CDC* dc, const CRect& rect, UINT flags, int limit)
{
    const CGrfxTextSettings& settings = GetGrfxTextSettings();
    const CPoint noHit(-1, -1);
    FitCaps caps;
    caps.lineCaps.assign(sections.size(), -1);
    Attempt last = LayOutSections(dc, rect, flags, noHit, limit, caps);
    FitCaps bestCaps = caps;
    int bestShown = shownSections;
    int bestChars = totalChars;
    bool lastIsBest = true;
    // Complete text isn't enough by itself: the sections must also report that they fit, unless
    // kCompleteFits waives that.
    const auto fits = [&] {
        return allComplete && ((allFit && last.shrinkFit) || (flags & kCompleteFits));
    };
    const auto attempt = [&] {
        last = LayOutSections(dc, rect, flags, noHit, limit, caps);
        // More sections shown wins, then more characters; a tie keeps the earlier caps. The flag
        // tells whether the sections still hold the state of the best attempt.
        lastIsBest = shownSections > bestShown || (shownSections == bestShown && totalChars > bestChars);
        if (lastIsBest) {
            bestCaps = caps;
            bestShown = shownSections;
            bestChars = totalChars;
        }
    };

    if (settings.minimumSizeSet) {
        while (!fits() && last.largestSize > settings.minimumSize) {
            // Goes down half a point at a time without passing the minimum: from a largest size of
            // 90 with a minimum of 82, the caps are 85 and then 82.
            caps.sizeCap = std::max(last.largestSize - 5, settings.minimumSize);
            attempt();
        }
    }
    if (!last.shrinkFit) {
        // Lowers only shrinkable sections. A largest size of 30 tries 25, 20 and 15; one of 15 or
        // less tries nothing, because the cap must stay above 10.
        for (caps.shrinkCap = last.largestSize - 5; caps.shrinkCap > 10 && !fits(); caps.shrinkCap -= 5)
            attempt();
    }
    if (limit != -1) {
        while (!fits() && shownSections < limit) {
            // Takes one line at a time from the first section that has several, to make room for
            // later ones until the limit is reached. The search ends at laidOut because sections
            // beyond it weren't measured in this pass. A section of 4 lines is capped at 3, and it
            // gives up at the latest when no section has more than one.
            auto multiLine = std::find_if(sections.begin(), std::next(sections.begin(), last.laidOut),
                [](const CGrfxFormattedTextSection& section) { return section.lineCount > 1; });
            if (multiLine == std::next(sections.begin(), last.laidOut))
                break;
            caps.lineCaps[std::distance(sections.begin(), multiLine)] = multiLine->lineCount - 1;
            attempt();
        }
    }
    if (!lastIsBest) {
        // The sections hold the fonts and line counts of the last attempt, so the best one is laid
        // out again for the drawing that follows.
        caps = bestCaps;
        last = LayOutSections(dc, rect, flags, noHit, limit, caps);
    }
    return last.extent;
}

CGrfxFormattedText::Attempt CGrfxFormattedText::LayOutSections(CDC* dc, const CRect& rect, UINT flags, CPoint hit,
    int limit, const FitCaps& caps)
{
    const bool measuring = (flags & DT_CALCRECT) != 0;
    const bool singlePass = (flags & kSinglePass) != 0;
    // DT_CALCRECT is set even for drawing: each section is measured first, because DrawSection
    // needs its size for the band, and then drawn without the flag.
    const UINT sectionFlags = (flags | defaultFlags | DT_CALCRECT) & ~kLayoutOnlyFlags;
    const int textAngle = GetEffectiveAngle();
    const bool rotated = textAngle == 90 || textAngle == 270;
    Attempt result;
    allFit = true;
    allComplete = true;
    shownSections = 0;
    totalChars = 0;
    int position = textAngle == 90 ? rect.left : textAngle == 270 ? rect.right : rect.top;
    auto section = sections.begin();
    for (; section != sections.end() && (limit == -1 || result.laidOut < limit); ++section) {
        const CRect remaining = RemainingRect(rect, position, textAngle);
        if (remaining.IsRectEmpty()) {
            allComplete = false;
            break;
        }
        if (measuring)
            section->fitFont = FitFontFor(*section, caps, singlePass);
        const size_t index = static_cast<size_t>(result.laidOut);
        const int lineCap = measuring ? (index < caps.lineCaps.size() ? caps.lineCaps[index] : -1)
                                      : section->layoutMaxLines;
        const CSize size = section->DrawOrMeasure(dc, remaining, sectionFlags, textAngle, lineCap);
        if (!measuring) {
            // Nothing of this text fits, so drawing stops. The iterator stays on this section,
            // which the separator search below therefore includes.
            if (section->charCount == 0 && !section->text.IsEmpty())
                break;
            DrawSection(dc, *section, remaining, sectionFlags & ~DT_CALCRECT, hit);
        }
        ++result.laidOut;
        if (section->activeFont)
            result.largestSize = std::max(result.largestSize, section->activeFont->desc.size);
        if (rotated) {
            result.extent.cx += size.cx;
            result.extent.cy = std::max(result.extent.cy, size.cy);
        } else {
            result.extent.cx = std::max(result.extent.cx, size.cx);
            result.extent.cy += size.cy;
        }
        allComplete = allComplete && section->complete;
        // The conditional picks which flag to clear: shrinkFit for a shrinkable section, allFit
        // for another. FitSections uses shrinkFit to decide whether shrinking is worth trying.
        if (!section->fitsAll)
            (section->shrinkable ? result.shrinkFit : allFit) = false;
        totalChars += section->charCount;
        // A section without text has nothing to cut off and counts as shown.
        if (section->charCount > 0 || section->text.IsEmpty())
            ++shownSections;
        position += textAngle == 90 ? size.cx : textAngle == 270 ? -size.cx : size.cy;
    }
    if (singlePass)
        sectionLimit = shownSections;
    if (!measuring && textAngle == 0) {
        // When sections are left undrawn and one of them has a separator line, the line goes on
        // the last pixel row of what was laid out.
        const auto separated = std::find_if(section, sections.end(),
            [](const CGrfxFormattedTextSection& following) { return following.separatorLine; });
        if (separated != sections.end() && result.laidOut > 0)
            DrawDottedLineH(dc, rect.left, rect.right - 1, position - 1, dc->GetTextColor());
    }
    return result;
}

CGrfxFont* CGrfxFormattedText::FitFontFor(const CGrfxFormattedTextSection& section, const FitCaps& caps,
    bool singlePass) const
{
    if (!section.font)
        return nullptr;
    const CGrfxTextSettings& settings = GetGrfxTextSettings();
    const CGrfxFontDesc& own = section.font->desc;
    const bool belowMinimum = settings.minimumSizeSet && own.size < settings.minimumSize;
    const bool shrinking = section.shrinkable && caps.shrinkCap != -1;
    // Null stands for no adjustment, which spares a cache lookup when neither the settings, the
    // caps nor the angle call for another font.
    if (caps.sizeCap == -1 && settings.sizeDelta == 0 && !settings.replaceFont && !singlePass && angleOverride == -1 &&
        !belowMinimum && !shrinking)
        return nullptr;
    CGrfxFontDesc desc = settings.replaceFont ? settings.replacement : own;
    desc.strikeout = own.strikeout;
    desc.angle = GetEffectiveAngle();
    desc.size += settings.sizeDelta;
    if (caps.sizeCap != -1)
        desc.size = std::min(desc.size, caps.sizeCap);
    // The order decides which limit wins. An own size of 90 with a delta of 10 and a sizeCap of 95
    // gives 95, and a minimum of 80 leaves that alone; a single pass takes 80 outright. The shrink
    // cap comes last, so a shrinkable section can go below the minimum.
    if (settings.minimumSizeSet)
        desc.size = singlePass ? settings.minimumSize : std::max(desc.size, settings.minimumSize);
    if (shrinking)
        desc.size = std::min(desc.size, caps.shrinkCap);
    return GetGrfxFontByDesc(desc);
}

void CGrfxFormattedText::DrawSection(CDC* dc, CGrfxFormattedTextSection& section, const CRect& remaining, UINT flags,
    CPoint hit)
{
    const int textAngle = GetEffectiveAngle();
    const CRect band = SectionBand(remaining, section.measuredSize, textAngle);
    CRect drawRect = remaining;
    const CDataColor ownBack = section.backColor;
    const CDataColor ownText = section.textColor;
    // The highlight colours are put into the section only for this draw and restored after it,
    // while hot stays set until the next DrawAll.
    if (hit != CPoint(-1, -1) && band.PtInRect(hit)) {
        section.hot = true;
        if (!section.HasBackground()) {
            const int frame = GetGrfxTextSettings().frameThickness + 1;
            drawRect.InflateRect(frame, frame);
        }
        section.backColor = CDataColor(GetThemeColor(THEME_LINK));
        section.textColor = CDataColor(GetThemeColor(THEME_WHITE));
    }
    section.DrawOrMeasure(dc, drawRect, flags, textAngle, section.layoutMaxLines);
    section.backColor = ownBack;
    section.textColor = ownText;
    if (section.separatorLine && !section.HasBackground() && section.charCount > 0)
        DrawLeadingEdge(dc, band, textAngle);
    // The fitted font serves one draw; the next measuring pass has to choose it again.
    section.fitFont = nullptr;
}
