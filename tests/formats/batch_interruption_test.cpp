#include "cli/batch.h"
#include "cli/interruption.h"
#include "code39/patterns.h"
#include "support/recording_surface.h"

#include <gtest/gtest.h>

#include <string>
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
