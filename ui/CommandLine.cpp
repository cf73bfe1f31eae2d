#include "CommandLine.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace kestrova {
namespace {

// The program's options, besides --help and --version.
struct TOptions {
    QCommandLineOption Gmt{
        QStringLiteral("gmt"),
        QStringLiteral(
            "Sets \"Source is GMT\": the stamp is taken as UTC and moved to local time.")};
};

// Makes `parser` read the program's command line with `options`.
void Describe(QCommandLineParser& parser, const TOptions& options) {
    // What --version answers: "kestrova 1.0.0".
    QCoreApplication::setApplicationVersion(QStringLiteral(KESTROVA_VERSION));
    parser.setApplicationDescription(
        QStringLiteral("Turns a Unix timestamp into the regional date and time."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption(options.Gmt);
    parser.addPositionalArgument(
        QStringLiteral("stamp"),
        QStringLiteral("A Unix timestamp, converted as the window opens. One that begins with "
                       "\"-\" comes after \"--\"."),
        QStringLiteral("[--] [stamp]"));
}

// Whether `argument` asks for the help or the version, as QCommandLineParser's own options do.
bool AsksForHelpOrVersion(std::string_view argument) {
    for (const std::string_view option : {"-h", "--help", "-?", "--help-all", "-v", "--version"}) {
        if (argument == option) {
            return true;
        }
    }
    return false;
}

}  // namespace

void AnswerHelpAndVersion(int& argc, char** argv) {
    bool asked = false;
    for (int i = 1; i < argc && std::string_view(argv[i]) != "--"; ++i) {
        asked = asked || AsksForHelpOrVersion(argv[i]);
    }
    if (!asked) {
        return;
    }
    // No display is opened for an answer on standard output. Qt's own options, which only the
    // window's application object takes, are no error here: they are passed over.
    const QCoreApplication core(argc, argv);
    TOptions options;
    QCommandLineParser parser;
    Describe(parser, options);
    parser.parse(core.arguments());
    if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all"))) {
        parser.showHelp(0);
    }
    if (parser.isSet(QStringLiteral("version"))) {
        parser.showVersion();
    }
}

TCommandLine ReadCommandLine(const QStringList& arguments) {
    TOptions options;
    QCommandLineParser parser;
    Describe(parser, options);
    parser.process(arguments);

    const QStringList stamps = parser.positionalArguments();
    if (stamps.size() > 1) {
        std::fprintf(stderr, "%s: Too many arguments: one stamp at most.\n",
                     qPrintable(QCoreApplication::applicationName()));
        std::exit(1);
    }
    TCommandLine commandLine;
    commandLine.SourceIsGmt = parser.isSet(options.Gmt);
    if (!stamps.isEmpty()) {
        commandLine.Stamp = stamps.first();
    }
    return commandLine;
}

}  // namespace kestrova
