// What the document's seams answer before start-up installs them: each default once, answering
// safely, so that a program or test that has not installed a seam yet never crashes in it.

#include "document/VantorAppThread.h"
#include "document/VantorDoc.h"
#include "document/VantorDocDates.h"
#include "document/VantorDocPart.h"
#include "document/VantorRemoteConnection.h"

#include "tests/support/SeamDefaultCases.h"

#include <gtest/gtest.h>

namespace test {
namespace {

TEST(DocumentSeamDefaults, EachSeamAnswersSafelyBeforeItIsInstalled)
{
    test::ExpectSafeDefaults({
        {"the application threads",
         [] { return GetAppThreadMap() == nullptr && GetCurrentVantorAppThread() == nullptr && GetCurrentDoc() == nullptr; }},
        {"the sharing connection", [] { return GetCurrentSharingClient() == nullptr; }},
        {"the contents' parts",
         [] {
             const CVantorDocPartFactories& factories = GetDocPartFactories();
             return factories.constraints == nullptr && factories.options == nullptr && factories.reportRows == nullptr;
         }},
        {"the program's version", [] { return GetTimetableFileVersion().IsEmpty(); }},
        {"the days of weeks and months",
         [] { return GetDocumentDates().addWeekDates == nullptr && GetDocumentDates().addMonthDates == nullptr; }},
    });
}

}  // namespace
}  // namespace test
