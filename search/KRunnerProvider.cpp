#include "KRunnerProvider.h"

#include <QDBusMetaType>

namespace kestrova {
namespace {

// KRunner's kinds of match (QueryMatch::Type), by which it ranks the matches of all its runners
// before their relevance. A text that only looks like a stamp may as well be a count or a phone
// number: "something that may match the query", a PossibleMatch, ranked below the answers other
// runners are sure of (the calculator's among them). A text the user marked with "@" is a stamp by
// the user's word: "an exact match to the query", an ExactMatch. The other kinds are for what a
// reading is not: an action beside the query (HelperMatch), a completion of it
// (CompletionMatch), or an answer that running copies into the query instead of calling Run()
// (InformationalMatch, deprecated since KRunner 5.99).
constexpr int PossibleMatch = 30;
constexpr int ExactMatch = 100;

// The text of a match's row: the window's text, and for the Source-is-GMT reading a word after
// it that says the time is local, "11/15/2023 03:43:20 AM (local)". KRunner shows a match's
// subtext only on the selected row, beside the text, and cuts what does not fit its width in
// the middle; so the rows carry no subtext, and the marker is short enough that the widest
// result of every locale keeps it on the row's one line at KRunner's default width in Plasma's
// own font. In a wider face the date still fits its line and the marker wraps onto the next.
QString RowText(const TSearchResult& result) {
    if (result.Target.Reading == TReading::Calendar) {
        return result.Title;
    }
    return result.Title + QStringLiteral(" (local)");
}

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
    return {};  // a match has one thing to do: open the window at it
}

TRemoteMatches TKRunner1::Match(const QString& query) {
    FService.Touch();
    TRemoteMatches matches;
    double relevance = 1.0;  // the calendar reading first, as in the window's default
    for (const TSearchResult& result : FService.Results(query)) {
        // A text KRunner shows as multiline wraps where it is too wide for the row (in a font
        // wider than Plasma's own) rather than being cut; it is styled text, so it is escaped.
        matches.append(
            {result.Id,
             RowText(result).toHtmlEscaped(),
             QString::fromLatin1(SearchResultIcon),
             result.Marked ? ExactMatch : PossibleMatch,
             relevance,
             {{QStringLiteral("multiline"), true}, {QStringLiteral("actions"), QStringList()}}});
        relevance -= 0.1;
    }
    return matches;
}

void TKRunner1::Run(const QString& matchId, const QString&) {
    FService.Touch();
    FService.OpenResult(matchId);
}

void TKRunner1::Teardown() {
    FService.Touch();
}

}  // namespace kestrova
