#include "KRunnerProvider.h"

#include <QDBusMetaType>

namespace kestrova {
namespace {

// KRunner's kinds of match: the whole query is the stamp, so each reading matches it exactly.
constexpr int ExactMatch = 100;

}  // namespace

QDBusArgument& operator<<(QDBusArgument& out, const TRemoteAction& action) {
    out.beginStructure();
    out << action.Id << action.Text << action.IconName;
    out.endStructure();
    return out;
}

const QDBusArgument& operator>>(const QDBusArgument& in, TRemoteAction& action) {
    in.beginStructure();
    in >> action.Id >> action.Text >> action.IconName;
    in.endStructure();
    return in;
}

QDBusArgument& operator<<(QDBusArgument& out, const TRemoteMatch& match) {
    out.beginStructure();
    out << match.Id << match.Text << match.IconName << match.Type << match.Relevance
        << match.Properties;
    out.endStructure();
    return out;
}

const QDBusArgument& operator>>(const QDBusArgument& in, TRemoteMatch& match) {
    in.beginStructure();
    in >> match.Id >> match.Text >> match.IconName >> match.Type >> match.Relevance >>
        match.Properties;
    in.endStructure();
    return in;
}

TKRunner1::TKRunner1(TSearchService& service) : QDBusAbstractAdaptor(&service), FService(service) {}

void TKRunner1::RegisterTypes() {
    qDBusRegisterMetaType<TRemoteAction>();
    qDBusRegisterMetaType<TRemoteActions>();
    qDBusRegisterMetaType<TRemoteMatch>();
    qDBusRegisterMetaType<TRemoteMatches>();
}

TRemoteActions TKRunner1::Actions() {
    FService.Touch();
    return {};  // a match has one thing to do: open the program
}

TRemoteMatches TKRunner1::Match(const QString& query) {
    TRemoteMatches matches;
    double relevance = 1.0;  // the calendar reading first, as in the window's default
    for (const TSearchResult& result : FService.Results(query)) {
        matches.append({result.Id,
                        result.Title,
                        QString::fromLatin1(SearchResultIcon),
                        ExactMatch,
                        relevance,
                        {{QStringLiteral("subtext"), result.Description},
                         {QStringLiteral("actions"), QStringList()}}});
        relevance -= 0.1;
    }
    return matches;
}

void TKRunner1::Run(const QString&, const QString&) {
    FService.OpenProgram();
}

void TKRunner1::Teardown() {
    FService.Touch();
}

}  // namespace kestrova
