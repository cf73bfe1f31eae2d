// GNOME Shell's search provider interface, org.gnome.Shell.SearchProvider2, on the search
// service: the Shell sends the words typed into its search, takes the identifiers of the
// results, asks for their titles and icons, and activates the one the user picks.
//
//   GetInitialResultSet(["1700000000"])   // ["calendar:1700000000", "gmt:1700000000"]
//   GetResultMetas(["gmt:1700000000"])    // [{"id", "name": "11/14/2023 10:13:20 PM",
//                                         //   "description", "gicon": "kestrova"}]
#pragma once

#include <QDBusAbstractAdaptor>
#include <QList>
#include <QStringList>
#include <QVariantMap>

#include "SearchService.h"

namespace kestrova {

class TShellSearchProvider2 : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.gnome.Shell.SearchProvider2")

public:
    // Adds the interface to `service`, which owns it.
    explicit TShellSearchProvider2(TSearchService& service);

    // Registers the D-Bus types of the interface's answers; before the object is registered.
    static void RegisterTypes();

public slots:
    // The Shell splits the search text into words at blanks; the whole text is those words
    // joined by one blank, so that a search of several words is no stamp.
    QStringList GetInitialResultSet(const QStringList& terms);
    QStringList GetSubsearchResultSet(const QStringList& previousResults, const QStringList& terms);
    QList<QVariantMap> GetResultMetas(const QStringList& identifiers);
    void ActivateResult(const QString& identifier, const QStringList& terms, uint timestamp);
    void LaunchSearch(const QStringList& terms, uint timestamp);

private:
    TSearchService& FService;
};

}  // namespace kestrova
