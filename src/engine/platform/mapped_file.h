// A file read in place: its pages are mapped read-only, so only the parts a reader touches
// become resident (and the system may drop them again). A font of which a run draws a few
// hundred glyphs costs a fraction of its size this way instead of all of it.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>

namespace engine {

class MappedFile {
public:
    // The whole file; nullopt and `problem` set when it cannot be opened, is empty or not mapped.
    static std::optional<MappedFile> Open(const std::string& path, std::string& problem);

    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&& other) noexcept;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile();

    std::span<const unsigned char> bytes() const { return {data_, size_}; }

private:
    MappedFile(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}

    const unsigned char* data_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace engine
