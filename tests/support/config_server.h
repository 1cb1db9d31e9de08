// The configuration server (build/config-server) started for one test on a free local port, and
// stopped (by its process id) when the object goes.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

class ConfigServer {
public:
    // `args` go to the server (--root DIR, --slow S, --truncate, ...).
    explicit ConfigServer(const std::vector<std::string>& args = {});
    ~ConfigServer();
    ConfigServer(const ConfigServer&) = delete;
    ConfigServer& operator=(const ConfigServer&) = delete;

    // "http://127.0.0.1:PORT"; empty when the server did not start.
    const std::string& url() const { return url_; }
    // How often the server was asked for `path` (from its /stats page).
    int Asked(const std::string& path) const;
    void Stop();

private:
    pid_t pid_ = 0;
    std::string url_;
};

// Writes `text` to `root`/`relative`, creating its folders.
void WriteDocument(const std::filesystem::path& root, const std::string& relative, const std::string& text);

}  // namespace testing_support
