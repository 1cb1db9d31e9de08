/*
 * Hands out a freed block if there is one, else the next unused block of the newest slab. The list
 * of freed blocks is threaded through the blocks themselves, so it needs no memory of its own. One
 * mutex guards both the list and the slab cursor.
 */
#include "engine/core/detail/block_pool.h"

#include <algorithm>
#include <new>

namespace engine::detail {
namespace {
constexpr std::size_t kLine = 64;
constexpr std::size_t kSlabBytes = 256 * 1024;
}  // namespace

// Rounds up to whole cache lines: 100 bytes becomes (100 + 63) / 64 * 64 = 128.
BlockPool::BlockPool(std::size_t size) : blockSize_((std::max(size, sizeof(FreeBlock)) + kLine - 1) / kLine * kLine) {}

void BlockPool::SlabDelete::operator()(char* p) const { ::operator delete(p, std::align_val_t{kLine}); }

void BlockPool::AddSlab() {
    const std::size_t bytes = std::max(kSlabBytes, blockSize_);
    slabs_.emplace_back(static_cast<char*>(::operator new(bytes, std::align_val_t{kLine})));
    slabNext_ = slabs_.back().get();
    // Cut to a whole number of blocks so that the cursor meets the end exactly: blocks of 192
    // bytes fit 1365 times into 262144, leaving 64 bytes unused.
    slabEnd_ = slabNext_ + bytes / blockSize_ * blockSize_;
}

void* BlockPool::Allocate() {
    std::lock_guard lock(mutex_);
    if (FreeBlock* block = free_) {
        free_ = block->next;
        return block;
    }
    if (slabNext_ == slabEnd_) AddSlab();
    void* block = slabNext_;
    slabNext_ += blockSize_;
    return block;
}

void BlockPool::Free(void* block) {
    if (!block) return;
    std::lock_guard lock(mutex_);
    free_ = new (block) FreeBlock{free_};
}

}  // namespace engine::detail
