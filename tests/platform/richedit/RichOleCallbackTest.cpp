#include "platform/richedit/RichEditOle.h"
#include "platform/ui/SendMessage.h"
#include "platform/ui/WindowLifetime.h"
#include "platform/win/ComObject.h"
#include "tests/platform/ui/controls/EditFixture.h"

#include <gtest/gtest.h>

namespace {

// A callback that only counts its references.
class MemoryCallback final : public ComObject<IRichEditOleCallback, IID_IRichEditOleCallback> {
public:
    HRESULT GetNewStorage(IStorage**) override { return E_NOTIMPL; }
    HRESULT GetInPlaceContext(IOleInPlaceFrame**, IOleInPlaceUIWindow**, OLEINPLACEFRAMEINFO*) override
    {
        return E_NOTIMPL;
    }
    HRESULT ShowContainerUI(BOOL) override { return E_NOTIMPL; }
    HRESULT QueryInsertObject(CLSID*, IStorage*, LONG) override { return S_OK; }
    HRESULT DeleteObject(IOleObject*) override { return E_NOTIMPL; }
    HRESULT QueryAcceptData(IDataObject*, CLIPFORMAT*, DWORD, BOOL, HGLOBAL) override { return E_NOTIMPL; }
    HRESULT ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
    HRESULT GetClipboardData(CHARRANGE*, DWORD, IDataObject**) override { return E_NOTIMPL; }
    HRESULT GetDragDropEffect(BOOL, DWORD, DWORD*) override { return E_NOTIMPL; }
    HRESULT GetContextMenu(WORD, IOleObject*, CHARRANGE*, HMENU*) override { return E_NOTIMPL; }
};

}  // namespace

TEST(RichOleCallback, ControlHoldsOneReferenceUntilAnotherCallbackOrItsEnd)
{
    const std::size_t objects = ComObjectsInUse();
    EditHost host;
    const HWND rich = host.AddEdit(ES_MULTILINE, 0, L"", RECT{10, 10, 210, 90}, 100, kRichEditClassName);
    IRichEditOleCallback* const first = new MemoryCallback;
    IRichEditOleCallback* const second = new MemoryCallback;
    EXPECT_EQ(SendMessage(rich, EM_SETOLECALLBACK, 0, reinterpret_cast<LPARAM>(first)), TRUE);
    EXPECT_EQ(first->AddRef(), 3u);
    first->Release();
    EXPECT_EQ(SendMessage(rich, EM_SETOLECALLBACK, 0, reinterpret_cast<LPARAM>(second)), TRUE);
    EXPECT_EQ(first->Release(), 0u);

    // The same callback again keeps its one reference.
    EXPECT_EQ(SendMessage(rich, EM_SETOLECALLBACK, 0, reinterpret_cast<LPARAM>(second)), TRUE);
    EXPECT_EQ(second->AddRef(), 3u);
    second->Release();
    DestroyWindow(rich);
    EXPECT_EQ(second->Release(), 0u);
    EXPECT_EQ(ComObjectsInUse(), objects);
}
