#pragma once
// Where the history lives: "history.sqlite" in the data folder (the default),
// or a PostgreSQL server named by a URL,
//   postgresql://USER:PASSWORD@HOST:PORT/DATABASE
// from --history-db or the data folder's "History.ini" (key "database").
#include <QString>
#include <QUrl>
#include <optional>
#include <string>

#include "history/Schema.h"

namespace kt520::history {

inline constexpr const char* kHistoryFileName = "history.sqlite";
// Runs that a server could not take wait here until it is back.
inline constexpr const char* kQueueFileName = "history-queue.sqlite";
inline constexpr const char* kSettingsFileName = "History.ini";

struct Target {
    Dialect dialect = Dialect::SQLite;
    QString file;  // SQLite
    QUrl server;   // PostgreSQL
    // What messages call it: the file's name, or the server without its password.
    [[nodiscard]] QString display() const;
};

[[nodiscard]] Target sqliteTarget(const QString& file);

// The target for a URL; none, with `error` set, for a URL that names no
// PostgreSQL database.
[[nodiscard]] std::optional<Target> serverTarget(const std::string& url, std::string& error);

// The URL of "History.ini" in the data folder, or an empty text.
[[nodiscard]] std::string configuredServer(const std::string& dataFolder);

}  // namespace kt520::history
