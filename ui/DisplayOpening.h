// Opening the display, or saying why not.
//
// Qt ends a program whose display it cannot open (no DISPLAY or WAYLAND_DISPLAY, or a display
// that does not answer) with a fatal message, an abort and a core dump. While a TDisplayOpening
// lives, that failure instead prints one line on standard error, such as
//
//   kestrova: cannot open a display to show the window on (DISPLAY=":9", WAYLAND_DISPLAY not set)
//
// and ends the program with status 1. Qt's other messages wait meanwhile and go on to the
// message handler there was before once it ends, so that nothing comes before that one line.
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
    QtMessageHandler previous;
};

}  // namespace kestrova
