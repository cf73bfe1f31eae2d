// The main window with Qt's own line edit in place of each input box, for scripts/editcheck.sh,
// which drives it and the real program from outside and compares what each box shows. The form
// is the program's own; each TEdit is hidden and a QLineEdit takes its place, its geometry, its
// accessible name, its label and its place in the tab order. Button1 still writes into the
// hidden Edit2: the comparison is of the boxes' editing, not of the conversion.
#include <QLabel>
#include <QLineEdit>

#include "Application.h"
#include "Edit.h"
#include "Unit1.h"

namespace {

void ReplaceWithLineEdit(QWidget& form, const QString& boxName, const QString& labelName) {
    auto* box = form.findChild<kestrova::TEdit*>(boxName);
    auto* line = new QLineEdit(&form);
    line->setObjectName(boxName);
    line->setGeometry(box->geometry());
    line->setAccessibleName(box->accessibleName());
    line->setDragEnabled(box->dragEnabled());
    QWidget::setTabOrder(box, line);
    form.findChild<QLabel*>(labelName)->setBuddy(line);
    box->setObjectName(boxName + "Replaced");
    box->hide();
}

}  // namespace

int main(int argc, char* argv[]) {
    kestrova::ReloadRegionalFormats();
    kestrova::TApplication app(argc, argv);
    kestrova::TForm1 Form1;
    ReplaceWithLineEdit(Form1, "Edit1", "Label1");
    ReplaceWithLineEdit(Form1, "Edit2", "Label2");
    Form1.show();
    return app.exec();
}
