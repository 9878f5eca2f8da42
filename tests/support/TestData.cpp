/*
 * Joins a relative name to the compiled-in folder; an absolute one would replace it.
 */
#include "tests/support/TestData.h"

std::filesystem::path TestDataPath(std::string_view relative)
{
    return std::filesystem::path(VANTOR_TEST_DATA) / relative;
}
