/*
 * Keeps generated files on disk between runs, in a folder named after the running program's build
 * id. The id is taken once from the ELF notes already in memory, and the folder step uses it to
 * clear out entries with other names before making its own. Reading checks the size before it
 * allocates, and writing fills a temporary file that is then renamed over the target.
 */
#include "engine/platform/cache_files.h"

#include <elf.h>
#include <link.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <system_error>

namespace engine::cache_files {
namespace {

// Reads the NT_GNU_BUILD_ID note of the main program (the first object dl_iterate_phdr visits).
int FindBuildId(dl_phdr_info* info, size_t, void* out) {
    auto& id = *static_cast<std::string*>(out);
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& header = info->dlpi_phdr[i];
        if (header.p_type != PT_NOTE) continue;
        const auto* at = reinterpret_cast<const unsigned char*>(info->dlpi_addr + header.p_vaddr);
        const unsigned char* end = at + header.p_memsz;
        // Name and descriptor are padded to 4 bytes: a length of 4 stays 4, and 5 becomes 8.
        auto aligned = [](size_t n) { return (n + 3) & ~size_t{3}; };
        while (end - at >= static_cast<std::ptrdiff_t>(sizeof(ElfW(Nhdr)))) {
            ElfW(Nhdr) note;
            std::memcpy(&note, at, sizeof note);
            const unsigned char* name = at + sizeof note;
            const unsigned char* desc = name + aligned(note.n_namesz);
            // A descriptor reaching past the segment ends the walk of this segment, and the next
            // program header is tried.
            if (desc + note.n_descsz > end) break;
            // The length of 4 counts the terminating zero of "GNU", which memcmp compares as well.
            if (note.n_type == NT_GNU_BUILD_ID && note.n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0) {
                static constexpr char kHex[] = "0123456789abcdef";
                for (size_t b = 0; b < note.n_descsz; ++b) {
                    id += kHex[desc[b] >> 4];
                    id += kHex[desc[b] & 15];
                }
                // A non-zero return stops dl_iterate_phdr, so the notes of shared libraries are
                // not reached.
                return 1;
            }
            at = desc + aligned(note.n_descsz);
        }
    }
    return 1;  // only the main program's own notes count
}

}  // namespace

const std::string& ProgramBuildId() {
    static const std::string id = [] {
        std::string found;
        dl_iterate_phdr(FindBuildId, &found);
        return found;
    }();
    return id;
}

std::filesystem::path FolderForThisBuild(const std::filesystem::path& root, std::string& problem) {
    const std::string& id = ProgramBuildId();
    // Must come before the clean-up: with an empty id every entry under root would count as
    // foreign and be removed.
    if (id.empty()) {
        problem = "the program has no build id";
        return {};
    }
    std::error_code ec;
    for (std::filesystem::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code ignored;
        // Plain files go too, so root must hold nothing but these folders. A failed removal lands
        // in its own error code, because one in ec would end the loop.
        if (it->path().filename() != id) std::filesystem::remove_all(it->path(), ignored);
    }
    const std::filesystem::path folder = root / id;
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder, ec)) {
        problem = folder.string() + " cannot be made" + (ec ? ": " + ec.message() : "");
        return {};
    }
    return folder;
}

std::optional<std::vector<unsigned char>> Read(const std::filesystem::path& file, std::uintmax_t maxBytes, std::string& problem) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) return std::nullopt;  // not there (yet)
    // Tested before the buffer is allocated, so a damaged file cannot claim memory without limit.
    // A size of exactly maxBytes is accepted.
    if (size > maxBytes) {
        problem = "has an impossible size of " + std::to_string(size) + " bytes";
        return std::nullopt;
    }
    std::vector<unsigned char> bytes(static_cast<size_t>(size));
    std::ifstream in(file, std::ios::binary);
    // A file that shrank after its size was taken fails here instead of giving a short result.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
        problem = "cannot be read";
        return std::nullopt;
    }
    return bytes;
}

bool Write(const std::filesystem::path& file, std::span<const unsigned char> bytes, std::string& problem) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    // A name of this process and write alone, so two writers never share a temporary.
    static std::atomic<unsigned> writes{0};
    std::filesystem::path temporary = file;
    // Beside the target, so the rename stays within one file system; "a.bin" becomes something
    // like "a.bin.tmp4121-0".
    temporary += ".tmp" + std::to_string(getpid()) + "-" + std::to_string(writes++);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Flushing brings out write errors, such as a full disk, before the rename. A failed open
        // ends up here too.
        if (!out.flush()) {
            problem = "cannot be written";
            std::filesystem::remove(temporary, ec);
            return false;
        }
    }
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        // The message is copied before the removal below reuses ec.
        problem = "cannot be put in place: " + ec.message();
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace engine::cache_files
