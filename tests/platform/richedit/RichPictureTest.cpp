/*
 * Puts a small two-coloured picture into a rich edit and follows it through editing, undo,
 * drawing, printing, RTF and the clipboard, where it counts as one character, U+FFFC.
 * InsertPicture goes through the control's IRichEditOle, and Text and ObjectCount read back the
 * two things an insertion changes. The fixture compares the number of COM objects before the
 * control was made and after it is destroyed. Every test must therefore release each interface it
 * obtains and destroy any second control it adds.
 */
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DcAttributes.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/ole/StaticObject.h"
#include "platform/richedit/RichEditOle.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/painting/WindowRendering.h"
#include "tests/platform/ole/MemoryStorage.h"
#include "tests/platform/richedit/MemoryOleCallback.h"
#include "tests/platform/richedit/RtfStreams.h"
#include "tests/platform/ui/controls/EditFixture.h"
#include "tests/support/ui/InputScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 12;
constexpr int kHeight = 8;
// The picture's left half red, its right half blue.
constexpr COLORREF kPictureLeft = RGB(255, 0, 0);
constexpr COLORREF kPictureRight = RGB(0, 0, 255);

std::wstring Text(HWND rich)
{
    // The buffer has to hold the whole text and its terminator, so this suits only short texts.
    // The message returns the count without the terminator, to which the string is then cut.
    std::wstring text(256, L'\0');
    TEXTRANGEW range;
    range.chrg = CHARRANGE{0, -1};
    range.lpstrText = text.data();
    text.resize(static_cast<std::size_t>(SendMessage(rich, EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&range))));
    return text;
}

// The caller owns a reference to the result and must release it.
IRichEditOle* OleOf(HWND rich)
{
    IRichEditOle* ole = nullptr;
    EXPECT_EQ(SendMessage(rich, EM_GETOLEINTERFACE, 0, reinterpret_cast<LPARAM>(&ole)), TRUE);
    return ole;
}

// A static picture of kWidth by kHeight pixels, inserted as 11.119's program inserts one.
HRESULT InsertPicture(HWND rich, LONG position, SIZEL size = {})
{
    // These pixels carry red in the third byte, 0xFF0000, whereas a COLORREF carries it in the
    // lowest. All rows are alike, so the order of rows in the bitmap does not matter.
    std::uint32_t pixels[kWidth * kHeight];
    for (int index = 0; index < kWidth * kHeight; ++index)
        pixels[index] = index % kWidth < kWidth / 2 ? 0xFF0000u : 0x0000FFu;
    const HBITMAP bitmap = CreateBitmap(kWidth, kHeight, 1, 32, pixels);
    IRichEditOle* const ole = OleOf(rich);
    IOleClientSite* site = nullptr;
    // EXPECT rather than ASSERT, because a function that returns a value cannot be left through
    // ASSERT.
    EXPECT_EQ(ole->GetClientSite(&site), S_OK);
    IStorage* const storage = NewMemoryStorage();
    IOleObject* object = nullptr;
    EXPECT_EQ(CreateStaticPicture(bitmap, site, storage, &object), S_OK);
    DeleteObject(bitmap);
    REOBJECT record;
    record.cp = position;
    object->GetUserClassID(&record.clsid);
    record.poleobj = object;
    record.pstg = storage;
    record.polesite = site;
    // An empty size leaves the choice to the control, which takes the picture's own size.
    record.sizel = size;
    record.dwFlags = REO_RESIZABLE;
    const HRESULT inserted = ole->InsertObject(&record);
    // These are this function's own references and go whether or not the insertion succeeded.
    // After a success the control keeps the object alive.
    object->Release();
    storage->Release();
    site->Release();
    ole->Release();
    return inserted;
}

LONG ObjectCount(HWND rich)
{
    IRichEditOle* const ole = OleOf(rich);
    const LONG count = ole->GetObjectCount();
    ole->Release();
    return count;
}

// m_objects is declared before m_host so that the count is taken before the host and its control
// exist.
class RichPictures : public testing::Test {
protected:
    RichPictures() : m_objects(ComObjectsInUse())
    {
        m_rich = m_host.AddEdit(ES_MULTILINE, 0, L"ab", RECT{10, 10, 210, 90}, 100, kRichEditClassName);
    }

    ~RichPictures() override
    {
        // Destroyed by hand, since m_host goes only after this body and the control would still
        // hold its objects when they are counted. A test that destroys the window itself sets
        // m_rich to null.
        DestroyWindow(m_rich);
        EXPECT_EQ(ComObjectsInUse(), m_objects) << "an object outlived its control";
    }

    const std::size_t m_objects;
    EditHost m_host;
    HWND m_rich = nullptr;
};

}  // namespace

TEST_F(RichPictures, AnInsertedPictureIsOneCharacterThatIsDeletedAndUndoneAsOne)
{
    ASSERT_EQ(InsertPicture(m_rich, 0), S_OK);
    EXPECT_EQ(Text(m_rich), L"\xFFFC" L"ab");
    IRichEditOle* const ole = OleOf(m_rich);
    ASSERT_EQ(ole->GetObjectCount(), 1);
    REOBJECT record;
    ASSERT_EQ(ole->GetObject(0, &record, REO_GETOBJ_ALL_INTERFACES), S_OK);
    EXPECT_EQ(record.cp, 0);
    EXPECT_EQ(record.clsid, CLSID_StaticDib);
    EXPECT_EQ(record.sizel.cx, 318);  // 12 pixels at 96 per inch in HIMETRIC
    EXPECT_EQ(record.sizel.cy, 212);
    EXPECT_EQ(record.dwFlags, REO_RESIZABLE);
    ASSERT_NE(record.poleobj, nullptr);
    ASSERT_NE(record.pstg, nullptr);
    ASSERT_NE(record.polesite, nullptr);
    // Asking for all interfaces returned a reference to each of the three.
    record.poleobj->Release();
    record.pstg->Release();
    record.polesite->Release();
    EXPECT_EQ(ole->GetObject(1, &record, REO_GETOBJ_NO_INTERFACES), E_INVALIDARG);
    // The picture is not selected yet, so there is no selected object to report. The same call
    // succeeds once 0 to 1 is selected.
    EXPECT_EQ(ole->GetObject(REO_IOB_SELECTION, &record, REO_GETOBJ_NO_INTERFACES), E_INVALIDARG);
    SendMessage(m_rich, EM_SETSEL, 0, 1);
    EXPECT_EQ(ole->GetObject(REO_IOB_SELECTION, &record, REO_GETOBJ_NO_INTERFACES), S_OK);
    // No interfaces were asked for, so the record carries none and there is nothing to release.
    EXPECT_EQ(record.poleobj, nullptr);

    // The caret steps over it as over one character.
    SetFocus(m_rich);
    SendMessage(m_rich, EM_SETSEL, 0, 0);
    // The first key moves the caret from 0 to 1, past the picture, and the shifted one extends the
    // selection over the a to 2.
    m_host.Press(std::vector<EditKey>{EditKey{.key = VK_RIGHT}, EditKey{.key = VK_RIGHT, .shift = true}});
    EXPECT_EQ(SelectionOf(m_rich), std::make_pair(DWORD{1}, DWORD{2}));

    SendMessage(m_rich, EM_SETSEL, 0, 1);
    SendMessage(m_rich, WM_CLEAR, 0, 0);
    EXPECT_EQ(Text(m_rich), L"ab");
    EXPECT_EQ(ole->GetObjectCount(), 0);
    // Undo has to bring back the object along with its character, hence both checks.
    EXPECT_TRUE(SendMessage(m_rich, EM_UNDO, 0, 0));
    EXPECT_EQ(Text(m_rich), L"\xFFFC" L"ab");
    EXPECT_EQ(ole->GetObjectCount(), 1);

    // Typing after it types text, not another picture.
    SendMessage(m_rich, EM_SETSEL, 1, 1);
    SendMessage(m_rich, WM_CHAR, L'x', 0);
    EXPECT_EQ(Text(m_rich), L"\xFFFC" L"xab");
    EXPECT_EQ(ole->GetObjectCount(), 1);

    // Once the window has gone the interface answers for nothing.
    DestroyWindow(m_rich);
    // Keeps the fixture's destructor from destroying the window a second time.
    m_rich = nullptr;
    IOleClientSite* site = nullptr;
    EXPECT_EQ(ole->GetClientSite(&site), E_POINTER);
    EXPECT_EQ(ole->GetObjectCount(), 0);
    EXPECT_EQ(ole->GetObject(0, &record, REO_GETOBJ_NO_INTERFACES), E_POINTER);
    // The interface outlives its window, and the test held the last reference.
    EXPECT_EQ(ole->Release(), 0u);
}

TEST_F(RichPictures, InsertionIsRefusedByTheCallbackTheRecordOrTheLimit)
{
    MemoryOleCallback* const callback = new MemoryOleCallback;
    SendMessage(m_rich, EM_SETOLECALLBACK, 0, reinterpret_cast<LPARAM>(callback));
    callback->refuse = true;
    EXPECT_EQ(InsertPicture(m_rich, 0), E_FAIL);
    callback->refuse = false;
    // The text has positions 0 to 2, so 3 is past its end. In the next call -2 is negative without
    // being REO_CP_SELECTION, which is -1.
    EXPECT_EQ(InsertPicture(m_rich, 3), E_INVALIDARG);
    EXPECT_EQ(InsertPicture(m_rich, -2), E_INVALIDARG);
    IRichEditOle* const ole = OleOf(m_rich);
    REOBJECT empty;
    // A record without an object.
    EXPECT_EQ(ole->InsertObject(&empty), E_INVALIDARG);
    ole->Release();
    // The two letters already fill the limit, so one more character is refused. Replacing both
    // with the picture leaves one character, which fits.
    SendMessage(m_rich, EM_EXLIMITTEXT, 0, 2);
    EXPECT_EQ(InsertPicture(m_rich, 0), E_OUTOFMEMORY);
    EXPECT_EQ(Text(m_rich), L"ab");
    SendMessage(m_rich, EM_SETSEL, 0, 2);
    EXPECT_EQ(InsertPicture(m_rich, REO_CP_SELECTION), S_OK);
    EXPECT_EQ(Text(m_rich), L"\xFFFC");
    // The control drops its reference here, and the test then gives up its own.
    SendMessage(m_rich, EM_SETOLECALLBACK, 0, 0);
    callback->Release();
}

TEST_F(RichPictures, APictureIsDrawnAtItsSizeOnTheScreenAndFormattedForAPrinter)
{
    // At 96 per inch, 635 hundredths of a millimetre are 24 pixels and 423 are 16, twice the
    // bitmap's size each way.
    ASSERT_EQ(InsertPicture(m_rich, 0, SIZEL{635, 423}), S_OK);  // 24 by 16 pixels on the screen
    PumpUntilIdle();
    const auto image = RenderWindow(m_host.Window());
    ASSERT_TRUE(image);
    RECT place{};
    GetWindowRect(m_rich, &place);
    // From screen to host coordinates, in which the rendered image is read.
    MapWindowPoints(nullptr, m_host.Window(), reinterpret_cast<POINT*>(&place), 2);
    // The extra pixel skips the gap left of the text, so x counts from the picture's edge. The
    // mask drops the top byte, which is no part of the colour.
    const auto pixel = [&](int x, int y) { return image->At(place.left + 1 + x, place.top + y) & 0xFFFFFFu; };
    // The line is as high as the picture, which stands at its top left.
    EXPECT_EQ(pixel(1, 1), 0xFF0000u);
    EXPECT_EQ(pixel(10, 14), 0xFF0000u);
    EXPECT_EQ(pixel(13, 1), 0x0000FFu);
    EXPECT_EQ(pixel(22, 14), 0x0000FFu);
    // Column 25 is beyond the picture's 24.
    EXPECT_NE(pixel(25, 14), 0x0000FFu);
    // Selected, it shows inverted.
    SetFocus(m_rich);
    SendMessage(m_rich, EM_SETSEL, 0, 1);
    PumpUntilIdle();
    const auto selected = RenderWindow(m_host.Window());
    ASSERT_TRUE(selected);
    // Inverting red, 0xFF0000, gives 0x00FFFF, and inverting blue gives 0xFFFF00.
    EXPECT_EQ(selected->At(place.left + 2, place.top + 1) & 0xFFFFFFu, 0x00FFFFu);
    EXPECT_EQ(selected->At(place.left + 23, place.top + 14) & 0xFFFFFFu, 0xFFFF00u);

    const HDC printer = CreatePrinterResolutionDC(600, 600, 600 * 4, 600 * 2);
    FORMATRANGE range;
    range.hdc = printer;
    range.hdcTarget = printer;
    range.rc = RECT{0, 0, 4 * 1440, 2 * 1440};
    range.rcPage = range.rc;
    range.chrg = CHARRANGE{0, -1};
    // The picture and two letters make three characters, all of which fit.
    EXPECT_EQ(SendMessage(m_rich, EM_FORMATRANGE, TRUE, reinterpret_cast<LPARAM>(&range)), 3);
    // At least the picture's 0.25 inch of height.
    EXPECT_GE(range.rc.bottom, 240);
    // 150 by 100 dots.
    EXPECT_EQ(GetPixel(printer, 10, 10), kPictureLeft);
    // The colours meet at dot 75, so 70 and 80 lie on either side of the seam. Row 95 is near the
    // bottom, and 155 is past the right edge.
    EXPECT_EQ(GetPixel(printer, 70, 95), kPictureLeft);
    EXPECT_EQ(GetPixel(printer, 80, 10), kPictureRight);
    EXPECT_EQ(GetPixel(printer, 145, 95), kPictureRight);
    EXPECT_NE(GetPixel(printer, 155, 95), kPictureRight);
    // Drops the cached formatting before its printer context is deleted.
    SendMessage(m_rich, EM_FORMATRANGE, 0, 0);
    DeleteDC(printer);
}

TEST_F(RichPictures, PicturesAreWrittenAsPngAndReadBackWithAStorageEach)
{
    ASSERT_EQ(InsertPicture(m_rich, 0), S_OK);
    // The first picture made the text three characters long, so 3 is its end.
    ASSERT_EQ(InsertPicture(m_rich, 3, SIZEL{635, 423}), S_OK);
    const std::string rtf = RtfOf(m_rich);
    // The goals are in twips, 15 to a pixel at 96 per inch: 12 by 8 pixels give 180 by 120. The
    // second picture's larger size gives 360 by 240 below, while its bitmap stays the same.
    EXPECT_NE(rtf.find("\\pict\\picw12\\pich8\\picwgoal180\\pichgoal120\\pngblip"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("\\picwgoal360\\pichgoal240\\pngblip"), std::string::npos) << rtf;

    const HWND other = m_host.AddEdit(ES_MULTILINE, 0, L"", RECT{10, 100, 210, 180}, 101, kRichEditClassName);
    MemoryOleCallback* const callback = new MemoryOleCallback;
    SendMessage(other, EM_SETOLECALLBACK, 0, reinterpret_cast<LPARAM>(callback));
    ReadRtf(other, rtf);
    // One storage was asked of the callback for each picture read.
    EXPECT_EQ(callback->storages, 2);
    EXPECT_EQ(Text(other), L"\xFFFC" L"ab\xFFFC");
    IRichEditOle* const ole = OleOf(other);
    REOBJECT record;
    // Index 1 is the second picture. Only its object is asked for, so one Release settles the
    // record.
    ASSERT_EQ(ole->GetObject(1, &record, REO_GETOBJ_POLEOBJ), S_OK);
    EXPECT_EQ(record.cp, 3);
    EXPECT_EQ(record.sizel.cx, 635);
    EXPECT_EQ(record.sizel.cy, 423);
    // The same pixels, drawn at the object's own size.
    IViewObject* view = nullptr;
    ASSERT_EQ(record.poleobj->QueryInterface(IID_IViewObject, reinterpret_cast<void**>(&view)), S_OK);
    const HDC dc = CreateCompatibleDC(nullptr);
    const HBITMAP canvas = CreateBitmap(kWidth, kHeight, 1, 32, nullptr);
    const HGDIOBJ before = SelectObject(dc, canvas);
    // Bounds as large as the bitmap make the drawing one pixel to one, although the object's size
    // in the text is twice that.
    const RECTL bounds{0, 0, kWidth, kHeight};
    EXPECT_EQ(view->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, dc, &bounds, nullptr, nullptr, 0), S_OK);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x)
            ASSERT_EQ(GetPixel(dc, x, y), x < kWidth / 2 ? kPictureLeft : kPictureRight) << x << ", " << y;
    }
    SelectObject(dc, before);
    DeleteObject(canvas);
    DeleteDC(dc);
    view->Release();
    record.poleobj->Release();
    ole->Release();

    // Other writers' pictures inside \shppict, beside a stand-in that is skipped.
    const std::size_t picture = rtf.find("{\\pict");
    // Copies the group from its opening brace to the first closing one, which relies on there
    // being no group nested inside it.
    const std::string wrapped = "{\\rtf1 a{\\*\\shppict" + rtf.substr(picture, rtf.find('}', picture) + 1 - picture) +
        "}{\\nonshppict{\\pict\\wmetafile8 0100}}b}";
    ReadRtf(other, wrapped);
    EXPECT_EQ(Text(other), L"a\xFFFC" L"b") << wrapped;

    // A storage refused leaves the picture out and the text in.
    callback->refuse = true;
    ReadRtf(other, rtf);
    // Reading replaces what the control held, so the picture from the read before is gone as well.
    EXPECT_EQ(Text(other), L"ab");
    // The fixture destroys only m_rich before it counts, so this control must let go of its
    // objects and the callback here.
    DestroyWindow(other);
    callback->Release();
}

TEST_F(RichPictures, ADamagedPictureIsLeftOutAndTheTextKept)
{
    const std::string cases[] = {
        R"({\rtf1 a{\pict\pngblip 89504e470d0a1a0a0000}b})",  // cut short
        R"({\rtf1 a{\pict\pngblip zz}b})",
        R"({\rtf1 a{\pict\wmetafile8 0100090000}b})",  // not a kind it reads
        R"({\rtf1 a{\pict\pngblip\bin99999 ab}b})",  // binary beyond the end
    };
    for (const std::string& rtf : cases) {
        SCOPED_TRACE(rtf);
        ReadRtf(m_rich, rtf);
        EXPECT_EQ(ObjectCount(m_rich), 0);
        // The length given after \bin takes in everything that follows, the closing brace and the
        // b included, so only the a is left. In the other cases the brace ends the picture and the
        // b is read as text.
        if (rtf.find("bin") == std::string::npos)
            EXPECT_EQ(Text(m_rich), L"ab");
        else
            EXPECT_EQ(Text(m_rich), L"a");
    }
}

TEST_F(RichPictures, ACopiedPictureIsPastedIntoAnotherControlOfTheProcess)
{
    ASSERT_EQ(InsertPicture(m_rich, 1), S_OK);
    // The text is now a, picture, b, and the selection takes the first two.
    SendMessage(m_rich, EM_SETSEL, 0, 2);
    SendMessage(m_rich, WM_COPY, 0, 0);
    const HWND other = m_host.AddEdit(ES_MULTILINE, 0, L"", RECT{10, 100, 210, 180}, 101, kRichEditClassName);
    SendMessage(other, WM_PASTE, 0, 0);
    EXPECT_EQ(Text(other), L"a\xFFFC");
    EXPECT_EQ(ObjectCount(other), 1);
    DestroyWindow(other);
    // The clipboard's copy goes with the next copy.
    SendMessage(m_rich, EM_SETSEL, 0, 1);
    // Only the a is selected this time, so the clipboard no longer refers to the picture.
    // Otherwise its object would still be in use when the fixture counts.
    SendMessage(m_rich, WM_COPY, 0, 0);
}
