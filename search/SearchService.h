// The search service's one object on the session bus: answers searches with the window's
// readings of a stamp, opens the window at the result the user chooses, and tells of every call,
// so that the process can end once none has come for a while (IdleExit.h).
//
//   TSearchService service(convert);
//   service.Results("1700000000");          // the two readings, each with its identifier
//   service.OpenResult("gmt:1700000000");   // runs: kestrova --gmt -- 1700000000
//
// The D-Bus interfaces the desktops call (ShellSearchProvider.h, KRunnerProvider.h) are adaptors
// on this object; each of their methods tells of its call first (Touch()).
#pragma once

#include <QObject>
#include <QStringList>

#include <functional>
#include <optional>

#include "SearchResults.h"

namespace kestrova {

// Starts the program with `arguments` added to its command line; false when it cannot be started.
using TProgramLauncher = std::function<bool(const QStringList& arguments)>;

// Returns the launcher of the installed program: its desktop entry, as the desktop's menu starts
// it (DesktopEntryLaunch.h).
TProgramLauncher DesktopEntryLauncher();

// Returns the arguments that open the window at `target`: "--gmt" for the Source-is-GMT reading,
// then "--" and the stamp, which may begin with "-".
//   WindowArguments({TReading::SourceIsGmt, "-1"})   // {"--gmt", "--", "-1"}
QStringList WindowArguments(const TResultTarget& target);

class TSearchService : public QObject {
    Q_OBJECT

public:
    // Answers with `convert`; opens the window with `launch`.
    explicit TSearchService(TStampConverter convert,
                            TProgramLauncher launch = DesktopEntryLauncher(),
                            QObject* parent = nullptr);

    // Returns the identifiers of the readings of the search text `text`; none for a non-stamp.
    QStringList ResultIds(const QString& text);

    // Returns the results of the readings of `text`, the calendar reading first.
    QList<TSearchResult> Results(const QString& text);

    // Returns the result `id` stands for, or nothing.
    std::optional<TSearchResult> Result(const QString& id);

    // Opens the window at the stamp and the reading `id` names, converted; the window alone when
    // `id` names none. False when the program cannot be started.
    bool OpenResult(const QString& id);

    // Opens the window at the stamp the search text `text` offers (without its "@"), converted in
    // the calendar reading; the window alone when it offers none or the window refuses it, so
    // that no error box opens. False when the program cannot be started.
    bool OpenSearch(const QString& text);

    // Tells of a call from the bus: emits Called().
    void Touch();

signals:
    // A call has come.
    void Called();

private:
    TStampConverter FConvert;
    TProgramLauncher FLaunch;
};

}  // namespace kestrova
