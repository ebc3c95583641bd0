/*
 * Runs HTTP transfers on one shared curl multi handle that a frame hook advances through Poll.
 * Send configures an easy handle and files the operation under running, or under failedAtStart
 * when it cannot start. Poll takes operations out of both lists, fills in their responses and
 * completes them last. The lists hold shared pointers, so an operation stays alive while curl has
 * raw pointers into it. Nothing here locks, so calls have to come from one thread.
 */
#include "engine/platform/HttpClient.h"


#include <algorithm>

#include "engine/core/FrameHooks.h"
#include "engine/platform/CurlLibrary.h"

namespace hl {
namespace {

struct ClientState {
    CURLM* multi = nullptr;
    std::vector<HttpOperationPtr> running;
    // Requests that could not start; completed at the next poll so callers always wait a frame.
    std::vector<HttpOperationPtr> failedAtStart;
    bool isHooked = false;
};

ClientState& State() {
    static ClientState state;
    return state;
}

// Only once a request started (so libcurl is loaded) are there handles to work on.
const CurlLibrary& Curl() {
    return *CurlLibrary::Get();
}

// curl calls this for each piece of the body as it arrives. A return value other than the byte
// count makes curl fail the transfer with CURLE_WRITE_ERROR, which Poll reports as too large. With
// 1048000 bytes stored, a piece of 576 just fits the limit of 1048576 and one of 577 ends the
// transfer.
size_t CollectAnswer(char* data, size_t size, size_t count, void* user) {
    auto* response = static_cast<HttpResponse*>(user);
    const size_t bytes = size * count;
    if (response->body.size() + bytes > HttpClient::_constMaxAnswerBytes) return 0;  // aborts
    response->body.append(data, bytes);
    return bytes;
}

// The handle has to leave the multi handle before its cleanup, and the header list goes last
// because the easy handle refers to it. Both pointers are references and are set to null, so a
// second call does nothing.
void Release(HttpOperation& op, void*& easy, void*& headers) {
    if (easy) {
        if (State().multi) Curl().multi_remove_handle(State().multi, static_cast<CURL*>(easy));
        Curl().easy_cleanup(static_cast<CURL*>(easy));
        easy = nullptr;
    }
    if (headers) {
        Curl().slist_free_all(static_cast<curl_slist*>(headers));
        headers = nullptr;
    }
}

bool IsAllowedScheme(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

void Hook() {
    ClientState& s = State();
    if (s.isHooked) return;
    s.isHooked = true;
    FrameHooks::Add(FrameStage::FrameStart, [] { HttpClient::Poll(); }, -10);
    FrameHooks::Add(FrameStage::EngineReset, [] { HttpClient::AbortAll(); });
}

}  // namespace

// An operation that is still pending has no error text yet and reads "no answer".
std::string HttpResponse::Describe() const {
    if (!isTransferComplete) return error.empty() ? std::string("no answer") : error;
    return "status " + std::to_string(status);
}

// Friend access goes through these two helpers.
struct HttpOperationAccess {
    // The curl handle is gone before Complete runs, so code woken by the completion finds no
    // transfer attached.
    static void Finish(HttpOperation& op) {
        Release(op, op._easy, op._headers);
        op.Complete();
    }
    static void*& Easy(HttpOperation& op) { return op._easy; }
    static void*& Headers(HttpOperation& op) { return op._headers; }
    static HttpResponse& Response(HttpOperation& op) { return op._response; }
    static std::string& Body(HttpOperation& op) { return op._requestBody; }
};

void HttpOperation::Abort() {
    // A finished operation keeps the response it has.
    if (isDone()) return;
    auto& running = State().running;
    auto it = std::find_if(running.begin(), running.end(),
                           [this](const HttpOperationPtr& p) { return p.get() == this; });
    // The list may hold the last reference to this operation; without this copy, erase could
    // destroy it while Abort is still using it.
    HttpOperationPtr keep;
    if (it != running.end()) {
        keep = *it;
        running.erase(it);
    }
    _response.isTransferComplete = false;
    _response.error = "aborted";
    Release(*this, _easy, _headers);
    Complete();
}

HttpOperationPtr HttpClient::Send(HttpRequest request) {
    // Hooked before any check, since requests that fail below also need Poll to complete them.
    Hook();
    ClientState& s = State();
    auto op = std::make_shared<HttpOperation>();
    HttpResponse& response = HttpOperationAccess::Response(*op);
    if (!IsAllowedScheme(request.url)) {
        response.error = "not an http or https address";
        s.failedAtStart.push_back(op);
        return op;
    }
    const CurlLibrary* curl = CurlLibrary::Get();
    // The multi handle is made once and reused; if making it failed, the next Send tries again.
    if (curl && !s.multi) {
        curl->global_init(CURL_GLOBAL_DEFAULT);
        s.multi = curl->multi_init();
    }
    CURL* easy = curl ? curl->easy_init() : nullptr;
    if (!s.multi || !easy) {
        if (easy) curl->easy_cleanup(easy);
        response.error = "the HTTP client could not start";
        s.failedAtStart.push_back(op);
        return op;
    }
    // From here the operation owns the handle, and Release frees it.
    HttpOperationAccess::Easy(*op) = easy;
    // Converted to milliseconds, so 10 becomes 10000. The lower bound matters: curl takes a total
    // timeout of 0 as no limit, while here 0 seconds becomes 50 ms.
    const long timeoutMs = static_cast<long>(std::clamp(request.timeoutSeconds, 0.05, 600.0) * 1000);
    curl->easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl->easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl->easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl->easy_setopt(easy, CURLOPT_PROXY, "");  // never through a proxy from the environment
    curl->easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    // A handful of requests per run: no connection is kept open between them.
    curl->easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
    curl->easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl->easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    // Lets Poll get from a finished easy handle back to its operation.
    curl->easy_setopt(easy, CURLOPT_PRIVATE, op.get());
    curl->easy_setopt(easy, CURLOPT_WRITEFUNCTION, &CollectAnswer);
    curl->easy_setopt(easy, CURLOPT_WRITEDATA, &response);
    curl->easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl->easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!request.caFile.empty()) curl->easy_setopt(easy, CURLOPT_CAINFO, request.caFile.c_str());
    if (request.isConnectOnly) curl->easy_setopt(easy, CURLOPT_CONNECT_ONLY, 1L);
    curl_slist* headers = nullptr;
    if (!request.contentType.empty())
        headers = curl->slist_append(headers, ("Content-Type: " + request.contentType).c_str());
    for (const auto& [name, value] : request.headers)
        headers = curl->slist_append(headers, (name + ": " + value).c_str());
    // curl would otherwise add "Expect: 100-continue" to larger bodies and wait for it.
    headers = curl->slist_append(headers, "Expect:");
    // curl does not copy the list, so it has to outlive the transfer.
    HttpOperationAccess::Headers(*op) = headers;
    curl->easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    if (request.method == "POST") {
        // curl reads POSTFIELDS from this memory without copying it. The body therefore moves into
        // the operation before its address is taken; request itself ends with this call.
        HttpOperationAccess::Body(*op) = std::move(request.body);
        const std::string& body = HttpOperationAccess::Body(*op);
        curl->easy_setopt(easy, CURLOPT_POST, 1L);
        curl->easy_setopt(easy, CURLOPT_POSTFIELDS, body.data());
        curl->easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    }
    if (curl->multi_add_handle(s.multi, easy) != CURLM_OK) {
        Release(*op, HttpOperationAccess::Easy(*op), HttpOperationAccess::Headers(*op));
        response.error = "the request could not start";
        s.failedAtStart.push_back(op);
        return op;
    }
    s.running.push_back(op);
    return op;
}

void HttpClient::Poll() {
    ClientState& s = State();
    // Taken out first, so a request that fails to start inside a completion callback lands in the
    // emptied list and waits for the next poll.
    std::vector<HttpOperationPtr> finished = std::move(s.failedAtStart);
    s.failedAtStart.clear();
    if (s.multi && !s.running.empty()) {
        int stillRunning = 0;
        Curl().multi_perform(s.multi, &stillRunning);
        int queued = 0;
        // Removing or cleaning up a handle invalidates the message, so handles are released only
        // after this loop.
        while (CURLMsg* message = Curl().multi_info_read(s.multi, &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            CURL* easy = message->easy_handle;
            HttpOperation* raw = nullptr;
            Curl().easy_getinfo(easy, CURLINFO_PRIVATE, reinterpret_cast<char**>(&raw));
            auto it = std::find_if(s.running.begin(), s.running.end(),
                                   [raw](const HttpOperationPtr& p) { return p.get() == raw; });
            if (it == s.running.end()) continue;
            HttpOperationPtr op = *it;
            s.running.erase(it);
            HttpResponse& response = HttpOperationAccess::Response(*op);
            // CURLE_OK covers any HTTP status, 404 included. A connect-only probe has no response,
            // so its status stays 0.
            if (message->data.result == CURLE_OK) {
                response.isTransferComplete = true;
                Curl().easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
            } else {
                response.error = message->data.result == CURLE_WRITE_ERROR
                                     ? std::string("the answer is too large")
                                     : std::string(Curl().easy_strerror(message->data.result));
                response.body.clear();
            }
            finished.push_back(op);
        }
    }
    // Completion callbacks may start new requests, so they run after the bookkeeping.
    for (auto& op : finished) HttpOperationAccess::Finish(*op);
}

// Requests that failed to start count until the next poll takes them.
std::size_t HttpClient::InFlight() {
    return State().running.size() + State().failedAtStart.size();
}

// The multi handle stays, ready for a later Send.
void HttpClient::AbortAll() {
    ClientState& s = State();
    auto running = std::move(s.running);
    s.running.clear();
    s.failedAtStart.clear();
    for (auto& op : running)
        Release(*op, HttpOperationAccess::Easy(*op), HttpOperationAccess::Headers(*op));
}

std::string HttpClient::Escape(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    // Unsigned, so that c >> 4 stays within 0 to 15 for bytes from 0x80 on. A space (0x20) becomes
    // "%20", and the two bytes C3 A9 become "%C3%A9".
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

}  // namespace hl
