/*
 * Gives a rich edit one callback, then another, then the same one again, and reads the reference
 * counts to see what the control holds.
 */
#include "platform/richedit/RichEditOle.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/win/com/ComObject.h"
#include "tests/platform/richedit/MemoryOleCallback.h"
#include "tests/platform/ui/controls/EditFixture.h"

#include <gtest/gtest.h>

TEST(RichOleCallback, ControlHoldsOneReferenceUntilAnotherCallbackOrItsEnd)
{
    const std::size_t objects = ComObjectsInUse();
    EditHost host;
    const HWND rich = host.AddEdit(ES_MULTILINE, 0, L"", RECT{10, 10, 210, 90}, 100, kRichEditClassName);
    IRichEditOleCallback* const first = new MemoryOleCallback;
    IRichEditOleCallback* const second = new MemoryOleCallback;
    EXPECT_EQ(SendMessage(rich, EM_SETOLECALLBACK, 0, reinterpret_cast<LPARAM>(first)), TRUE);
    // One reference from new, one held by the control and the one just added.
    EXPECT_EQ(first->AddRef(), 3u);
    first->Release();
    EXPECT_EQ(SendMessage(rich, EM_SETOLECALLBACK, 0, reinterpret_cast<LPARAM>(second)), TRUE);
    // The control let go of the replaced callback, so the test's reference was the last.
    EXPECT_EQ(first->Release(), 0u);

    // The same callback again keeps its one reference.
    EXPECT_EQ(SendMessage(rich, EM_SETOLECALLBACK, 0, reinterpret_cast<LPARAM>(second)), TRUE);
    EXPECT_EQ(second->AddRef(), 3u);
    second->Release();
    DestroyWindow(rich);
    // Destroying the window must have dropped the control's reference.
    EXPECT_EQ(second->Release(), 0u);
    EXPECT_EQ(ComObjectsInUse(), objects);
}
