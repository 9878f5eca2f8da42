/*
 * Checks how a CWnd object takes over a window that was created without it, and how it lets go
 * again. The windows come from a class with its own procedure, and CEditLike puts its message map
 * in front of that procedure. A message first reaches the object, and what its map does not handle
 * falls through to the old procedure. On destruction the layers unwind, which the tests follow
 * through a shared log and an Ending record that outlives the object. The last tests cover plain
 * attachment, and lookup from another thread.
 */
#include "platform/mfc/Wnd.h"

#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowClass.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/windows/WindowTree.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace wnd_subclass_test {

// The tests tell by the answer who handled this message: 7 comes from the map of CEditLike, 0 from
// the default handling.
constexpr UINT kMapped = WM_APP + 1;
constexpr UINT kForeignOnly = WM_APP + 2;

// Null except while a test records. It points to a vector local to that test, so it is set back to
// null before the vector goes away.
std::vector<std::string>* g_log = nullptr;

void Note(const char* entry)
{
    if (g_log != nullptr)
        g_log->push_back(entry);
}

// The procedure of windows that others make: it answers a message of its own.
LRESULT ForeignProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kForeignOnly)
        return 42;
    if (message == WM_NCDESTROY)
        Note("foreign");
    return DefWindowProc(window, message, wParam, lParam);
}

LPCTSTR ForeignClass()
{
    // The static initialiser registers the class once, at the first call. The name returned is a
    // string literal, so it stays valid after the description is gone.
    static const LPCTSTR name = [] {
        WNDCLASS description;
        description.lpfnWndProc = &ForeignProcedure;
        description.lpszClassName = L"WndSubclassTest.Foreign";
        RegisterClass(&description);
        return description.lpszClassName;
    }();
    return name;
}

HWND MakeForeign(HWND parent = nullptr, int id = 0)
{
    // For a child window the menu parameter carries the control id, which is why the id is cast to
    // HMENU. Without a parent the default id of 0 becomes a null menu.
    return CreateWindowEx(0, ForeignClass(), L"", parent != nullptr ? WS_CHILD : 0, 0, 0, 10, 10, parent,
        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
}

// What an object saw at its window's end, kept outside it as it may delete itself.
struct Ending {
    // Noted when the window is taken over, because m_hWnd is already null by the time
    // PostNcDestroy wants to look at the window.
    HWND window = nullptr;
    WNDPROC procedure = nullptr;  // the window's as PostNcDestroy runs
    bool detached = false;
    int deletions = 0;
};

// An edit-like class that takes over windows made by others; with selfDeleting it goes with its
// window.
class CEditLike : public CWnd {
    DECLARE_DYNAMIC(CEditLike)

public:
    CEditLike() = default;
    CEditLike(Ending& ending, bool selfDeleting) : m_ending(&ending), m_selfDeleting(selfDeleting) {}
    // Writes to the Ending, which therefore has to outlive the object.
    ~CEditLike() override
    {
        if (m_ending != nullptr)
            ++m_ending->deletions;
    }

    int presubclassed = 0;
    // The address leads to the slot holding the replaced procedure, so it is read through to get
    // the procedure itself.
    WNDPROC Super() { return *GetSuperWndProcAddr(); }

protected:
    // Runs with m_hWnd already set. The count shows whether a takeover really happened: refused
    // attempts and a plain Attach leave it at 0.
    void PreSubclassWindow() override
    {
        ++presubclassed;
        if (m_ending != nullptr)
            m_ending->window = m_hWnd;
    }
    void PostNcDestroy() override
    {
        Note("post");
        if (m_ending != nullptr) {
            // Both directions of the link must be gone: the object no longer knows its window, and
            // the handle no longer leads to a permanent object.
            m_ending->detached = m_hWnd == nullptr && CWnd::FromHandlePermanent(m_ending->window) == nullptr;
            m_ending->procedure = reinterpret_cast<WNDPROC>(GetWindowLongPtr(m_ending->window, GWLP_WNDPROC));
        }
        // This has to be the last step, as no member may be touched once the object is deleted.
        if (m_selfDeleting)
            delete this;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Noted before the base class passes the message on, so "object" stands ahead of "foreign"
        // in the log.
        if (message == WM_NCDESTROY)
            Note("object");
        return CWnd::WindowProc(message, wParam, lParam);
    }
    LRESULT OnMapped(WPARAM, LPARAM) { return 7; }

    Ending* const m_ending = nullptr;
    const bool m_selfDeleting = false;

    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNAMIC(CEditLike, CWnd)

BEGIN_MESSAGE_MAP(CEditLike, CWnd)
    ON_MESSAGE(kMapped, &CEditLike::OnMapped)
END_MESSAGE_MAP()

TEST(WndSubclass, AWindowMadeByOthersRunsTheMapAndFallsBackOnItsOwnProcedure)
{
    const HWND window = MakeForeign();
    ASSERT_NE(window, nullptr);
    CEditLike object;
    ASSERT_TRUE(object.SubclassWindow(window));
    EXPECT_EQ(object.presubclassed, 1);
    EXPECT_EQ(object.Super(), &ForeignProcedure);
    EXPECT_EQ(SendMessage(window, kMapped, 0, 0), 7);
    EXPECT_EQ(SendMessage(window, kForeignOnly, 0, 0), 42) << "the default handling is the old procedure";

    const HWND other = MakeForeign();
    CWnd* const found = CWnd::FromHandle(window);
    EXPECT_EQ(found, &object);
    EXPECT_TRUE(found->IsKindOf(RUNTIME_CLASS(CEditLike)));
    // The other window has no object of its own, so a temporary one is made for it, and that is
    // not a CEditLike.
    EXPECT_FALSE(CWnd::FromHandle(other)->IsKindOf(RUNTIME_CLASS(CEditLike)));

    CEditLike second;
    EXPECT_FALSE(second.SubclassWindow(window)) << "a window has one object";
    EXPECT_FALSE(object.SubclassWindow(other)) << "an object has one window";
    // A refused takeover stops before PreSubclassWindow is called.
    EXPECT_EQ(second.presubclassed, 0);
    CWnd::DeleteTempMap();
    DestroyWindow(other);
}

TEST(WndSubclass, AtTheLastMessageTheOldProcedureIsBackAndTheObjectGoesOnce)
{
    std::vector<std::string> log;
    g_log = &log;
    Ending ending;
    const HWND window = MakeForeign();
    // No pointer is kept, since the object deletes itself in PostNcDestroy when the window goes.
    ASSERT_TRUE((new CEditLike(ending, true))->SubclassWindow(window));
    EXPECT_TRUE(DestroyWindow(window));
    g_log = nullptr;
    // The object sees WM_NCDESTROY first and hands it down to the old procedure. PostNcDestroy
    // follows once both are done.
    EXPECT_EQ(log, (std::vector<std::string>{"object", "foreign", "post"}));
    EXPECT_EQ(ending.procedure, &ForeignProcedure);
    EXPECT_TRUE(ending.detached);
    EXPECT_EQ(ending.deletions, 1);
}

// Subclasses on top of the framework, and puts back what it replaced as its window goes.
WNDPROC g_beneathRaw = nullptr;

LRESULT RawProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kForeignOnly)
        return 43;
    if (message == WM_NCDESTROY) {
        Note("raw");
        // Put back before the message goes on, so that the framework beneath finds its own
        // procedure in the window when its turn comes and can restore the foreign one.
        SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_beneathRaw));
    }
    return CallWindowProc(g_beneathRaw, window, message, wParam, lParam);
}

TEST(WndSubclass, SubclassesStackedOnTheFrameworksUnwindInOrder)
{
    std::vector<std::string> log;
    g_log = &log;
    Ending ending;
    const HWND window = MakeForeign();
    // Declared after the Ending, so it is destroyed before it. It lives on the stack and must not
    // delete itself, hence the false.
    CEditLike object(ending, false);
    ASSERT_TRUE(object.SubclassWindow(window));
    g_beneathRaw = reinterpret_cast<WNDPROC>(
        SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RawProcedure)));
    // What SubclassWindow installed is the framework's one static procedure, not something
    // belonging to this object.
    EXPECT_EQ(g_beneathRaw, &CWnd::FrameworkWindowProc);
    EXPECT_EQ(SendMessage(window, kMapped, 0, 0), 7) << "through the one on top to the map";
    // The top layer answers 43 by itself, so the 42 of the foreign procedure is not reached.
    EXPECT_EQ(SendMessage(window, kForeignOnly, 0, 0), 43);

    EXPECT_TRUE(DestroyWindow(window));
    g_log = nullptr;
    EXPECT_EQ(log, (std::vector<std::string>{"raw", "object", "foreign", "post"}));
    EXPECT_EQ(ending.procedure, &ForeignProcedure);
    EXPECT_TRUE(ending.detached);
    EXPECT_EQ(ending.deletions, 0);
}

TEST(WndSubclass, UnsubclassingGivesTheWindowBackToItsProcedure)
{
    const HWND window = MakeForeign();
    CEditLike object;
    ASSERT_TRUE(object.SubclassWindow(window));
    EXPECT_EQ(object.UnsubclassWindow(), window);
    EXPECT_EQ(object.m_hWnd, nullptr);
    EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtr(window, GWLP_WNDPROC)), &ForeignProcedure);
    EXPECT_EQ(SendMessage(window, kMapped, 0, 0), 0);
    EXPECT_EQ(CWnd::FromHandlePermanent(window), nullptr);
    // The object has given the window up and will not destroy it, so the test does.
    DestroyWindow(window);
}

TEST(WndSubclass, ADialogItemIsFoundByItsId)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"", 0, 0, 0, 100, 100, nullptr, nullptr));
    const HWND item = MakeForeign(parent.m_hWnd, 1001);
    CEditLike object;
    // No item has this id. The failed call leaves the object without a window, so the next call
    // can still use it.
    EXPECT_FALSE(object.SubclassDlgItem(1002, &parent));
    ASSERT_TRUE(object.SubclassDlgItem(1001, &parent));
    EXPECT_EQ(object.m_hWnd, item);
    EXPECT_EQ(SendMessage(item, kMapped, 0, 0), 7);
}

TEST(WndSubclass, AttachingFindsTheObjectWithoutTakingTheMessages)
{
    const HWND window = MakeForeign();
    CEditLike object;
    ASSERT_TRUE(object.Attach(window));
    EXPECT_EQ(CWnd::FromHandlePermanent(window), &object);
    // Attach links handle and object but leaves the window's procedure alone, so the message
    // misses the map and gets the default answer.
    EXPECT_EQ(SendMessage(window, kMapped, 0, 0), 0);
    EXPECT_EQ(object.presubclassed, 0);
    EXPECT_EQ(object.Detach(), window);
    EXPECT_EQ(CWnd::FromHandlePermanent(window), nullptr);
    EXPECT_TRUE(IsWindow(window));
    DestroyWindow(window);
}

TEST(WndSubclass, AnotherThreadFindsOnlyATemporaryObject)
{
    CEditLike object;
    ASSERT_TRUE(object.CreateEx(0, nullptr, L"", 0, 0, 0, 10, 10, nullptr, nullptr));
    CWnd* seenThere = nullptr;
    // Starts as the object's address, so that a null afterwards proves the thread's lookup found
    // nothing.
    CWnd* permanentThere = &object;
    HWND handleThere = nullptr;
    std::thread([&] {
        seenThere = CWnd::FromHandle(object.m_hWnd);
        permanentThere = CWnd::FromHandlePermanent(object.m_hWnd);
        // The handle is copied while the temporary still exists. After DeleteTempMap its pointer
        // may be compared but not followed.
        handleThere = seenThere->m_hWnd;
        CWnd::DeleteTempMap();
    }).join();
    EXPECT_NE(seenThere, &object);
    EXPECT_EQ(handleThere, object.m_hWnd);
    EXPECT_EQ(permanentThere, nullptr);
    EXPECT_EQ(CWnd::FromHandle(object.m_hWnd), &object);
}

}  // namespace wnd_subclass_test
