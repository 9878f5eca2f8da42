#pragma once
// Text files: wide text written as ANSI, UTF-8 or UTF-16 (DataTextEncoding.h), and read back line by
// line or whole, with the encoding told by the byte-order mark or the bytes themselves. Both sides work
// on a framework file: one they open and own, or one the caller opened and keeps. Writes reach the file
// in whole buffers of 1024 bytes; lines are read 1024 bytes at a time, and a whole text in larger pieces.

#include "foundation/text/DataTextEncoding.h"
#include "platform/mfc/values/String.h"
#include "platform/win/LargeBlock.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CFile;
class CFileException;

// The text of a whole file, which may run to many megabytes.
using WideTextBuffer = std::basic_string<wchar_t, std::char_traits<wchar_t>, LargeBlockAllocator<wchar_t>>;

class CDataTextFileBase {
public:
    CDataTextFileBase(const CDataTextFileBase&) = delete;
    CDataTextFileBase& operator=(const CDataTextFileBase&) = delete;
    virtual ~CDataTextFileBase();

    bool IsOpen() const { return m_file != nullptr; }

    // Closes and deletes a file opened here; a file the caller opened stays open.
    virtual void Close();

protected:
    static constexpr UINT kBufferSize = 1024;

    explicit CDataTextFileBase(int encoding);

    // Takes over a file opened here.
    void UseOwnFile(std::unique_ptr<CFile> file);
    void UseCallersFile(CFile* file);

    int m_encoding;
    CFile* m_file = nullptr;              // the file in use, null when none
    std::unique_ptr<CFile> m_ownedFile;  // the file in use when it was opened here
};

// Writes text in its encoding; line ends are written only as the caller writes them. A file that
// cannot be created throws the thread's file error record (UtilFileException.h); a write that fails
// throws the framework's file exception.
class CDataTextFileWrite : public CDataTextFileBase {
public:
    // Writes nothing until opened: ANSI, with the byte-order mark.
    CDataTextFileWrite();
    // An empty path opens nothing.
    CDataTextFileWrite(const CString& path, int encoding, bool writeByteOrderMark = true);
    CDataTextFileWrite(CFile* file, int encoding, bool writeByteOrderMark = true);
    // Flushes and closes; a failure then is kept in the thread's file error record.
    ~CDataTextFileWrite() override;

    // Creates or truncates the file, then writes the byte-order mark when the option is on.
    void Open(const CString& path, int encoding);
    // Writes into the caller's file from its position, the byte-order mark first when the option is on.
    void Attach(CFile* file, int encoding);

    CDataTextFileWrite& WriteString(const CString& text);
    CDataTextFileWrite& WriteText(std::wstring_view text);
    CDataTextFileWrite& WriteChar(wchar_t ch);
    // Writes the buffered bytes to the file; they are dropped when that fails.
    void Flush();
    void Close() override;

private:
    void Start(int encoding);
    // Hands the buffered bytes to the file in whole buffers, keeping the rest.
    void PassWholeBuffers();

    bool m_writeByteOrderMark = true;
    std::string m_buffer;  // bytes not yet written
};

// Line-end modes of a reader: what ends a line.
enum TextLineEnds : int {
    textLineEndsCr = 0,
    textLineEndsLf = 1,
    textLineEndsAny = 2,  // CR, LF or CR LF; every other value reads the same
};

// Reads text line by line or whole. Asked to detect the encoding, it goes by the byte-order mark; else
// it takes UTF-16 by its zero bytes; else UTF-8 for a file whose name holds ".xml" and whose first line
// says "utf-8" in any case; else ANSI. A mark is passed over also when the encoding is given.
//
// A reader that cannot open its file is closed and at its end; the cause is in the exception object it
// was given. A read that fails throws the framework's file exception.
class CDataTextFileRead : public CDataTextFileBase {
public:
    // Closed and at its end, detecting the encoding.
    CDataTextFileRead();
    CDataTextFileRead(const CString& path, CFileException* error, int encoding, int lineEnds);
    CDataTextFileRead(CFile* file, int encoding, int lineEnds);

    // Opens the file for reading, others reading and writing it too.
    bool Open(const CString& path, CFileException* error, int encoding, int lineEnds);
    // Reads the caller's file from its position.
    void Open(CFile* file, int encoding, int lineEnds);

    // The next line without its line end; false at the end of the text.
    bool ReadLine(CString& line);
    // All lines still to read, each followed by the separator when a line end followed it in the file;
    // false, the text as it was, when no file is open.
    bool ReadAll(CString& text, const CString& separator);
    bool ReadAll(WideTextBuffer& text, std::wstring_view separator);

private:
    // Reads the first bytes and settles the encoding.
    void Start(int encoding, int lineEnds);

    // Decodes the file's next piece of that many bytes (or, while none is made, pieces after it) into
    // the characters to read; false when none is left.
    bool FillCharacters(UINT pieceSize);
    // Moves the bytes not yet decoded to the front and reads a piece of that size after them.
    void ReadPiece(UINT pieceSize);
    // Appends the rest of an ANSI or UTF-8 text, each line end replaced by the separator. Its line ends
    // are single bytes, found in the bytes and decoded with the line before them in one pass.
    void AppendRestOfBytes(WideTextBuffer& text, std::wstring_view separator);
    // The first byte that ends a line, or the end. Where the next CR and the next LF lie is kept,
    // so that each byte is searched once whatever the lengths of the lines.
    const char* FindLineEndByte(const char* begin, const char* end);
    bool IsLineEnd(wchar_t ch) const;
    // The first character that ends a line, or the end.
    const wchar_t* FindLineEnd(const wchar_t* begin, const wchar_t* end) const;
    // Appends the next line to the text, reading the file in pieces of that size; false at the end.
    bool ReadLineInto(WideTextBuffer& text, UINT pieceSize);

    bool m_atEnd = true;  // the file gave its last byte
    std::vector<BYTE> m_bytes = std::vector<BYTE>(kBufferSize);
    std::size_t m_byteCount = 0;  // of the bytes read
    std::size_t m_bytesUsed = 0;  // of those, decoded
    TextDecoder m_decoder;
    std::wstring m_characters;        // decoded and not yet all read
    std::size_t m_charactersUsed = 0;  // of those, read
    const char* m_nextCr = nullptr;  // in the bytes read, for FindLineEndByte
    const char* m_nextLf = nullptr;
    int m_lineEnds = textLineEndsAny;
    bool m_lineEnded = false;  // a line end followed the last line read
};
