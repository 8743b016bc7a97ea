/*
 * Runs requests one at a time on a worker thread and hands results back through an HttpJob shared
 * with the caller's handle. send queues a job, work fetches it and stores the result, and the
 * handle polls for it. The worker's mutex guards the queue and the running job, while each job's
 * own mutex guards its result; where both are held, the worker's is taken first.
 */
#include "engine/net/http_worker.h"

#include "engine/net/url.h"

namespace hs::net {

struct HttpJob {
  HttpRequest request;
  std::stop_source stop;  // abandoned by its handle, or its worker shut down
  std::mutex mutex;
  std::optional<HttpResult> result;

  void complete(HttpResult value) {
    std::lock_guard lock(mutex);
    result = std::move(value);
  }
  void cancel() {
    stop.request_stop();
    HttpResult cancelled;
    cancelled.error = HttpError::Cancelled;
    cancelled.message = "request to " + withoutQuery(request.url) + " cancelled";
    complete(std::move(cancelled));
  }
};

PendingHttp::~PendingHttp() { abandon(); }

PendingHttp& PendingHttp::operator=(PendingHttp&& other) noexcept {
  if (this != &other) {
    abandon();
    job_ = std::move(other.job_);
  }
  return *this;
}

void PendingHttp::abandon() {
  if (job_) job_->stop.request_stop();
  job_.reset();
}

bool PendingHttp::ready() const {
  if (!job_) return false;
  std::lock_guard lock(job_->mutex);
  return job_->result.has_value();
}

std::optional<HttpResult> PendingHttp::take() {
  if (!job_) return std::nullopt;
  std::optional<HttpResult> result;
  {
    std::lock_guard lock(job_->mutex);
    result.swap(job_->result);
  }
  // Lets go of the job only once a result came out, so an early call leaves the handle valid.
  if (result) job_.reset();
  return result;
}

HttpWorker::HttpWorker(HttpOptions options)
    : client_(options), worker_([this](std::stop_token stop) { work(stop); }) {}

HttpWorker::~HttpWorker() {
  // This lock ends with the destructor body, before worker_ is destroyed and joined; work() needs
  // the same mutex to finish.
  std::lock_guard lock(mutex_);
  for (const auto& job : queue_) job->cancel();
  queue_.clear();
  if (running_) running_->stop.request_stop();  // its fetch ends Cancelled and is completed by work()
}

PendingHttp HttpWorker::send(HttpRequest request) {
  auto job = std::make_shared<HttpJob>();
  job->request = std::move(request);
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(job);
  }
  wake_.notify_one();
  return PendingHttp(std::move(job));
}

void HttpWorker::work(std::stop_token stop) {
  while (true) {
    std::shared_ptr<HttpJob> job;
    {
      std::unique_lock lock(mutex_);
      if (!wake_.wait(lock, stop, [this] { return !queue_.empty(); })) return;
      job = std::move(queue_.front());
      queue_.pop_front();
      if (job->stop.stop_requested()) continue;  // abandoned while it waited
      // Set under the lock that emptied the queue slot, so the destructor finds the job in one
      // place or the other.
      running_ = job;
    }
    // No lock is held here, so send and ready never wait on the network.
    HttpResult result = client_.fetch(job->request, job->stop.get_token());
    job->complete(std::move(result));
    std::lock_guard lock(mutex_);
    running_.reset();
  }
}

}  // namespace hs::net
