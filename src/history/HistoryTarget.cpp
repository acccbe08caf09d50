#include "history/HistoryTarget.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace kt520::history {

QString Target::display() const {
    if (dialect == Dialect::SQLite) return QFileInfo(file).fileName();
    return server.toString(QUrl::RemovePassword);
}

Target sqliteTarget(const QString& file) {
    return {Dialect::SQLite, file, {}};
}

std::optional<Target> serverTarget(const std::string& url, std::string& error) {
    const QUrl parsed(QString::fromStdString(url), QUrl::StrictMode);
    const QString scheme = parsed.scheme();
    if (!parsed.isValid() || (scheme != "postgresql" && scheme != "postgres")) {
        error = "expected postgresql://USER:PASSWORD@HOST:PORT/DATABASE, not \"" + url + "\"";
        return std::nullopt;
    }
    if (parsed.host().isEmpty() || parsed.path().size() < 2) {
        error = "the URL \"" + url + "\" names no host or no database";
        return std::nullopt;
    }
    return Target{Dialect::PostgreSQL, {}, parsed};
}

std::string configuredServer(const std::string& dataFolder) {
    const QString path = QDir(QString::fromStdString(dataFolder)).filePath(kSettingsFileName);
    if (!QFileInfo::exists(path)) return {};
    const QSettings settings(path, QSettings::IniFormat);
    return settings.value("history/database").toString().trimmed().toStdString();
}

}  // namespace kt520::history
