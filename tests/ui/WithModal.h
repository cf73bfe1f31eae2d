// Catches the modal dialog that an action opens, for the tests that drive the window.
#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace kestrova {

// Runs `action` and calls `inspect` with the first modal window that opens while it runs;
// `inspect` must close it. Returns whether one opened.
inline bool WithModal(const std::function<void()>& action,
                      const std::function<void(QWidget*)>& inspect) {
    bool seen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget(); modal && !seen) {
            seen = true;
            poll.stop();
            inspect(modal);
        }
    });
    poll.start(5);
    action();
    poll.stop();
    return seen;
}

}  // namespace kestrova
