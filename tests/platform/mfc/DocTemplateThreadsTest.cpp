/*
 * Walks one template's document list on the main thread while two other threads add and remove
 * documents 500 times each, to check that a walk still meets the lasting documents in order and
 * that no passing one is left.
 */
#include "platform/mfc/DocTemplate.h"
#include "platform/mfc/Document.h"

#include <gtest/gtest.h>

#include <array>
#include <thread>
#include <vector>

namespace {

// Document threads come and go while another thread walks the documents that stay.
TEST(DocTemplateThreads, TheDocumentsAreWalkedWhileOtherThreadsAddAndRemoveTheirs)
{
    CMultiDocTemplate docTemplate(0, nullptr, nullptr, nullptr);
    // Added before the threads start, so they stand at the head of the list and a walk's first
    // three steps must meet them.
    std::array<CDocument, 3> staying;
    for (CDocument& document : staying)
        docTemplate.AddDocument(&document);

    std::vector<std::thread> threads;
    for (int thread = 0; thread < 2; ++thread) {
        threads.emplace_back([&docTemplate] {
            for (int round = 0; round < 500; ++round) {
                CDocument passing;
                docTemplate.AddDocument(&passing);
                // Taken out before the block ends, because passing is destroyed there and the
                // template holds its address.
                docTemplate.RemoveDocument(&passing);
            }
        });
    }
    int mismatches = 0;
    for (int walk = 0; walk < 500; ++walk) {
        POSITION position = docTemplate.GetFirstDocPosition();
        for (const CDocument& expected : staying) {
            if (position == nullptr || docTemplate.GetNextDoc(position) != &expected)
                ++mismatches;
        }
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(mismatches, 0);

    POSITION position = docTemplate.GetFirstDocPosition();
    for (const CDocument& expected : staying)
        EXPECT_EQ(docTemplate.GetNextDoc(position), &expected);
    EXPECT_EQ(position, nullptr) << "every passing document has gone";
}

}  // namespace
