// krunner-query: what KRunner's engine finds for each search text, one JSON line per text, as
// the KRunner window of Plasma 5 sees it: the runners are those KRunner loads (its krunnerrc,
// the D-Bus runners' plugin files under XDG_DATA_DIRS' krunner/dbusplugins), and each match
// comes with what the window shows of it (whether its text is styled text that may wrap, too)
// and the width its text and subtext need in the application's font (asked for, and the face
// drawing it), to set beside the room the window gives them.
//
//   krunner-query 1700000000 hello
//   {"query":"1700000000","font":"Noto Sans,10,...","face":"Noto Sans",
//    "matches":[{"runner":"...","id":"...","text":"11/14/2023 10:13:20 PM","subtext":"",
//    "multiline":true,"type":30,...}]}
//   {"query":"hello","font":"...","matches":[]}
//
// Exits with 1 when a query has not finished within a minute.
#include <KRunner/QueryMatch>
#include <KRunner/RunnerManager>

#include <QAction>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

#include <cstdio>

namespace {

// A bound against a hang only: a query ends when its last runner answers.
constexpr int QueryLimitMilliseconds = 60000;

QJsonObject MatchObject(const Plasma::QueryMatch& match, const QFontMetricsF& metrics) {
    QJsonArray actions;
    for (const QAction* action : match.actions()) {
        actions.append(action->text());
    }
    return {{QStringLiteral("runner"), match.runner() ? match.runner()->id() : QString()},
            {QStringLiteral("id"), match.id()},
            {QStringLiteral("text"), match.text()},
            {QStringLiteral("subtext"), match.subtext()},
            {QStringLiteral("multiline"), match.isMultiLine()},
            {QStringLiteral("type"), static_cast<int>(match.type())},
            {QStringLiteral("relevance"), match.relevance()},
            {QStringLiteral("icon"), match.iconName()},
            {QStringLiteral("category"), match.matchCategory()},
            {QStringLiteral("actions"), actions},
            {QStringLiteral("textWidth"), metrics.horizontalAdvance(match.text())},
            {QStringLiteral("subtextWidth"), metrics.horizontalAdvance(match.subtext())}};
}

// Runs one query to its end; returns false when it has not ended within the limit.
bool PrintQuery(Plasma::RunnerManager& manager, const QString& query) {
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, [&] { loop.exit(1); });
    QObject::connect(&manager, &Plasma::RunnerManager::queryFinished, &loop, [&] { loop.exit(0); });
    limit.start(QueryLimitMilliseconds);
    manager.launchQuery(query);
    if (loop.exec() != 0) {
        return false;
    }
    const QFont font = QGuiApplication::font();
    const QFontMetricsF metrics(font);
    QJsonArray matches;
    for (const Plasma::QueryMatch& match : manager.matches()) {
        matches.append(MatchObject(match, metrics));
    }
    const QJsonObject line{{QStringLiteral("query"), query},
                           {QStringLiteral("font"), font.toString()},
                           {QStringLiteral("face"), QFontInfo(font).family()},
                           {QStringLiteral("matches"), matches}};
    std::printf("%s\n", QJsonDocument(line).toJson(QJsonDocument::Compact).constData());
    std::fflush(stdout);
    manager.reset();
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    Plasma::RunnerManager manager(QStringLiteral("krunnerrc"));
    for (const QString& query : QGuiApplication::arguments().mid(1)) {
        if (!PrintQuery(manager, query)) {
            std::fprintf(stderr, "krunner-query: '%s' did not finish\n", qPrintable(query));
            return 1;
        }
    }
    return 0;
}
