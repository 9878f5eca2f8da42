#include "platform/richedit/RtfWriter.h"

#include "platform/gdi/images/PngCodec.h"
#include "platform/ole/OleObject.h"
#include "platform/richedit/CodePage.h"
#include "platform/richedit/RichPicture.h"
#include "platform/win/MulDiv.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace {

constexpr UINT kWrittenCodePage = 1252;
constexpr std::size_t kHexPerLine = 128;
constexpr char kHex[] = "0123456789abcdef";

struct WrittenFont {
    std::wstring face;
    BYTE charset = DEFAULT_CHARSET;
    BYTE pitchAndFamily = 0;

    bool operator==(const WrittenFont&) const = default;
};

WrittenFont FontOf(const RichCharFormat& format)
{
    return WrittenFont{format.face, format.charset, format.pitchAndFamily};
}

template <class Value>
std::size_t IndexIn(std::vector<Value>& values, const Value& value)
{
    const auto found = std::ranges::find(values, value);
    if (found != values.end())
        return static_cast<std::size_t>(found - values.begin());
    values.push_back(value);
    return values.size() - 1;
}

std::string_view FamilyWord(BYTE pitchAndFamily)
{
    switch (pitchAndFamily & 0xF0) {
    case FF_ROMAN: return "\\froman";
    case FF_SWISS: return "\\fswiss";
    case FF_MODERN: return "\\fmodern";
    case FF_SCRIPT: return "\\fscript";
    case FF_DECORATIVE: return "\\fdecor";
    default: return "\\fnil";
    }
}

class RtfOutput {
public:
    explicit RtfOutput(const RichFragment& fragment) : m_fragment(fragment)
    {
        for (const RichRun& run : fragment.runs) {
            IndexIn(m_fonts, FontOf(run.format));
            if (!run.format.Has(CFE_AUTOCOLOR))
                IndexIn(m_colors, run.format.color);
            if (!run.format.Has(CFE_AUTOBACKCOLOR))
                IndexIn(m_colors, run.format.back);
        }
    }

    std::string Written()
    {
        m_out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n";
        Tables();
        std::size_t paragraph = 0;
        std::size_t position = 0;
        std::size_t runIndex = 0;
        std::size_t runLeft = m_fragment.runs.empty() ? 0 : m_fragment.runs.front().length;
        ParagraphFormat(m_fragment.paragraphs[0]);
        const std::wstring& text = m_fragment.text;
        while (position < text.size()) {
            while (runLeft == 0) {
                ++runIndex;
                runLeft = m_fragment.runs[runIndex].length;
            }
            if (text[position] == kParagraphMark) {
                m_out += "\\par\n";
                ++position;
                --runLeft;
                ParagraphFormat(m_fragment.paragraphs[++paragraph]);
                continue;
            }
            std::size_t end = position;
            while (end < position + runLeft && text[end] != kParagraphMark)
                ++end;
            Run(m_fragment.runs[runIndex].format, std::wstring_view(text).substr(position, end - position));
            runLeft -= end - position;
            position = end;
        }
        m_out += "}\n";
        return std::move(m_out);
    }

private:
    void Tables()
    {
        if (!m_fonts.empty()) {
            m_out += "{\\fonttbl";
            for (std::size_t index = 0; index < m_fonts.size(); ++index) {
                const WrittenFont& font = m_fonts[index];
                m_out += "{\\f" + std::to_string(index);
                m_out += FamilyWord(font.pitchAndFamily);
                if ((font.pitchAndFamily & 0x0F) != 0)
                    m_out += "\\fprq" + std::to_string(font.pitchAndFamily & 0x0F);
                m_out += "\\fcharset" + std::to_string(font.charset) + " ";
                Escaped(font.face, font.charset, false);
                m_out += ";}";
            }
            m_out += "}\n";
        }
        if (!m_colors.empty()) {
            m_out += "{\\colortbl;";
            for (const COLORREF colour : m_colors) {
                m_out += "\\red" + std::to_string(GetRValue(colour)) + "\\green" + std::to_string(GetGValue(colour))
                         + "\\blue" + std::to_string(GetBValue(colour)) + ";";
            }
            m_out += "}\n";
        }
    }

    void ParagraphFormat(const RichParaFormat& format)
    {
        m_out += format.rightToLeft ? "\\pard\\rtlpar" : "\\pard\\ltrpar";
        switch (format.alignment) {
        case PFA_RIGHT: m_out += "\\qr"; break;
        case PFA_CENTER: m_out += "\\qc"; break;
        case PFA_JUSTIFY: m_out += "\\qj"; break;
        default: break;
        }
        Number("\\li", format.startIndent + format.offset);
        Number("\\fi", -format.offset);
        Number("\\ri", format.rightIndent);
        Number("\\sb", format.spaceBefore);
        Number("\\sa", format.spaceAfter);
        m_out += '\n';
    }

    void Number(std::string_view word, LONG value)
    {
        if (value == 0)
            return;
        m_out += word;
        m_out += std::to_string(value);
    }

    void Run(const RichCharFormat& format, std::wstring_view text)
    {
        m_out += "{\\f" + std::to_string(IndexIn(m_fonts, FontOf(format)));
        m_out += "\\fs" + std::to_string(format.height / kTwipsPerHalfPoint);
        if (format.Has(CFE_BOLD))
            m_out += "\\b";
        if (format.Has(CFE_ITALIC))
            m_out += "\\i";
        if (format.Has(CFE_UNDERLINE))
            m_out += "\\ul";
        if (format.Has(CFE_STRIKEOUT))
            m_out += "\\strike";
        if (!format.Has(CFE_AUTOCOLOR))
            m_out += "\\cf" + std::to_string(IndexIn(m_colors, format.color) + 1);
        if (!format.Has(CFE_AUTOBACKCOLOR))
            m_out += "\\highlight" + std::to_string(IndexIn(m_colors, format.back) + 1);
        m_out += ' ';
        if (format.picture) {
            for (std::size_t count = 0; count < text.size(); ++count)
                Picture(*format.picture);
        } else {
            Escaped(text, format.charset, true);
        }
        m_out += "}";
    }

    void Picture(const RichPicture& picture)
    {
        const std::optional<ArgbImage> image = picture.Image();
        const std::optional<std::vector<BYTE>> png = image ? EncodePng(*image) : std::nullopt;
        if (!png)
            return;
        const SIZEL size = picture.Size();
        m_out += "{\\pict\\picw" + std::to_string(image->width) + "\\pich" + std::to_string(image->height);
        m_out += "\\picwgoal" + std::to_string(MulDiv(size.cx, kTwipsPerInch, kHimetricPerInch));
        m_out += "\\pichgoal" + std::to_string(MulDiv(size.cy, kTwipsPerInch, kHimetricPerInch));
        m_out += "\\pngblip";
        for (std::size_t index = 0; index < png->size(); ++index) {
            if (index % (kHexPerLine / 2) == 0)
                m_out += '\n';
            m_out += kHex[(*png)[index] >> 4];
            m_out += kHex[(*png)[index] & 0x0F];
        }
        m_out += "}";
    }

    // Bytes are read in the code page of their font's character set where it has one: beyond ASCII,
    // the text of such a font is all \u.
    void Escaped(std::wstring_view text, BYTE charset, bool breaks)
    {
        const CodePage* const codePage = CodePage::OfCharset(charset) ? nullptr : CodePage::Of(kWrittenCodePage);
        for (const wchar_t character : text) {
            if (character == L'\\' || character == L'{' || character == L'}') {
                m_out += '\\';
                m_out += static_cast<char>(character);
            } else if (breaks && character == L'\t') {
                m_out += "\\tab ";
            } else if (breaks && character == kLineBreak) {
                m_out += "\\line ";
            } else if (character < L' ') {
                continue;
            } else if (character < 0x80) {
                m_out += static_cast<char>(character);
            } else if (const auto byte = codePage ? codePage->Encode(character) : std::nullopt; byte && *byte >= 0x80) {
                m_out += "\\'";
                m_out += kHex[*byte >> 4];
                m_out += kHex[*byte & 0x0F];
            } else {
                Unicode(static_cast<char32_t>(character));
            }
        }
    }

    void Unicode(char32_t character)
    {
        const auto unit = [this](unsigned value) {
            const int signedValue = value > 0x7FFF ? static_cast<int>(value) - 0x10000 : static_cast<int>(value);
            m_out += "\\u" + std::to_string(signedValue) + "?";
        };
        if (character > 0xFFFF) {
            const char32_t above = character - 0x10000;
            unit(static_cast<unsigned>(0xD800 + (above >> 10)));
            unit(static_cast<unsigned>(0xDC00 + (above & 0x3FF)));
        } else {
            unit(static_cast<unsigned>(character));
        }
    }

    const RichFragment& m_fragment;
    std::vector<WrittenFont> m_fonts;
    std::vector<COLORREF> m_colors;
    std::string m_out;
};

}  // namespace

std::string RtfWriter::Write(const RichFragment& fragment)
{
    return RtfOutput(fragment).Written();
}
