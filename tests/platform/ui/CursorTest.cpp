#include "platform/ui/BackEnd.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/HeadlessBackEnd.h"
#include "platform/win/ErrorCodes.h"
#include "platform/win/Resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>

namespace {

// A hot spot at (3, 5), then what passes for a PNG: the layer keeps the bytes for the back end.
constexpr std::array<BYTE, 16> kFixtureCursor{3, 0, 5, 0, 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 1, 2, 3, 4};
constexpr std::array<BYTE, 8> kNoPngCursor{3, 0, 5, 0, 'G', 'I', 'F', '8'};
constexpr WORD kFixtureCursorId = 61001;
constexpr WORD kNoPngCursorId = 61002;

void RegisterFixtureCursors()
{
    static const ProgramResource resources[] = {
        {L"#1", L"#61001", kFixtureCursor.data(), static_cast<DWORD>(kFixtureCursor.size())},
        {L"#1", L"#61002", kNoPngCursor.data(), static_cast<DWORD>(kNoPngCursor.size())},
    };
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
        EXPECT_TRUE(DestroyCursor(cursor));
        EXPECT_EQ(LoadCursorW(nullptr, shape), cursor) << "a system shape outlives DestroyCursor";
        EXPECT_EQ(Cursor::Find(cursor)->SystemShape(), reinterpret_cast<ULONG_PTR>(shape));
        handles.insert(cursor);
    }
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
        EXPECT_TRUE(std::ranges::equal(found->Png(), std::span(kFixtureCursor).subspan(4)));
    }
    EXPECT_TRUE(DestroyCursor(loaded));
    EXPECT_EQ(Cursor::Find(loaded), nullptr);
    EXPECT_NE(Cursor::Find(copy), nullptr) << "the copy stays";
    EXPECT_TRUE(DestroyCursor(copy));
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(DestroyCursor(copy));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);

    const struct {
        LPCWSTR name;
        DWORD error;
    } refused[] = {
        {MAKEINTRESOURCE(kNoPngCursorId), ERROR_INVALID_DATA},
        {MAKEINTRESOURCE(61999), ERROR_RESOURCE_NAME_NOT_FOUND},
    };
    for (const auto& c : refused) {
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(LoadCursorW(nullptr, c.name), nullptr);
        EXPECT_EQ(GetLastError(), c.error);
    }
}

TEST(CursorTest, SetCursorIsShownByTheBackEndAndShowCursorCounts)
{
    auto& headless = static_cast<HeadlessBackEnd&>(BackEnd::Current());
    const HCURSOR wait = LoadCursorW(nullptr, IDC_WAIT);
    const HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
    SetCursor(arrow);
    EXPECT_EQ(SetCursor(wait), arrow);
    EXPECT_EQ(GetCursor(), wait);
    EXPECT_EQ(headless.ShownCursor(), wait);
    EXPECT_EQ(SetCursor(arrow), wait);
    EXPECT_EQ(headless.ShownCursor(), arrow);
    EXPECT_EQ(ShowCursor(FALSE), -1);
    EXPECT_EQ(ShowCursor(FALSE), -2);
    EXPECT_EQ(ShowCursor(TRUE), -1);
    EXPECT_EQ(ShowCursor(TRUE), 0);
}
