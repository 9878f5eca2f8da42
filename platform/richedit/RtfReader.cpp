/*
 * Turns RTF, or plain text when the input does not begin as RTF, into a RichFragment with
 * character and paragraph formats and PNG pictures. For RTF, Parse walks the input once and hands
 * each piece to the group, control word or byte handlers. These share the current GroupState,
 * which an opening brace saves on a stack and a closing one restores; its destination decides
 * where words and bytes go. Text bytes wait in a buffer until FlushBytes decodes them, so code
 * that adds to the fragment directly flushes first to keep the order. Input that breaks a limit or
 * ends early yields what was read, marked as not complete.
 */
#include "platform/richedit/RtfReader.h"

#include "platform/gdi/images/PngCodec.h"
#include "platform/richedit/CodePage.h"
#include "platform/richedit/RichEditOle.h"
#include "platform/win/MulDiv.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr UINT kWesternCodePage = 1252;

// A nested group starts with its parent's destination, so what stands inside a skipped group is
// skipped as well.
enum class Destination { Text, FontTable, ColorTable, Picture, Skipped };

// The picture being read: its kind, the size to show it at, and its bytes.
struct RtfPicture {
    bool png = false;
    LONG goalWidth = 0;  // twips
    LONG goalHeight = 0;
    LONG scaleX = 100;  // percent
    LONG scaleY = 100;
    std::vector<BYTE> bytes;
    // The first digit of a hex pair, held here until the second one comes, because Byte sees one
    // character at a time.
    std::optional<int> highNibble;
    bool tooLarge = false;

    void Add(std::string_view more)
    {
        // The subtraction cannot wrap, since bytes never grows beyond kLargestPicture. Once set,
        // tooLarge stays set, so a later small piece is not joined on after a gap, and EndPicture
        // drops the whole picture.
        tooLarge = tooLarge || more.size() > RtfReader::kLargestPicture - bytes.size();
        if (!tooLarge)
            bytes.insert(bytes.end(), more.begin(), more.end());
    }

    // HIMETRIC, 0 by 0 without a goal.
    SIZEL Size() const
    {
        const auto side = [](LONG goal, LONG scale) {
            // A negative scale counts as 0. A goal of 2880 twips at 50 percent makes 1440 twips,
            // which is one inch and so gives kHimetricPerInch, unless kLargestGoal cuts it down
            // first.
            const LONG twips = std::clamp<LONG>(MulDiv(goal, std::max<LONG>(0, scale), 100), 0, RtfReader::kLargestGoal);
            return MulDiv(twips, kHimetricPerInch, kTwipsPerInch);
        };
        // Both goals must be positive: a width without a height also gives 0 by 0.
        return goalWidth > 0 && goalHeight > 0 ? SIZEL{side(goalWidth, scaleX), side(goalHeight, scaleY)} : SIZEL{};
    }
};

struct RtfFont {
    std::wstring face;
    BYTE charset = DEFAULT_CHARSET;
    BYTE pitchAndFamily = 0;
};

// The settings that last until their group ends. The parser works on one current copy, and the
// stack holds the copies to go back to.
struct GroupState {
    Destination destination = Destination::Text;
    RichCharFormat format;
    RichParaFormat paragraph;
    LONG leftIndent = 0;  // \li and \fi, which make the start indent and offset together
    LONG firstIndent = 0;
    int skipAfterUnicode = 1;  // \uc
    // The font number chosen last, even one that the table does not have. While it is empty,
    // UseDefaultFont may still put the default font in place.
    std::optional<int> font;
};

// Words that begin a destination that shows no text of the document.
bool IsSkippedDestination(std::string_view word)
{
    // Only the instruction of a field is listed, not its result, so {\field{\*\fldinst X}{\fldrslt
    // link}} shows "link". The match is exact, so each variant of a header or footer needs its own
    // entry.
    static constexpr std::string_view kSkipped[] = {"info", "stylesheet", "header", "headerl", "headerr",
        "headerf", "footer", "footerl", "footerr", "footerf", "objdata", "objclass", "objname",
        "fldinst", "listtable", "listoverridetable", "revtbl", "rsidtbl", "generator", "filetbl",
        "themedata", "colorschememapping", "latentstyles", "datastore", "xmlnstbl", "footnote",
        "annotation", "bkmkstart", "bkmkend", "xe", "tc", "txe", "nonshppict", "private"};
    for (const std::string_view skipped : kSkipped) {
        if (word == skipped)
            return true;
    }
    return false;
}

// Null means that the word stands for no character, and Word then tries it as a paragraph or
// character word.
std::optional<wchar_t> SymbolWord(std::string_view word)
{
    struct Symbol {
        std::string_view word;
        wchar_t character;
    };
    static constexpr Symbol kSymbols[] = {{"line", kLineBreak}, {"tab", L'\t'}, {"emdash", L'\x2014'},
        {"endash", L'\x2013'}, {"bullet", L'\x2022'}, {"lquote", L'\x2018'}, {"rquote", L'\x2019'},
        {"ldblquote", L'\x201C'}, {"rdblquote", L'\x201D'}, {"emspace", L'\x2003'}, {"enspace", L'\x2002'}};
    for (const Symbol& symbol : kSymbols) {
        if (word == symbol.word)
            return symbol.character;
    }
    return std::nullopt;
}

// Gives FF_DONTCARE both for families without a constant of their own here and for words that name
// no family; IsFamilyWord tells the two apart.
BYTE FamilyOf(std::string_view word)
{
    if (word == "froman")
        return FF_ROMAN;
    if (word == "fswiss")
        return FF_SWISS;
    if (word == "fmodern")
        return FF_MODERN;
    if (word == "fscript")
        return FF_SCRIPT;
    if (word == "fdecor")
        return FF_DECORATIVE;
    return FF_DONTCARE;
}

// Of the control characters, text keeps only tabs and line breaks; paragraphs end only by \par.
bool IsKept(wchar_t character)
{
    // A "\r" let through here would put a mark in the text without a paragraph format to go with
    // it, and RichFragment needs one format for each mark and one more.
    return character >= L' ' || character == L'\t' || character == kLineBreak;
}

// The three words named here map to FF_DONTCARE, yet they must count as family words so that they
// can reset a family set earlier in the same font entry.
bool IsFamilyWord(std::string_view word)
{
    return word == "fnil" || word == "ftech" || word == "fbidi" || FamilyOf(word) != FF_DONTCARE;
}

// Good for one reading, since Parse moves the result out. It holds a view of the input and a
// reference to the picture maker, so both must outlive it.
class RtfParser {
public:
    RtfParser(std::string_view rtf, const RichCharFormat& format, const RtfReader::PictureMaker& pictures)
        : m_rtf(rtf), m_plainFormat(format), m_pictures(pictures)
    {
        m_state.format = format;
    }

    // Ends in one of three ways: at the brace that closes the document's group, which sets m_done;
    // at a Stop; or when the input runs out. The last two leave m_done false. Anything after the
    // document's closing brace is not read.
    RtfReader::Result Parse()
    {
        while (m_at < m_rtf.size() && m_result.complete) {
            const char next = m_rtf[m_at++];
            if (next == '{')
                OpenGroup();
            else if (next == '}')
                CloseGroup();
            else if (next == '\\')
                ControlWord();
            else if (next != '\r' && next != '\n')
                Byte(static_cast<unsigned char>(next));
            if (m_done)
                break;
        }
        FlushBytes();
        if (!m_done) {
            // No \par or closing brace has set the format of the paragraph that was being read, so
            // it takes the current one.
            m_result.complete = false;
            m_result.fragment.paragraphs.back() = m_state.paragraph;
        }
        return std::move(m_result);
    }

private:
    // Ends the loop in Parse after the current handler returns. The fragment keeps what it has, so
    // callers must return at once and leave it consistent.
    void Stop() { m_result.complete = false; }

    void OpenGroup()
    {
        FlushBytes();
        m_skipping = 0;
        if (m_stack.size() >= static_cast<std::size_t>(RtfReader::kMostDepth)) {
            Stop();
            return;
        }
        // The current state is copied, not reset, so the new group inherits all its settings. The
        // first entry is thus the state from before the document's group.
        m_stack.push_back(m_state);
        // Only the very next control may be the \* that marks a destination; ControlSymbol,
        // ControlWord and Byte clear this again.
        m_destinationPending = true;
    }

    void CloseGroup()
    {
        // Must come before the state is restored, or the group's last text would take the format
        // and charset of the text around the group.
        FlushBytes();
        m_skipping = 0;
        m_destinationPending = false;
        if (m_stack.empty()) {
            m_done = true;
            return;
        }
        // One entry left means that the document's own group is closing.
        if (m_stack.size() == 1) {
            // The document's group ends: its last paragraph has the format of the moment.
            m_result.fragment.paragraphs.back() = m_state.paragraph;
            m_done = true;
            return;
        }
        const Destination closed = m_state.destination;
        m_state = m_stack.back();
        m_stack.pop_back();
        // Tables and pictures may hold groups of their own, such as one for each font. The
        // comparison with the restored state acts only when the outermost of them closes, and by
        // then m_state is the surrounding text's, which both calls change or read.
        if (closed == Destination::FontTable && m_state.destination != Destination::FontTable)
            UseDefaultFont();
        if (closed == Destination::Picture && m_state.destination != Destination::Picture)
            EndPicture();
    }

    // The picture's character in the format of the text around it.
    void EndPicture()
    {
        // Taking the picture out first leaves m_picture empty for the next one, whichever return
        // follows.
        RtfPicture picture = std::exchange(m_picture, RtfPicture{});
        if (!picture.png || picture.tooLarge || !m_pictures)
            return;
        const std::optional<ArgbImage> image = DecodePng(picture.bytes);
        if (!image)
            return;
        RichCharFormat format = m_state.format;
        format.picture = m_pictures(*image, picture.Size());
        // The object character is added only together with its picture, never alone.
        if (!format.picture)
            return;
        FlushBytes();
        m_result.fragment.Append(std::wstring_view(&kObjectCharacter, 1), format);
    }

    // Only \pngblip sets the kind, so a picture in another format keeps png false and EndPicture
    // leaves it out.
    void PictureWord(std::string_view word, LONG value)
    {
        if (word == "pngblip")
            m_picture.png = true;
        else if (word == "picwgoal")
            m_picture.goalWidth = value;
        else if (word == "pichgoal")
            m_picture.goalHeight = value;
        else if (word == "picscalex")
            m_picture.scaleX = value;
        else if (word == "picscaley")
            m_picture.scaleY = value;
    }

    // \bin's bytes are the picture's as they stand; elsewhere they show nothing.
    void Binary(LONG count)
    {
        // A negative count takes nothing, and one beyond the end takes what is left: \bin10 with 4
        // bytes to go takes 4.
        const std::size_t taken = std::min(static_cast<std::size_t>(std::max<LONG>(0, count)), m_rtf.size() - m_at);
        if (m_state.destination == Destination::Picture)
            m_picture.Add(m_rtf.substr(m_at, taken));
        m_at += taken;
    }

    // Reads the letters, an optional number and one closing space, and moves m_at past them before
    // anything is carried out. That order matters for \bin, whose bytes start right there.
    void ControlWord()
    {
        if (m_at >= m_rtf.size()) {
            Stop();
            return;
        }
        const char first = m_rtf[m_at];
        if (!IsLetter(first)) {
            ++m_at;
            ControlSymbol(first);
            return;
        }
        const std::size_t start = m_at;
        while (m_at < m_rtf.size() && IsLetter(m_rtf[m_at]))
            ++m_at;
        const std::string_view word = m_rtf.substr(start, m_at - start);
        if (word.size() > RtfReader::kLongestWord) {
            Stop();
            return;
        }
        std::optional<std::int64_t> parameter;
        if (m_at < m_rtf.size() && (m_rtf[m_at] == '-' || IsDigit(m_rtf[m_at]))) {
            parameter = Number();
            if (!parameter) {
                Stop();
                return;
            }
        }
        // One space belongs to the word as its end. In "\b  x" the first space goes and the second
        // is text.
        if (m_at < m_rtf.size() && m_rtf[m_at] == ' ')
            ++m_at;
        m_destinationPending = false;
        if (m_skipping > 0 && word != "par") {
            --m_skipping;
            return;
        }
        Word(word, parameter);
    }

    // Expects m_at to be at a digit or a minus. Null means that the number does not fit in 32
    // bits, and the caller then stops the reading.
    std::optional<std::int64_t> Number()
    {
        const bool negative = m_rtf[m_at] == '-';
        if (negative)
            ++m_at;
        std::int64_t value = 0;
        bool any = false;
        while (m_at < m_rtf.size() && IsDigit(m_rtf[m_at])) {
            value = value * 10 + (m_rtf[m_at++] - '0');
            any = true;
            // Checked after each digit, so the value is at most 2^32 before it is multiplied by 10
            // and cannot overflow 64 bits, however many digits follow.
            if (value > std::int64_t{1} << 32)
                return std::nullopt;
        }
        if (!any)
            return 0;
        value = negative ? -value : value;
        if (value < INT32_MIN || value > INT32_MAX)
            return std::nullopt;
        return value;
    }

    void ControlSymbol(char symbol)
    {
        const bool firstInGroup = std::exchange(m_destinationPending, false);
        if (symbol == '*') {
            // Skipped until a known word says otherwise: \shppict, coming next, takes the
            // destination back from the group outside.
            if (firstInGroup)
                m_state.destination = Destination::Skipped;
            return;
        }
        if (symbol == '\'') {
            if (m_at + 2 > m_rtf.size()) {
                Stop();
                return;
            }
            const int high = HexValue(m_rtf[m_at]);
            const int low = HexValue(m_rtf[m_at + 1]);
            m_at += 2;
            if (high < 0 || low < 0)
                return;
            Byte(static_cast<unsigned char>(high * 16 + low));
            return;
        }
        if (m_skipping > 0) {
            --m_skipping;
            return;
        }
        switch (symbol) {
        case '\\':
        case '{':
        case '}': Byte(static_cast<unsigned char>(symbol)); break;
        case '~': Character(L'\x00A0'); break;
        case '_': Character(L'\x2011'); break;
        case '\r':
        // A backslash before a line break means \par. With "\r\n" the "\r" makes the paragraph and
        // Parse then drops the "\n", so there is just one.
        case '\n': Paragraph(); break;
        default: break;  // \- and the others show nothing
        }
    }

    // The order of the tests carries meaning. \bin comes first because its raw bytes may hold
    // braces and must be stepped over in any destination; \shppict comes before the test for
    // skipped groups because it has to lift the skipping.
    void Word(std::string_view word, std::optional<std::int64_t> parameter)
    {
        const auto value = static_cast<LONG>(parameter.value_or(1));
        // A switch such as \b is on without a number or with any but 0; \b0 turns it off.
        const bool on = !parameter || *parameter != 0;
        if (word == "bin") {
            Binary(value);
            return;
        }
        // Other writers keep their pictures in \*\shppict, which is read as what is around it, and a
        // stand-in for older readers in \nonshppict, which is skipped.
        if (word == "shppict" && !m_stack.empty()) {
            m_state.destination = m_stack.back().destination;
            return;
        }
        if (word == "pict") {
            // A picture inside a picture shows nothing.
            const bool shown = m_state.destination == Destination::Text;
            m_state.destination = shown ? Destination::Picture : Destination::Skipped;
            if (shown)
                m_picture = RtfPicture{};
            return;
        }
        if (IsSkippedDestination(word)) {
            m_state.destination = Destination::Skipped;
            return;
        }
        if (m_state.destination == Destination::Skipped)
            return;
        if (m_state.destination == Destination::Picture) {
            PictureWord(word, value);
            return;
        }
        if (word == "fonttbl") {
            m_state.destination = Destination::FontTable;
            return;
        }
        if (word == "colortbl") {
            m_state.destination = Destination::ColorTable;
            m_color = Color{};
            return;
        }
        // The tables take their words before the general ones do, since \f begins an entry in the
        // font table but chooses a font in text.
        if (m_state.destination == Destination::FontTable) {
            FontTableWord(word, value);
            return;
        }
        if (m_state.destination == Destination::ColorTable) {
            ColorTableWord(word, value);
            return;
        }
        if (word == "ansi")
            m_codePage = kWesternCodePage;
        else if (word == "ansicpg")
            m_codePage = static_cast<UINT>(value);
        else if (word == "deff")
            m_defaultFont = value;
        else if (word == "uc")
            m_state.skipAfterUnicode = std::max<LONG>(0, value);
        else if (word == "u")
            Unicode(value);
        else if (word == "par")
            Paragraph();
        else if (const auto symbol = SymbolWord(word))
            Character(*symbol);
        else if (!ParagraphWord(word, value))
            CharacterWord(word, value, on);
    }

    // Returns false for a word that is not about paragraphs, so that Word passes it on to
    // CharacterWord.
    bool ParagraphWord(std::string_view word, LONG value)
    {
        RichParaFormat& paragraph = m_state.paragraph;
        if (word == "pard") {
            paragraph = RichParaFormat{};
            // Without this, an \fi after \pard would be added to the \li of an earlier paragraph.
            m_state.leftIndent = 0;
            m_state.firstIndent = 0;
        } else if (word == "ql") {
            paragraph.alignment = PFA_LEFT;
        } else if (word == "qr") {
            paragraph.alignment = PFA_RIGHT;
        } else if (word == "qc") {
            paragraph.alignment = PFA_CENTER;
        } else if (word == "qj") {
            paragraph.alignment = PFA_JUSTIFY;
        } else if (word == "rtlpar") {
            paragraph.rightToLeft = true;
        } else if (word == "ltrpar") {
            paragraph.rightToLeft = false;
        } else if (word == "li" || word == "fi") {
            (word == "li" ? m_state.leftIndent : m_state.firstIndent) = value;
            // RTF measures the first line from the left indent, while the format measures the
            // other lines from the first. \li720\fi-360 gives a start of 360 and an offset of 360,
            // so later lines stand at 720. Both values are kept because either word may come alone
            // or first.
            paragraph.startIndent = m_state.leftIndent + m_state.firstIndent;
            paragraph.offset = -m_state.firstIndent;
        } else if (word == "ri") {
            paragraph.rightIndent = value;
        } else if (word == "sb") {
            paragraph.spaceBefore = std::max<LONG>(0, value);
        } else if (word == "sa") {
            paragraph.spaceAfter = std::max<LONG>(0, value);
        } else {
            return false;
        }
        return true;
    }

    // Words it does not know are left out.
    void CharacterWord(std::string_view word, LONG value, bool on)
    {
        RichCharFormat& format = m_state.format;
        if (word == "plain") {
            // The format given to Read, with the default font in it once the font table has been
            // read.
            format = m_plainFormat;
            UseFont(m_defaultFont);
        } else if (word == "b") {
            format.SetEffect(CFE_BOLD, on);
        } else if (word == "i") {
            format.SetEffect(CFE_ITALIC, on);
        } else if (word == "ul") {
            format.SetEffect(CFE_UNDERLINE, on);
        } else if (word == "ulnone") {
            format.SetEffect(CFE_UNDERLINE, false);
        } else if (word == "strike") {
            format.SetEffect(CFE_STRIKEOUT, on);
        } else if (word == "fs") {
            if (value > 0)
                format.height = std::min(value, kMaxFontHalfPoints) * kTwipsPerHalfPoint;
        } else if (word == "f") {
            UseFont(value);
        } else if (word == "cf") {
            const auto colour = ColorOf(value);
            // Without a colour from the table the value is 0 and the automatic effect is switched
            // on, so the 0 is not taken for black.
            format.color = colour.value_or(0);
            format.SetEffect(CFE_AUTOCOLOR, !colour);
        } else if (word == "cb" || word == "highlight") {
            const auto colour = ColorOf(value);
            format.back = colour.value_or(0);
            format.SetEffect(CFE_AUTOBACKCOLOR, !colour);
        }
    }

    void FontTableWord(std::string_view word, LONG value)
    {
        if (word == "f") {
            FlushBytes();
            m_fontEntry = value;
            // A number that comes twice starts afresh, and the later entry wins. Words before the
            // first \f have no entry to go to and are ignored.
            m_fonts[value] = RtfFont{};
            m_fontName.clear();
        } else if (!m_fontEntry) {
            return;
        } else if (word == "fcharset") {
            m_fonts[*m_fontEntry].charset = static_cast<BYTE>(value);
        } else if (IsFamilyWord(word)) {
            // The byte holds the pitch in its low half and the family in its high half, and each
            // word replaces only its own. \fswiss gives 0x20, and \fprq2 after it makes 0x22.
            m_fonts[*m_fontEntry].pitchAndFamily =
                static_cast<BYTE>((m_fonts[*m_fontEntry].pitchAndFamily & 0x0F) | FamilyOf(word));
        } else if (word == "fprq") {
            m_fonts[*m_fontEntry].pitchAndFamily =
                static_cast<BYTE>((m_fonts[*m_fontEntry].pitchAndFamily & 0xF0) | (value & 0x0F));
        }
    }

    void ColorTableWord(std::string_view word, LONG value)
    {
        const auto component = static_cast<BYTE>(std::clamp<LONG>(value, 0, 255));
        if (word == "red")
            m_color.red = component;
        else if (word == "green")
            m_color.green = component;
        else if (word == "blue")
            m_color.blue = component;
        else
            return;
        // Tells a colour written as black from an entry with no components, which means the
        // automatic colour.
        m_color.given = true;
    }

    // Null both for an index outside the table and for an entry without components; CharacterWord
    // treats the two alike.
    std::optional<COLORREF> ColorOf(LONG index) const
    {
        if (index < 0 || static_cast<std::size_t>(index) >= m_colors.size())
            return std::nullopt;
        return m_colors[static_cast<std::size_t>(index)];
    }

    void UseFont(std::optional<LONG> index)
    {
        if (!index)
            return;
        // Noted even when the table lacks the font; the format then keeps the face it had.
        m_state.font = *index;
        const auto found = m_fonts.find(*index);
        if (found == m_fonts.end())
            return;
        m_state.format.face = found->second.face;
        m_state.format.charset = found->second.charset;
        m_state.format.pitchAndFamily = found->second.pitchAndFamily;
    }

    // Called as the font table closes, because \deff usually stands before the table and could not
    // be looked up until now. It changes what \plain goes back to, and the current format too if
    // no font has been chosen yet.
    void UseDefaultFont()
    {
        if (!m_defaultFont || !m_fonts.contains(*m_defaultFont))
            return;
        const RtfFont& font = m_fonts[*m_defaultFont];
        m_plainFormat.face = font.face;
        m_plainFormat.charset = font.charset;
        m_plainFormat.pitchAndFamily = font.pitchAndFamily;
        if (!m_state.font)
            UseFont(m_defaultFont);
    }

    void Unicode(LONG value)
    {
        FlushBytes();
        auto unit = static_cast<std::uint32_t>(value < 0 ? value + 0x10000 : value) & 0xFFFF;
        if (unit >= 0xD800 && unit < 0xDC00) {
            m_highSurrogate = unit;
        } else if (unit >= 0xDC00 && unit < 0xE000) {
            if (m_highSurrogate)
                Character(static_cast<wchar_t>(0x10000 + ((*m_highSurrogate - 0xD800) << 10) + (unit - 0xDC00)));
            m_highSurrogate.reset();
        } else {
            Character(static_cast<wchar_t>(unit));
        }
        // Set last, after the character itself is in, to pass over the replacement that follows
        // for readers without Unicode.
        m_skipping = m_state.skipAfterUnicode;
    }

    // A byte of text in the code page of the moment; bytes are decoded as a run ends.
    void Byte(unsigned char byte)
    {
        // Comes before the destination is looked at, so a replacement character never reaches the
        // text.
        if (m_skipping > 0) {
            --m_skipping;
            return;
        }
        m_destinationPending = false;
        switch (m_state.destination) {
        case Destination::Skipped: return;
        case Destination::Picture:
            // Characters that are not hex digits are passed over. "8" then "9" make 8 * 16 + 9 =
            // 137, one byte of the picture.
            if (const int nibble = HexValue(static_cast<char>(byte)); nibble >= 0) {
                if (m_picture.highNibble) {
                    const auto whole = static_cast<char>(*std::exchange(m_picture.highNibble, std::nullopt) * 16 + nibble);
                    m_picture.Add(std::string_view(&whole, 1));
                } else {
                    m_picture.highNibble = nibble;
                }
            }
            return;
        case Destination::ColorTable:
            // Each semicolon closes an entry, even an empty one, as indexes count them all. In
            // "\colortbl;\red255;" entry 0 is null and entry 1 is red.
            if (byte == ';') {
                m_colors.push_back(m_color.given ? std::optional<COLORREF>(RGB(m_color.red, m_color.green, m_color.blue))
                                                 : std::nullopt);
                m_color = Color{};
            }
            return;
        case Destination::FontTable:
            if (!m_fontEntry)
                return;
            if (byte == ';') {
                // The name is decoded only here, at its end, when the entry's \fcharset is known.
                m_fonts[*m_fontEntry].face = DecodedName();
                m_fontEntry.reset();
                return;
            }
            m_fontName += static_cast<char>(byte);
            return;
        case Destination::Text: break;
        }
        if (byte < 0x20)
            return;
        m_bytes += static_cast<char>(byte);
    }

    // Needs m_fontEntry to be set, since the charset of that entry chooses the code page.
    std::wstring DecodedName()
    {
        const CodePage* const codePage = CodePageOf(m_fonts[*m_fontEntry].charset);
        std::wstring name;
        for (const char byte : m_fontName)
            name += codePage ? codePage->Decode(static_cast<unsigned char>(byte)) : static_cast<wchar_t>(byte & 0x7F);
        m_fontName.clear();
        return name;
    }

    // Tries the charset's own code page, then the document's, then the Western one. The result may
    // still be null, and callers then keep the low 7 bits of each byte.
    const CodePage* CodePageOf(BYTE charset) const
    {
        if (const auto own = CodePage::OfCharset(charset)) {
            if (const CodePage* const codePage = CodePage::Of(*own))
                return codePage;
        }
        if (const CodePage* const codePage = CodePage::Of(m_codePage))
            return codePage;
        return CodePage::Of(kWesternCodePage);
    }

    // Decodes with the charset, and adds with the format, that m_state holds at the time of the
    // call.
    void FlushBytes()
    {
        if (m_bytes.empty())
            return;
        const CodePage* const codePage = CodePageOf(m_state.format.charset);
        std::wstring decoded;
        decoded.reserve(m_bytes.size());
        for (const char byte : m_bytes) {
            const wchar_t character =
                codePage ? codePage->Decode(static_cast<unsigned char>(byte)) : static_cast<wchar_t>(byte & 0x7F);
            // Some code pages have control characters beyond the bytes of ASCII's.
            if (IsKept(character))
                decoded += character;
        }
        m_bytes.clear();
        m_result.fragment.Append(decoded, m_state.format);
    }

    void Character(wchar_t character)
    {
        if (m_state.destination != Destination::Text || !IsKept(character))
            return;
        // Waiting bytes came earlier in the input, so they go in before this character.
        FlushBytes();
        m_result.fragment.Append(std::wstring_view(&character, 1), m_state.format);
    }

    void Paragraph()
    {
        if (m_state.destination != Destination::Text)
            return;
        FlushBytes();
        m_result.fragment.Append(std::wstring_view(&kParagraphMark, 1), m_state.format);
        // The mark ends the current paragraph, which gets its format now. The copy pushed next is
        // provisional: the next \par or the end of the reading overwrites it, which keeps one
        // format more than there are marks.
        m_result.fragment.paragraphs.back() = m_state.paragraph;
        m_result.fragment.paragraphs.push_back(m_state.paragraph);
    }

    static bool IsLetter(char character) { return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z'); }
    static bool IsDigit(char character) { return character >= '0' && character <= '9'; }
    static int HexValue(char character)
    {
        if (IsDigit(character))
            return character - '0';
        if (character >= 'a' && character <= 'f')
            return character - 'a' + 10;
        if (character >= 'A' && character <= 'F')
            return character - 'A' + 10;
        return -1;
    }

    struct Color {
        BYTE red = 0;
        BYTE green = 0;
        BYTE blue = 0;
        bool given = false;
    };

    std::string_view m_rtf;
    std::size_t m_at = 0;
    RichCharFormat m_plainFormat;
    const RtfReader::PictureMaker& m_pictures;
    RtfPicture m_picture;
    GroupState m_state;
    std::vector<GroupState> m_stack;
    RtfReader::Result m_result;
    bool m_done = false;
    bool m_destinationPending = false;
    int m_skipping = 0;
    UINT m_codePage = kWesternCodePage;
    std::optional<LONG> m_defaultFont;
    std::map<LONG, RtfFont> m_fonts;
    std::optional<LONG> m_fontEntry;
    std::string m_fontName;
    std::vector<std::optional<COLORREF>> m_colors;
    Color m_color;
    std::string m_bytes;
    std::optional<std::uint32_t> m_highSurrogate;
};

}  // namespace

RtfReader::Result RtfReader::Read(std::string_view rtf, const RichCharFormat& format, const PictureMaker& pictures)
{
    // The brace in this test is what Parse reads first, so the document's group is on the stack
    // before anything else is handled.
    if (!rtf.starts_with("{\\rtf")) {
        Result result;
        const CodePage* const western = CodePage::Of(kWesternCodePage);
        std::wstring text;
        for (std::size_t index = 0; index < rtf.size(); ++index) {
            const char byte = rtf[index];
            if (byte == '\r' || byte == '\n') {
                text += kParagraphMark;
                // "\r\n" makes one mark, while "\r" or "\n" alone makes one each: "a\r\nb\nc"
                // gives three paragraphs.
                if (byte == '\r' && index + 1 < rtf.size() && rtf[index + 1] == '\n')
                    ++index;
            } else if (const wchar_t character = western ? western->Decode(static_cast<unsigned char>(byte))
                                                         : static_cast<wchar_t>(byte & 0x7F);
                       IsKept(character)) {
                text += character;
            }
        }
        result.fragment = RichFragment::Plain(std::move(text), format, RichParaFormat{});
        return result;
    }
    return RtfParser(rtf, format, pictures).Parse();
}
