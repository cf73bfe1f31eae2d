// The user's locale changed as the system announces it, for the window's tests.
#pragma once

#include <QCoreApplication>
#include <QEvent>

namespace kestrova {

// Sets the user's locale (LC_ALL) as the system announces a change of settings.
inline void ChangeLocale(const char* name) {
    qputenv("LC_ALL", name);
    QCoreApplication::postEvent(qApp, new QEvent(QEvent::LocaleChange));
    QCoreApplication::processEvents();
}

}  // namespace kestrova
