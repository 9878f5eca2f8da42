#pragma once
// The formats that the rich-edit control keeps: a character format for each run of its text and a
// paragraph format for each paragraph, as values, read from and written into the records of its
// messages. Colours left automatic hold no colour, so that two formats that show alike are equal.

#include "platform/gdi/Font.h"
#include "platform/richedit/RichEdit.h"

#include <memory>
#include <optional>
#include <string>

class RichPicture;

// Sizes and indents are twips, which RTF gives sizes of in half points.
inline constexpr LONG kTwipsPerInch = 1440;
inline constexpr LONG kTwipsPerHalfPoint = 10;
// The largest font a rich edit holds, 1638 points.
inline constexpr LONG kMaxFontHalfPoints = 3276;

// Whether a record's cbSize names the record or its longer form (CHARFORMAT2W, PARAFORMAT2); none
// for any other size.
std::optional<bool> CharFormatIsExtended(UINT size);
std::optional<bool> ParaFormatIsExtended(UINT size);

struct RichCharFormat {
    std::wstring face = L"Arial";
    LONG height = 200;  // twips
    DWORD effects = CFE_AUTOCOLOR | CFE_AUTOBACKCOLOR;
    COLORREF color = 0;
    COLORREF back = 0;
    WORD weight = FW_NORMAL;
    BYTE charset = DEFAULT_CHARSET;
    BYTE pitchAndFamily = 0;
    // Set for the character of an embedded object (kObjectCharacter), which it draws as; the record
    // of a message never carries it.
    std::shared_ptr<const RichPicture> picture;

    bool operator==(const RichCharFormat&) const = default;
    bool Has(DWORD effect) const { return (effects & effect) != 0; }
    void SetEffect(DWORD effect, bool on);

    // Takes what the record's mask names; extended says that it is a CHARFORMAT2W.
    void Apply(const CHARFORMATW& format, bool extended);
    // Every member into the record, with the mask of those its size holds.
    void Fill(CHARFORMATW& format, bool extended) const;
    // The mask bits of the members that differ.
    DWORD Differences(const RichCharFormat& other) const;
    // The font that draws it at the resolution.
    LOGFONTW Font(int pixelsPerInch) const;
};

struct RichParaFormat {
    WORD alignment = PFA_LEFT;
    bool rightToLeft = false;
    LONG startIndent = 0;  // twips
    LONG rightIndent = 0;
    LONG offset = 0;  // of the lines after the first
    LONG spaceBefore = 0;
    LONG spaceAfter = 0;

    bool operator==(const RichParaFormat&) const = default;

    void Apply(const PARAFORMAT& format, bool extended);
    void Fill(PARAFORMAT& format, bool extended) const;
    DWORD Differences(const RichParaFormat& other) const;
};
