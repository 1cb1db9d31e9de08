#include "assets/data_path.h"

#include <cstdlib>

namespace content {

std::filesystem::path DataDir() {
    if (const char* dir = std::getenv("PRIMEVAL_DATA_DIR"); dir && *dir) return dir;
    return PRIMEVAL_SOURCE_DATA_DIR;
}

std::filesystem::path DataPath(const std::string& relative) { return DataDir() / relative; }

}  // namespace content
