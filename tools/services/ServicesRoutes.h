#pragma once
// The HTTP routes of hivelark_services:
//   GET  /api/v1/ping                          204, for a quick look that the server is up
//   GET  /api/v1/remote-config?environmentId=  the configuration file's JSON object
//   POST /api/v1/analytics/mirelkan/event      an encrypted analytics event (text/plain,
//                                              header "mainorigin: UNITY")
//   POST /api/v1/reviews                       a review form; HTTPS only
// Bad requests get a 4xx answer and are stored nowhere.
#include <httplib.h>

#include <string>

#include "tools/services/ServicesDatabase.h"

namespace hl::services {

struct ServicesConfig {
    std::string configFile;     // remote configuration; empty: {}
    std::string environmentId;  // when set, other environments get 404
    std::string passphrase;     // analytics
};

void AddRoutes(httplib::Server& server, const ServicesConfig& config, ServicesDatabase& db,
               bool isHttps);

}  // namespace hl::services
