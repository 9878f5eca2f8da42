#pragma once
// The writing half of the cabinet engine. It drives the cabinet library's writer (platform/cab/Fci.h)
// and supplies every file operation the library asks for, on disk or in named memory files. On top of
// the library it stores names as UTF-8 and time stamps as UTC (marked as such), names the cabinets of
// a set, and enciphers the bytes of each cabinet file as they are written when it has a cipher.
//
// One writer at a time: the wrappers of UtilCabinetCompress.h hold the process-wide writer lock. The
// library calls back on the calling thread, with the engine as its context.

#include "foundation/cabinet/CabinetError.h"
#include "foundation/cabinet/CabinetFiles.h"
#include "platform/cab/Fci.h"
#include "platform/mfc/values/String.h"

#include <memory>

class CDataCrypt;

namespace Cabinet {

class CCompress {
public:
    // The engine's own error codes; the library's are FCIERROR.
    enum : int {
        errorInvalidParameters = 1001,
        errorCreateFolder = 1002,
        errorPathTooLong = 1003,
    };

    // The folder threshold after which the next file starts a new folder of the cabinet.
    static constexpr ULONG kFolderThreshold = 900000;
    // A size limit from here on never breaks a set into several cabinets.
    static constexpr ULONG kSingleCabinetLimit = 0x7FFF0000;

    // Without memory files every file is on disk; see CabinetFiles.h for the in-memory flag.
    CCompress(CDataMemoryFiles* memoryFiles, bool inMemory, TCOMP compressionType);
    // Writes a cabinet that was not closed.
    ~CCompress();
    CCompress(const CCompress&) = delete;
    CCompress& operator=(const CCompress&) = delete;

    // The cipher stays the caller's; null writes the cabinet plain.
    void SetCipher(CDataCrypt* cipher) { m_cipher = cipher; }

    // Starts the cabinet of that path (the current folder when it has no backslash). A size limit below
    // kSingleCabinetLimit allows a set, whose name must then hold a "%d" for the cabinet's number.
    bool CreateFCIContext(const CString& cabinetPath, bool utc, ULONG sizeLimit, USHORT setId);
    // Stores the source, compressed or not, under the name in the cabinet.
    bool AddFile(const CString& sourcePath, const CString& nameInCabinet, bool compress);
    // Writes the cabinet and ends the context; true when there was none.
    bool DestroyFCIContext();

    CString GetLastErrorText() const { return m_error.GetLastErrorText(); }

private:
    struct ContextDestroyer {
        void operator()(HFCI context) const { FCIDestroy(context); }
    };

    // The library's callbacks; pv is the engine.
    static int OnFilePlaced(PCCAB description, const char* name, LONG size, BOOL continuation, void* pv);
    static void* OnAlloc(ULONG size);
    static void OnFree(void* memory);
    static INT_PTR OnOpen(const char* name, int flags, int mode, int* error, void* pv);
    static UINT OnRead(INT_PTR handle, void* buffer, UINT count, int* error, void* pv);
    static UINT OnWrite(INT_PTR handle, void* buffer, UINT count, int* error, void* pv);
    static int OnClose(INT_PTR handle, int* error, void* pv);
    static LONG OnSeek(INT_PTR handle, LONG offset, int origin, int* error, void* pv);
    static int OnDelete(const char* name, int* error, void* pv);
    static BOOL OnGetTempFile(char* buffer, int size, void* pv);
    static BOOL OnGetNextCabinet(PCCAB description, ULONG previousSize, void* pv);
    static LONG OnStatus(UINT type, ULONG first, ULONG second, void* pv);
    static INT_PTR OnGetOpenInfo(const char* name, USHORT* date, USHORT* time, USHORT* attributes, int* error,
                                 void* pv);

    // The temporary files on disk go into the user's own folder, which only the user may enter.
    bool PrepareTempFolder();
    // Names the cabinet of the description's number and notes its path.
    bool NameCabinet(CCAB& description);
    INT_PTR Open(const CString& name, int flags, int mode, int& error);
    UINT Write(INT_PTR handle, const void* buffer, UINT count, int& error);
    int Close(INT_PTR handle, int& error);
    LONG Seek(INT_PTR handle, LONG offset, int origin, int& error);
    // Writes the cipher's padded final block to the cabinet file.
    bool EndCipherStream(INT_PTR handle, int& error);
    bool GetTempFile(char* buffer, int size);
    INT_PTR GetOpenInfo(const CString& name, USHORT& date, USHORT& time, USHORT& attributes, int& error);

    CDataCrypt* m_cipher = nullptr;
    // "|" and the path of every cabinet started so far, each followed by "|".
    CString m_createdCabinets;
    // The cabinet file while it is open for writing with the cipher, else 0.
    INT_PTR m_cabinetHandle = 0;
    CError m_error;
    std::unique_ptr<CabinetWriter, ContextDestroyer> m_context;
    bool m_flushPending = false;
    bool m_utc = false;
    bool m_utf8Name = false;  // the name of the file being added holds a character above 127
    CCAB m_description;
    CString m_tempFolder;  // empty when there is none to use
    CStringA m_cabinetPattern;
    UINT m_tempCounter = 1;  // never reset, so temporary names keep advancing
    TCOMP m_compressionType;
    CFiles m_files;
};

}  // namespace Cabinet
