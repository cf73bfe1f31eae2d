// The search service's one object on the session bus: answers searches with the window's
// readings of a stamp, opens the program for a chosen result, and tells when no request has
// come for a while, so that the process can end until the desktop asks again.
//
//   TSearchService service(convert, std::chrono::seconds(60));
//   service.Results("1700000000");   // the two readings, each with its identifier
//   // ... a minute without a request: service emits Idle()
//
// The D-Bus interfaces the desktops call (ShellSearchProvider.h, KRunnerProvider.h) are adaptors
// on this object; each request they pass on starts the idle time anew.
#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>
#include <optional>

#include "SearchResults.h"

namespace kestrova {

class TSearchService : public QObject {
    Q_OBJECT

public:
    // Answers with `convert`; emits Idle() once `idleLimit` passes without a request (counted
    // from now, then from each request).
    TSearchService(TStampConverter convert, std::chrono::milliseconds idleLimit,
                   QObject* parent = nullptr);

    // Returns the identifiers of the readings of the search text `text`; none for a non-stamp.
    QStringList ResultIds(const QString& text);

    // Returns the results of the readings of `text`, the calendar reading first.
    QList<TSearchResult> Results(const QString& text);

    // Returns the result `id` stands for, or nothing.
    std::optional<TSearchResult> Result(const QString& id);

    // Opens the program through its desktop entry; false when it cannot be started.
    bool OpenProgram();

    // Starts the idle time anew: a request that asks none of the above.
    void Touch();

signals:
    // No request has come for the idle limit.
    void Idle();

private:
    TStampConverter FConvert;
    QTimer FIdleTimer;
};

}  // namespace kestrova
