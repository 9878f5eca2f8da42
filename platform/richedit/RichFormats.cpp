/*
 * Carries character and paragraph formats between the control's values and the records of its
 * messages. Apply changes what a record's mask names, Fill writes a whole format out, and
 * Differences tells in mask bits where two formats part. The extended flag comes from the record's
 * size and must be right, because Apply and Fill cast to the longer record on its word. SetEffect
 * keeps the effects in step with the weight and the colours that depend on them.
 */
#include "platform/richedit/RichFormats.h"

#include "platform/win/MulDiv.h"

#include <algorithm>

namespace {

// These effects have the same bits in a record's mask as in its effects, so Differences can use
// the changed bits as a mask directly.
constexpr DWORD kEffectBits = CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE | CFE_STRIKEOUT;

}  // namespace

std::optional<bool> CharFormatIsExtended(UINT size)
{
    if (size == sizeof(CHARFORMATW))
        return false;
    if (size == sizeof(CHARFORMAT2W))
        return true;
    return std::nullopt;
}

std::optional<bool> ParaFormatIsExtended(UINT size)
{
    if (size == sizeof(PARAFORMAT))
        return false;
    if (size == sizeof(PARAFORMAT2))
        return true;
    return std::nullopt;
}

void RichCharFormat::SetEffect(DWORD effect, bool on)
{
    effects = on ? effects | effect : effects & ~effect;
    // Font reads the weight and not the effect, so bold has to set both. Turning it off gives
    // FW_NORMAL, whatever the weight was before.
    if (effect == CFE_BOLD)
        weight = on ? FW_BOLD : FW_NORMAL;
    if (effect == CFE_AUTOCOLOR && on)
        color = 0;
    if (effect == CFE_AUTOBACKCOLOR && on)
        back = 0;
}

void RichCharFormat::Apply(const CHARFORMATW& format, bool extended)
{
    const DWORD mask = format.dwMask;
    for (const DWORD effect : {CFE_BOLD, CFE_ITALIC, CFE_UNDERLINE, CFE_STRIKEOUT}) {
        if ((mask & effect) != 0)
            SetEffect(effect, (format.dwEffects & effect) != 0);
    }
    if ((mask & CFM_COLOR) != 0) {
        const bool automatic = (format.dwEffects & CFE_AUTOCOLOR) != 0;
        // The colour goes in before the effect: SetEffect then clears it if it is automatic. The
        // other way round, the record's unused colour would stay and make equal looks compare as
        // different.
        color = format.crTextColor;
        SetEffect(CFE_AUTOCOLOR, automatic);
    }
    // A height of zero or less is ignored and the old one stays.
    if ((mask & CFM_SIZE) != 0 && format.yHeight > 0)
        height = format.yHeight;
    if ((mask & CFM_FACE) != 0) {
        const WCHAR* const name = format.szFaceName;
        // The search ends at the array's end as well as at a terminator, so a name that fills the
        // array is not read past it.
        face.assign(name, std::find(name, name + LF_FACESIZE, L'\0'));
        pitchAndFamily = format.bPitchAndFamily;
    }
    if ((mask & CFM_CHARSET) != 0)
        charset = format.bCharSet;
    if (!extended)
        return;
    const auto& longer = static_cast<const CHARFORMAT2W&>(format);
    // Comes after the bold effect, so the weight wins where the mask names both. A weight of 700
    // sets bold; 600 is kept as the weight but clears bold; 0 changes nothing.
    if ((mask & CFM_WEIGHT) != 0 && longer.wWeight != 0) {
        weight = longer.wWeight;
        effects = weight >= FW_BOLD ? effects | CFE_BOLD : effects & ~CFE_BOLD;
    }
    if ((mask & CFM_BACKCOLOR) != 0) {
        const bool automatic = (format.dwEffects & CFE_AUTOBACKCOLOR) != 0;
        back = longer.crBackColor;
        SetEffect(CFE_AUTOBACKCOLOR, automatic);
    }
}

void RichCharFormat::Fill(CHARFORMATW& format, bool extended) const
{
    format.dwMask = extended ? CFM_ALL2 : CFM_ALL;
    // The automatic background is reported in the longer record alone, as the shorter has no
    // background colour.
    format.dwEffects = effects & (extended ? kEffectBits | CFE_AUTOCOLOR | CFE_AUTOBACKCOLOR : kEffectBits | CFE_AUTOCOLOR);
    format.yHeight = height;
    format.yOffset = 0;
    format.crTextColor = color;
    format.bCharSet = charset;
    format.bPitchAndFamily = pitchAndFamily;
    // Clearing the name first leaves a terminator after the copy, which takes at most LF_FACESIZE
    // - 1 characters.
    std::fill(std::begin(format.szFaceName), std::end(format.szFaceName), L'\0');
    std::copy_n(face.begin(), std::min<std::size_t>(face.size(), LF_FACESIZE - 1), format.szFaceName);
    if (!extended)
        return;
    auto& longer = static_cast<CHARFORMAT2W&>(format);
    longer.wWeight = weight;
    longer.crBackColor = back;
}

// Bold against plain text gives both CFM_BOLD and CFM_WEIGHT, as SetEffect changes both. An
// embedded picture has no mask bit and is not compared.
DWORD RichCharFormat::Differences(const RichCharFormat& other) const
{
    DWORD mask = (effects ^ other.effects) & kEffectBits;
    if (Has(CFE_AUTOCOLOR) != other.Has(CFE_AUTOCOLOR) || color != other.color)
        mask |= CFM_COLOR;
    if (Has(CFE_AUTOBACKCOLOR) != other.Has(CFE_AUTOBACKCOLOR) || back != other.back)
        mask |= CFM_BACKCOLOR;
    if (height != other.height)
        mask |= CFM_SIZE;
    // Pitch and family count as part of the face, since Apply takes them under the same bit.
    if (face != other.face || pitchAndFamily != other.pitchAndFamily)
        mask |= CFM_FACE;
    if (charset != other.charset)
        mask |= CFM_CHARSET;
    if (weight != other.weight)
        mask |= CFM_WEIGHT;
    return mask;
}

LOGFONTW RichCharFormat::Font(int pixelsPerInch) const
{
    LOGFONTW font;
    // A negative height asks GDI for the height of the characters rather than of the cell: 200
    // twips at 96 per inch give -13.
    font.lfHeight = -MulDiv(height, pixelsPerInch, kTwipsPerInch);
    font.lfWeight = weight;
    font.lfItalic = Has(CFE_ITALIC) ? 1 : 0;
    font.lfUnderline = Has(CFE_UNDERLINE) ? 1 : 0;
    font.lfStrikeOut = Has(CFE_STRIKEOUT) ? 1 : 0;
    font.lfCharSet = charset;
    font.lfPitchAndFamily = pitchAndFamily;
    std::copy_n(face.begin(), std::min<std::size_t>(face.size(), LF_FACESIZE - 1), font.lfFaceName);
    return font;
}

void RichParaFormat::Apply(const PARAFORMAT& format, bool extended)
{
    const DWORD mask = format.dwMask;
    // An absolute indent wins over a relative one if the mask names both. The relative one adds to
    // what is there: 720 with an offset of 360 becomes 1080.
    if ((mask & PFM_STARTINDENT) != 0)
        startIndent = format.dxStartIndent;
    else if ((mask & PFM_OFFSETINDENT) != 0)
        startIndent += format.dxStartIndent;
    if ((mask & PFM_RIGHTINDENT) != 0)
        rightIndent = format.dxRightIndent;
    if ((mask & PFM_OFFSET) != 0)
        offset = format.dxOffset;
    // An alignment outside the known range is ignored and the old one stays.
    if ((mask & PFM_ALIGNMENT) != 0 && format.wAlignment >= PFA_LEFT && format.wAlignment <= PFA_JUSTIFY)
        alignment = format.wAlignment;
    if ((mask & PFM_RTLPARA) != 0)
        rightToLeft = (format.wEffects & PFE_RTLPARA) != 0;
    if (!extended)
        return;
    const auto& longer = static_cast<const PARAFORMAT2&>(format);
    // Negative spacing becomes 0, so the layout, which adds it to its running top, cannot move a
    // paragraph up over the one before.
    if ((mask & PFM_SPACEBEFORE) != 0)
        spaceBefore = std::max<LONG>(0, longer.dySpaceBefore);
    if ((mask & PFM_SPACEAFTER) != 0)
        spaceAfter = std::max<LONG>(0, longer.dySpaceAfter);
}

void RichParaFormat::Fill(PARAFORMAT& format, bool extended) const
{
    format.dwMask = extended ? PFM_ALL2 : PFM_ALL;
    format.wEffects = rightToLeft ? PFE_RTLPARA : 0;
    format.dxStartIndent = startIndent;
    format.dxRightIndent = rightIndent;
    format.dxOffset = offset;
    format.wAlignment = alignment;
    if (!extended)
        return;
    auto& longer = static_cast<PARAFORMAT2&>(format);
    longer.dySpaceBefore = spaceBefore;
    longer.dySpaceAfter = spaceAfter;
}

DWORD RichParaFormat::Differences(const RichParaFormat& other) const
{
    DWORD mask = 0;
    // A changed start indent is reported as the absolute one, which is also how Fill writes it.
    if (startIndent != other.startIndent)
        mask |= PFM_STARTINDENT;
    if (rightIndent != other.rightIndent)
        mask |= PFM_RIGHTINDENT;
    if (offset != other.offset)
        mask |= PFM_OFFSET;
    if (alignment != other.alignment)
        mask |= PFM_ALIGNMENT;
    if (rightToLeft != other.rightToLeft)
        mask |= PFM_RTLPARA;
    if (spaceBefore != other.spaceBefore)
        mask |= PFM_SPACEBEFORE;
    if (spaceAfter != other.spaceAfter)
        mask |= PFM_SPACEAFTER;
    return mask;
}
