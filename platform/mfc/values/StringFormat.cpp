#include "platform/mfc/values/StringFormat.h"

#include "platform/win/NativeText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

std::uint64_t FormatArg::Bits() const
{
    switch (m_kind) {
    case Kind::Signed:
        return static_cast<std::uint64_t>(m_signed);
    case Kind::Unsigned:
        return m_unsigned;
    case Kind::Floating: {
        constexpr double limit = 9.2e18;  // inside the range of a 64-bit signed number
        return std::fabs(m_floating) < limit ? static_cast<std::uint64_t>(static_cast<std::int64_t>(m_floating)) : 0;
    }
    case Kind::WideText:
        return reinterpret_cast<std::uintptr_t>(m_wide);
    case Kind::NarrowText:
        return reinterpret_cast<std::uintptr_t>(m_narrow);
    case Kind::Pointer:
        return reinterpret_cast<std::uintptr_t>(m_pointer);
    }
    return 0;
}

double FormatArg::Number() const
{
    switch (m_kind) {
    case Kind::Signed:
        return static_cast<double>(m_signed);
    case Kind::Unsigned:
        return static_cast<double>(m_unsigned);
    case Kind::Floating:
        return m_floating;
    default:
        return 0.0;
    }
}

namespace {

// Wider fields or precisions than this are taken for a malformed conversion rather than allocated.
constexpr int kMaxField = 4096;

// One parsed conversion: "%" flags width ".precision" size type.
struct Conversion {
    enum class Size { Default, Char, Short, Long, LongLong, Pointer, Int32, LongDouble, Wide };

    bool leftAlign = false;
    bool plusSign = false;
    bool spaceSign = false;
    bool alternate = false;
    bool zeroPad = false;
    int width = 0;
    int precision = -1;
    Size size = Size::Default;
    char type = 0;

    int IntegerBits() const
    {
        switch (size) {
        case Size::Char:
            return 8;
        case Size::Short:
            return 16;
        case Size::LongLong:
        case Size::Pointer:
            return 64;
        default:
            return 32;  // "l" and "I32" included: Windows longs are 32-bit
        }
    }
};

template <class CharT>
class Formatter {
public:
    using Text = std::basic_string<CharT>;

    Formatter(const CharT* format, std::initializer_list<FormatArg> args)
        : m_format(format), m_next(args.begin()), m_end(args.end())
    {
    }

    Text Run()
    {
        while (*m_format) {
            if (*m_format != '%') {
                m_out += *m_format++;
                continue;
            }
            const CharT* start = m_format++;
            const FormatArg* argsBefore = m_next;
            if (!Convert()) {
                m_out.append(start, m_format);
                m_next = argsBefore;
            }
        }
        return std::move(m_out);
    }

private:
    // Parses the conversion after its "%" and writes it; false leaves m_format after the bad part.
    bool Convert()
    {
        if (*m_format == '%') {
            ++m_format;
            m_out += CharT('%');
            return true;
        }
        Conversion c;
        if (!ParseFlags(c) || !ParseField(c.width, true, c) || !ParsePrecision(c) || !ParseSize(c))
            return false;
        const auto type = static_cast<std::make_unsigned_t<CharT>>(*m_format);
        if (type == 0 || type >= 0x80)
            return false;
        c.type = static_cast<char>(type);
        ++m_format;
        if (m_next == m_end)
            return false;
        switch (c.type) {
        case 'd':
        case 'i':
        case 'u':
        case 'o':
        case 'x':
        case 'X':
            WriteInteger(c, (m_next++)->Bits());
            return true;
        case 'f':
        case 'F':
        case 'e':
        case 'E':
        case 'g':
        case 'G':
            WriteFloating(c, (m_next++)->Number());
            return true;
        case 'c':
        case 'C':
            WriteChar(c, (m_next++)->Bits());
            return true;
        case 's':
        case 'S':
            WriteText(c, *m_next++);
            return true;
        case 'p':
            WritePointer(c, (m_next++)->Bits());
            return true;
        default:
            return false;
        }
    }

    bool ParseFlags(Conversion& c)
    {
        for (;; ++m_format) {
            switch (*m_format) {
            case '-':
                c.leftAlign = true;
                break;
            case '+':
                c.plusSign = true;
                break;
            case ' ':
                c.spaceSign = true;
                break;
            case '#':
                c.alternate = true;
                break;
            case '0':
                c.zeroPad = true;
                break;
            default:
                return true;
            }
        }
    }

    // A field is digits or "*" (an int argument); a negative "*" width means left alignment.
    bool ParseField(int& field, bool isWidth, Conversion& c)
    {
        if (*m_format == '*') {
            ++m_format;
            if (m_next == m_end)
                return false;
            auto value = static_cast<std::int32_t>((m_next++)->Bits());
            if (value < 0) {
                if (!isWidth)
                    return true;  // a negative precision counts as none
                c.leftAlign = true;
                value = value == std::numeric_limits<std::int32_t>::min() ? kMaxField + 1 : -value;
            }
            field = value;
            return field <= kMaxField;
        }
        int value = 0;
        bool any = false;
        for (; *m_format >= '0' && *m_format <= '9'; ++m_format) {
            value = value * 10 + (*m_format - '0');
            any = true;
            if (value > kMaxField)
                return false;
        }
        if (any || !isWidth)
            field = value;
        return true;
    }

    bool ParsePrecision(Conversion& c)
    {
        if (*m_format != '.')
            return true;
        ++m_format;
        return ParseField(c.precision, false, c);
    }

    bool ParseSize(Conversion& c)
    {
        using Size = Conversion::Size;
        switch (*m_format) {
        case 'h':
            ++m_format;
            c.size = Size::Short;
            if (*m_format == 'h') {
                ++m_format;
                c.size = Size::Char;
            }
            return true;
        case 'l':
            ++m_format;
            c.size = Size::Long;
            if (*m_format == 'l') {
                ++m_format;
                c.size = Size::LongLong;
            }
            return true;
        case 'L':
            ++m_format;
            c.size = Size::LongDouble;
            return true;
        case 'w':
            ++m_format;
            c.size = Size::Wide;
            return true;
        case 'I':
            ++m_format;
            if (m_format[0] == '6' && m_format[1] == '4') {
                m_format += 2;
                c.size = Size::LongLong;
            } else if (m_format[0] == '3' && m_format[1] == '2') {
                m_format += 2;
                c.size = Size::Int32;
            } else {
                c.size = Size::Pointer;
            }
            return true;
        default:
            return true;
        }
    }

    void WriteInteger(const Conversion& c, std::uint64_t bits)
    {
        const int width = c.IntegerBits();
        const std::uint64_t mask = width == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << width) - 1;
        std::uint64_t magnitude = bits & mask;
        std::string prefix;
        if (c.type == 'd' || c.type == 'i') {
            const std::uint64_t signBit = std::uint64_t{1} << (width - 1);
            if (magnitude & signBit) {
                magnitude = (~magnitude + 1) & mask;
                prefix = "-";
            } else if (c.plusSign) {
                prefix = "+";
            } else if (c.spaceSign) {
                prefix = " ";
            }
        }
        const int base = c.type == 'o' ? 8 : (c.type == 'x' || c.type == 'X') ? 16 : 10;
        const char* digitSet = c.type == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";
        std::string digits;
        for (std::uint64_t rest = magnitude; rest; rest /= base)
            digits.insert(digits.begin(), digitSet[rest % base]);
        const int precision = c.precision < 0 ? 1 : c.precision;
        if (static_cast<int>(digits.size()) < precision)
            digits.insert(0, precision - digits.size(), '0');
        if (c.alternate && base == 16 && magnitude)
            prefix = c.type == 'X' ? "0X" : "0x";
        if (c.alternate && base == 8 && (digits.empty() || digits[0] != '0'))
            digits.insert(digits.begin(), '0');
        WritePadded(c, prefix, digits, c.zeroPad && c.precision < 0);
    }

    void WriteFloating(const Conversion& c, double value)
    {
        const std::chars_format style = (c.type == 'f' || c.type == 'F') ? std::chars_format::fixed
            : (c.type == 'e' || c.type == 'E')                            ? std::chars_format::scientific
                                                                          : std::chars_format::general;
        const int precision = c.precision < 0 ? 6 : c.precision;
        std::string digits(330 + precision, '\0');  // room for the 309 integer digits of the largest double
        const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), std::fabs(value), style,
                                       style == std::chars_format::general ? std::max(precision, 1) : precision).ptr;
        digits.resize(end - digits.data());
        if (c.type == 'F' || c.type == 'E' || c.type == 'G') {
            for (char& ch : digits) {
                if (ch >= 'a' && ch <= 'z')
                    ch = static_cast<char>(ch - 'a' + 'A');
            }
        }
        const char* prefix = std::signbit(value) ? "-" : c.plusSign ? "+" : c.spaceSign ? " " : "";
        WritePadded(c, prefix, digits, c.zeroPad && std::isfinite(value));
    }

    // "%c" is a character of the output's width, "%C" (and "%hc" in a wide text, "%lc" in a narrow one)
    // one of the other width: a narrow character is one UTF-8 unit.
    void WriteChar(const Conversion& c, std::uint64_t bits)
    {
        using Size = Conversion::Size;
        constexpr bool wideOut = std::is_same_v<CharT, wchar_t>;
        bool wideChar = wideOut;
        if (c.type == 'C')
            wideChar = !wideOut;
        else if (c.size == Size::Short)
            wideChar = false;
        else if (c.size == Size::Long || c.size == Size::Wide)
            wideChar = true;
        const auto code = static_cast<std::uint32_t>(bits);
        Text text;
        if (wideChar == wideOut)
            text = Text(1, static_cast<CharT>(wideOut ? code : code & 0xFF));
        else if (wideChar)
            text = Converted(std::wstring(1, static_cast<wchar_t>(code)));
        else
            text = Converted(std::string(1, static_cast<char>(code & 0xFF)));
        WritePadded(c, "", text, false);
    }

    void WriteText(const Conversion& c, const FormatArg& arg)
    {
        Text text;
        if (const wchar_t* wide = arg.WideText())
            text = Converted(std::wstring(wide));
        else if (const char* narrow = arg.NarrowText())
            text = Converted(std::string(narrow));
        else
            text = Converted(std::string("(null)"));
        if (c.precision >= 0 && static_cast<int>(text.size()) > c.precision)
            text.resize(c.precision);
        WritePadded(c, "", text, false);
    }

    // The framework writes a pointer as all its hexadecimal digits, upper case, without a prefix.
    void WritePointer(const Conversion& c, std::uint64_t bits)
    {
        std::string digits(2 * sizeof(void*), '0');
        for (auto it = digits.rbegin(); it != digits.rend() && bits; ++it, bits >>= 4)
            *it = "0123456789ABCDEF"[bits & 0xF];
        WritePadded(c, "", digits, false);
    }

    // Sign or radix prefix, then the body, in a field of the conversion's width.
    template <class Body>
    void WritePadded(const Conversion& c, const std::string& prefix, const Body& body, bool zeroFill)
    {
        const int length = static_cast<int>(prefix.size() + body.size());
        const int padding = std::max(0, c.width - length);
        if (!c.leftAlign && !zeroFill)
            m_out.append(padding, CharT(' '));
        m_out.append(prefix.begin(), prefix.end());
        if (!c.leftAlign && zeroFill)
            m_out.append(padding, CharT('0'));
        m_out.append(body.begin(), body.end());
        if (c.leftAlign)
            m_out.append(padding, CharT(' '));
    }

    static Text Converted(const std::string& text)
    {
        if constexpr (std::is_same_v<CharT, char>)
            return text;
        else
            return Utf8ToWide(text);
    }

    static Text Converted(const std::wstring& text)
    {
        if constexpr (std::is_same_v<CharT, wchar_t>)
            return text;
        else
            return WideToUtf8(text);
    }

    const CharT* m_format;
    const FormatArg* m_next;
    const FormatArg* m_end;
    Text m_out;
};

}  // namespace

template <class CharT>
std::basic_string<CharT> FormatText(const CharT* format, std::initializer_list<FormatArg> args)
{
    if (!format)
        return {};
    return Formatter<CharT>(format, args).Run();
}

template std::wstring FormatText(const wchar_t* format, std::initializer_list<FormatArg> args);
template std::string FormatText(const char* format, std::initializer_list<FormatArg> args);
