#include "qt/label_jobs.h"

#include <mutex>
#include <thread>

// What a thread shares with the jobs: the jobs, until they go.
struct label_jobs::link {
  std::mutex m;
  label_jobs* owner;
};

label_jobs::label_jobs(QObject* parent) : QObject(parent), link_(std::make_shared<link>()) {
  link_->owner = this;
}

label_jobs::~label_jobs() {
  const std::lock_guard<std::mutex> lock(link_->m);
  link_->owner = nullptr;
}

void label_jobs::start(work w) {
  ++running_;
  // Detached: closing the dialog must not wait for a print service that
  // does not answer.
  std::thread([l = link_, w = std::move(w)] {
    std::function<void()> done = w();
    const std::lock_guard<std::mutex> lock(l->m);
    if (label_jobs* owner = l->owner)
      QMetaObject::invokeMethod(
          owner,
          [owner, done = std::move(done)] {
            --owner->running_;
            if (done)
              done();
          },
          Qt::QueuedConnection);
  }).detach();
}
