#pragma once
// The reading half of the cabinet engine. It drives the cabinet library's reader (platform/cab/Fdi.h)
// and supplies every file operation the library asks for, on disk or in named memory files. It
// decodes the stored names, keeps every extracted file inside the target folder, restores times and
// attributes, and deciphers an enciphered cabinet by the whole 8-byte blocks around each read.
//
// The library's file callbacks carry no context, so they reach the engine through a pointer of the
// thread that ExtractFile sets: engines of different threads extract side by side, and an engine is
// used by one thread at a time (the wrappers of UtilCabinetExtract.h lock it).

#include "foundation/cabinet/CabinetError.h"
#include "foundation/cabinet/CabinetFiles.h"
#include "foundation/cabinet/CabinetMap.h"
#include "platform/cab/Fdi.h"
#include "platform/mfc/values/String.h"

#include <memory>

class CDataCrypt;

namespace Cabinet {

class CExtract {
public:
    // The engine's own error codes; the library's are FDIERROR.
    enum : int {
        errorInvalidParameters = 1002,
        errorTooManyCabinets = 1010,
        errorNameOutsideTarget = 1011,
        errorLinkInTarget = 1012,
        errorCannotDecipher = 1013,
    };

    // Without memory files every file is on disk; see CabinetFiles.h for the in-memory flag.
    CExtract(CDataMemoryFiles* memoryFiles, bool inMemory);
    ~CExtract();
    CExtract(const CExtract&) = delete;
    CExtract& operator=(const CExtract&) = delete;

    // The cipher stays the caller's; null reads the cabinet plain.
    void SetCipher(CDataCrypt* cipher) { m_cipher = cipher; }

    bool CreateFDIContext();
    // Extracts every file of the cabinet, and of the cabinets that follow it in a set, into the target
    // folder (with the in-memory flag, as memory files named by the folder and the stored name). A
    // file that could not be completed is deleted again.
    bool ExtractFile(const CString& cabinetPath, const CString& targetFolder);
    // True when there is no context.
    bool DestroyFDIContext();

    CString GetLastErrorText() const { return m_error.GetLastErrorText(); }

private:
    struct ContextDestroyer {
        void operator()(HFDI context) const { FDIDestroy(context); }
    };
    class CurrentScope;

    // The library's callbacks.
    static void* OnAlloc(ULONG size);
    static void OnFree(void* memory);
    static INT_PTR OnOpen(const char* name, int flags, int mode);
    static UINT OnRead(INT_PTR handle, void* buffer, UINT count);
    static UINT OnWrite(INT_PTR handle, void* buffer, UINT count);
    static int OnClose(INT_PTR handle);
    static LONG OnSeek(INT_PTR handle, LONG offset, int origin);
    static INT_PTR OnNotify(FDINOTIFICATIONTYPE type, PFDINOTIFICATION notification);

    INT_PTR OpenCabinet(const CString& name, int flags);
    UINT ReadCabinet(INT_PTR handle, void* buffer, UINT count);
    // Reads the blocks around the bytes asked for, deciphers them and delivers the bytes asked for.
    UINT ReadEnciphered(INT_PTR handle, LONG position, BYTE* buffer, UINT count);
    UINT Write(INT_PTR handle, const void* buffer, UINT count);
    int Close(INT_PTR handle);
    LONG Seek(INT_PTR handle, LONG offset, int origin);

    INT_PTR StartFile(const FDINOTIFICATION& notification);
    void FinishFile(const FDINOTIFICATION& notification);
    // Closes the file being written, and deletes it when it was not complete.
    void DropOutputFile();

    static thread_local CExtract* s_current;

    CCabinetMap m_cabinets;
    CString m_targetFolder;
    // The cabinet that follows in the set the one FDICopy was last given.
    CString m_nextCabinet;
    bool m_cabinetInfoSeen = false;
    CDataCrypt* m_cipher = nullptr;
    CError m_error;
    std::unique_ptr<CabinetReader, ContextDestroyer> m_context;
    INT_PTR m_outputHandle = 0;
    CString m_outputPath;
    CFiles m_files;
};

}  // namespace Cabinet
