#include "foundation/text/DataTextFile.h"

#include "foundation/text/UtilFileException.h"
#include "foundation/text/UtilString.h"
#include "platform/mfc/files/File.h"
#include "platform/mfc/files/FileException.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace {

// A whole text is read in larger pieces than its lines: all of the file is read anyway.
constexpr UINT kWholeTextPieceSize = 64 * 1024;
// The characters of a whole text are written in place, in room made for this many at a time.
constexpr std::size_t kWholeTextRoomStep = 4096;
// The most bytes a writer hands to its file in one call, a whole number of its buffers.
constexpr std::size_t kLargestWrite = std::size_t{1} << 30;

struct DetectedEncoding {
    int encoding = textEncodingAnsi;
    UINT markLength = 0;
};

// ANSI and UTF-8 text holds no zero bytes; UTF-16 holds one in the high byte of every Latin letter,
// digit, blank and line end.
std::optional<int> Utf16ByZeroBytes(std::string_view bytes)
{
    std::size_t highFirst = 0;
    std::size_t lowFirst = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\0')
            ++(i % 2 == 0 ? highFirst : lowFirst);
    }
    if (highFirst == lowFirst)
        return std::nullopt;
    return highFirst > lowFirst ? textEncodingUtf16BigEndian : textEncodingUtf16LittleEndian;
}

bool FirstLineNamesUtf8(std::string_view bytes)
{
    std::string line(bytes.substr(0, bytes.find_first_of("\r\n")));
    std::transform(line.begin(), line.end(), line.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; });
    return line.find("utf-8") != std::string::npos;
}

DetectedEncoding DetectEncoding(std::string_view start, const CString& fileName)
{
    for (const int encoding : {textEncodingUtf16LittleEndian, textEncodingUtf16BigEndian, textEncodingUtf8}) {
        const std::string_view mark = ByteOrderMark(encoding);
        if (start.substr(0, mark.size()) == mark)
            return {encoding, static_cast<UINT>(mark.size())};
    }
    if (const auto utf16 = Utf16ByZeroBytes(start))
        return {*utf16, 0};
    CString name = fileName;
    if (name.MakeLower().Find(L".xml") >= 0 && FirstLineNamesUtf8(start))
        return {textEncodingUtf8, 0};
    return {};
}

// Keeps the failure of a close that runs in a destructor, where it cannot be thrown.
void CloseKeepingFailure(CDataTextFileBase& file)
{
    try {
        file.Close();
    } catch (CFileException* error) {
        SetFileException(*error);
        error->Delete();
    } catch (CException* error) {
        error->Delete();
    }
}

}  // namespace

CDataTextFileBase::CDataTextFileBase(int encoding)
    : m_encoding(encoding)
{
}

CDataTextFileBase::~CDataTextFileBase()
{
    CloseKeepingFailure(*this);
}

void CDataTextFileBase::Close()
{
    m_file = nullptr;
    // Deleted on the way out, also when closing fails.
    if (const std::unique_ptr<CFile> owned = std::move(m_ownedFile))
        owned->Close();
}

void CDataTextFileBase::UseOwnFile(std::unique_ptr<CFile> file)
{
    m_ownedFile = std::move(file);
    m_file = m_ownedFile.get();
}

void CDataTextFileBase::UseCallersFile(CFile* file)
{
    m_file = file;
}

CDataTextFileWrite::CDataTextFileWrite()
    : CDataTextFileBase(textEncodingAnsi)
{
}

CDataTextFileWrite::CDataTextFileWrite(const CString& path, int encoding, bool writeByteOrderMark)
    : CDataTextFileBase(encoding)
    , m_writeByteOrderMark(writeByteOrderMark)
{
    if (!path.IsEmpty())
        Open(path, encoding);
}

CDataTextFileWrite::CDataTextFileWrite(CFile* file, int encoding, bool writeByteOrderMark)
    : CDataTextFileBase(encoding)
    , m_writeByteOrderMark(writeByteOrderMark)
{
    Attach(file, encoding);
}

CDataTextFileWrite::~CDataTextFileWrite()
{
    CloseKeepingFailure(*this);
}

void CDataTextFileWrite::Open(const CString& path, int encoding)
{
    Close();
    auto file = std::make_unique<CFile>();
    CFileException error;
    if (!file->Open(path, CFile::modeCreate | CFile::modeWrite, &error))
        ThrowFileException(error);
    UseOwnFile(std::move(file));
    Start(encoding);
}

void CDataTextFileWrite::Attach(CFile* file, int encoding)
{
    Close();
    UseCallersFile(file);
    Start(encoding);
}

void CDataTextFileWrite::Start(int encoding)
{
    m_encoding = encoding;
    m_buffer.clear();
    if (m_writeByteOrderMark && IsOpen())
        m_buffer = ByteOrderMark(encoding);
}

CDataTextFileWrite& CDataTextFileWrite::WriteString(const CString& text)
{
    return WriteText(ViewOf(text));
}

CDataTextFileWrite& CDataTextFileWrite::WriteText(std::wstring_view text)
{
    if (IsOpen()) {
        AppendEncodedText(text, m_encoding, m_buffer);
        PassWholeBuffers();
    }
    return *this;
}

CDataTextFileWrite& CDataTextFileWrite::WriteChar(wchar_t ch)
{
    return WriteText(std::wstring_view(&ch, 1));
}

void CDataTextFileWrite::PassWholeBuffers()
{
    const std::size_t whole = m_buffer.size() - m_buffer.size() % kBufferSize;
    // Bytes the file fails to take are dropped, as in Flush; the rest stay for the next buffer.
    try {
        for (std::size_t at = 0; at < whole; at += kLargestWrite)
            m_file->Write(m_buffer.data() + at, static_cast<UINT>(std::min<std::size_t>(whole - at, kLargestWrite)));
    } catch (...) {
        m_buffer.erase(0, whole);
        throw;
    }
    m_buffer.erase(0, whole);
}

void CDataTextFileWrite::Flush()
{
    const std::string bytes = std::exchange(m_buffer, {});
    if (IsOpen() && !bytes.empty())
        m_file->Write(bytes.data(), static_cast<UINT>(bytes.size()));
}

void CDataTextFileWrite::Close()
{
    if (IsOpen())
        Flush();
    CDataTextFileBase::Close();
}

CDataTextFileRead::CDataTextFileRead()
    : CDataTextFileBase(textEncodingDetect)
{
}

CDataTextFileRead::CDataTextFileRead(const CString& path, CFileException* error, int encoding, int lineEnds)
    : CDataTextFileBase(encoding)
{
    Open(path, error, encoding, lineEnds);
}

CDataTextFileRead::CDataTextFileRead(CFile* file, int encoding, int lineEnds)
    : CDataTextFileBase(encoding)
{
    Open(file, encoding, lineEnds);
}

bool CDataTextFileRead::Open(const CString& path, CFileException* error, int encoding, int lineEnds)
{
    Close();
    auto file = std::make_unique<CFile>();
    if (!file->Open(path, CFile::modeRead | CFile::shareDenyNone, error)) {
        m_atEnd = true;
        return false;
    }
    UseOwnFile(std::move(file));
    Start(encoding, lineEnds);
    return true;
}

void CDataTextFileRead::Open(CFile* file, int encoding, int lineEnds)
{
    Close();
    if (file == nullptr)
        return;
    UseCallersFile(file);
    Start(encoding, lineEnds);
}

void CDataTextFileRead::Start(int encoding, int lineEnds)
{
    m_lineEnds = lineEnds;
    m_lineEnded = false;
    m_atEnd = false;
    m_characters.clear();
    m_charactersUsed = 0;
    m_byteCount = m_file->Read(m_bytes.data(), kBufferSize);
    const std::string_view start(reinterpret_cast<const char*>(m_bytes.data()), m_byteCount);
    const DetectedEncoding detected = DetectEncoding(start, m_file->GetFileName());
    m_bytesUsed = detected.markLength;
    m_encoding = encoding == textEncodingDetect ? detected.encoding : encoding;
    m_decoder = TextDecoder(m_encoding);
}

bool CDataTextFileRead::FillCharacters(UINT pieceSize)
{
    m_characters.clear();
    m_charactersUsed = 0;
    for (;;) {
        const std::string_view undecoded(reinterpret_cast<const char*>(m_bytes.data()) + m_bytesUsed,
                                         m_byteCount - m_bytesUsed);
        m_bytesUsed += m_decoder.Decode(undecoded, m_atEnd, m_characters);
        if (!m_characters.empty())
            return true;
        if (m_atEnd)
            return false;
        ReadPiece(pieceSize);
    }
}

void CDataTextFileRead::ReadPiece(UINT pieceSize)
{
    // The bytes of a character that the last piece cut go before the next piece.
    std::copy(m_bytes.begin() + m_bytesUsed, m_bytes.begin() + m_byteCount, m_bytes.begin());
    m_byteCount -= m_bytesUsed;
    m_bytesUsed = 0;
    if (m_bytes.size() < m_byteCount + pieceSize)
        m_bytes.resize(m_byteCount + pieceSize);
    const UINT read = m_file->Read(m_bytes.data() + m_byteCount, pieceSize);
    m_byteCount += read;
    m_atEnd = read == 0;
}

const char* CDataTextFileRead::FindLineEndByte(const char* begin, const char* end)
{
    const auto next = [begin, end](char ch, const char*& kept) {
        if (kept == nullptr || kept < begin) {
            const void* found = std::memchr(begin, ch, static_cast<std::size_t>(end - begin));
            kept = found != nullptr ? static_cast<const char*>(found) : end;
        }
        return kept;
    };
    switch (m_lineEnds) {
    case textLineEndsCr:
        return next('\r', m_nextCr);
    case textLineEndsLf:
        return next('\n', m_nextLf);
    default:
        return std::min(next('\r', m_nextCr), next('\n', m_nextLf));
    }
}

void CDataTextFileRead::AppendRestOfBytes(WideTextBuffer& text, std::wstring_view separator)
{
    const bool crLf = IsLineEnd(L'\r') && IsLineEnd(L'\n');
    // The characters are decoded in place, past the text's end, so room is made ahead of them in steps:
    // most lines need none made, and the last step's rest is cut off. Each decoding leaves room for a
    // separator after it.
    std::size_t written = text.size();
    const auto decode = [&](const char* begin, const char* end, bool last) {
        const auto length = static_cast<std::size_t>(end - begin);
        const std::size_t room = length + 1 + separator.size();
        if (text.size() < written + room)
            text.resize(written + std::max(room, kWholeTextRoomStep));
        wchar_t* const start = text.data() + written;
        wchar_t* out = start;
        const std::size_t used = m_decoder.Decode(std::string_view(begin, length), last, out);
        written += static_cast<std::size_t>(out - start);
        return used;
    };
    for (;;) {
        const char* const bytes = reinterpret_cast<const char*>(m_bytes.data());
        const char* at = bytes + m_bytesUsed;
        const char* const end = bytes + m_byteCount;
        m_nextCr = m_nextLf = nullptr;
        const char* lineEnd = FindLineEndByte(at, end);
        while (lineEnd != end) {
            // A line end cuts any character before it, as it does when lines are read one by one.
            decode(at, lineEnd, true);
            at = lineEnd + 1;
            if (crLf && *lineEnd == '\r') {
                // A CR that ends the piece waits for the next, which may begin with its LF.
                if (at == end && !m_atEnd) {
                    at = lineEnd;
                    break;
                }
                if (at != end && *at == '\n')
                    ++at;
            }
            std::copy(separator.begin(), separator.end(), text.data() + written);
            written += separator.size();
            lineEnd = FindLineEndByte(at, end);
        }
        if (lineEnd == end)
            at += decode(at, end, m_atEnd);
        m_bytesUsed = static_cast<std::size_t>(at - bytes);
        if (m_atEnd)
            break;
        try {
            ReadPiece(kWholeTextPieceSize);
        } catch (...) {
            text.resize(written);  // what was read, as when lines are read one by one
            throw;
        }
    }
    text.resize(written);
}

bool CDataTextFileRead::IsLineEnd(wchar_t ch) const
{
    switch (m_lineEnds) {
    case textLineEndsCr:
        return ch == L'\r';
    case textLineEndsLf:
        return ch == L'\n';
    default:
        return ch == L'\r' || ch == L'\n';
    }
}

const wchar_t* CDataTextFileRead::FindLineEnd(const wchar_t* begin, const wchar_t* end) const
{
    switch (m_lineEnds) {
    case textLineEndsCr:
        return std::find(begin, end, L'\r');
    case textLineEndsLf:
        return std::find(begin, end, L'\n');
    default:
        return std::find_if(begin, end, [](wchar_t ch) { return ch == L'\r' || ch == L'\n'; });
    }
}

bool CDataTextFileRead::ReadLineInto(WideTextBuffer& text, UINT pieceSize)
{
    if (!IsOpen())
        return false;
    if (m_charactersUsed == m_characters.size() && !FillCharacters(pieceSize))
        return false;
    for (;;) {
        const wchar_t* const begin = m_characters.data() + m_charactersUsed;
        const wchar_t* const end = m_characters.data() + m_characters.size();
        const wchar_t* const lineEnd = FindLineEnd(begin, end);
        text.append(begin, static_cast<std::size_t>(lineEnd - begin));
        m_charactersUsed += static_cast<std::size_t>(lineEnd - begin);
        if (lineEnd == end) {
            if (FillCharacters(pieceSize))
                continue;
            m_lineEnded = false;
            return true;
        }
        const wchar_t ch = *lineEnd;
        ++m_charactersUsed;
        // CR LF ends one line where both end lines.
        if (ch == L'\r' && IsLineEnd(L'\n') &&
            (m_charactersUsed < m_characters.size() || FillCharacters(pieceSize)) &&
            m_characters[m_charactersUsed] == L'\n')
            ++m_charactersUsed;
        m_lineEnded = true;
        return true;
    }
}

bool CDataTextFileRead::ReadLine(CString& line)
{
    WideTextBuffer text;
    const bool read = ReadLineInto(text, kBufferSize);
    line = CString(text.data(), static_cast<int>(text.size()));
    return read;
}

bool CDataTextFileRead::ReadAll(CString& text, const CString& separator)
{
    WideTextBuffer all;
    if (!ReadAll(all, ViewOf(separator)))
        return false;
    text = CString(all.data(), static_cast<int>(all.size()));
    return true;
}

bool CDataTextFileRead::ReadAll(WideTextBuffer& text, std::wstring_view separator)
{
    if (!IsOpen())
        return false;
    // Room for the whole rest at once: at most a character a byte (and one left from a cut pair), each
    // of which a separator may replace. Of the room only what is written is touched.
    const bool utf16 = m_encoding == textEncodingUtf16BigEndian || m_encoding == textEncodingUtf16LittleEndian;
    const auto bytes = static_cast<std::size_t>(m_file->GetLength()) + (m_byteCount - m_bytesUsed);
    const std::size_t characters = (utf16 ? bytes / 2 + 1 : bytes) + 1 + (m_characters.size() - m_charactersUsed);
    text.clear();
    text.reserve(characters * std::max<std::size_t>(separator.size(), 1));
    // UTF-16 spends two bytes on a line end, and characters decoded already are read as lines.
    if (!utf16 && m_charactersUsed == m_characters.size()) {
        AppendRestOfBytes(text, separator);
        return true;
    }
    while (ReadLineInto(text, kWholeTextPieceSize)) {
        if (m_lineEnded)
            text.append(separator);
    }
    return true;
}
