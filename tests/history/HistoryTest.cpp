// The history on its own thread: a damaged file set aside, runs queued while
// a server is away and stored once it is back. (A database that cannot be
// written is told through the program: HeadlessProgramTest.)
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "HistoryRuns.h"
#include "history/History.h"

namespace kt520::history {
namespace {

using Kind = HistoryNote::Kind;
using test::madeUpRun;
using test::waitFor;

class HistoryTest : public ::testing::Test {
  protected:
    void SetUp() override { test::needApplication(); }

    // Opens a history on `target` that records what it tells.
    History& open(const Target& target, std::chrono::milliseconds retry = std::chrono::seconds(5)) {
        history_.emplace(target, dir_.path().toStdString(), retry);
        history_->onNote = [this](const HistoryNote& note) { notes_.push_back(note.kind); };
        history_->open();
        return *history_;
    }
    StoreOutcome store(const StoredRun& run) {
        std::optional<StoreOutcome> outcome;
        history_->store(run, [&](const StoreOutcome& o) { outcome = o; });
        EXPECT_TRUE(waitFor([&] { return outcome.has_value(); }));
        return outcome.value_or(StoreOutcome{});
    }
    bool told(Kind kind) {
        return waitFor([&] { return std::count(notes_.begin(), notes_.end(), kind) > 0; });
    }
    std::size_t runsIn(const Target& target) {
        HistoryDatabase database(target);
        if (database.open() != HistoryDatabase::Opened::Ready) return 0;
        return database.list({}).value_or(std::vector<RunSummary>{}).size();
    }

    QTemporaryDir dir_;
    std::vector<Kind> notes_;
    std::optional<History> history_;
};

TEST_F(HistoryTest, SetsADamagedFileAsideUnderItsNameAndStartsANewOne) {
    const QString file = dir_.filePath(kHistoryFileName);
    {
        QFile damaged(file);
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        damaged.write(QByteArray(8192, 'x'));
    }
    open(sqliteTarget(file));
    ASSERT_TRUE(told(Kind::Damaged));
    const QStringList aside = QDir(dir_.path()).entryList({"history.sqlite.damaged-*"});
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(QFile(dir_.filePath(aside[0])).size(), 8192);  // kept as it was
    const StoreOutcome outcome = store(madeUpRun("P", 0.5, 1000));
    EXPECT_EQ(outcome.state, StoreOutcome::State::Stored);
    EXPECT_EQ(outcome.id, 1);
    history_.reset();
    EXPECT_EQ(runsIn(sqliteTarget(file)), 1u);
}

TEST_F(HistoryTest, QueuesRunsForAServerThatDoesNotAnswer) {
    std::string error;
    open(*serverTarget("postgresql://kt520:secret@127.0.0.1:1/history", error));
    const StoreOutcome outcome = store(madeUpRun("P", 0.5, 1000));
    EXPECT_EQ(outcome.state, StoreOutcome::State::Queued);
    EXPECT_TRUE(told(Kind::ServerLost));
    history_.reset();  // the queue outlives the program
    EXPECT_EQ(runsIn(sqliteTarget(dir_.filePath(kQueueFileName))), 1u);
}

TEST_F(HistoryTest, StoresTheQueuedRunsOnceTheServerIsBack) {
    if (!test::postgresUrl()) GTEST_SKIP() << "no PostgreSQL server (scripts/postgres-tests.sh)";
    ASSERT_TRUE(test::onServer(
        {"DROP TABLE IF EXISTS profiles, analysis, runs, tolerances, meta CASCADE"}));
    std::string error;
    const Target server = *serverTarget(test::postgresUrl(), error);
    open(server, std::chrono::milliseconds(100));
    EXPECT_EQ(store(madeUpRun("P", 0.5, 1000)).state, StoreOutcome::State::Stored);
    // The server drops the history's connection, as a restarted server does.
    ASSERT_TRUE(
        test::onServer({"SELECT pg_terminate_backend(pid) FROM pg_stat_activity"
                        " WHERE datname = current_database() AND pid <> pg_backend_pid()"}));
    EXPECT_EQ(store(madeUpRun("P", 0.6, 1000)).state, StoreOutcome::State::Queued);
    EXPECT_TRUE(told(Kind::ServerLost));
    EXPECT_TRUE(told(Kind::ServerBack));
    history_.reset();
    EXPECT_EQ(runsIn(server), 2u);
    EXPECT_EQ(runsIn(sqliteTarget(dir_.filePath(kQueueFileName))), 0u);
}

}  // namespace
}  // namespace kt520::history
