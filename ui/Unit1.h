// The main window: Form1 of class TForm1, laid out by Unit1.ui.
//
// Edit1 takes a Unix stamp, Button1 ("->") converts it, Edit2 shows the result, CheckBox1
// ("Source is GMT") says whether the stamp is UTC, to be moved to local time. Label1 ("UNIX")
// and Label2 ("Windows") name the two boxes.
//
//   Edit1 "0", CheckBox1 clear, Button1 pressed   // Edit2 "1/1/70" with the default formats
#pragma once

#include <QWidget>

#include "ui_Unit1.h"

namespace kestrova {

class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);

private:
    // The convert command: the result replaces Edit2's text, the zone message goes to the
    // message dialog; an EConvertError leaves for the application's error display. Edit1 is
    // never changed.
    void Button1Click();

    Ui::TForm1 ui;
};

}  // namespace kestrova
