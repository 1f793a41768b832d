/*
 * Carries out one HTTP request with libcurl, blocking the calling thread until it ends. Perform
 * copies the request's settings onto a fresh easy handle, and the callbacks fill the response's
 * body and headers and the shared progress while the transfer runs. Afterwards the curl code and
 * the HTTP status are turned into one WebRequestResult. Curl holds plain pointers to the sink,
 * response, progress and request body, so these must outlive curl_easy_perform.
 */
#include <curl/curl.h>

#include <algorithm>
#include <limits>
#include <mutex>

#include "engine/web/WebRequest.h"

namespace Engine {

namespace {

void GlobalInit() {
    // Requests run on several threads at once; call_once lets one of them initialise libcurl while
    // the others wait for it to finish.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct BodySink {
    std::string* body;
    uint64_t max;
    bool tooLarge = false;
};

size_t OnBody(char* data, size_t size, size_t n, void* user) {
    auto* sink = static_cast<BodySink*>(user);
    // Checked before appending, so the body never passes max: with a max of 10 and 8 bytes held, a
    // chunk of 2 fits and one of 3 ends the transfer.
    if (sink->body->size() + size * n > sink->max) {
        sink->tooLarge = true;
        return 0; // stops the transfer
    }
    sink->body->append(data, size * n);
    return size * n;
}

// Receives one header line per call. The status line and the closing blank line have no colon and
// are skipped; splitting at the first colon keeps later ones in the value.
size_t OnHeader(char* data, size_t size, size_t n, void* user) {
    std::string line(data, size * n);
    auto colon = line.find(':');
    if (colon != std::string::npos) {
        std::string name = line.substr(0, colon);
        std::string value = line.substr(colon + 1);
        auto trim = [](std::string& s) {
            while (!s.empty() && (s.back() == '\r' || s.back() == '\n' || s.back() == ' '))
                s.pop_back();
            while (!s.empty() && s.front() == ' ')
                s.erase(s.begin());
        };
        trim(name);
        trim(value);
        static_cast<WebHeaders*>(user)->emplace_back(name, value);
    }
    return size * n;
}

// A limit in seconds as libcurl's milliseconds, a huge one held to what a long takes.
long Millis(double seconds) {
    // 1.5 seconds gives 1500. Half of the maximum is used because the full one can round up as a
    // double and no longer fit a long.
    return static_cast<long>(
        std::min(seconds * 1000, static_cast<double>(std::numeric_limits<long>::max() / 2)));
}

// libcurl also calls this while no data arrives, so an abort reaches a silent peer too. The total
// stays 0 while the length is unknown. A non-zero return ends the transfer with
// CURLE_ABORTED_BY_CALLBACK.
int OnProgress(void* user, curl_off_t dltotal, curl_off_t dlnow, curl_off_t, curl_off_t) {
    auto* p = static_cast<WebTransport::Progress*>(user);
    p->total = static_cast<uint64_t>(dltotal);
    p->downloaded = static_cast<uint64_t>(dlnow);
    return p->Aborted() ? 1 : 0;
}

} // namespace

WebResponse CurlTransport::Perform(const WebRequestDef& def, Progress& progress) {
    GlobalInit();
    WebResponse resp;
    CURL* curl = curl_easy_init();
    if (!curl) {
        resp.result = WebRequestResult::ConnectionError;
        resp.error = "Cannot start a request";
        return resp;
    }
    curl_slist* headers = nullptr;
    // curl_slist_append copies the text, so the temporary string may go at once.
    for (auto& [k, v] : def.headers)
        headers = curl_slist_append(headers, (k + ": " + v).c_str());
    curl_easy_setopt(curl, CURLOPT_URL, def.url.c_str());
    // Keeps libcurl from using signals for time-outs, which does not work with many threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (def.method == "GET") {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    } else if (def.method == "HEAD") {
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    } else {
        // Every other method, POST included, sends its body this way. POSTFIELDS does not copy the
        // data, and the explicit size lets zero bytes through.
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, def.method.c_str());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, def.body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(def.body.size()));
    }
    if (headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    if (def.timeoutSeconds > 0) curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, Millis(def.timeoutSeconds));
    if (def.connectTimeoutSeconds > 0)
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, Millis(def.connectTimeoutSeconds));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
    BodySink sink{&resp.body, def.maxResponseBytes};
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    // A declared length over the limit fails before the body comes.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(def.maxResponseBytes));
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &resp.headers);
    // Progress calls are off by default; without this line neither progress nor aborts would work.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &progress);

    CURLcode rc = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &resp.responseCode);
    // Tested first, because a transfer stopped by OnBody comes back as a plain write error that
    // would hide the real cause.
    if (sink.tooLarge || rc == CURLE_FILESIZE_EXCEEDED) {
        resp.result = WebRequestResult::DataProcessingError;
        resp.error = "The response is larger than the limit of " + std::to_string(def.maxResponseBytes) +
                     " bytes for " + def.url;
        resp.body.clear();
        resp.body.shrink_to_fit();
    } else if (rc == CURLE_OPERATION_TIMEDOUT) {
        resp.result = WebRequestResult::ConnectionError;
        resp.timedOut = true;
        resp.error = std::string("no answer in time from ") + def.url + " (" + curl_easy_strerror(rc) + ")";
    } else if (rc != CURLE_OK) {
        resp.result = WebRequestResult::ConnectionError;
        resp.error = rc == CURLE_ABORTED_BY_CALLBACK ? "Request aborted" : curl_easy_strerror(rc);
    } else if (resp.responseCode >= 400) {
        // Body and headers are kept, so the caller can read the server's explanation; 399 still
        // counts as success, 400 does not.
        resp.result = WebRequestResult::ProtocolError;
        resp.error = "HTTP/1.1 " + std::to_string(resp.responseCode);
    } else {
        resp.result = WebRequestResult::Success;
    }
    // The handle uses the list during the transfer, so it is freed only now.
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return resp;
}

} // namespace Engine
