#pragma once
// Starts the real hivelark_services program on loopback for a test, in a fresh folder with its
// own database, a certificate made at test time (openssl; no key is kept in the repository) and
// a remote-configuration file the test can rewrite. Stops it when it goes out of scope.
//
//   ServicesServer server;
//   ASSERT_TRUE(server.Start()) << server.error();
//   server.PointGameAtIt();      // Settings overrides for every service
//   ... play ...
//   auto events = server.Query("SELECT event_name FROM analytics_events ORDER BY id");
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace hl::test {

class ServicesServer {
public:
    ServicesServer();
    ~ServicesServer();
    ServicesServer(const ServicesServer&) = delete;
    ServicesServer& operator=(const ServicesServer&) = delete;

    // Starts the server (HTTP and HTTPS on free ports) and waits until it listens.
    bool Start();
    void Stop();
    const std::string& error() const { return _error; }

    int httpPort() const { return _httpPort; }
    int httpsPort() const { return _httpsPort; }
    std::string httpUrl() const { return "http://127.0.0.1:" + std::to_string(_httpPort); }
    std::string httpsUrl() const { return "https://127.0.0.1:" + std::to_string(_httpsPort); }
    const std::filesystem::path& folder() const { return _folder; }
    std::filesystem::path certificate() const { return _folder / "cert.pem"; }
    std::filesystem::path configFile() const { return _folder / "config.json"; }
    std::filesystem::path database() const { return _folder / "services.db"; }

    // Writes the remote configuration the server answers with from now on.
    void WriteConfig(const std::string& json) const;
    // Overrides the game's settings so that every service points at this server.
    void PointGameAtIt() const;
    // Rows of a query on the server's database, each row's columns joined with "|".
    std::vector<std::string> Query(const std::string& sql) const;

    // Makes a self-signed certificate for 127.0.0.1 in folder (cert.pem, key.pem).
    static bool MakeCertificate(const std::filesystem::path& folder, std::string* error);

private:
    std::filesystem::path _folder;
    pid_t _pid = -1;
    int _httpPort = 0;
    int _httpsPort = 0;
    std::string _error;
};

// Puts every online-service setting back to the shipped defaults (empty: offline).
void ResetServiceSettings();

}  // namespace hl::test
