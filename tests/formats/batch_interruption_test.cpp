#include "cli/batch.h"
#include "cli/interruption.h"
#include "code39/patterns.h"
#include "messages/messages.h"
#include "posix/thread_lock.h"
#include "support/recording_surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// Each case starts and ends with no stop asked.
class BatchStop : public ::testing::Test {
protected:
  void SetUp() override {
    code39::loadpatterns();
    interruption::clear();
  }
  void TearDown() override { interruption::clear(); }

  std::vector<std::size_t> written;
  std::vector<std::u16string> said;
  batch::message_sink say = [this](const std::u16string& m) { said.push_back(m); };
  // Writes every line; the stop comes while line stop_at is written.
  batch::symbol_writer writer(std::size_t stop_at, int status) {
    return [this, stop_at, status](const symbol_drawing&, std::size_t n) {
      if (n == stop_at)
        interruption::request(status);
      written.push_back(n);
      return std::u16string();
    };
  }
};

} // namespace

TEST_F(BatchStop, TheFileBeingWrittenIsFinishedTheNextNotBegunTheLastNamed) {
  // Line 2 is refused before the stop: the line named is the last written.
  const auto lines = batch::read_list("UNO\n#\nTRE\nQUATTRO\nCINQUE");
  EXPECT_EQ(batch::run_batch(lines, plain_upper, writer(3, 143), say), 143);
  EXPECT_EQ(written, (std::vector<std::size_t>{1, 3}));
  ASSERT_EQ(said.size(), 2u);
  EXPECT_EQ(said[0].rfind(u"riga 2: ", 0), 0u);
  EXPECT_EQ(said[1], u"quendle: interrotto: l'ultima riga scritta \u00E8 la 3");
}

TEST_F(BatchStop, AStopBeforeTheFirstLineWritesNothing) {
  interruption::request(130);
  interruption::request(143); // the first stop asked is the one kept
  EXPECT_EQ(batch::run_batch(batch::read_list("A\nB"), plain_upper, writer(0, 0), say), 130);
  EXPECT_TRUE(written.empty());
  EXPECT_EQ(said, (std::vector<std::u16string>{u"quendle: interrotto: nessun file scritto"}));
}

TEST_F(BatchStop, AStopDuringTheLastLineEndsTheBatchAsWritten) {
  EXPECT_EQ(batch::run_batch(batch::read_list("A\nB"), plain_upper, writer(2, 130), say),
            batch::exit_written);
  EXPECT_EQ(written, (std::vector<std::size_t>{1, 2}));
  EXPECT_TRUE(said.empty());
}

TEST_F(BatchStop, OnePdfStoppedBeforeItsLastPageIsNotWritten) {
  const auto lines = batch::read_list("A\nB\nC");
  // Counts the files named: a PDF is named only at its commit.
  std::size_t pdfs = 0;
  struct counted : file_sink {
    std::size_t& named;
    explicit counted(std::size_t& n) : named(n) {}
    void append(std::string_view) override {}
    std::u16string commit() override {
      ++named;
      return {};
    }
  };
  const batch::file_opener write_pdf = [&] { return std::make_unique<counted>(pdfs); };
  // The stop comes while the second page is drawn.
  const auto upper_stopping_at_b = [](const std::u16string& text) {
    if (text == u"B")
      interruption::request(129);
    return plain_upper(text);
  };
  EXPECT_EQ(batch::run_batch_into_pdf(lines, upper_stopping_at_b, write_pdf, say), 129);
  EXPECT_EQ(pdfs, 0u);
  EXPECT_EQ(said, (std::vector<std::u16string>{u"quendle: interrotto: nessun file scritto"}));
  interruption::clear();
  said.clear();
  EXPECT_EQ(batch::run_batch_into_pdf(lines, plain_upper, write_pdf, say), batch::exit_written);
  EXPECT_EQ(pdfs, 1u);
}

namespace {

// Jobs on threads of their own, as the Qt program runs them; runs counts
// the times the threads are made.
batch::batch_jobs on_threads(int jobs, int* runs = nullptr) {
  return {jobs,
          [runs](int n, const std::function<void(int)>& work) {
            if (runs)
              ++*runs;
            std::vector<std::thread> threads;
            for (int worker = 1; worker < n; ++worker)
              threads.emplace_back(work, worker);
            work(0);
            for (std::thread& t : threads)
              t.join();
          },
          std::make_shared<thread_lock>(),
          {}};
}

} // namespace

TEST_F(BatchStop, EightJobsWriteAndSayWhatOneDoes) {
  std::string list;
  for (std::size_t n = 1; n <= 2000; ++n)
    list += (n % 37 == 3   ? std::string()
             : n % 41 == 7 ? "Lotto#" + std::to_string(n)
             : n % 43 == 9 ? std::string(200, 'X')
                           : "L-" + std::to_string(n)) +
            "\n";
  const auto lines = batch::read_list(list);
  std::mutex lock;
  std::vector<std::pair<std::size_t, std::u16string>> files[2];
  std::vector<std::u16string> messages[2];
  int status[2];
  for (int run = 0; run < 2; ++run) {
    const auto write = [&, run](const symbol_drawing& s, std::size_t n) {
      const std::lock_guard<std::mutex> hold(lock);
      files[run].emplace_back(n, s.outcome.encoded);
      // A file the platform could not write is named as a refused line is.
      return n % 53 == 0 ? std::u16string(u"file di sola lettura") : std::u16string();
    };
    const auto tell = [&, run](const std::u16string& m) { messages[run].push_back(m); };
    status[run] = batch::run_batch(batch::lines_of(lines), plain_upper, write, tell, {},
                                   on_threads(run ? 8 : 1));
  }
  std::sort(files[1].begin(), files[1].end());
  EXPECT_EQ(files[0], files[1]);
  EXPECT_EQ(messages[0], messages[1]);
  EXPECT_EQ(status[0], batch::exit_failed);
  EXPECT_EQ(status[1], status[0]);
  EXPECT_GT(messages[0].size(), 100u);
}

TEST_F(BatchStop, AStopAmongEightJobsLeavesTheFirstLinesWrittenAndNoneAfter) {
  std::string list;
  for (std::size_t n = 1; n <= 5000; ++n)
    list += (n % 10 == 4 ? "#" : "L-" + std::to_string(n)) + "\n";
  std::mutex lock;
  const auto write = [&](const symbol_drawing&, std::size_t n) {
    if (n == 700)
      interruption::request(130);
    const std::lock_guard<std::mutex> hold(lock);
    written.push_back(n);
    return std::u16string();
  };
  EXPECT_EQ(batch::run_batch(batch::lines_of(batch::read_list(list)), plain_upper, write, say, {},
                             on_threads(8)),
            130);
  std::sort(written.begin(), written.end());
  ASSERT_FALSE(written.empty());
  const std::size_t last = written.back();
  EXPECT_GE(last, 700u);
  EXPECT_LT(last, 5000u);
  // Every line up to the last one written, but the refused ones, and none after.
  std::vector<std::size_t> first_lines;
  for (std::size_t n = 1; n <= last; ++n)
    if (n % 10 != 4)
      first_lines.push_back(n);
  EXPECT_EQ(written, first_lines);
  ASSERT_FALSE(said.empty());
  const std::string number = std::to_string(last);
  EXPECT_EQ(said.back(), u"quendle: interrotto: l'ultima riga scritta \u00E8 la " +
                             std::u16string(number.begin(), number.end()));
  // The refused lines up to it are named, in order, before the stop; so
  // may be a refused line a job had taken before the stop, and finished.
  const std::size_t up_to_last = last / 10 + (last % 10 >= 4 ? 1 : 0) + 1;
  EXPECT_GE(said.size(), up_to_last);
  EXPECT_LE(said.size(), up_to_last + 8);
}

// A full disk or the folder gone fails every following line the same way:
// the batch names the first, counts the rest and stops, on one job or on
// eight; a failure of one file alone (read-only) is named line by line.
TEST_F(BatchStop, AFailureEveryLineWouldShareIsSaidOnceWithTheLinesLeft) {
  std::string list;
  for (std::size_t n = 1; n <= 1000; ++n)
    list += "L-" + std::to_string(n) + "\n";
  const auto lines = batch::read_list(list);
  for (const int jobs : {1, 8}) {
    for (const write_problem problem : {write_problem::disk_full, write_problem::no_folder}) {
      SCOPED_TRACE(jobs);
      std::mutex lock;
      std::vector<std::u16string> told;
      const auto write = [&](const symbol_drawing&, std::size_t n) {
        const std::lock_guard<std::mutex> hold(lock);
        return n >= 300
                   ? messages::not_written(u"out/" + std::u16string(1, u'x') + u".svg", problem)
                   : std::u16string();
      };
      batch::batch_jobs on = on_threads(jobs);
      on.shared = [](const std::u16string& p) { return messages::shared_by_every_file(p, true); };
      const int status = batch::run_batch(
          batch::lines_of(lines), plain_upper, write,
          [&](const std::u16string& m) { told.push_back(m); }, {}, on);
      EXPECT_EQ(status, batch::exit_failed);
      ASSERT_EQ(told.size(), 2u);
      EXPECT_TRUE(told[0].starts_with(u"riga 300: impossibile scrivere")) << told[0].size();
      EXPECT_EQ(told[1], u"quendle: interrotto: le altre 700 righe non sono state scritte, per "
                         u"lo stesso motivo");
    }
  }
  // Refused lines after the failure are counted with the rest, not named,
  // on one job as on eight.
  std::string mixed;
  for (std::size_t n = 1; n <= 1000; ++n)
    mixed += (n % 7 == 0 ? "L#" : "L-") + std::to_string(n) + "\n";
  const auto mixed_lines = batch::read_list(mixed);
  std::vector<std::u16string> each[2];
  for (const int run : {0, 1}) {
    batch::batch_jobs on = on_threads(run ? 8 : 1);
    on.shared = [](const std::u16string& p) { return messages::shared_by_every_file(p, true); };
    batch::run_batch(
        batch::lines_of(mixed_lines), plain_upper,
        [](const symbol_drawing&, std::size_t n) {
          return n >= 300 ? messages::not_written(u"x.svg", write_problem::disk_full)
                          : std::u16string();
        },
        [&](const std::u16string& m) { each[run].push_back(m); }, {}, on);
  }
  EXPECT_EQ(each[0], each[1]);
  ASSERT_FALSE(each[0].empty());
  EXPECT_EQ(each[0].back(), u"quendle: interrotto: le altre 700 righe non sono state scritte, per "
                            u"lo stesso motivo");
  // One read-only file is not every file's fault.
  std::vector<std::u16string> told;
  batch::batch_jobs one = on_threads(1);
  one.shared = [](const std::u16string& p) { return messages::shared_by_every_file(p, true); };
  batch::run_batch(
      batch::lines_of(lines), plain_upper,
      [](const symbol_drawing&, std::size_t n) {
        return n % 100 == 0 ? messages::not_written(u"a.svg", write_problem::read_only)
                            : std::u16string();
      },
      [&](const std::u16string& m) { told.push_back(m); }, {}, one);
  EXPECT_EQ(told.size(), 10u);
  // The folder gone is not shared when each line has a folder of its own.
  EXPECT_FALSE(messages::shared_by_every_file(
      messages::not_written(u"out/7/a.svg", write_problem::no_folder), false));
  EXPECT_TRUE(messages::shared_by_every_file(
      messages::not_written(u"out/7/a.svg", write_problem::disk_full), false));
}

// Memory running out while a line is made is told as that line's, in
// Italian, on a job's thread too; the lines written stay, the rest are
// counted, and one PDF is not made at all.
TEST_F(BatchStop, MemoryRunningOutIsToldAndTheLinesWrittenStay) {
  std::string list;
  for (std::size_t n = 1; n <= 500; ++n)
    list += "L-" + std::to_string(n) + "\n";
  const auto lines = batch::read_list(list);
  for (const int jobs : {1, 8}) {
    SCOPED_TRACE(jobs);
    std::mutex lock;
    std::vector<std::size_t> kept;
    std::vector<std::u16string> told;
    const int status = batch::run_batch(
        batch::lines_of(lines), plain_upper,
        [&](const symbol_drawing&, std::size_t n) {
          if (n >= 100)
            throw std::bad_alloc();
          const std::lock_guard<std::mutex> hold(lock);
          kept.push_back(n);
          return std::u16string();
        },
        [&](const std::u16string& m) { told.push_back(m); }, {}, on_threads(jobs));
    EXPECT_EQ(status, batch::exit_failed);
    EXPECT_EQ(kept.size(), 99u);
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0], u"riga 100: memoria insufficiente per disegnarne il codice a barre");
    EXPECT_EQ(told[1], u"quendle: interrotto: le altre 400 righe non sono state scritte, per lo "
                       u"stesso motivo");
  }
  bool opened = false, committed = false;
  struct sink : file_sink {
    bool& committed;
    explicit sink(bool& c) : committed(c) {}
    void append(std::string_view bytes) override {
      if (bytes.size() > 1)
        throw std::bad_alloc();
    }
    std::u16string commit() override {
      committed = true;
      return {};
    }
  };
  std::vector<std::u16string> told;
  const int status = batch::run_batch_into_pdf(
      batch::lines_of(lines), plain_upper,
      [&]() -> std::unique_ptr<file_sink> {
        opened = true;
        return std::make_unique<sink>(committed);
      },
      [&](const std::u16string& m) { told.push_back(m); });
  EXPECT_EQ(status, batch::exit_failed);
  EXPECT_TRUE(opened);
  EXPECT_FALSE(committed);
  ASSERT_FALSE(told.empty());
  EXPECT_EQ(told.back(), u"quendle: interrotto: nessun file scritto");
}

// A line far slower than the others: the other jobs go on past it up to a
// whole ring of lines, and wait there; the messages still come in line
// order, and the threads are made once for the whole batch.
TEST_F(BatchStop, ASlowLineKeepsTheOrderAndTheThreadsAreMadeOnce) {
  std::string list;
  for (std::size_t n = 1; n <= 3000; ++n)
    list += (n % 7 == 0 ? "#" : "L-" + std::to_string(n)) + "\n";
  const auto lines = batch::read_list(list);
  std::mutex lock;
  std::vector<std::u16string> messages[2];
  std::size_t files[2] = {0, 0};
  int runs = 0;
  for (int run = 0; run < 2; ++run) {
    const auto write = [&, run](const symbol_drawing&, std::size_t n) {
      if (run && (n == 5 || n == 1500))
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      const std::lock_guard<std::mutex> hold(lock);
      ++files[run];
      return std::u16string();
    };
    const auto tell = [&, run](const std::u16string& m) { messages[run].push_back(m); };
    EXPECT_EQ(batch::run_batch(batch::lines_of(lines), plain_upper, write, tell, {},
                               on_threads(run ? 4 : 1, &runs)),
              batch::exit_failed);
  }
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(files[1], files[0]);
  EXPECT_EQ(messages[1], messages[0]);
  EXPECT_EQ(messages[0].size(), 3000u / 7);
}
