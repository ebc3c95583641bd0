/*
 * Runs the services program as a child process whose files all sit in one temp folder. The
 * constructor makes the folder and an empty configuration, Start launches the child and learns its
 * ports from a ready file, and PointGameAtIt then passes those ports to the game's settings, so it
 * has to come after a successful Start. Query reads the child's database file directly instead of
 * asking the server.
 */
#include "ServicesServer.h"

#include <fcntl.h>
#include <stdlib.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <sstream>
#include <thread>

#include "engine/platform/Settings.h"

namespace hl::test {
namespace {
// A new folder under the temp folder (mkdtemp: never one that is there already).
std::filesystem::path FreshFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "hivelark-services-XXXXXX").string();
    // mkdtemp writes the final name over the X's in place, so pattern holds the real path
    // afterwards.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder for the services server");
    return pattern;
}
}  // namespace

ServicesServer::ServicesServer() : _folder(FreshFolder()) {
    WriteConfig("{}");
}

ServicesServer::~ServicesServer() {
    // The child has to be gone before its folder is removed, or it could still write there.
    Stop();
    std::error_code ec;
    std::filesystem::remove_all(_folder, ec);
}

bool ServicesServer::MakeCertificate(const std::filesystem::path& folder, std::string* error) {
    // -nodes leaves the key without a passphrase, so the server can load it unattended. The
    // address is also given as subjectAltName because TLS clients match an IP address against
    // that.
    const std::string command =
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1 "
        "-subj /CN=127.0.0.1 "
        "-addext subjectAltName=IP:127.0.0.1 -keyout '" + (folder / "key.pem").string() +
        "' -out '" + (folder / "cert.pem").string() + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) == 0) return true;
    if (error) *error = "openssl could not make a certificate";
    return false;
}

bool ServicesServer::Start() {
    // A second Start on the same object reuses the certificate.
    if (!std::filesystem::exists(certificate()) && !MakeCertificate(_folder, &_error)) return false;
    const auto ready = _folder / "ready.json";
    // A ready file from an earlier run would make the loop below take over old ports.
    std::filesystem::remove(ready);
    // Port 0 lets the system choose a free port, so servers running side by side don't collide.
    std::vector<std::string> args = {HIVELARK_SERVICES_BINARY,
                                     "--db", database().string(),
                                     "--http-port", "0",
                                     "--https-port", "0",
                                     "--cert", certificate().string(),
                                     "--key", (_folder / "key.pem").string(),
                                     "--config", configFile().string(),
                                     "--ready-file", ready.string()};
    _pid = ::fork();
    if (_pid < 0) {
        _error = "fork failed";
        return false;
    }
    // The child points its standard output at the log and becomes the server. Should execv return,
    // _exit ends the child without running the test program's exit handlers and static destructors
    // a second time.
    if (_pid == 0) {
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const std::string log = (_folder / "server.log").string();
        const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) ::dup2(fd, STDOUT_FILENO);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    // 500 rounds of 10 ms, so about five seconds at most.
    for (int i = 0; i < 500; ++i) {
        std::ifstream in(ready);
        // With exceptions off, a missing or half-written file gives a discarded value, which is no
        // object, and the loop tries again.
        nlohmann::json ports = nlohmann::json::parse(in, nullptr, false);
        if (ports.is_object()) {
            _httpPort = ports.value("http_port", 0);
            _httpsPort = ports.value("https_port", 0);
            return true;
        }
        int status = 0;
        if (::waitpid(_pid, &status, WNOHANG) == _pid) {
            // waitpid has reaped the child, so its number may be given to another process;
            // forgetting it keeps Stop from signalling that one.
            _pid = -1;
            _error = "hivelark_services exited at start";
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The child is still running here and _pid is kept, so Stop or the destructor ends it.
    _error = "hivelark_services did not start listening";
    return false;
}

void ServicesServer::Stop() {
    // Makes a repeated Stop harmless, and keeps kill from getting -1, which would signal every
    // process it may reach.
    if (_pid <= 0) return;
    ::kill(_pid, SIGTERM);
    int status = 0;
    for (int i = 0; i < 300 && ::waitpid(_pid, &status, WNOHANG) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Only 0 means still running after about three seconds. If the loop has already reaped the
    // child, this call returns -1 and SIGKILL is skipped.
    if (::waitpid(_pid, &status, WNOHANG) == 0) {
        ::kill(_pid, SIGKILL);
        ::waitpid(_pid, &status, 0);
    }
    _pid = -1;
}

void ServicesServer::WriteConfig(const std::string& json) const {
    // The temporary stream closes at the end of the statement, so the text is in the file when
    // this returns.
    std::ofstream(configFile(), std::ios::binary | std::ios::trunc) << json;
}

void ServicesServer::PointGameAtIt() const {
    Settings& s = Settings::Instance();
    const auto cli = Settings::Source::CommandLine;
    s.Override("analytics.server_url", httpUrl(), cli);
    s.Override("remote_config.server_url", httpUrl(), cli);
    s.Override("review.server_url", httpsUrl(), cli);
    // The certificate is self-signed, so it serves as its own authority when the HTTPS connection
    // is verified.
    s.Override("review.ca_file", certificate().string(), cli);
    s.Override("connectivity.host", "127.0.0.1", cli);
    s.Override("connectivity.port", std::to_string(_httpPort), cli);
    s.Override("network.timeout_seconds", "5", cli);
}

std::vector<std::string> ServicesServer::Query(const std::string& sql) const {
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    // Read-only also means that a missing database is not created. SQLite may hand out a handle
    // even when opening fails, hence the close; a failed open or prepare gives no rows.
    if (sqlite3_open_v2(database().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return rows;
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            std::string row;
            for (int c = 0; c < sqlite3_column_count(statement); ++c) {
                // NULL becomes empty text but keeps its place: 1, NULL, a gives "1||a".
                if (c) row += "|";
                const auto* text = sqlite3_column_text(statement, c);
                if (text) row += reinterpret_cast<const char*>(text);
            }
            rows.push_back(row);
        }
    }
    // The statement goes first, as sqlite3_close refuses while one is open; finalizing null after
    // a failed prepare does nothing.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

// Settings is one shared instance and Stop does not undo the overrides, so a key added to
// PointGameAtIt belongs here too, or it carries over into the next test.
void ResetServiceSettings() {
    Settings& s = Settings::Instance();
    const auto file = Settings::Source::File;
    for (const char* key : {"analytics.server_url", "remote_config.server_url", "review.server_url",
                            "review.ca_file", "connectivity.host", "store.flavour",
                            "store.google_play_url", "store.apkpure_url",
                            "remote_config.environment_id"})
        s.Override(key, "", file);
    s.Override("connectivity.port", "0", file);
    s.Override("network.timeout_seconds", "10", file);
}

}  // namespace hl::test
