// Opening the display, or saying why not.
//
// Qt ends a program whose platform it cannot start with a fatal message, an abort and a core
// dump. While a TDisplayOpening lives, that failure instead prints one line on standard error
// and ends the program with status 1. When the platform plugin could not reach its display (no
// DISPLAY or WAYLAND_DISPLAY, or a display that does not answer), the line says so:
//
//   kestrova: cannot open a display to show the window on (DISPLAY=":9", WAYLAND_DISPLAY not set)
//
// Otherwise (a platform plugin missing or failing to load) it is Qt's own account, the plugin
// warnings that name the cause and then the fatal message, on one line:
//
//   kestrova: Could not find the Qt platform plugin "none" in "". This application failed to ...
//
// Qt's other messages wait meanwhile and go on to the message handler there was before once it
// ends, so that nothing comes before that one line.
//
//   std::optional<TApplication> app;
//   {
//       const TDisplayOpening opening;
//       app.emplace(argc, argv);    // the display opened, or the program ended
//   }
#pragma once

#include <QtGlobal>

namespace kestrova {

class TDisplayOpening {
public:
    TDisplayOpening();
    ~TDisplayOpening();
    TDisplayOpening(const TDisplayOpening&) = delete;
    TDisplayOpening& operator=(const TDisplayOpening&) = delete;

private:
    QtMessageHandler FPrevious;
};

}  // namespace kestrova
