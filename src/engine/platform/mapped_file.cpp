/*
 * Maps a whole regular file read-only and gives the mapping a single owner, whose destructor
 * unmaps it. Moving hands over pointer and size and leaves the source empty, so the source's
 * destructor does nothing.
 */
#include "engine/platform/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace engine {

std::optional<MappedFile> MappedFile::Open(const std::string& path, std::string& problem) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        problem = path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    struct stat info {};
    // Stays MAP_FAILED unless mmap succeeds, so one close and one test serve every outcome.
    void* at = MAP_FAILED;
    // The size is checked before mapping because mmap refuses a length of zero.
    if (::fstat(fd, &info) != 0) problem = path + ": " + std::strerror(errno);
    else if (!S_ISREG(info.st_mode) || info.st_size <= 0) problem = path + ": not a file with contents";
    else if ((at = ::mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0)) == MAP_FAILED)
        problem = path + ": " + std::strerror(errno);
    ::close(fd);  // the mapping keeps the file
    if (at == MAP_FAILED) return std::nullopt;
    return MappedFile(static_cast<const unsigned char*>(at), static_cast<size_t>(info.st_size));
}

MappedFile::MappedFile(MappedFile&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
    // Without this test, a self-move would unmap the very pages it should keep.
    if (this != &other) {
        this->~MappedFile();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

MappedFile::~MappedFile() {
    if (data_) ::munmap(const_cast<unsigned char*>(data_), size_);
}

}  // namespace engine
