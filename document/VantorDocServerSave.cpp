// Saves of a file on the sharing server: the server stores the file, or a copy of it under another
// name, on request.

#include "document/VantorDoc.h"
#include "document/VantorRemoteConnection.h"

#include "foundation/files/UtilPath.h"
#include "foundation/text/DataPhraseServices.h"

namespace {

constexpr UINT kCopyButtonCommand = 3961;
constexpr UINT kCopyWaitPhrase = 5455;

}  // namespace

bool CVantorDoc::SaveToServer(CVantorRemoteConnection& connection)
{
    CVantorAppThread* thread = GetCurrentVantorAppThread();
    CVantorThreadView* view = thread != nullptr ? thread->GetView() : nullptr;
    if (connection.IsOpen() && view != nullptr) {
        if (m_pOptions != nullptr && m_pOptions->IsModified())
            m_pOptions->SendToServer();
        if (m_pReportData != nullptr && IsModified(kPartReportRows) != 0)
            m_pReportData->WriteToContainer(m_Container);
        view->StoreViewState(m_Container);
        connection.SendUserOptions();
    }
    // Nothing acknowledges the save: a request that did not go out leaves the changes unsaved.
    return connection.IsOpen() && connection.SendSaveRequest();
}

bool CVantorDoc::SaveCopyOnServer()
{
    CVantorAppThread* thread = GetCurrentVantorAppThread();
    CVantorThreadFrame* frame = thread != nullptr ? thread->GetFrame() : nullptr;
    CVantorRemoteConnection* connection = GetCurrentSharingClient();
    if (GetThreadMainWnd() == nullptr || frame == nullptr || connection == nullptr)
        return false;
    CVantorFileDesc copy = m_FileDesc;
    const CString folder = copy.m_strPath.Find(L'\\') != -1 ? GetPathFolder(copy.m_strPath) : CString();
    if (!frame->AskFileName(copy, folder))
        return false;
    const int sequence = connection->SendSaveCopyRequest(copy);
    const RECT button = GetCurrentCommandButtonRect(kCopyButtonCommand);
    // Without the server's answer no copy is known to exist.
    if (connection->WaitForReply(CVantorRemoteConnection::kMessageSaveCopy, sequence, GetDataPhrase(kCopyWaitPhrase),
                                 button)
        == CVantorRemoteConnection::kReplyTimedOut)
        return false;
    if (const CString stored = connection->GetStoredFileName(); !stored.IsEmpty()) {
        if (stored != copy.m_strPath)
            frame->ShowCopyNameChanged(copy.m_strPath, stored, button);
        else
            frame->ShowCopySaved(stored, button);
    }
    return true;
}
