/*
 * Keeps the calling thread and its main frame pointing at the same view: the thread holds the
 * view's interface and window handle, the frame its window. On a thread without a UI thread
 * object, nothing is registered.
 */
#include "app/VantorFrameView.h"

#include "app/VantorMainFrame.h"
#include "app/VantorUIThread.h"
#include "platform/mfc/View.h"

namespace {

CVantorMainFrame* MainFrameOf(CVantorUIThread& thread)
{
    return dynamic_cast<CVantorMainFrame*>(thread.GetFrame());
}

}  // namespace

CVantorFrameView* GetCurrentView()
{
    // The thread's view, which its workers read too, is the one its frame shows.
    CVantorUIThread* thread = GetCurrentUIThread();
    return thread != nullptr ? dynamic_cast<CVantorFrameView*>(thread->GetView()) : nullptr;
}

void RegisterFrameView(CView& window, CVantorFrameView& view)
{
    CVantorUIThread* thread = GetCurrentUIThread();
    if (thread == nullptr)
        return;
    thread->SetView(&view, window.m_hWnd);
    if (CVantorMainFrame* frame = MainFrameOf(*thread))
        frame->SetView(&window);
}

void UnregisterFrameView(CView& window, CVantorFrameView& view)
{
    CVantorUIThread* thread = GetCurrentUIThread();
    if (thread == nullptr)
        return;
    // Thread and frame are each cleared only if they still name this view, so a view that goes
    // after its successor has registered does not wipe out the successor.
    if (thread->GetView() == &view)
        thread->SetView(nullptr, nullptr);
    if (CVantorMainFrame* frame = MainFrameOf(*thread); frame != nullptr && frame->GetView() == &window)
        frame->SetView(nullptr);
}
