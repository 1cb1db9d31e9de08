/*
 * Offers a tiny in-memory file system that a test can really fill up. The constructor mounts it,
 * or notes in `whyNot_` why it could not; Fill uses up the free space with one file, and Drain
 * deletes that file to give the space back.
 */
#include "support/full_disk.h"

#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <vector>

namespace testing_support {

SmallTmpfs::SmallTmpfs(long bytes) {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() / ("primeval-tmpfs-" + std::to_string(rd()) + std::to_string(rd()));
    std::error_code ec;
    std::filesystem::create_directories(path_, ec);
    if (ec) {
        whyNot_ = "cannot make " + path_.string() + ": " + ec.message();
        return;
    }
    const std::string options = "size=" + std::to_string(bytes);
    // Mounting normally needs privileges, so a refusal is recorded instead of thrown.
    if (mount("tmpfs", path_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
        whyNot_ = std::string("mounting a tmpfs is not allowed here: ") + std::strerror(errno);
        return;
    }
    mounted_ = true;
}

SmallTmpfs::~SmallTmpfs() {
    // Unmounted before the folder is removed. MNT_DETACH works even while files in it are still
    // open.
    if (mounted_) umount2(path_.c_str(), MNT_DETACH);
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void SmallTmpfs::Fill() {
    const int fd = open((path_ / "filler").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (fd < 0) return;
    // Big writes first, then single bytes for the last partial page.
    std::vector<char> block(64 * 1024, 'x');
    // Each size repeats until a write fails or falls short, then it is halved: 65536, 32768 and so
    // on down to 1.
    for (size_t size = block.size(); size > 0; size /= 2) {
        while (write(fd, block.data(), size) == static_cast<ssize_t>(size)) {
        }
    }
    close(fd);
}

void SmallTmpfs::Drain() {
    std::error_code ec;
    // A missing filler is no error here, so draining twice does no harm.
    std::filesystem::remove(path_ / "filler", ec);
}

}  // namespace testing_support
