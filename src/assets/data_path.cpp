/*
 * Chooses the data folder from the environment, the installed layout or the build's source path,
 * and resolves file names against it.
 */
#include "assets/data_path.h"

#include <cstdlib>

namespace content {

std::filesystem::path InstalledDataDir(const std::filesystem::path& program) {
    return program.parent_path().parent_path() / "share" / "primeval" / "data";
}

std::filesystem::path DataDir() {
    if (const char* dir = std::getenv("PRIMEVAL_DATA_DIR"); dir && *dir) return dir;
    // Searched once and kept, whereas the environment variable is read on each call and counts as
    // unset when empty.
    static const std::filesystem::path found = [] {
        std::error_code ec;
        const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
        if (!ec) {
            std::filesystem::path installed = InstalledDataDir(program);
            if (std::filesystem::is_directory(installed, ec)) return installed;
        }
        return std::filesystem::path(PRIMEVAL_SOURCE_DATA_DIR);
    }();
    return found;
}

std::filesystem::path DataPath(const std::string& relative) { return DataDir() / relative; }

}  // namespace content
