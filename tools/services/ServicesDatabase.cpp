/*
 * Stores decoded events and reviews in an SQLite file through one connection. Open must succeed
 * before anything is added, since it makes the connection and the tables. Both adding methods hold
 * the same mutex for their whole work, so threads sharing the object take turns and an event's
 * transaction is not mixed with a review.
 */
#include "tools/services/ServicesDatabase.h"

#include <memory>

namespace hl::services {
namespace {

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

// When the SQL cannot be prepared the result holds null, which callers must test before binding.
Statement Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) statement = nullptr;
    return Statement(statement, &sqlite3_finalize);
}

// SQLite makes its own copy of the text, so the string may go away before the statement runs.
// Passing the length keeps zero bytes inside the text.
void Bind(sqlite3_stmt* statement, int index, const std::string& text) {
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                      SQLITE_TRANSIENT);
}

// Runs at every Open, so each table is created only if it does not exist. SQLite fills in
// received_at itself, in UTC.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS analytics_events (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  received_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ', 'now')),
  event_name TEXT NOT NULL,
  body TEXT NOT NULL,
  main_origin TEXT NOT NULL,
  content_type TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS analytics_properties (
  event_id INTEGER NOT NULL REFERENCES analytics_events(id),
  position INTEGER NOT NULL,
  key TEXT NOT NULL,
  value TEXT NOT NULL,
  PRIMARY KEY (event_id, position)
);
CREATE TABLE IF NOT EXISTS reviews (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  received_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ', 'now')),
  app_bundle TEXT NOT NULL,
  stars INTEGER NOT NULL,
  app_version TEXT NOT NULL,
  platform TEXT NOT NULL,
  feedback TEXT NOT NULL
);
)";

}  // namespace

ServicesDatabase::~ServicesDatabase() {
    // SQLite usually hands out a connection even when opening fails, and that one has to be closed
    // too.
    if (_db) sqlite3_close(_db);
}

bool ServicesDatabase::Exec(const char* sql, std::string* error) {
    char* message = nullptr;
    if (sqlite3_exec(_db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    if (error) *error = message ? message : "SQLite error";
    // The message is allocated by SQLite and must be freed with its own function, after the copy
    // above; null is allowed.
    sqlite3_free(message);
    return false;
}

bool ServicesDatabase::Open(const std::string& path, std::string* error) {
    if (sqlite3_open(path.c_str(), &_db) != SQLITE_OK) {
        if (error) *error = path + ": " + (_db ? sqlite3_errmsg(_db) : "cannot open");
        return false;
    }
    // Set before the first statements, so that they too wait up to two seconds for a lock held by
    // another connection.
    sqlite3_busy_timeout(_db, 2000);
    return Exec("PRAGMA journal_mode=WAL;", error) && Exec(kSchema, error);
}

// The event row and its property rows go into one transaction, so a failed insert leaves neither
// behind.
bool ServicesDatabase::AddEvent(const AnalyticsEvent& event) {
    std::lock_guard lock(_mutex);
    if (!Exec("BEGIN", nullptr)) return false;
    Statement insert = Prepare(_db,
        "INSERT INTO analytics_events (event_name, body, main_origin, content_type) "
        "VALUES (?1, ?2, ?3, ?4)");
    bool isOk = static_cast<bool>(insert);
    if (isOk) {
        Bind(insert.get(), 1, event.eventName);
        Bind(insert.get(), 2, event.body);
        Bind(insert.get(), 3, event.mainOrigin);
        Bind(insert.get(), 4, event.contentType);
        isOk = sqlite3_step(insert.get()) == SQLITE_DONE;
    }
    // Has to be read before the loop, because each property inserted there changes the
    // connection's last row id.
    const sqlite3_int64 eventId = sqlite3_last_insert_rowid(_db);
    Statement property = Prepare(_db,
        "INSERT INTO analytics_properties (event_id, position, key, value) VALUES (?1, ?2, ?3, ?4)");
    isOk = isOk && static_cast<bool>(property);
    for (std::size_t i = 0; isOk && i < event.properties.size(); ++i) {
        // A statement that has been stepped must be reset before new values can be bound to it.
        sqlite3_reset(property.get());
        sqlite3_bind_int64(property.get(), 1, eventId);
        sqlite3_bind_int(property.get(), 2, static_cast<int>(i));
        Bind(property.get(), 3, event.properties[i].first);
        Bind(property.get(), 4, event.properties[i].second);
        isOk = sqlite3_step(property.get()) == SQLITE_DONE;
    }
    Exec(isOk ? "COMMIT" : "ROLLBACK", nullptr);
    return isOk;
}

// A single insert is a transaction of its own, so no BEGIN is needed here.
bool ServicesDatabase::AddReview(const Review& review) {
    std::lock_guard lock(_mutex);
    Statement insert = Prepare(_db,
        "INSERT INTO reviews (app_bundle, stars, app_version, platform, feedback) "
        "VALUES (?1, ?2, ?3, ?4, ?5)");
    if (!insert) return false;
    Bind(insert.get(), 1, review.appBundle);
    sqlite3_bind_int(insert.get(), 2, review.stars);
    Bind(insert.get(), 3, review.appVersion);
    Bind(insert.get(), 4, review.platform);
    Bind(insert.get(), 5, review.feedback);
    return sqlite3_step(insert.get()) == SQLITE_DONE;
}

}  // namespace hl::services
