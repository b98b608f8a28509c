#include "qt/print_runner.h"

#include <mutex>
#include <thread>

// What a job's thread shares with the runner: the runner, until it goes.
struct print_runner::link {
  std::mutex m;
  print_runner* owner;
};

print_runner::print_runner(QObject* parent) : QObject(parent), link_(std::make_shared<link>()) {
  link_->owner = this;
}

print_runner::~print_runner() {
  const std::lock_guard<std::mutex> lock(link_->m);
  link_->owner = nullptr;
}

void print_runner::start(unsigned serial, page_content page, print_target target,
                         submitter submit) {
  // Detached: closing the window must not wait for a print service that
  // does not answer.
  std::thread([l = link_, serial, page = std::move(page), target = std::move(target),
               submit = std::move(submit)] {
    const print_result result = submit(page, target);
    const std::lock_guard<std::mutex> lock(l->m);
    if (print_runner* owner = l->owner)
      QMetaObject::invokeMethod(
          owner, [owner, serial, result] { emit owner->finished(serial, result); },
          Qt::QueuedConnection);
  }).detach();
}
