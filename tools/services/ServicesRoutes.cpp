/*
 * Answers the game's requests on whichever server it is given, so the plain and the HTTPS port
 * share one set of handlers. A handler that stores something checks the headers first, then
 * decodes and checks the body, and reaches the database only when the whole request has passed;
 * the first failed check answers and returns. The handlers hold references to the configuration
 * and the database, so both must outlive the server. The remote configuration is read from disk
 * again for each request.
 */
#include "tools/services/ServicesRoutes.h"

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "tools/services/AnalyticsDecoder.h"
#include "tools/services/FormDecoder.h"

namespace hl::services {
namespace {

constexpr std::size_t kMaxConfigBytes = 64 * 1024;
// A review at this limit fits under the 64 KB payload cap: 2000 four-byte UTF-8 characters, with
// each byte percent-encoded as three, take 24000 bytes.
constexpr std::size_t kMaxFeedbackCharacters = 2000;

void Answer(httplib::Response& res, int status, const std::string& text) {
    res.status = status;
    res.set_content(text + "\n", "text/plain; charset=utf-8");
}

void LogRequest(const httplib::Request& req, const httplib::Response& res, bool isHttps) {
    std::printf("%s %s %s -> %d\n", isHttps ? "https" : "http", req.method.c_str(),
                req.path.c_str(), res.status);
    // Flushed per request so that a reader behind a pipe, where stdout is fully buffered, sees the
    // line at once.
    std::fflush(stdout);
}

// Accepts the type alone or followed directly by parameters: "text/plain; charset=utf-8" passes
// for "text/plain", "text/plainer" does not. A missing header reads as an empty string and fails.
bool HasContentType(const httplib::Request& req, const std::string& type) {
    const std::string value = req.get_header_value("Content-Type");
    if (value.compare(0, type.size(), type) != 0) return false;
    return value.size() == type.size() || value[type.size()] == ';';
}

void RemoteConfig(const httplib::Request& req, httplib::Response& res, const ServicesConfig& config) {
    // A request without the parameter yields an empty string, which differs from a set identifier
    // and so gets 404 too.
    if (!config.environmentId.empty() &&
        req.get_param_value("environmentId") != config.environmentId)
        return Answer(res, 404, "unknown environment");
    if (config.configFile.empty()) {
        res.set_content("{}", "application/json");
        return;
    }
    std::ifstream in(config.configFile, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // A file that cannot be opened fails here; an empty one passes and is refused after the parse
    // below.
    if (!in || text.str().size() > kMaxConfigBytes)
        return Answer(res, 500, "the configuration file cannot be read");
    // With exceptions off, bad JSON comes back as a discarded value, which is not an object, so
    // one test covers syntax errors and arrays alike. The ordered type keeps the file's key order.
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(text.str(), nullptr, false);
    if (!json.is_object()) return Answer(res, 500, "the configuration file is not a JSON object");
    res.set_content(json.dump(), "application/json");
}

void AnalyticsEventRoute(const httplib::Request& req, httplib::Response& res,
                         const ServicesConfig& config, ServicesDatabase& db) {
    if (req.get_header_value("mainorigin") != "UNITY")
        return Answer(res, 400, "missing or wrong mainorigin header");
    if (!HasContentType(req, "text/plain")) return Answer(res, 415, "expected text/plain");
    std::string error;
    std::optional<AnalyticsEvent> event = DecodeAnalyticsBody(req.body, config.passphrase, &error);
    if (!event) return Answer(res, 400, error);
    // The decoder is given only the body, so the two headers are added here, the content type with
    // any parameters it had.
    event->mainOrigin = req.get_header_value("mainorigin");
    event->contentType = req.get_header_value("Content-Type");
    if (!db.AddEvent(*event)) return Answer(res, 500, "the event could not be stored");
    Answer(res, 200, "ok");
}

std::optional<Review> ReadReview(const FormFields& fields, std::string* error) {
    static const std::set<std::string> kNames{"appBundle", "stars", "appVersion", "platform",
                                              "feedback"};
    auto fail = [error](const std::string& why) -> std::optional<Review> {
        *error = why;
        return std::nullopt;
    };
    std::map<std::string, std::string> values;
    for (const auto& [name, value] : fields) {
        if (!kNames.count(name)) return fail("unknown field " + name);
        if (!values.emplace(name, value).second)
            return fail("field " + name + " given twice");
    }
    // The names are known and distinct by now, so an equal count means that all five are present
    // and the lookups below insert nothing.
    if (values.size() != kNames.size()) return fail("a field is missing");
    Review review;
    review.appBundle = values["appBundle"];
    review.appVersion = values["appVersion"];
    review.platform = values["platform"];
    review.feedback = values["feedback"];
    const std::string& stars = values["stars"];
    // Exactly one digit: "3" becomes 3, while "10", "05" and an empty value fail.
    if (stars.size() != 1 || stars[0] < '1' || stars[0] > '5')
        return fail("stars must be 1 to 5");
    review.stars = stars[0] - '0';
    if (review.appBundle != "com.Varnotel.Hivelark" &&
        review.appBundle != "com.Varnotel.Hivelark.apkpure")
        return fail("unknown appBundle");
    if (review.platform != "google" && review.platform != "amazon" && review.platform != "apkpure")
        return fail("unknown platform");
    if (review.appVersion.empty() || review.appVersion.size() > 32)
        return fail("bad appVersion");
    if (review.feedback.empty() || CountCharacters(review.feedback) > kMaxFeedbackCharacters)
        return fail("feedback must be 1 to 2000 characters");
    return review;
}

void ReviewRoute(const httplib::Request& req, httplib::Response& res, ServicesDatabase& db) {
    if (!HasContentType(req, "application/x-www-form-urlencoded"))
        return Answer(res, 415, "expected application/x-www-form-urlencoded");
    std::optional<FormFields> fields = DecodeForm(req.body);
    if (!fields) return Answer(res, 400, "malformed form");
    std::string error;
    std::optional<Review> review = ReadReview(*fields, &error);
    if (!review) return Answer(res, 400, error);
    if (!db.AddReview(*review)) return Answer(res, 500, "the review could not be stored");
    Answer(res, 200, "ok");
}

}  // namespace

void AddRoutes(httplib::Server& server, const ServicesConfig& config, ServicesDatabase& db,
               bool isHttps) {
    server.set_payload_max_length(64 * 1024);
    server.set_read_timeout(10, 0);
    server.set_write_timeout(10, 0);
    server.set_keep_alive_timeout(1);
    // isHttps is copied because the parameter is gone by the time a request is logged.
    server.set_logger([isHttps](const httplib::Request& req, const httplib::Response& res) {
        LogRequest(req, res, isHttps);
    });
    server.set_exception_handler(
        [](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
            Answer(res, 500, "internal error");
        });
    server.Get("/api/v1/ping", [](const httplib::Request&, httplib::Response& res) {
        res.status = 204;
    });
    server.Get("/api/v1/remote-config", [&config](const httplib::Request& req, httplib::Response& res) {
        RemoteConfig(req, res, config);
    });
    server.Post("/api/v1/analytics/mirelkan/event",
                [&config, &db](const httplib::Request& req, httplib::Response& res) {
                    AnalyticsEventRoute(req, res, config, db);
                });
    // Registered on the plain server too, which therefore answers 403 instead of 404; ReviewRoute
    // itself does not check the transport.
    server.Post("/api/v1/reviews", [&db, isHttps](const httplib::Request& req, httplib::Response& res) {
        if (!isHttps) return Answer(res, 403, "reviews are taken over HTTPS only");
        ReviewRoute(req, res, db);
    });
}

}  // namespace hl::services
