#pragma once
// Reads an analytics request body: standard Base64 of AES-128-ECB (PKCS#7) ciphertext under the
// analytics passphrase, holding {"eventName":"...","custom_params":{"key":"text",...}}.
#include <optional>
#include <string>

#include "tools/services/ServicesDatabase.h"

namespace hl::services {

// The event (body, name, properties in order), or nothing with *error saying why.
std::optional<AnalyticsEvent> DecodeAnalyticsBody(const std::string& base64Body,
                                                  const std::string& passphrase,
                                                  std::string* error);

}  // namespace hl::services
