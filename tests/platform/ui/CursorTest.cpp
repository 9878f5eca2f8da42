/*
 * Loads, copies, destroys and shows cursors, both the system's shapes and ones from program
 * resources. A resource cursor is put together from two entries of the same name: type #1 holds
 * the image bytes and type #12 the hot spot as "x,y" text. System shapes keep one shared handle
 * each, whereas every load of a resource cursor gives a new handle that has to be destroyed. What
 * is on display is read from the headless back end, which the last test expects to be the current
 * one.
 */
#include "platform/ui/display/BackEnd.h"
#include "platform/ui/input/Cursor.h"
#include "platform/ui/display/HeadlessBackEnd.h"
#include "platform/win/ErrorCodes.h"
#include "platform/win/Resources.h"
#include "tests/support/ByteText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <span>
#include <string_view>

namespace {

// What passes for a PNG: the layer keeps the bytes for the back end to decode.
constexpr std::array<BYTE, 12> kFixtureCursor{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 1, 2, 3, 4};
// Lacks the signature that kFixtureCursor starts with. Its entry has a good hot spot, so the image
// alone makes the load fail.
constexpr std::array<BYTE, 8> kNotAPng{'G', 'I', 'F', '8', '9', 'a', 0, 0};
constexpr char kFixtureHotSpot[] = "3,5";
constexpr char kBadHotSpot[] = "3;5";
constexpr WORD kFixtureCursorId = 61001;

struct BadCursorCase {
    WORD id;
    DWORD error;
};

// Each of the first three breaks one thing and keeps the rest right, so the error can be traced to
// that cause. Nothing is registered under the last id.
constexpr BadCursorCase kBadCursors[] = {
    {61002, ERROR_INVALID_DATA},             // no PNG
    {61003, ERROR_INVALID_DATA},             // no hot spot
    {61004, ERROR_INVALID_DATA},             // a hot spot that is no "x,y"
    {61999, ERROR_RESOURCE_NAME_NOT_FOUND},  // none
};

// Stores the address and length of the bytes and copies nothing, so they must live as long as the
// resource is in use.
ProgramResource FixtureResource(LPCTSTR type, LPCTSTR name, std::span<const BYTE> bytes)
{
    return ProgramResource{type, name, bytes.data(), static_cast<DWORD>(bytes.size())};
}

void RegisterFixtureCursors()
{
    // "#61001" is the text form of an integer id, the same resource that MAKEINTRESOURCE(61001)
    // names. The array is static, so its entries stay in place after the function returns.
    static const ProgramResource resources[] = {
        FixtureResource(L"#1", L"#61001", kFixtureCursor),
        FixtureResource(L"#12", L"#61001", TextBytes(kFixtureHotSpot)),
        FixtureResource(L"#1", L"#61002", kNotAPng),
        FixtureResource(L"#12", L"#61002", TextBytes(kFixtureHotSpot)),
        FixtureResource(L"#1", L"#61003", kFixtureCursor),
        FixtureResource(L"#1", L"#61004", kFixtureCursor),
        FixtureResource(L"#12", L"#61004", TextBytes(kBadHotSpot)),
    };
    // A static is initialised once, so any number of tests can call this function and the
    // resources are registered a single time.
    static const bool registered = RegisterProgramResources(resources);
    (void)registered;
}

}  // namespace

TEST(CursorTest, TheSystemShapesHaveStableDistinctHandles)
{
    const LPCWSTR shapes[] = {IDC_ARROW, IDC_WAIT, IDC_NO, IDC_SIZEALL, IDC_SIZENS, IDC_SIZEWE, IDC_IBEAM};
    std::set<HCURSOR> handles;
    for (const LPCWSTR shape : shapes) {
        const HCURSOR cursor = LoadCursorW(nullptr, shape);
        ASSERT_NE(cursor, nullptr);
        EXPECT_EQ(LoadCursorW(nullptr, shape), cursor) << "the same handle again";
        // Destroying a shared system shape reports success but leaves the handle valid, as the two
        // checks after it show.
        EXPECT_TRUE(DestroyCursor(cursor));
        EXPECT_EQ(LoadCursorW(nullptr, shape), cursor) << "a system shape outlives DestroyCursor";
        EXPECT_EQ(Cursor::Find(cursor)->SystemShape(), reinterpret_cast<ULONG_PTR>(shape));
        handles.insert(cursor);
    }
    // A set drops duplicates, so it reaches the number of shapes only if no two of them share a
    // handle.
    EXPECT_EQ(handles.size(), std::size(shapes));
}

TEST(CursorTest, AResourceCursorGivesItsHotSpotAndACopyHasAHandleOfItsOwn)
{
    RegisterFixtureCursors();
    const HCURSOR loaded = LoadCursorW(nullptr, MAKEINTRESOURCE(kFixtureCursorId));
    ASSERT_NE(loaded, nullptr);
    const HCURSOR copy = CopyCursor(loaded);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, loaded);
    EXPECT_NE(LoadCursorW(nullptr, MAKEINTRESOURCE(kFixtureCursorId)), loaded) << "each load its own handle";
    for (const HCURSOR cursor : {loaded, copy}) {
        const auto found = Cursor::Find(cursor);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->HotSpot().x, 3);
        EXPECT_EQ(found->HotSpot().y, 5);
        EXPECT_TRUE(std::ranges::equal(found->Png(), kFixtureCursor));
    }
    // The original goes first, to show that the copy doesn't depend on it.
    EXPECT_TRUE(DestroyCursor(loaded));
    EXPECT_EQ(Cursor::Find(loaded), nullptr);
    EXPECT_NE(Cursor::Find(copy), nullptr) << "the copy stays";
    EXPECT_TRUE(DestroyCursor(copy));
    // Resets the last error, so that an old ERROR_INVALID_HANDLE can't make the check below pass.
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(DestroyCursor(copy));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);

    for (const BadCursorCase& c : kBadCursors) {
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(LoadCursorW(nullptr, MAKEINTRESOURCE(c.id)), nullptr) << c.id;
        EXPECT_EQ(GetLastError(), c.error) << c.id;
    }
}

TEST(CursorTest, SetCursorIsShownByTheBackEndAndShowCursorCounts)
{
    auto& headless = static_cast<HeadlessBackEnd&>(BackEnd::Current());
    const HCURSOR wait = LoadCursorW(nullptr, IDC_WAIT);
    const HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
    // Sets a known cursor first, because SetCursor returns the one before it and the next line
    // checks that.
    SetCursor(arrow);
    EXPECT_EQ(SetCursor(wait), arrow);
    EXPECT_EQ(GetCursor(), wait);
    EXPECT_EQ(headless.ShownCursor(), wait);
    EXPECT_EQ(SetCursor(arrow), wait);
    EXPECT_EQ(headless.ShownCursor(), arrow);
    // The cursor shows while the display count is 0 or more. Two hides and two shows take it
    // through -1, -2, -1 and back to 0, which also leaves it as it was for later tests.
    EXPECT_EQ(ShowCursor(FALSE), -1);
    EXPECT_EQ(headless.ShownCursor(), nullptr) << "hidden below 0";
    EXPECT_EQ(ShowCursor(FALSE), -2);
    SetCursor(wait);
    EXPECT_EQ(headless.ShownCursor(), nullptr) << "a cursor set while hidden stays hidden";
    EXPECT_EQ(ShowCursor(TRUE), -1);
    EXPECT_EQ(ShowCursor(TRUE), 0);
    EXPECT_EQ(headless.ShownCursor(), wait) << "shown again, the cursor set meanwhile";
}
