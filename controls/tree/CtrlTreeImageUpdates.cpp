// The background updates of the rows' images: queued one per request, run one at a time, a waiting
// request handing its rows to a later one, each under the read lock of the document of the thread
// that asked.

#include "controls/tree/CtrlTree.h"

#include "document/VantorAppThread.h"
#include "document/VantorDoc.h"
#include "foundation/threads/UtilWorkingThread.h"

namespace {

// One queued request, with what the worker needs of the control as it was asked.
struct CUpdateImagesData {
    CCtrlTree* control;
    CtrlTreeUpdateImagesCallback callback;
    CDataTree* model;
    std::unique_ptr<CCtrlTreeUpdateImagesParam> request;
    int generation;
};

}  // namespace

void CCtrlTree::UpdateImages(CtrlTreeUpdateImagesCallback callback,
    std::unique_ptr<CCtrlTreeUpdateImagesParam> request, bool showPending)
{
    m_bShowPendingImages = showPending;
    if (request->items.IsEmpty() || m_nImageGeneration == 0)
        m_nImageGeneration = m_pTree->RaiseImageGeneration();
    if (GetSafeHwnd()) {
        Invalidate(FALSE);
        UpdateWindow();
    }
    m_pLastImageRequest = request->Clone();
    m_lastImageCallback = callback;
    if (request->items.IsEmpty())
        request->items.Add(m_pTree->GetRoot());

    auto data = std::make_unique<CUpdateImagesData>(
        CUpdateImagesData{this, callback, m_pTree, std::move(request), m_nImageGeneration});
    // Suspended until the queue reaches it.
    CUtilWorkingThread* const thread =
        StartWorkingThread(&UpdateImagesThread, "UpdateImagesThread", data.get(), THREAD_PRIORITY_NORMAL, CREATE_SUSPENDED);
    if (thread == nullptr)
        return;
    data.release();  // the worker's from now on
    m_imageThreads.QueueThread(thread);
}

int CCtrlTree::UpdateImagesThread(LPVOID parameter)
{
    const std::unique_ptr<CUpdateImagesData> data(static_cast<CUpdateImagesData*>(parameter));
    CListThreads& threads = data->control->m_imageThreads;
    bool absorbed = false;
    {
        CUtilThreadSafeLock guard(threads);
        if (CUtilWorkingThread* const later = FindWorkingThread(threads, &UpdateImagesThread)) {
            static_cast<CUpdateImagesData*>(later->GetParameter())->request->items.AddArray(data->request->items);
            absorbed = true;
        }
    }
    if (!absorbed) {
        CUtilThreadSafeLockRead reading(GetCurrentDoc());
        data->callback(data->model, data->request.get(), data->generation, threads.GetStopFlag());
    }
    threads.RemoveHeadAndResumeNext();
    return 0;
}

void CCtrlTree::StopImageUpdates()
{
    m_imageThreads.WaitUntilEmpty(false, nullptr);
}

void CCtrlTree::OnTreeRowsLeaving(CDataTree* model)
{
    if (model == m_pTree)
        StopImageUpdates();
}
