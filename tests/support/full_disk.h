// A real full disk for tests, where the machine allows mounting: a small tmpfs in a fresh
// folder, filled to the last byte on request. Without the right to mount (not root, or in a
// container that forbids it), `available()` is false and says why.
#pragma once

#include <filesystem>
#include <string>

namespace testing_support {

class SmallTmpfs {
public:
    explicit SmallTmpfs(long bytes);
    ~SmallTmpfs();  // unmounts and removes the folder
    SmallTmpfs(const SmallTmpfs&) = delete;
    SmallTmpfs& operator=(const SmallTmpfs&) = delete;

    bool available() const { return mounted_; }
    const std::string& whyNot() const { return whyNot_; }
    const std::filesystem::path& path() const { return path_; }

    // Writes a filler file until the disk refuses a byte; Drain removes it again.
    void Fill();
    void Drain();

private:
    std::filesystem::path path_;
    bool mounted_ = false;
    std::string whyNot_;
};

}  // namespace testing_support
