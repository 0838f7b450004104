/*
 * Queues download jobs for a small pool of threads that share one deque, guarded by a mutex and a
 * condition variable. A fetch wraps its transfer in a job; the worker that takes it does the
 * blocking request, and for pictures the decoding, then posts a closure that hands the result to
 * the caller. Destruction drops queued jobs, cancels running transfers and joins the threads.
 */
#include "platform/net/Downloader.h"

#include "platform/core/Engine.h"

#include <stb/stb_image.h>

namespace ns {

Downloader::Downloader() {
    for (int i = 0; i < kWorkers; ++i)
        workers_.emplace_back([this] { run(); });
}

Downloader::~Downloader() {
    {
        // Setting the flag under the mutex keeps a worker from missing the wake-up between testing
        // its condition and going to sleep.
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear(); // abandoned: their callbacks never run
    }
    cancel_ = true; // transfers under way end at once
    wake_.notify_all();
    // The threads use this object's members, so they must all have ended before those are
    // destroyed.
    for (auto& w : workers_)
        w.join();
}

Downloader& Downloader::of(Engine& engine) {
    return engine.installed<Downloader>("Downloader");
}

void Downloader::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_) return;
        auto job = std::move(jobs_.front());
        jobs_.pop_front();
        // Released while the job runs; otherwise the workers would take turns and submit() would
        // block for a whole transfer.
        lock.unlock();
        job();
        lock.lock();
    }
}

void Downloader::submit(std::function<void()> job) {
    {
        const std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void Downloader::fetchText(std::string url, HttpClient::Limits limits,
                           std::function<void(HttpClient::Response)> done) {
    Engine* engine = &this->engine();
    submit([this, engine, url = std::move(url), limits, done = std::move(done)] {
        // Held by shared_ptr because std::function needs a copyable closure; the result itself is
        // moved to the callback.
        auto response = std::make_shared<HttpClient::Response>(HttpClient::get(url, limits, &cancel_));
        if (cancel_) return;
        engine->mainLoop().post([done, response] { done(std::move(*response)); });
    });
}

void Downloader::fetchImage(std::string url, HttpClient::Limits limits, std::function<void(DownloadedImage)> done) {
    Engine* engine = &this->engine();
    submit([this, engine, url = std::move(url), limits, done = std::move(done)] {
        const HttpClient::Response response = HttpClient::get(url, limits, &cancel_);
        if (cancel_) return;
        auto image = std::make_shared<DownloadedImage>();
        if (response.ok)
            *image = decode(response.body);
        else
            image->error = response.error;
        engine->mainLoop().post([done, image] { done(std::move(*image)); });
    });
}

DownloadedImage Downloader::decode(const std::string& bytes) {
    DownloadedImage out;
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                            static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!pixels) {
        out.error = std::string("not an image (") + stbi_failure_reason() + ")";
        return out;
    }
    // Pictures larger than a promotion button needs are refused, not scaled: 4096 on a side at most.
    if (w <= 0 || h <= 0 || w > 4096 || h > 4096) {
        stbi_image_free(pixels);
        out.error = "image of " + std::to_string(w) + " x " + std::to_string(h) + " pixels is too large";
        return out;
    }
    out.ok = true;
    out.width = w;
    out.height = h;
    // Four channels were requested whatever the file holds, so 2 x 3 pixels give 24 bytes.
    out.rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    stbi_image_free(pixels);
    return out;
}

} // namespace ns
