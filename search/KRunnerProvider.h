// KRunner's D-Bus runner interface, org.kde.krunner1, on the search service: KRunner sends the
// text typed into it whole, shows the matches, and runs the one the user picks.
//
//   Match("1700000000")   // [("calendar:1700000000", "11/14/2023 10:13:20 PM", "kestrova",
//                         //    30, 1.0, {"multiline": true, "actions": []}),
//                         //   ("gmt:1700000000", "11/15/2023 03:43:20 AM (local)",
//                         //    "kestrova", 30, 0.9, {"multiline": true, "actions": []})]
//   Match("@2024")        // the readings of 2024, of type 100: marked as a stamp
//   Run("gmt:1700000000", "")   // the window at it: kestrova --gmt -- 1700000000
#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusArgument>
#include <QList>
#include <QString>
#include <QVariantMap>

#include "SearchService.h"

namespace kestrova {

// An action KRunner may offer beside a match, (sss): its id, its text and its icon's name.
struct TRemoteAction {
    QString Id;
    QString Text;
    QString IconName;
};
using TRemoteActions = QList<TRemoteAction>;

// A match, (sssida{sv}): its id, its text, its icon's name, its kind of match, its relevance
// in [0, 1], and the rest by name ("multiline" whether the text is styled text that may wrap,
// "actions" the ids of the actions to offer, "subtext" a text beside it on the selected row).
struct TRemoteMatch {
    QString Id;
    QString Text;
    QString IconName;
    int Type = 0;
    double Relevance = 0;
    QVariantMap Properties;
};
using TRemoteMatches = QList<TRemoteMatch>;

QDBusArgument& operator<<(QDBusArgument& out, const TRemoteAction& action);
const QDBusArgument& operator>>(const QDBusArgument& in, TRemoteAction& action);
QDBusArgument& operator<<(QDBusArgument& out, const TRemoteMatch& match);
const QDBusArgument& operator>>(const QDBusArgument& in, TRemoteMatch& match);

class TKRunner1 : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.krunner1")

public:
    // Adds the interface to `service`, which owns it.
    explicit TKRunner1(TSearchService& service);

    // Registers the D-Bus types of the interface's answers; before the object is registered.
    static void RegisterTypes();

public slots:
    TRemoteActions Actions();
    TRemoteMatches Match(const QString& query);
    void Run(const QString& matchId, const QString& actionId);
    void Teardown();

private:
    TSearchService& FService;
};

}  // namespace kestrova

Q_DECLARE_METATYPE(kestrova::TRemoteAction)
Q_DECLARE_METATYPE(kestrova::TRemoteMatch)
