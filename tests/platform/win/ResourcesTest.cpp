/*
 * Registers a small table of resources while the program starts and then looks it up through the
 * Windows-style calls: find, load, lock and size, the ResourceBytes shortcut, and enumeration by
 * type. The tests share that one process-wide table, so the registration test at the end offers
 * entries that must be refused and leave the others' expectations intact. Lookups compare without
 * case, but quote characters count as part of a type or name.
 */
#include "platform/win/ErrorCodes.h"
#include "platform/win/Resources.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

ProgramResource Fixture(LPCTSTR type, LPCTSTR name, std::string_view bytes)
{
    // The entry points at the caller's bytes without copying them, so they must outlive it; the
    // string literals used here last for the whole run. The size leaves out the literal's
    // terminating zero.
    return {type, name, reinterpret_cast<const BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size())};
}

LPCTSTR IntegerId(ULONG_PTR id)
{
    // The number travels as the pointer's own value, so the result must not be read as text. In
    // the lookups below, IntegerId(12) and the text "#12" reach the same type.
    return reinterpret_cast<LPCTSTR>(id);
}

// Registered out of order and in mixed case, which the enumeration must not show.
const ProgramResource fixtures[] = {
    Fixture(L"\"FIXTURE\"", L"\"ENGLISH\"", "English words"),
    Fixture(L"\"FIXTURE\"", L"\"ZULU\"", ""),
    Fixture(L"\"FIXTURE\"", L"\"CHINESE_SIMPLIFIED\"", "Chinese words"),
    Fixture(L"\"FIXTURE\"", L"\"albanian\"", "Albanian words"),
    Fixture(L"\"FIXTURE\"", L"\"Danish\"", "Danish words"),
    Fixture(L"HTML", L"\"INDEX.HTM\"", "<html>"),
    Fixture(L"#12", L"#7", "seven"),
};
// Runs during static initialization, before a test body starts. It must stay below the array,
// because objects in one source file are initialized in the order they are defined.
const bool fixturesRegistered = RegisterProgramResources(fixtures);

std::optional<std::string> Bytes(HRSRC resource)
{
    // Keeps a missing resource apart from an empty one: a null handle gives no value, while "ZULU"
    // gives an empty string.
    if (resource == nullptr)
        return std::nullopt;
    const auto* data = static_cast<const char*>(LockResource(LoadResource(nullptr, resource)));
    return std::string(data, SizeofResource(nullptr, resource));
}

std::vector<std::wstring>& Collected(LONG_PTR param)
{
    // The enumeration passes this number through untouched, and here it carries the address of the
    // test's vector.
    return *reinterpret_cast<std::vector<std::wstring>*>(param);
}

BOOL CollectName(HMODULE, LPCTSTR, LPTSTR name, LONG_PTR param)
{
    Collected(param).push_back(name);
    return TRUE;
}

BOOL CollectTwoNames(HMODULE, LPCTSTR, LPTSTR name, LONG_PTR param)
{
    Collected(param).push_back(name);
    // The name is stored before the count is tested, so the second call returns false with two
    // names already kept.
    return Collected(param).size() < 2;
}

}  // namespace

TEST(Resources, FoundByTypeAndNameWithoutCase)
{
    ASSERT_TRUE(fixturesRegistered);
    const struct {
        LPCTSTR type;
        LPCTSTR name;
        std::optional<std::string> bytes;
        DWORD error;
    } cases[] = {
        {L"\"FIXTURE\"", L"\"ENGLISH\"", "English words", 0},
        {L"\"fixture\"", L"\"english\"", "English words", 0},
        {L"\"Fixture\"", L"\"Chinese_Simplified\"", "Chinese words", 0},
        {L"\"FIXTURE\"", L"\"ALBANIAN\"", "Albanian words", 0},
        {L"\"FIXTURE\"", L"\"ZULU\"", "", 0},
        {L"html", L"\"index.htm\"", "<html>", 0},
        {IntegerId(12), IntegerId(7), "seven", 0},
        {L"#12", L"#7", "seven", 0},
        // The quote characters belong to the type and the name.
        {L"\"HTML\"", L"\"INDEX.HTM\"", std::nullopt, ERROR_RESOURCE_TYPE_NOT_FOUND},
        {L"FIXTURE", L"\"ENGLISH\"", std::nullopt, ERROR_RESOURCE_TYPE_NOT_FOUND},
        {L"\"FIXTURE\"", L"ENGLISH", std::nullopt, ERROR_RESOURCE_NAME_NOT_FOUND},
        {L"\"FIXTURE\"", L"\"KLINGON\"", std::nullopt, ERROR_RESOURCE_NAME_NOT_FOUND},
        {L"\"NOTHING\"", L"\"ENGLISH\"", std::nullopt, ERROR_RESOURCE_TYPE_NOT_FOUND},
        {IntegerId(12), IntegerId(8), std::nullopt, ERROR_RESOURCE_NAME_NOT_FOUND},
        {L"\"FIXTURE\"", nullptr, std::nullopt, ERROR_INVALID_PARAMETER},
    };
    int row = 0;
    for (const auto& c : cases) {
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(Bytes(FindResource(nullptr, c.name, c.type)), c.bytes) << "row " << row;
        EXPECT_EQ(GetLastError(), c.error) << "row " << row;
        // The second lookup needs its own reset, or an error left by FindResource would pass for
        // one set by ResourceBytes.
        SetLastError(ERROR_SUCCESS);
        const auto span = ResourceBytes(c.name, c.type);
        const auto spanned = span ? std::optional<std::string>(std::in_place, span->begin(), span->end()) : std::nullopt;
        EXPECT_EQ(spanned, c.bytes) << "row " << row;
        EXPECT_EQ(GetLastError(), c.error) << "row " << row;
        ++row;
    }
}

TEST(Resources, NullHandlesGiveNothing)
{
    // A failed FindResource returns null, and handing that null on must end in null or zero at
    // each later step.
    EXPECT_EQ(LoadResource(nullptr, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(LockResource(nullptr), nullptr);
    EXPECT_EQ(SizeofResource(nullptr, nullptr), 0u);
}

TEST(Resources, NamesAreEnumeratedInOrderWithoutCase)
{
    std::vector<std::wstring> seen;
    EXPECT_TRUE(EnumResourceNames(nullptr, L"\"fixture\"", CollectName, reinterpret_cast<LONG_PTR>(&seen)));
    // The names come back in their registered spelling, sorted without case. By plain character
    // codes "albanian" would come last, since small letters follow capitals.
    const std::vector<std::wstring> expected = {
        L"\"albanian\"", L"\"CHINESE_SIMPLIFIED\"", L"\"Danish\"", L"\"ENGLISH\"", L"\"ZULU\"",
    };
    EXPECT_EQ(seen, expected);
}

TEST(Resources, EnumerationStopsWhenTheCallbackSaysSo)
{
    std::vector<std::wstring> seen;
    // A stop asked for by the callback also returns false, so the error code is what tells it from
    // a real failure.
    EXPECT_FALSE(EnumResourceNames(nullptr, L"\"FIXTURE\"", CollectTwoNames, reinterpret_cast<LONG_PTR>(&seen)));
    EXPECT_EQ(GetLastError(), ERROR_RESOURCE_ENUM_USER_STOP);
    EXPECT_EQ(seen, (std::vector<std::wstring>{L"\"albanian\"", L"\"CHINESE_SIMPLIFIED\""}));
}

TEST(Resources, EnumerationOfAMissingTypeFails)
{
    std::vector<std::wstring> seen;
    EXPECT_FALSE(EnumResourceNames(nullptr, L"FIXTURE", CollectName, reinterpret_cast<LONG_PTR>(&seen)));
    EXPECT_EQ(GetLastError(), ERROR_RESOURCE_TYPE_NOT_FOUND);
    EXPECT_TRUE(seen.empty());
    // This type does exist, so the failure comes from the null callback.
    EXPECT_FALSE(EnumResourceNames(nullptr, L"\"FIXTURE\"", nullptr, 0));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST(Resources, RegistrationKeepsTheFirstOfOneName)
{
    // The first entry differs from a registered one just in case and bytes, the second has no
    // name, and the third has a number for a name under a type whose names are texts. The lookups
    // that follow show the old bytes still in place and no resource under "#3".
    const ProgramResource again[] = {
        Fixture(L"\"fixture\"", L"\"english\"", "other words"),
        Fixture(L"\"FIXTURE\"", nullptr, "no name"),
        Fixture(L"\"FIXTURE\"", IntegerId(3), "an id where the table keeps texts"),
    };
    EXPECT_FALSE(RegisterProgramResources(again));
    EXPECT_EQ(Bytes(FindResource(nullptr, L"\"ENGLISH\"", L"\"FIXTURE\"")), "English words");
    EXPECT_EQ(Bytes(FindResource(nullptr, L"#3", L"\"FIXTURE\"")), std::nullopt);
}
