#include "ShellSearchProvider.h"

#include <QDBusMetaType>

namespace kestrova {
namespace {

// The Shell splits the search text into words at white space; the whole text is those words
// joined by one blank, so that a search of several words is no stamp.
QString WholeText(const QStringList& terms) {
    return terms.join(QLatin1Char(' '));
}

}  // namespace

TShellSearchProvider2::TShellSearchProvider2(TSearchService& service)
    : QDBusAbstractAdaptor(&service), FService(service) {}

void TShellSearchProvider2::RegisterTypes() {
    qDBusRegisterMetaType<QList<QVariantMap>>();
}

QStringList TShellSearchProvider2::GetInitialResultSet(const QStringList& terms) {
    FService.Touch();
    return FService.ResultIds(WholeText(terms));
}

QStringList TShellSearchProvider2::GetSubsearchResultSet(const QStringList&,
                                                         const QStringList& terms) {
    FService.Touch();
    // A longer text is read whole again: a stamp with a digit more is another stamp.
    return FService.ResultIds(WholeText(terms));
}

QList<QVariantMap> TShellSearchProvider2::GetResultMetas(const QStringList& identifiers) {
    FService.Touch();
    QList<QVariantMap> metas;
    for (const QString& id : identifiers) {
        if (const std::optional<TSearchResult> result = FService.Result(id)) {
            metas.append({{QStringLiteral("id"), result->Id},
                          {QStringLiteral("name"), result->Title},
                          {QStringLiteral("description"), result->Description},
                          {QStringLiteral("gicon"), QString::fromLatin1(SearchResultIcon)},
                          {QStringLiteral("clipboardText"), result->Title}});
        }
    }
    return metas;
}

void TShellSearchProvider2::ActivateResult(const QString& identifier, const QStringList&, uint) {
    FService.Touch();
    FService.OpenResult(identifier);
}

void TShellSearchProvider2::LaunchSearch(const QStringList& terms, uint) {
    FService.Touch();
    FService.OpenSearch(WholeText(terms));
}

}  // namespace kestrova
