/*
 * Performs a blocking GET through libcurl and turns each outcome into a Response. The address is
 * checked first, then curl feeds the body through a callback that enforces the byte cap, while a
 * second callback polls the caller's cancel flag. A failed request comes back with an error text
 * and an empty body.
 */
#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <mutex>

namespace ns {

namespace {

struct Sink {
    std::string* body;
    std::size_t cap;
    bool overflow = false;
};

std::size_t write(char* data, std::size_t size, std::size_t n, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const std::size_t bytes = size * n;
    // A chunk that would pass the cap is refused whole: with a cap of 100 and 90 bytes stored, 10
    // more fit but 11 do not.
    if (sink->body->size() + bytes > sink->cap) {
        sink->overflow = true;
        return 0; // stops the transfer
    }
    sink->body->append(data, bytes);
    return bytes;
}

int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* cancel = static_cast<const std::atomic<bool>*>(user);
    return cancel && cancel->load() ? 1 : 0; // non-zero aborts
}

void globalInit() {
    static std::once_flag once;
    // Several workers may make their first request together, so the process-wide set-up is run
    // exactly once.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

bool HttpClient::isFetchable(std::string_view url) {
    std::string_view rest;
    if (url.substr(0, 7) == "http://")
        rest = url.substr(7);
    else if (url.substr(0, 8) == "https://")
        rest = url.substr(8);
    else
        return false;
    if (rest.empty() || rest.front() == '/') return false;
    // The cast matters where char is signed: bytes from 0x80 up would otherwise be negative and
    // count as control characters.
    for (const char c : url)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
    return true;
}

HttpClient::Response HttpClient::get(const std::string& url, const Limits& limits, const std::atomic<bool>* cancel) {
    Response r;
    if (!isFetchable(url)) {
        r.error = "not an http or https address";
        return r;
    }
    globalInit();
    CURL* curl = curl_easy_init();
    if (!curl) {
        r.error = "could not start a transfer";
        return r;
    }
    Sink sink{&r.body, limits.maxBytes};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.maxSeconds * 1000.0));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.maxSeconds * 1000.0));
    // Keeps curl from using signals for timeouts, which do not suit a multi-threaded program.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Refuses early when the server announces the size; write() catches bodies whose size is not
    // known beforehand.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &write);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    if (cancel) {
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &progress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, cancel);
        // Curl leaves the progress callback off by default, so cancelling depends on this.
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    }
    const CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.status);
    curl_easy_cleanup(curl);
    // Tested first, since a refused chunk would otherwise be reported as a plain write error.
    if (sink.overflow || code == CURLE_FILESIZE_EXCEEDED) {
        r.error = "larger than " + std::to_string(limits.maxBytes) + " bytes";
    } else if (code != CURLE_OK) {
        r.error = curl_easy_strerror(code);
    } else if (r.status < 200 || r.status >= 300) {
        r.error = "HTTP status " + std::to_string(r.status);
    } else {
        r.ok = true;
        return r;
    }
    r.body.clear();
    return r;
}

} // namespace ns
