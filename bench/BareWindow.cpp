// A window with kestrova's six controls at their places and nothing else: no conversion, no
// regional formats, no icon. scripts/startup.sh measures kestrova's start-up beside it.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("Kestrova");
    window.resize(346, 67);
    (new QLabel("UNIX", &window))->setGeometry(48, 40, 26, 13);
    (new QLabel("Windows", &window))->setGeometry(256, 40, 44, 13);
    (new QPushButton("->", &window))->setGeometry(135, 10, 75, 21);
    (new QLineEdit(&window))->setGeometry(8, 10, 121, 21);
    (new QLineEdit(&window))->setGeometry(216, 10, 121, 21);
    (new QCheckBox("Source is GMT", &window))->setGeometry(126, 42, 97, 17);
    window.show();
    return app.exec();
}
