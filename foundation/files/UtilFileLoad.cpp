#include "foundation/files/UtilFileLoad.h"

#include "foundation/files/DataMemoryFile.h"
#include "foundation/files/UtilFileInfo.h"
#include "platform/mfc/files/File.h"
#include "platform/mfc/files/FileException.h"

#include <cstdlib>
#include <limits>
#include <memory>

namespace {

struct FreeBuffer {
    void operator()(BYTE* buffer) const { std::free(buffer); }
};

}  // namespace

bool LoadFileIntoMemoryFile(const CString& path, CDataMemoryFile& memoryFile)
{
    const ULONGLONG size = GetFileSize64(path);
    if (size == 0 || size > std::numeric_limits<UINT>::max())
        return false;
    // The memory file releases its buffers with free.
    std::unique_ptr<BYTE, FreeBuffer> buffer(static_cast<BYTE*>(std::malloc(size)));
    if (!buffer)
        return false;
    const auto length = static_cast<UINT>(size);
    try {
        CFile file(path, CFile::modeRead | CFile::shareDenyNone);
        // A file that shrank since its size was taken is not read whole.
        const UINT read = file.Read(buffer.get(), length);
        file.Close();
        if (read != length)
            return false;
    } catch (CFileException* error) {
        error->Delete();
        return false;
    }
    memoryFile.Attach(buffer.release(), length, true);
    return true;
}
