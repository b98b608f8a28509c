#pragma once

#include <QObject>
#include <functional>
#include <memory>

// Work of the labels dialog on threads of its own (a print job, a PDF of
// many pages, asking a printer its resolution), so that the dialog keeps
// painting and answering. What the work gives back runs on the GUI
// thread, unless the dialog has gone.
class label_jobs : public QObject {
  Q_OBJECT

public:
  // work runs on its own thread and returns what to do with its result.
  using work = std::function<std::function<void()>()>;

  explicit label_jobs(QObject* parent = nullptr);
  // Work still running is left to finish; its answer is dropped.
  ~label_jobs() override;

  void start(work w);
  int running() const { return running_; }

private:
  struct link;
  std::shared_ptr<link> link_;
  int running_ = 0;
};
