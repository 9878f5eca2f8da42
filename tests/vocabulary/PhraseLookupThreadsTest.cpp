/*
 * Runs the phrase lookups from several threads at once to check that they answer rightly and leave
 * the tables unchanged. Each thread sets its own orientation and institution, waits at a latch,
 * then repeats the same lookups and counts wrong rounds in a shared atomic. The main thread joins
 * them all before it looks at the count and the tables.
 */
#include "foundation/data/DataStringID.h"
#include "tests/support/StringPrinter.h"
#include "tests/vocabulary/VocabularyTest.h"
#include "vocabulary/PhraseLookup.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <thread>
#include <vector>

namespace {

class PhraseLookupThreadsTest : public VocabularyTest {};

// Every lookup at once from many threads, each thread with its own orientation and some with the
// institution: known ids give their texts, unknown ones nothing, and no table changes.
TEST_F(PhraseLookupThreadsTest, ThreadsLookUpKnownAndUnknownIdsAtOnce)
{
    // Freshly loaded, so that the text lists are first made while the threads race for them.
    LoadLanguage(kAlpha);
    // Filled before the threads start and declared before them, so it outlives their use of its
    // address.
    CLangPhrases institution;
    institution.FindOrAdd(900001).SetText(L"Own");
    institution.FindOrAdd(900040).SetText(L"A, B");
    const int school = Orientation(L"school");
    const CGrfxImage icon = m_graphics.Image(kTime, 18);

    constexpr int kThreads = 8;
    constexpr int kRounds = 2000;
    constexpr UINT kFirstUnknown = 910000;
    std::latch start(kThreads);
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            // The two settings mix over four threads: 0 has the school orientation alone, 1 also
            // the institution, 2 neither, 3 the institution alone; 4 to 7 repeat this.
            const bool ownWording = t % 2 == 1;
            TestThreadContext::SetOrientation(t % 4 < 2 ? school : -1);
            TestThreadContext::SetInstitution(ownWording ? &institution : nullptr);
            // The institution has no wording for 900003, so this text depends on the orientation
            // only, while the next two values depend on the institution only.
            const CString teacher = t % 4 < 2 ? L"Teacher" : L"Supervisor";
            const CString plain = ownWording ? L"Own" : L"Plain Alpha";
            const int listCount = ownWording ? 2 : 4;
            // No thread goes on until the last has arrived, so the first list requests fall close
            // together.
            start.arrive_and_wait();
            for (int round = 0; round < kRounds; ++round) {
                // Runs through 64 ids, 910000 to 910063, the same range that is checked after the
                // join.
                const UINT unknown = kFirstUnknown + static_cast<UINT>(round % 64);
                const bool right = GetPhrase(900003) == teacher && CDataStringID(900001).GetText() == plain &&
                                   GetPhraseList(900040)->GetCount() == listCount &&
                                   GetPhraseImage(900002, 2) == icon && GetPhrase(unknown).IsEmpty() &&
                                   GetPhraseList(unknown)->IsEmpty() && !GetPhraseImage(unknown, 2).GetImageList() &&
                                   GetProgramPhrase(unknown).IsEmpty() && GetLanguagePhrase(unknown).IsEmpty();
                if (!right)
                    ++wrong;
            }
        });
    }
    // Joining first makes the count final and lets the tables be read without a running thread.
    for (std::thread& thread : threads)
        thread.join();

    EXPECT_EQ(wrong.load(), 0);
    for (UINT id = kFirstUnknown; id < kFirstUnknown + 64; ++id) {
        EXPECT_EQ(g_programLanguage.GetPhrases().Find(id), nullptr) << id;
        EXPECT_EQ(institution.Find(id), nullptr) << id;
    }
}

}  // namespace
