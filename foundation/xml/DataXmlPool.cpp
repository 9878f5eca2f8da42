#include "foundation/xml/DataXmlPool.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>

namespace {

// The records of a parse take about four bytes a character of its text, as much as the text itself:
// the first block is that much, within these bounds, and each further block twice the one before.
constexpr std::size_t kRecordBytesPerCharacter = 4;
constexpr std::size_t kSmallestBlock = 4096;
constexpr std::size_t kLargestFirstBlock = std::size_t{64} << 20;

}  // namespace

CDataXmlPool::CDataXmlPool(std::size_t textLength)
    : m_nextBlockSize(std::clamp(textLength * kRecordBytesPerCharacter, kSmallestBlock, kLargestFirstBlock))
{
}

CDataXml::xml_node_struct* CDataXmlPool::MakeNode(CDataXml::xml_node_type kind, CDataXml::xml_node_struct& parent)
{
    auto* node = new (Allocate(sizeof(CDataXml::xml_node_struct), alignof(CDataXml::xml_node_struct)))
        CDataXml::xml_node_struct(kind, this);
    node->parent = &parent;
    node->pool = this;
    return node;
}

CDataXml::xml_attribute_struct* CDataXmlPool::MakeAttribute()
{
    auto* attribute = new (Allocate(sizeof(CDataXml::xml_attribute_struct), alignof(CDataXml::xml_attribute_struct)))
        CDataXml::xml_attribute_struct();
    attribute->in_pool = true;
    return attribute;
}

void CDataXmlPool::Hold()
{
    m_holders.fetch_add(1, std::memory_order_relaxed);
}

void CDataXmlPool::Release()
{
    if (m_holders.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete this;
}

void* CDataXmlPool::Allocate(std::size_t bytes, std::size_t alignment)
{
    void* free = m_free;
    auto room = static_cast<std::size_t>(m_end - m_free);
    if (std::align(alignment, bytes, free, room) == nullptr) {
        // A new block is aligned for any record, and an array may be larger than a block.
        const std::size_t blockSize = std::max(m_nextBlockSize, bytes);
        std::unique_ptr<std::byte[], FreeBlock> block(static_cast<std::byte*>(AllocateLargeBlock(blockSize)),
                                                      FreeBlock{blockSize});
        m_blocks.push_back(std::move(block));
        free = m_blocks.back().get();
        m_end = m_blocks.back().get() + blockSize;
        m_nextBlockSize = blockSize * 2;
    }
    m_free = static_cast<std::byte*>(free) + bytes;
    return free;
}

bool CDataXmlPool::Holds(const void* memory) const
{
    // Compared as addresses, since the memory may lie in no block at all.
    const auto address = reinterpret_cast<std::uintptr_t>(memory);
    return std::any_of(m_blocks.begin(), m_blocks.end(), [address](const auto& block) {
        const auto start = reinterpret_cast<std::uintptr_t>(block.get());
        return address >= start && address - start < block.get_deleter().bytes;
    });
}

void* CDataXmlPool::do_allocate(std::size_t bytes, std::size_t alignment)
{
    return m_sealed ? std::pmr::new_delete_resource()->allocate(bytes, alignment) : Allocate(bytes, alignment);
}

void CDataXmlPool::do_deallocate(void* memory, std::size_t bytes, std::size_t alignment)
{
    if (!Holds(memory))
        std::pmr::new_delete_resource()->deallocate(memory, bytes, alignment);
}
