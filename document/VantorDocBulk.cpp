// Delete All and Move All, which change the cells of many days at once. Without a sharing server
// they edit the stored day parts of the container and read the contents again; with one the server
// does the same to the shared file and sends it back. Neither can be undone, as the reading empties
// the journal.

#include "document/VantorDoc.h"

#include "document/VantorRemoteConnection.h"
#include "foundation/data/DataStringID.h"
#include "foundation/threads/UtilProgress.h"
#include "model/institution/ObjSchool.h"
#include "schedule/bulk/MoveAllSettings.h"
#include "schedule/bulk/SchedPartsBulk.h"

namespace {

constexpr UINT kPhraseDeleteAll = 3932;
constexpr UINT kPhraseMoveAll = 5431;
constexpr UINT kPhraseWaitForServer = 5455;
constexpr UINT kCommandEdit = 3962;
constexpr int kBulkProgressRange = 200;

}  // namespace

void CVantorDoc::DeleteAll(bool lessons, bool fixated, bool blocked, bool deletedActivities,
                           bool unscheduledActivities, const CSchedFilter* filter)
{
    const CSchedPartsBulk::CDeleteChoices choices{lessons, fixated, blocked, deletedActivities, unscheduledActivities};
    RunBulkCommand(
        kPhraseDeleteAll, true,
        [&](CVantorRemoteConnection& client) { return client.SendDeleteAllRequest(choices, filter); },
        [&] { CSchedPartsBulk(m_Container).DeleteCellsInParts(choices, filter); });
}

void CVantorDoc::MoveAll(CMoveAllSettings* settings)
{
    settings->m_document = this;
    RunBulkCommand(
        kPhraseMoveAll, false, [&](CVantorRemoteConnection& client) { return client.SendMoveAllRequest(*settings); },
        [&] { CSchedPartsBulk(m_Container).MoveCellsInParts(*settings); });
}

void CVantorDoc::RunBulkCommand(UINT titlePhrase, bool withProgress,
                                const std::function<int(CVantorRemoteConnection&)>& request,
                                const std::function<void()>& editParts)
{
    const HWND frame = GetThreadMainWnd();
    if (!m_Undo.BeginDepth(CDataStringID(titlePhrase).GetText(), true, RECT{}))
        return;
    if (CVantorRemoteConnection* client = GetCurrentSharingClient(); client != nullptr) {
        const int sequence = request(*client);
        // The file arrives through the client, which has the document read it as the depth ends: the
        // server's lock is held until then, so that no other user's edit lands in between and is lost
        // under the reload.
        client->WaitForReply(CVantorRemoteConnection::kMessageDocument, sequence,
                             CDataStringID(kPhraseWaitForServer).GetText(),
                             GetCurrentCommandButtonRect(kCommandEdit));
        m_Undo.EndDepth();
        return;
    }
    // A shared file is stored first, so that the parts edited hold every change; while another user
    // holds its lock, which the lock's refusal has told the user, nothing is edited.
    if (!RequestSave(CString(), false)) {
        m_Undo.EndDepth();
        return;
    }
    const bool progress = withProgress && frame != nullptr;
    if (progress) {
        HWND bar = nullptr;
        HWND text = nullptr;
        GetProgressWindows(bar, text);
        BeginProgress(bar, text, kBulkProgressRange, CString());
    }
    editParts();
    if (progress)
        EndProgress();
    // Reading the parts again replaces what working threads may be reading: still under the lock.
    ReloadFromContainer();
    m_Undo.EndDepth();
}

CString CVantorDoc::NewObjectId(const CString& prefix)
{
    return m_pSchool->NewObjectId(prefix);
}
