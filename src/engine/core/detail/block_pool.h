// Blocks of one size carved from large slabs, so objects made one after another (the parts of
// one instantiated hierarchy) sit side by side in memory: a walk over them touches a few pages
// instead of one per object. Freed blocks are reused; slabs are kept for the process's life.
// Safe to use from several threads.
#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

namespace engine::detail {

class BlockPool {
public:
    // Blocks of at least `size` bytes, aligned to a cache line.
    explicit BlockPool(std::size_t size);
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    void* Allocate();
    void Free(void* block);

    std::size_t blockSize() const { return blockSize_; }

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    void AddSlab();

    std::size_t blockSize_;
    std::mutex mutex_;
    FreeBlock* free_ = nullptr;
    char* slabNext_ = nullptr;  // the unused end of the newest slab
    char* slabEnd_ = nullptr;
    struct SlabDelete {
        void operator()(char* p) const;
    };
    std::vector<std::unique_ptr<char, SlabDelete>> slabs_;
};

}  // namespace engine::detail
