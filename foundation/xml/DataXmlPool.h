#pragma once
// The memory of the records a parse makes: blocks sized by the text parsed, in which records lie one
// after the other, and so do the arrays of their children and attributes while the parse goes on.
// Deleting such a record, as its tree does, runs its destructor and leaves its memory to the pool; the
// memory goes with the pool. Once sealed after its parse, the pool hands out arrays from the heap, so a
// tree that is edited long after its parse holds at most what the parse made. Large blocks come as huge
// pages (platform/win/LargeBlock.h), so a large document costs few page faults: the heap would take one
// for every 4 KB of its arrays.
//
// The parser holds its pool, and so does each of its records that is detached from its tree, until
// the record is deleted; the last holder to let go deletes the pool. Holds are counted atomically, as
// a detached record may be deleted on another thread.

#include "foundation/xml/DataXml.h"
#include "platform/win/LargeBlock.h"

#include <atomic>
#include <cstddef>
#include <memory>
#include <memory_resource>
#include <vector>

class CDataXmlPool : public std::pmr::memory_resource {
public:
    // Sized for the records of a text of that many characters.
    explicit CDataXmlPool(std::size_t textLength);
    CDataXmlPool(const CDataXmlPool&) = delete;
    CDataXmlPool& operator=(const CDataXmlPool&) = delete;

    // A record for a child of the parent, which the caller appends to the parent.
    CDataXml::xml_node_struct* MakeNode(CDataXml::xml_node_type kind, CDataXml::xml_node_struct& parent);
    CDataXml::xml_attribute_struct* MakeAttribute();

    // From now on arrays come from the heap.
    void Seal() { m_sealed = true; }

    void Hold();
    void Release();

private:
    struct FreeBlock {
        std::size_t bytes;
        void operator()(std::byte* block) const { FreeLargeBlock(block, bytes); }
    };

    ~CDataXmlPool() override = default;

    // Room for a record of that size and alignment.
    void* Allocate(std::size_t bytes, std::size_t alignment);
    bool Holds(const void* memory) const;

    void* do_allocate(std::size_t bytes, std::size_t alignment) override;
    // An array in the pool stays there until the pool goes.
    void do_deallocate(void* memory, std::size_t bytes, std::size_t alignment) override;
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }

    std::vector<std::unique_ptr<std::byte[], FreeBlock>> m_blocks;
    std::size_t m_nextBlockSize;
    std::byte* m_free = nullptr;  // the unused end of the last block
    std::byte* m_end = nullptr;
    bool m_sealed = false;
    std::atomic<long> m_holders{1};
};
