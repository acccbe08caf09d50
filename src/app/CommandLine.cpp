#include "app/CommandLine.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QStringList>

namespace kt520::app {
namespace {

const QString kSimulate = QStringLiteral("--simulate");

QString simOptionName(std::string_view key) {
    return QStringLiteral("sim-") +
           QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
}

// "--simulate" takes its port only as "--simulate=COMn", which the parser
// cannot express, so it is taken out before parsing.
bool takeSimulate(QStringList& arguments, Options& options, std::string& error) {
    for (qsizetype i = arguments.size() - 1; i >= 1; --i) {
        const QString& argument = arguments[i];
        if (argument == kSimulate) {
            options.simulatedPort = link::kFirstPort;
        } else if (argument.startsWith(kSimulate + QLatin1Char('='))) {
            const std::string text =
                argument.mid(kSimulate.size() + 1).toStdString() + "=simulator";
            const auto port = link::parsePortOverride(text, error);
            if (!port) {
                error = "--simulate: " + error;
                return false;
            }
            options.simulatedPort = port->portNumber;
        } else {
            continue;
        }
        arguments.removeAt(i);
    }
    return true;
}

}  // namespace

ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments) {
    ParsedCommandLine parsed;
    Options& options = parsed.options;
    QStringList list;
    for (const std::string& argument : arguments) list << QString::fromLocal8Bit(argument);
    if (!takeSimulate(list, options, parsed.error)) return parsed;

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Companion program of the KT-520 surface roughness tester.\n"
        "--simulate[=COMn]  attach the built-in simulated instrument to that port (COM1)"));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption headless(QStringLiteral("headless"),
                                      QStringLiteral("Show no window; run a script of actions."));
    const QCommandLineOption script(QStringLiteral("script"),
                                    QStringLiteral("Read the script from FILE (default: stdin)."),
                                    QStringLiteral("FILE"));
    const QCommandLineOption port(QStringLiteral("port"),
                                  QStringLiteral("Open DEVICE for port COMn (repeatable)."),
                                  QStringLiteral("COMn=DEVICE"));
    const QCommandLineOption dataFolder(QStringLiteral("data-folder"),
                                        QStringLiteral("Write the data files into DIR."),
                                        QStringLiteral("DIR"));
    const QCommandLineOption programFolder(
        QStringLiteral("program-folder"),
        QStringLiteral("Read 520Language.ini from DIR (default: the program's folder)."),
        QStringLiteral("DIR"));
    const QCommandLineOption language(
        QStringLiteral("language"),
        QStringLiteral("Read the shipped English (en) or Japanese (ja) language file."),
        QStringLiteral("en|ja"));
    const QCommandLineOption listPorts(QStringLiteral("list-ports"),
                                       QStringLiteral("Print which device each port opens."));
    const QCommandLineOption historyServer(
        QStringLiteral("history-db"),
        QStringLiteral("Keep the history on the PostgreSQL server URL "
                       "(postgresql://USER:PASSWORD@HOST:PORT/DATABASE)."),
        QStringLiteral("URL"));
    parser.addOptions(
        {headless, script, port, dataFolder, programFolder, language, listPorts, historyServer});
    for (const sim::SimOption& simOption : sim::simOptions()) {
        parser.addOption(QCommandLineOption(
            simOptionName(simOption.key),
            QStringLiteral("Simulator: ") + QString::fromStdString(simOption.description),
            QString::fromUtf8(simOption.valueName.data(),
                              static_cast<qsizetype>(simOption.valueName.size()))));
    }

    if (!parser.parse(list)) {
        parsed.error = parser.errorText().toStdString();
        return parsed;
    }
    if (parser.isSet(help)) {
        // Without a QCoreApplication, which does not exist yet, the parser
        // cannot tell the program's name.
        const QString name =
            list.isEmpty() ? QStringLiteral("kt520") : QFileInfo(list.constFirst()).fileName();
        parsed.helpText =
            parser.helpText().replace(QStringLiteral("<executable_name>"), name).toStdString();
        return parsed;
    }
    if (!parser.positionalArguments().isEmpty()) {
        parsed.error =
            "unexpected argument \"" + parser.positionalArguments().front().toStdString() + "\"";
        return parsed;
    }

    options.headless = parser.isSet(headless);
    options.listPorts = parser.isSet(listPorts);
    if (parser.isSet(language)) {
        const auto choice = lang::parseLanguageChoice(parser.value(language).toStdString());
        if (!choice) {
            parsed.error = "--language: expected en or ja, not \"" +
                           parser.value(language).toStdString() + "\"";
            return parsed;
        }
        options.language = *choice;
    }
    if (parser.isSet(script)) options.scriptFile = parser.value(script).toStdString();
    if (parser.isSet(dataFolder)) options.dataFolder = parser.value(dataFolder).toStdString();
    if (parser.isSet(historyServer))
        options.historyServer = parser.value(historyServer).toStdString();
    if (parser.isSet(programFolder))
        options.programFolder = parser.value(programFolder).toStdString();
    for (const QString& value : parser.values(port)) {
        const auto entry = link::parsePortOverride(value.toStdString(), parsed.error);
        if (!entry) {
            parsed.error = "--port: " + parsed.error;
            return parsed;
        }
        options.ports.push_back(*entry);
    }
    for (const sim::SimOption& simOption : sim::simOptions()) {
        for (const QString& value : parser.values(simOptionName(simOption.key))) {
            const std::string error =
                sim::applySimOption(options.simulator, simOption.key, value.toStdString());
            if (!error.empty()) {
                parsed.error = "--" + simOptionName(simOption.key).toStdString() + ": " + error;
                return parsed;
            }
        }
    }
    return parsed;
}

}  // namespace kt520::app
