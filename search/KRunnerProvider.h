// KRunner's D-Bus runner interface, org.kde.krunner1, on the search service: KRunner sends the
// text typed into it whole, shows the matches, and runs the one the user picks.
//
//   Match("1700000000")   // [("calendar:1700000000", "11/14/2023 10:13:20 PM", "kestrova",
//                         //   100, 1.0, {"subtext": "Calendar reading ...", "actions": []}),
//                         //  ("gmt:1700000000", ...)]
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
// in [0, 1], and the rest by name ("subtext" the line under the text, "actions" the ids of the
// actions to offer).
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
