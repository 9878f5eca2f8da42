// Linked into the binaries whose tests measure or draw text: only the stand-ins' folders, never the
// machine's own fonts, so that results do not depend on what else is installed.

#include "platform/gdi/FontLibrary.h"

#include <gtest/gtest.h>

namespace {

// Before any test: the first text measured fixes the fonts for the process.
class PrivateFontsEnvironment : public ::testing::Environment {
public:
    void SetUp() override { FontLibrary::UsePrivateFonts(); }
};

[[maybe_unused]] ::testing::Environment* const g_privateFontsEnvironment
    = ::testing::AddGlobalTestEnvironment(new PrivateFontsEnvironment);

}  // namespace
