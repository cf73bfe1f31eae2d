#include "CommandLine.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

namespace kestrova {

TCommandLine ReadCommandLine(const QStringList& arguments) {
    // What --version answers: "kestrova 1.0.0".
    QCoreApplication::setApplicationVersion(QStringLiteral(KESTROVA_VERSION));
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Turns a Unix timestamp into the regional date and time."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption gmt(
        QStringLiteral("gmt"),
        QStringLiteral(
            "Sets \"Source is GMT\": the stamp is taken as UTC and moved to local time."));
    parser.addOption(gmt);
    parser.addPositionalArgument(
        QStringLiteral("stamp"),
        QStringLiteral("A Unix timestamp, converted as the window opens. One that begins with "
                       "\"-\" comes after \"--\"."),
        QStringLiteral("[--] [stamp]"));
    parser.process(arguments);

    const QStringList stamps = parser.positionalArguments();
    if (stamps.size() > 1) {
        std::fprintf(stderr, "%s: Too many arguments: one stamp at most.\n",
                     qPrintable(QCoreApplication::applicationName()));
        std::exit(1);
    }
    TCommandLine commandLine;
    commandLine.SourceIsGmt = parser.isSet(gmt);
    if (!stamps.isEmpty()) {
        commandLine.Stamp = stamps.first();
    }
    return commandLine;
}

}  // namespace kestrova
