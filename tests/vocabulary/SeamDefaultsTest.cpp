// What the vocabulary's seams answer before start-up installs them: each default once.

#include "vocabulary/LangGraphics.h"
#include "vocabulary/LangThreadContext.h"

#include "tests/support/SeamDefaultCases.h"

#include <gtest/gtest.h>

namespace {

TEST(VocabularySeamDefaults, EachSeamAnswersSafelyBeforeItIsInstalled)
{
    test::ExpectSafeDefaults({
        {"icon strips and fonts", [] { return GetLangGraphics() == nullptr; }},
        {"the thread's context", [] { return GetLangThreadContext() == nullptr; }},
    });
}

}  // namespace
