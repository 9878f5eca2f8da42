#pragma once
// The framework's binary archive over a file: values in little-endian order, texts in the framework's
// length-prefixed form, which peers read. A text is stored as UTF-16: the byte 0xFF and the word 0xFFFE
// mark it, then its length in UTF-16 code units (a byte below 0xFF; else 0xFF and a word below 0xFFFE;
// else 0xFF, the word 0xFFFF and a double word), then the code units. A text without the mark is read
// as single bytes of the system code page, UTF-8 here.
//
// Reading a value past the end of the data throws CArchiveException* (endOfFile); Read of raw bytes
// just returns fewer. The archive reads ahead into its buffer and writes through it; it never closes
// or flushes the file itself.

#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"

#include <concepts>
#include <type_traits>
#include <vector>

class CFile;

class CArchive {
public:
    enum Mode : UINT { store = 0, load = 1 };

    CArchive(CFile* file, UINT mode, int bufferSize = 4096);
    // A storing archive that was not closed hands its buffered bytes to the file; a failure is dropped.
    ~CArchive();

    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    BOOL IsLoading() const { return m_loading; }
    BOOL IsStoring() const { return !m_loading; }
    CFile* GetFile() const { return m_file; }

    UINT Read(void* buffer, UINT count);
    void Write(const void* buffer, UINT count);
    // Storing: hands the buffered bytes to the file. Loading: drops the bytes read ahead, so that the
    // next read starts with what the file gives next.
    void Flush();
    // Flush, then let go of the file (which stays open).
    void Close();
    // Let go of the file without writing.
    void Abort();

    CArchive& operator<<(BYTE value);
    CArchive& operator<<(WORD value);
    CArchive& operator<<(LONG value);
    CArchive& operator<<(DWORD value);
    CArchive& operator<<(double value);
    // One byte, 1 for true; only a real bool, so that a pointer never lands here.
    template <std::same_as<bool> Bool>
    CArchive& operator<<(Bool value)
    {
        return *this << static_cast<BYTE>(value ? 1 : 0);
    }
    // Only the sizes above go into an archive: any other number is cast to one of them by its writer,
    // rather than promoted to a size its reader does not expect.
    template <class Number>
        requires(std::is_arithmetic_v<Number> || std::is_enum_v<Number>) && (!std::same_as<Number, bool>)
    CArchive& operator<<(Number) = delete;
    CArchive& operator<<(const CString& text);

    CArchive& operator>>(BYTE& value);
    CArchive& operator>>(WORD& value);
    CArchive& operator>>(LONG& value);
    CArchive& operator>>(DWORD& value);
    CArchive& operator>>(double& value);
    CArchive& operator>>(bool& value);
    CArchive& operator>>(CString& text);

private:
    template <std::unsigned_integral Unsigned>
    void StoreValue(Unsigned value);
    template <std::unsigned_integral Unsigned>
    Unsigned LoadValue();

    // The whole count, or the end-of-file exception.
    void ReadExactly(void* buffer, UINT count);
    void WriteBuffer();
    // The file, when the archive still has it and works in the given direction; else the exception.
    CFile* File(bool loading) const;
    [[noreturn]] void Throw(int cause) const;

    CFile* m_file = nullptr;
    bool m_loading = false;
    std::vector<BYTE> m_buffer;
    std::size_t m_current = 0;  // loading: next unread byte
    std::size_t m_end = 0;      // loading: end of the bytes read ahead; storing: end of the bytes buffered
};
