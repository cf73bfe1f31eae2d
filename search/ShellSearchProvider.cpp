#include "ShellSearchProvider.h"

#include <QDBusMetaType>

namespace kestrova {

TShellSearchProvider2::TShellSearchProvider2(TSearchService& service)
    : QDBusAbstractAdaptor(&service), FService(service) {}

void TShellSearchProvider2::RegisterTypes() {
    qDBusRegisterMetaType<QList<QVariantMap>>();
}

QStringList TShellSearchProvider2::GetInitialResultSet(const QStringList& terms) {
    return FService.ResultIds(terms.join(QLatin1Char(' ')));
}

QStringList TShellSearchProvider2::GetSubsearchResultSet(const QStringList&,
                                                         const QStringList& terms) {
    // A longer text is read whole again: a stamp with a digit more is another stamp.
    return FService.ResultIds(terms.join(QLatin1Char(' ')));
}

QList<QVariantMap> TShellSearchProvider2::GetResultMetas(const QStringList& identifiers) {
    QList<QVariantMap> metas;
    for (const QString& id : identifiers) {
        if (const std::optional<TSearchResult> result = FService.Result(id)) {
            metas.append({{QStringLiteral("id"), result->Id},
                          {QStringLiteral("name"), result->Title},
                          {QStringLiteral("description"), result->Description},
                          {QStringLiteral("gicon"), QString::fromLatin1(SearchResultIcon)}});
        }
    }
    return metas;
}

void TShellSearchProvider2::ActivateResult(const QString&, const QStringList&, uint) {
    FService.OpenProgram();
}

void TShellSearchProvider2::LaunchSearch(const QStringList&, uint) {
    FService.OpenProgram();
}

}  // namespace kestrova
