// What the engine's seams answer before start-up installs them: each default once, answering safely,
// so that a program or test that has not installed a seam yet never crashes in it.

#include "engine/AutoActivityColumns.h"
#include "foundation/data/ObjKinds.h"
#include "model/collections/ObjsActivitiesSchema.h"

#include "tests/support/SeamDefaultCases.h"

#include <gtest/gtest.h>

namespace {

TEST(EngineSeamDefaults, EachSeamAnswersSafelyBeforeItIsInstalled)
{
    test::ExpectSafeDefaults({
        {"the activities list's columns", [] { return FindActivityColumn(GetActivityRefRow(kKindRoom)) == -1; }},
    });
}

}  // namespace
