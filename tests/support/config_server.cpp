/*
 * Runs the config-server program as a child process for a test. The constructor sends the child's
 * standard output into a pipe and takes its first line as the address, which Asked later uses to
 * fetch the request counts over HTTP. Stop ends the child, and the destructor calls it as well.
 */
#include "support/config_server.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include <curl/curl.h>

#include "support/run_program.h"

namespace testing_support {

ConfigServer::ConfigServer(const std::vector<std::string>& args) {
    int out[2];
    // Leaves `url_` empty, which callers take as "did not start".
    if (pipe(out) != 0) return;
    std::vector<std::string> all{CONFIG_SERVER_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    pid_ = SpawnProgram(all, &actions);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its copy of the write end. Otherwise the read below would never see
    // the end of the output if the child exits without printing a line.
    close(out[1]);
    char c = 0;
    while (pid_ && read(out[0], &c, 1) == 1 && c != '\n') url_ += c;
    close(out[0]);
}

ConfigServer::~ConfigServer() { Stop(); }

void ConfigServer::Stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    // Collects the child, so that no zombie process stays behind. Zeroing `pid_` then makes a
    // second Stop do nothing.
    waitpid(pid_, &status, 0);
    pid_ = 0;
}

int ConfigServer::Asked(const std::string& path) const {
    std::string body;
    CURL* curl = curl_easy_init();
    const std::string stats = url_ + "/stats";
    curl_easy_setopt(curl, CURLOPT_URL, stats.c_str());
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 5L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, +[](char* d, size_t s, size_t n, void* u) {
        static_cast<std::string*>(u)->append(d, s * n);
        return s * n;
    });
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    // The result is not looked at: a failed request normally leaves `body` empty, and the count is
    // 0.
    curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    std::istringstream lines(body);
    std::string p;
    int n = 0;
    // The page is read as pairs of path and count, such as "/img/1.png 1".
    while (lines >> p >> n) {
        if (p == path) return n;
    }
    return 0;
}

void WriteDocument(const std::filesystem::path& root, const std::string& relative, const std::string& text) {
    const std::filesystem::path file = root / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

}  // namespace testing_support
