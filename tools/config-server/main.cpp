// A configuration server to play and test against. Serves the remote configuration documents
// from a folder (data/config by default) at their paths, with "{server}" in them replaced by
// this server's own address, and the sample pictures drawn by code under /pictures/.
//
//   config-server [--port N] [--root DIR] [--slow S] [--fail] [--truncate] [--hostile]
//
// --port 0 (the default) takes a free port. The first line printed is the address served
// ("http://127.0.0.1:PORT"). Switches: --slow waits S seconds before each answer; --fail answers
// every document with 500; --truncate sends the first half of each document; --hostile sends a
// hostile document instead (an entity bomb, deep nesting, oversized and out-of-range values).
// /pictures/huge.png is 20 MB; /stats lists how often each path was asked for;
// /redirect?to=URL redirects there, /redirect alone to itself.
#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

#include "assets/data_path.h"
#include "sample_pictures.h"

namespace {

struct Options {
    int port = 0;
    std::filesystem::path root;
    double slow = 0.0;
    bool fail = false, truncate = false, hostile = false;
};

bool ParseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--port" && hasValue) o.port = std::atoi(argv[++i]);
        else if (arg == "--root" && hasValue) o.root = argv[++i];
        else if (arg == "--slow" && hasValue) o.slow = std::atof(argv[++i]);
        else if (arg == "--fail") o.fail = true;
        else if (arg == "--truncate") o.truncate = true;
        else if (arg == "--hostile") o.hostile = true;
        else {
            std::fprintf(stderr, "config-server: unknown option '%s'\nusage: config-server [--port N] [--root DIR] [--slow S] [--fail] [--truncate] [--hostile]\n",
                         arg.c_str());
            return false;
        }
    }
    if (o.port < 0 || o.port > 65535) {
        std::fprintf(stderr, "config-server: --port needs 0..65535\n");
        return false;
    }
    return true;
}

std::string Replace(std::string text, const std::string& what, const std::string& with) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) text.replace(at, what.size(), with);
    return text;
}

// Everything a careless reader trips on, within a quarter megabyte.
std::string HostileDocument() {
    std::string doc = "<?xml version=\"1.0\"?>\n<!DOCTYPE GameData [\n<!ENTITY a \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\">\n";
    std::string ten;
    for (int i = 0; i < 10; ++i) ten += "&a;";
    doc += "<!ENTITY b \"" + ten + "\">\n<!ENTITY c \"" + Replace(ten, "&a;", "&b;") + "\">\n<!ENTITY x SYSTEM \"file:///etc/passwd\">\n]>\n";
    doc += "<GameData><PopUpLvls RateInLvls=\"&c;\" ShareInLvls=\"1_2_99999999999999\"/>"
           "<Coins RateCoins=\"-2147483648\" ShareCoins=\"&x;\"/><AdType RotationType=\"9_9_9\" RotationRewardType=\"1__2\"/>"
           "<Desc RateDesc=\"" + std::string(100'000, 'D') + "\" ShareDesc=\"\x01\"/>"
           "<Addelay lcaddelay=\"nan\" lfaddelay=\"1e39\" prelfdelay=\"-1\" upldelay=\"inf\" Addelay=\"2147483648\"/>"
           "<AdIn pages=\"" + Replace(std::string(5000, '#'), "#", "1_") + "1\"/>"
           "<Notification onesignal=\"no-separator\"/><moregames mgImgLink1=\"file:///etc/passwd\" mgImgLink2=\"javascript:alert(1)\"/>";
    for (int i = 0; i < 20'000; ++i) doc += "<n>";
    return doc;  // never closed
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!ParseOptions(argc, argv, o)) return 2;
    if (o.root.empty()) o.root = content::DataPath("config");
    if (!std::filesystem::is_directory(o.root)) {
        std::fprintf(stderr, "config-server: no folder %s\n", o.root.c_str());
        return 2;
    }
    // Drawn when first asked for (once), so that a start costs nothing.
    std::mutex picturesLock;
    std::map<std::string, std::string> pictures;
    auto picture = [&](const std::string& path) -> const std::string* {
        std::lock_guard lock(picturesLock);
        if (auto p = pictures.find(path); p != pictures.end()) return &p->second;
        if (path == "/pictures/menu_ad.png") return &(pictures[path] = MenuAdPicture());
        for (int i = 1; i <= 10; ++i) {
            if (path == "/pictures/mg" + std::to_string(i) + ".png") return &(pictures[path] = MoreGamesPicture(i));
        }
        return nullptr;
    };
    std::mutex statsLock;
    std::map<std::string, int> asked;

    httplib::Server server;
    std::string address;
    server.Get("/stats", [&](const httplib::Request&, httplib::Response& res) {
        std::ostringstream out;
        std::lock_guard lock(statsLock);
        for (const auto& [path, count] : asked) out << path << ' ' << count << '\n';
        res.set_content(out.str(), "text/plain");
    });
    // /redirect?to=URL answers 302 to URL, /redirect alone to itself: for tests of the client's
    // redirect rules.
    server.Get("/redirect", [&](const httplib::Request& req, httplib::Response& res) {
        res.set_redirect(req.has_param("to") ? req.get_param_value("to") : address + "/redirect");
    });
    server.Get(R"(/.*)", [&](const httplib::Request& req, httplib::Response& res) {
        {
            std::lock_guard lock(statsLock);
            ++asked[req.path];
        }
        if (o.slow > 0) std::this_thread::sleep_for(std::chrono::duration<double>(o.slow));
        if (req.path == "/pictures/huge.png") {
            std::string huge(20u << 20, '\0');
            huge.replace(0, 8, "\x89PNG\r\n\x1a\n");
            res.set_content(huge, "image/png");
            return;
        }
        if (const std::string* png = picture(req.path)) {
            res.set_content(*png, "image/png");
            return;
        }
        // Documents: only plain relative paths inside the root.
        const std::filesystem::path relative = std::filesystem::path(req.path).relative_path().lexically_normal();
        if (req.path.find("..") != std::string::npos || relative.empty() || relative.is_absolute()) {
            res.status = 404;
            return;
        }
        std::ifstream in(o.root / relative, std::ios::binary);
        if (!in) {
            res.status = 404;
            return;
        }
        if (o.fail) {
            res.status = 500;
            return;
        }
        std::ostringstream text;
        text << in.rdbuf();
        std::string body = Replace(text.str(), "{server}", address);
        if (o.hostile) body = HostileDocument();
        if (o.truncate) body.resize(body.size() / 2);
        res.set_content(body, "application/xml");
    });
    const int port = o.port == 0 ? server.bind_to_any_port("127.0.0.1") : (server.bind_to_port("127.0.0.1", o.port) ? o.port : -1);
    if (port <= 0) {
        std::fprintf(stderr, "config-server: cannot listen on 127.0.0.1:%d\n", o.port);
        return 1;
    }
    address = "http://127.0.0.1:" + std::to_string(port);
    std::printf("%s\n", address.c_str());
    std::fflush(stdout);
    return server.listen_after_bind() ? 0 : 1;
}
