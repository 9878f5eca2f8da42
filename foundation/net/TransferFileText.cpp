#include "foundation/net/TransferFileText.h"

#include "platform/mfc/files/File.h"
#include "platform/mfc/runtime/Exception.h"

#include <vector>

CStringA LoadFileText(const CString& path)
{
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary))
        return CStringA();
    try {
        std::vector<char> bytes(static_cast<size_t>(file.GetLength()) + 1, '\0');
        const UINT read = file.Read(bytes.data(), static_cast<UINT>(bytes.size() - 1));
        bytes[read] = '\0';
        return CStringA(bytes.data());
    } catch (CException* exception) {
        exception->Delete();
        return CStringA();
    }
}

void SaveFileText(const CString& path, const CStringA& text)
{
    CFile file;
    if (!file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary))
        return;
    try {
        file.Write(static_cast<const char*>(text), static_cast<UINT>(text.GetLength()));
        file.Close();
    } catch (CException* exception) {
        exception->Delete();
    }
}
