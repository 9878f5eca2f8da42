#include "tests/app/TestProgramCopy.h"

#include "tests/support/CommandOutput.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace test {
namespace {

constexpr char kCopyVariable[] = "VANTOR_TEST_INSTALLATION_COPY";

}  // namespace

bool InProgramCopy()
{
    return std::getenv(kCopyVariable) != nullptr;
}

void ExpectPassesInProgramCopy(const ScratchFolder& folder)
{
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    const std::filesystem::path program = folder.Path() / self.filename();
    std::error_code linked;
    std::filesystem::create_hard_link(self, program, linked);
    if (linked)
        std::filesystem::copy_file(self, program);
    const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
    const std::string filter = std::string(test.test_suite_name()) + "." + test.name();
    // The test's own shard variables are left out, so that the copy runs it whatever shard this one is.
    // The scratch folder's name and the test's hold no character that the shell would read.
    const CommandOutput run = RunShellCommand("cd " + folder.Path().string() +
        " && env -u GTEST_TOTAL_SHARDS -u GTEST_SHARD_INDEX " + kCopyVariable + "=1 ./" +
        program.filename().string() + " --gtest_filter=" + filter + " 2>&1");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("[  PASSED  ] 1 test."), std::string::npos) << run.output;
}

bool InOwnProgramCopy()
{
    if (InProgramCopy())
        return true;
    const ScratchFolder installation;
    ExpectPassesInProgramCopy(installation);
    return false;
}

}  // namespace test
