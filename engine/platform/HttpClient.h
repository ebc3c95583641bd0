#pragma once
// Non-blocking HTTP(S) over the libcurl multi interface, polled once per frame (FrameStart), so
// no request ever blocks a frame. Every request has a whole-transfer timeout; proxies from the
// environment are never used, redirects are not followed and answers are capped in size.
//
//   HttpRequest request;
//   request.method = "POST";
//   request.url = base + "/api/v1/reviews";
//   request.contentType = "application/x-www-form-urlencoded";
//   request.body = form;
//   HttpOperationPtr op = HttpClient::Send(std::move(request));
//   co_await WaitFor(op);
//   if (op->response().IsSuccess()) ...
//
// Nothing is created (no curl handle, no socket) until the first Send.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/AsyncOperation.h"

namespace hl {

struct HttpRequest {
    std::string method = "GET";  // GET or POST
    std::string url;             // http:// or https:// only
    std::vector<std::pair<std::string, std::string>> headers;
    std::string contentType;  // POST body type; empty: none sent
    std::string body;
    double timeoutSeconds = 10;  // the whole transfer, connection included
    std::string caFile;          // HTTPS: the certificates to trust; empty: the system's
    // Only open the connection (a reachability probe); no request is sent.
    bool isConnectOnly = false;
};

struct HttpResponse {
    bool isTransferComplete = false;  // the exchange finished (any status)
    long status = 0;
    std::string body;
    std::string error;  // transport error text when the transfer did not complete
    bool IsSuccess() const { return isTransferComplete && status >= 200 && status < 300; }
    // "status 500", "timed out", ... for one log line; never contains the body.
    std::string Describe() const;
};

class HttpOperation : public AsyncOperation {
public:
    const HttpResponse& response() const { return _response; }
    // Stops the transfer; the operation completes with the error "aborted".
    void Abort();

private:
    friend struct HttpOperationAccess;
    HttpResponse _response;
    void* _easy = nullptr;  // CURL*
    void* _headers = nullptr;  // curl_slist*
    std::string _requestBody;
};

using HttpOperationPtr = std::shared_ptr<HttpOperation>;

class HttpClient {
public:
    static constexpr std::size_t _constMaxAnswerBytes = 1 << 20;

    // Starts a request; the operation completes on a later frame. A request that cannot start
    // (bad scheme, no URL) completes at the next poll with an error.
    static HttpOperationPtr Send(HttpRequest request);
    // Advances every transfer without waiting and completes the finished ones.
    static void Poll();
    static std::size_t InFlight();
    // Drops every transfer without completing it (engine reset).
    static void AbortAll();
    // Percent-encodes text for a query or a form (RFC 3986 unreserved characters stay).
    static std::string Escape(const std::string& text);
};

}  // namespace hl
