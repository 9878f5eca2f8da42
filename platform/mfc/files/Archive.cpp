/*
 * Moves values and texts between memory and a CFile through one buffer, in the single direction
 * fixed at construction. When loading, the bytes from m_current to m_end are read ahead but not
 * yet taken; when storing, the bytes below m_end wait to be written. The stream operators build on
 * StoreValue and LoadValue, which go through Write and ReadExactly. File checks the direction and
 * that the archive is still open before bytes move, and failures are thrown as exception pointers.
 * Close a storing archive explicitly to learn of a failed last write.
 */
#include "platform/mfc/files/Archive.h"

#include "platform/mfc/files/ArchiveException.h"
#include "platform/mfc/files/File.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>

namespace {

constexpr int kMinimumBufferSize = 16;  // a smaller buffer would only cost calls
// The types of these constants matter as much as their values: they choose the operator<< overload
// and so the number of bytes written.
constexpr BYTE kLengthEscape = 0xFF;
constexpr WORD kUnicodeMark = 0xFFFE;
constexpr WORD kLongLength = 0xFFFF;
constexpr DWORD kTextChunkUnits = 16384;

// Here wchar_t can hold a whole code point, so one above 0xFFFF is split in two: 0x1F600 less
// 0x10000 is 0xF600, which gives 0xD83D and 0xDE00.
std::u16string Utf16FromWide(const CString& text)
{
    std::u16string units;
    units.reserve(static_cast<std::size_t>(text.GetLength()));
    for (int i = 0; i < text.GetLength(); ++i) {
        auto code = static_cast<char32_t>(text[i]);
        // A value beyond Unicode, including a negative wchar_t, becomes the replacement character;
        // it would not fit a surrogate pair.
        if (code > 0x10FFFF)
            code = 0xFFFD;
        if (code < 0x10000) {
            units += static_cast<char16_t>(code);
        } else {
            code -= 0x10000;
            units += static_cast<char16_t>(0xD800 + (code >> 10));
            units += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
        }
    }
    return units;
}

// Surrogate pairs become one character; a lone surrogate stays as it is.
CString WideFromUtf16(const std::u16string& units)
{
    std::wstring text;
    text.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char32_t unit = units[i];
        if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00
            && units[i + 1] < 0xE000) {
            // The reverse of the split: 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
            text += static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else {
            text += static_cast<wchar_t>(unit);
        }
    }
    return CString(text.c_str(), static_cast<int>(text.size()));
}

}  // namespace

// The size is raised to the minimum while still signed, so zero or a negative number gives 16
// bytes. Write relies on a buffer that is not empty: with no room it would loop forever.
CArchive::CArchive(CFile* file, UINT mode, int bufferSize)
    : m_file(file)
    , m_loading((mode & load) != 0)
    , m_buffer(static_cast<std::size_t>(std::max(bufferSize, kMinimumBufferSize)))
{
}

CArchive::~CArchive()
{
    // An exception must not leave a destructor; the framework's are thrown as pointers, so the one
    // caught is freed here.
    try {
        if (m_file && !m_loading)
            WriteBuffer();
    } catch (CException* failure) {
        failure->Delete();
    }
}

// Takes the buffered bytes first, then goes to the file. With 10 bytes left of a 4096-byte buffer,
// a request for 100 copies 10, refills and copies 90; a request for 5000 copies 10 and reads the
// other 4990 straight into the caller's memory.
UINT CArchive::Read(void* buffer, UINT count)
{
    CFile* file = File(true);
    auto* bytes = static_cast<BYTE*>(buffer);
    const auto buffered = static_cast<UINT>(std::min<std::size_t>(count, m_end - m_current));
    std::memcpy(bytes, m_buffer.data() + m_current, buffered);
    m_current += buffered;
    UINT done = buffered;
    while (done < count) {
        const UINT missing = count - done;
        // The buffer is used up at this point, so reading past it keeps the bytes in order.
        if (missing >= m_buffer.size()) {
            const UINT got = file->Read(bytes + done, missing);
            if (got == 0)
                break;
            done += got;
            continue;
        }
        // Both are reset before the refill: if the file then gives nothing, an old m_current would
        // stand above m_end and the next subtraction would wrap.
        m_current = m_end = 0;
        m_end = file->Read(m_buffer.data(), static_cast<UINT>(m_buffer.size()));
        if (m_end == 0)
            break;
        const auto taken = static_cast<UINT>(std::min<std::size_t>(missing, m_end));
        std::memcpy(bytes + done, m_buffer.data(), taken);
        m_current = taken;
        done += taken;
    }
    return done;
}

void CArchive::Write(const void* buffer, UINT count)
{
    File(false);
    const auto* bytes = static_cast<const BYTE*>(buffer);
    while (count > 0) {
        // A full buffer is written only when another byte needs room. From an empty 4096-byte
        // buffer, 10000 bytes cause two file writes and leave 1808 bytes waiting.
        if (m_end == m_buffer.size())
            WriteBuffer();
        const auto taken = static_cast<UINT>(std::min<std::size_t>(count, m_buffer.size() - m_end));
        std::memcpy(m_buffer.data() + m_end, bytes, taken);
        m_end += taken;
        bytes += taken;
        count -= taken;
    }
}

void CArchive::Flush()
{
    // Passing the archive's own direction leaves just the check that it still has a file.
    File(m_loading);
    if (m_loading)
        m_current = m_end = 0;
    else
        WriteBuffer();
}

void CArchive::Close()
{
    // If this throws, the archive keeps its file, and the destructor of a storing archive tries
    // the write again unless Abort is called.
    Flush();
    m_file = nullptr;
}

void CArchive::Abort()
{
    m_file = nullptr;
    m_current = m_end = 0;
}

CArchive& CArchive::operator<<(BYTE value)
{
    StoreValue(value);
    return *this;
}

CArchive& CArchive::operator<<(WORD value)
{
    StoreValue(value);
    return *this;
}

CArchive& CArchive::operator<<(LONG value)
{
    StoreValue(static_cast<DWORD>(value));
    return *this;
}

CArchive& CArchive::operator<<(DWORD value)
{
    StoreValue(value);
    return *this;
}

CArchive& CArchive::operator<<(double value)
{
    StoreValue(std::bit_cast<ULONGLONG>(value));
    return *this;
}

// "Hi" is stored as FF FE FF 02 48 00 69 00. A length of 254 fits the single byte, 255 takes the
// escape and a word, and 65534 already needs the double word because the two highest words are
// reserved.
CArchive& CArchive::operator<<(const CString& text)
{
    const std::u16string units = Utf16FromWide(text);
    *this << kLengthEscape << kUnicodeMark;
    if (units.size() < kLengthEscape) {
        *this << static_cast<BYTE>(units.size());
    } else if (units.size() < kUnicodeMark) {
        *this << kLengthEscape << static_cast<WORD>(units.size());
    } else {
        *this << kLengthEscape << kLongLength << static_cast<DWORD>(units.size());
    }
    std::string bytes;
    bytes.reserve(2 * units.size());
    for (const char16_t unit : units) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    Write(bytes.data(), static_cast<UINT>(bytes.size()));
    return *this;
}

CArchive& CArchive::operator>>(BYTE& value)
{
    value = LoadValue<BYTE>();
    return *this;
}

CArchive& CArchive::operator>>(WORD& value)
{
    value = LoadValue<WORD>();
    return *this;
}

CArchive& CArchive::operator>>(LONG& value)
{
    value = static_cast<LONG>(LoadValue<DWORD>());
    return *this;
}

CArchive& CArchive::operator>>(DWORD& value)
{
    value = LoadValue<DWORD>();
    return *this;
}

CArchive& CArchive::operator>>(double& value)
{
    value = std::bit_cast<double>(LoadValue<ULONGLONG>());
    return *this;
}

CArchive& CArchive::operator>>(bool& value)
{
    value = LoadValue<BYTE>() != 0;
    return *this;
}

// Nothing is assigned to the text until it has been read whole, so an exception leaves the old
// value in place.
CArchive& CArchive::operator>>(CString& text)
{
    bool wide = false;
    DWORD length = LoadValue<BYTE>();
    if (length == kLengthEscape) {
        length = LoadValue<WORD>();
        if (length == kUnicodeMark) {
            wide = true;
            length = LoadValue<BYTE>();
            if (length == kLengthEscape)
                length = LoadValue<WORD>();
        }
        // Serves both forms, since the long length may follow the Unicode mark or stand without
        // it.
        if (length == kLongLength)
            length = LoadValue<DWORD>();
    }
    // Read in chunks, so that a corrupt length fails at the end of the data rather than in memory.
    const DWORD unitSize = wide ? 2 : 1;
    std::string bytes;
    for (DWORD done = 0; done < length;) {
        const DWORD chunk = std::min<DWORD>(length - done, kTextChunkUnits);
        bytes.resize(unitSize * (done + chunk));
        ReadExactly(bytes.data() + unitSize * done, unitSize * chunk);
        done += chunk;
    }
    // A text of single bytes ends at its first zero byte, even if the stored length is greater.
    if (!wide) {
        text = bytes.c_str();
        return *this;
    }
    // Each byte is made unsigned before it is combined, because a negative char would spill ones
    // into the upper half.
    std::u16string units(length, u'\0');
    for (DWORD i = 0; i < length; ++i)
        units[i] = static_cast<char16_t>(static_cast<BYTE>(bytes[2 * i]) | (static_cast<BYTE>(bytes[2 * i + 1]) << 8));
    text = WideFromUtf16(units);
    return *this;
}

// Shifting rather than copying memory makes the order independent of the machine: the DWORD
// 0x01020304 goes out as 04 03 02 01.
template <std::unsigned_integral Unsigned>
void CArchive::StoreValue(Unsigned value)
{
    BYTE bytes[sizeof(Unsigned)];
    for (std::size_t i = 0; i < sizeof(Unsigned); ++i)
        bytes[i] = static_cast<BYTE>(value >> (8 * i));
    Write(bytes, sizeof bytes);
}

template <std::unsigned_integral Unsigned>
Unsigned CArchive::LoadValue()
{
    BYTE bytes[sizeof(Unsigned)];
    ReadExactly(bytes, sizeof bytes);
    Unsigned value = 0;
    for (std::size_t i = 0; i < sizeof(Unsigned); ++i)
        value |= static_cast<Unsigned>(static_cast<Unsigned>(bytes[i]) << (8 * i));
    return value;
}

// Bytes before a premature end are consumed even though the value is refused.
void CArchive::ReadExactly(void* buffer, UINT count)
{
    if (Read(buffer, count) != count)
        Throw(CArchiveException::endOfFile);
}

void CArchive::WriteBuffer()
{
    // m_end is cleared only after the file has taken the bytes, so they still count as buffered
    // when the write throws.
    if (m_end > 0)
        m_file->Write(m_buffer.data(), static_cast<UINT>(m_end));
    m_end = 0;
}

CFile* CArchive::File(bool loading) const
{
    if (!m_file)
        Throw(CArchiveException::genericException);
    // The cause names what the archive is, not what was asked: loading from a storing archive
    // gives writeOnly.
    if (loading != m_loading)
        Throw(loading ? CArchiveException::writeOnly : CArchiveException::readOnly);
    return m_file;
}

void CArchive::Throw(int cause) const
{
    AfxThrowArchiveException(cause, m_file ? static_cast<LPCTSTR>(m_file->GetFilePath()) : nullptr);
}
