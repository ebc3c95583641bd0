// hivelark_services: the game's online services for one operator's machine. See --help.
#include <httplib.h>
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>

#include "tools/services/ServicesDatabase.h"
#include "tools/services/ServicesRoutes.h"

using namespace hl::services;

namespace {

// The defaults named here repeat those in Options and must change with them. A closing parenthesis
// directly followed by a double quote would end this raw string early.
constexpr const char* kHelp = R"(Usage: hivelark_services [options]

Runs the game's online services on this machine and keeps what the game sends in SQLite:
  GET  /api/v1/remote-config             the remote configuration (--config)
  POST /api/v1/analytics/mirelkan/event  analytics events (decrypted with the analytics passphrase)
  POST /api/v1/reviews                   written reviews (HTTPS only: --https-port, --cert, --key)
  GET  /api/v1/ping                      answers 204; any open port also serves the connectivity check

Options:
  --db FILE            SQLite database (default hivelark_services.db); tables analytics_events,
                       analytics_properties, reviews
  --host ADDRESS       address to listen on (default 127.0.0.1)
  --http-port N        plain HTTP port (default 8080; 0 picks a free one)
  --https-port N       HTTPS port for reviews (default 8443; 0 picks a free one; needs --cert, --key)
  --cert FILE          PEM certificate of the HTTPS port
  --key FILE           PEM private key of that certificate
  --config FILE        JSON object served as the remote configuration, read at every request, e.g.
                       {"google_rateusenabled": true, "google_rateusbehavior": 1,
                        "google_secondaryevent": "expA", "google_thirdevent": "expB"}
  --environment ID     only answer the remote configuration for this environment identifier
  --passphrase-file F  file whose first line is the analytics passphrase; otherwise the
                       environment variable HIVELARK_ANALYTICS_PASSPHRASE, otherwise the game's
                       shipped settings (analytics.passphrase)
  --ready-file FILE    write {"http_port": N, "https_port": M} there once listening
  --help               this text

Point the game at it, e.g.:
  hivelark --set analytics.server_url=http://127.0.0.1:8080 \
           --set remote_config.server_url=http://127.0.0.1:8080 \
           --set connectivity.host=127.0.0.1 --set connectivity.port=8080 \
           --set review.server_url=https://127.0.0.1:8443 --set review.ca_file=cert.pem
)";

struct Options {
    std::string db = "hivelark_services.db";
    std::string host = "127.0.0.1";
    int httpPort = 8080;
    int httpsPort = 8443;
    std::string cert, key, config, environment, passphraseFile, readyFile;
    // Set by --https-port, --cert or --key; the default port 8443 alone starts no HTTPS server.
    bool isHttpsWanted = false;
};

int Fail(const std::string& message) {
    std::fprintf(stderr, "hivelark_services: %s\n", message.c_str());
    return 2;
}

// Takes the whole text or nothing: "8080" gives 8080, "8080x" stops at the x and fails, and 0 is
// allowed because it asks for a free port. Empty text needs its own test, since strtol then stops
// at the terminator just as after a full number. On failure port stays unchanged.
bool ParsePort(const std::string& text, int& port) {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || value < 0 || value > 65535) return false;
    port = static_cast<int>(value);
    return true;
}

// The first source that is present decides and later ones are not tried: a named file that cannot
// be read is an error, and a variable set to nothing yields an empty passphrase. The length is
// checked in main.
std::optional<std::string> ReadPassphrase(const Options& o, std::string* error) {
    if (!o.passphraseFile.empty()) {
        std::ifstream in(o.passphraseFile);
        std::string line;
        // The comma expression assigns the message, then yields nullopt. On success getline has
        // dropped the newline but not a carriage return, which would count towards the 16 bytes
        // main requires.
        if (!std::getline(in, line)) return *error = "cannot read " + o.passphraseFile, std::nullopt;
        return line;
    }
    if (const char* env = std::getenv("HIVELARK_ANALYTICS_PASSPHRASE")) return std::string(env);
    std::ifstream in(HIVELARK_DEFAULT_SETTINGS);
    nlohmann::json settings = nlohmann::json::parse(in, nullptr, false);
    // The order of these tests matters: operator[] with a key throws on a value that is neither an
    // object nor null, such as the discarded one a missing or malformed file gives.
    if (settings.is_object() && settings["values"].is_object() &&
        settings["values"]["analytics.passphrase"].is_string())
        return settings["values"]["analytics.passphrase"].get<std::string>();
    *error = "no analytics passphrase (see --passphrase-file)";
    return std::nullopt;
}

bool WriteReadyFile(const std::string& path, int httpPort, int httpsPort) {
    // Written beside the target and then renamed, so that whoever waits for the file does not read
    // half of it. The inner scope closes the stream, which writes out its buffer, before the
    // rename.
    const std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp);
        out << nlohmann::json{{"http_port", httpPort}, {"https_port", httpsPort}}.dump() << "\n";
        if (!out) return false;
    }
    return std::rename(tmp.c_str(), path.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help") {
            std::cout << kHelp;
            return 0;
        }
        // Every option except --help takes a value, so a last argument standing alone is either
        // unknown or incomplete.
        if (i + 1 >= argc) return Fail("unknown option or missing value: " + arg);
        const std::string value = argv[++i];
        if (arg == "--db") o.db = value;
        else if (arg == "--host") o.host = value;
        else if (arg == "--http-port") { if (!ParsePort(value, o.httpPort)) return Fail("bad --http-port"); }
        else if (arg == "--https-port") { if (!ParsePort(value, o.httpsPort)) return Fail("bad --https-port"); o.isHttpsWanted = true; }
        else if (arg == "--cert") { o.cert = value; o.isHttpsWanted = true; }
        else if (arg == "--key") { o.key = value; o.isHttpsWanted = true; }
        else if (arg == "--config") o.config = value;
        else if (arg == "--environment") o.environment = value;
        else if (arg == "--passphrase-file") o.passphraseFile = value;
        else if (arg == "--ready-file") o.readyFile = value;
        else return Fail("unknown option " + arg + " (see --help)");
    }
    if (o.isHttpsWanted && (o.cert.empty() || o.key.empty()))
        return Fail("HTTPS needs both --cert and --key");

    std::string error;
    ServicesConfig config;
    config.configFile = o.config;
    config.environmentId = o.environment;
    std::optional<std::string> passphrase = ReadPassphrase(o, &error);
    if (!passphrase) return Fail(error);
    if (passphrase->size() != 16) return Fail("the analytics passphrase must be 16 bytes");
    config.passphrase = *passphrase;

    // Declared before the servers and so destroyed after them, since their handlers refer to it,
    // as they do to config.
    ServicesDatabase db;
    if (!db.Open(o.db, &error)) return Fail("database: " + error);

    // SIGINT and SIGTERM stop both servers from one waiting thread.
    sigset_t signals;
    // The mask has to be set before the first thread starts, because threads inherit it: sigwait
    // needs the signals blocked, and a thread that left SIGTERM unblocked would let it end the
    // process at once.
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    // A write to a connection the client has closed then fails with an error instead of ending the
    // process.
    signal(SIGPIPE, SIG_IGN);

    httplib::Server http;
    AddRoutes(http, config, db, false);
    // Port 0 yields the port the system picked; a fixed port yields itself or -1, so one negative
    // test serves both cases.
    const int httpPort = o.httpPort == 0 ? http.bind_to_any_port(o.host) :
                         (http.bind_to_port(o.host, o.httpPort) ? o.httpPort : -1);
    if (httpPort < 0) return Fail("cannot listen on " + o.host + ":" + std::to_string(o.httpPort));

    std::unique_ptr<httplib::SSLServer> https;
    int httpsPort = 0;
    if (o.isHttpsWanted) {
        https = std::make_unique<httplib::SSLServer>(o.cert.c_str(), o.key.c_str());
        if (!https->is_valid()) return Fail("cannot use the certificate " + o.cert + " and key " + o.key);
        AddRoutes(*https, config, db, true);
        httpsPort = o.httpsPort == 0 ? https->bind_to_any_port(o.host) :
                    (https->bind_to_port(o.host, o.httpsPort) ? o.httpsPort : -1);
        if (httpsPort < 0) return Fail("cannot listen on " + o.host + ":" + std::to_string(o.httpsPort));
    }
    std::printf("hivelark_services: http://%s:%d", o.host.c_str(), httpPort);
    if (https) std::printf(", https://%s:%d", o.host.c_str(), httpsPort);
    std::printf(", database %s\n", o.db.c_str());
    std::fflush(stdout);
    // Both sockets are bound by now, so the ports written are the real ones even when 0 was asked
    // for; an https_port of 0 means that HTTPS is off.
    if (!o.readyFile.empty() && !WriteReadyFile(o.readyFile, httpPort, httpsPort))
        return Fail("cannot write " + o.readyFile);

    // From here main must reach the joins: destroying a joinable std::thread calls std::terminate,
    // so the failure returns all stand above. The lambda uses main's locals by reference, and the
    // join keeps them alive for it.
    std::thread stopper([&] {
        int received = 0;
        sigwait(&signals, &received);
        http.stop();
        if (https) https->stop();
    });
    std::thread secure;
    // Each listen call blocks its thread, so HTTPS gets one of its own while the plain server runs
    // on main's.
    if (https) secure = std::thread([&] { https->listen_after_bind(); });
    http.listen_after_bind();
    if (secure.joinable()) secure.join();
    stopper.join();
    return 0;
}
