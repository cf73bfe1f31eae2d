// GNOME Shell's search provider interface, org.gnome.Shell.SearchProvider2, on the search
// service: the Shell sends the words typed into its search, takes the identifiers of the
// results, asks for their titles and icons, and activates the one the user picks.
//
//   GetInitialResultSet(["1700000000"])   // ["calendar:1700000000", "gmt:1700000000"]
//   GetResultMetas(["gmt:1700000000"])    // [{"id", "name": "11/15/2023 03:43:20 AM",
//                                         //   "description": "UTC to local time",
//                                         //   "gicon": "kestrova", "clipboardText": the name}]
//   ActivateResult("gmt:1700000000", ...)   // the window at it: kestrova --gmt -- 1700000000
//   LaunchSearch(["@2024"], ...)            // the window at the stamp: kestrova -- 2024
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
    // A search of several words is read as one text, the words joined by a blank.
    QStringList GetInitialResultSet(const QStringList& terms);
    QStringList GetSubsearchResultSet(const QStringList& previousResults, const QStringList& terms);
    // The Shell copies a result's "clipboardText" when the user chooses it: the window's text.
    QList<QVariantMap> GetResultMetas(const QStringList& identifiers);
    // The window opens at the result, or at the searched stamp (the provider's icon).
    void ActivateResult(const QString& identifier, const QStringList& terms, uint timestamp);
    void LaunchSearch(const QStringList& terms, uint timestamp);

private:
    TSearchService& FService;
};

}  // namespace kestrova
