#pragma once
// The blocks that operator new hands out, counted in the test programs that link the counting
// allocator (tests/support/counting): a test compares the counts before and after what it checks.

namespace test {

// Blocks not yet deleted, in the whole program.
long LiveBlocks();
// Blocks handed out on the calling thread so far.
long ThreadAllocations();

}  // namespace test
