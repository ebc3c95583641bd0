#pragma once
// The services server's store: one SQLite file with the analytics events (name, the decrypted
// body as received, the header and content type, and each property in order) and the reviews.
// Every value goes in through bound statement parameters. One connection, used under a mutex.
#include <sqlite3.h>

#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace hl::services {

struct AnalyticsEvent {
    std::string eventName;
    std::string body;  // the decrypted JSON, byte for byte
    std::string mainOrigin;
    std::string contentType;
    std::vector<std::pair<std::string, std::string>> properties;  // in order
};

struct Review {
    std::string appBundle;
    int stars = 0;
    std::string appVersion;
    std::string platform;
    std::string feedback;
};

class ServicesDatabase {
public:
    ~ServicesDatabase();
    // Opens (creating when missing) the file and its tables. False with *error set on failure.
    bool Open(const std::string& path, std::string* error);
    bool AddEvent(const AnalyticsEvent& event);
    bool AddReview(const Review& review);

private:
    bool Exec(const char* sql, std::string* error);
    sqlite3* _db = nullptr;
    std::mutex _mutex;
};

}  // namespace hl::services
