#pragma once
// For each layer's test of its seams' defaults: a table of seams, each with a call of its default
// that answers whether it answered safely.

#include <gtest/gtest.h>

#include <initializer_list>

namespace test {

struct SeamDefaultCase {
    const char* seam;
    bool (*answersSafely)();
};

inline void ExpectSafeDefaults(std::initializer_list<SeamDefaultCase> cases)
{
    for (const SeamDefaultCase& c : cases)
        EXPECT_TRUE(c.answersSafely()) << c.seam;
}

}  // namespace test
