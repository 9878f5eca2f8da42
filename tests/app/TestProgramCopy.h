#pragma once
// For the shell's tests that need an installation of their own (its settings file, its sample files):
// the current test run again by a copy of the test program in a scratch folder, which is then the
// program folder, beside what the test put there. The copy's run is told by its environment.

#include "tests/support/ScratchFolder.h"

namespace test {

// True in the copy's run of the test.
bool InProgramCopy();
// Runs the current test alone by a copy of this program in the folder, and expects it to pass there.
void ExpectPassesInProgramCopy(const ScratchFolder& folder);
// For a test that puts files beside the program, which the other shards' runs share: true in the copy's
// run; otherwise runs the test by a copy in a scratch folder of its own, expects it to pass there and
// answers false.
bool InOwnProgramCopy();

}  // namespace test
