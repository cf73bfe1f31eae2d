#include "Unit1.h"

#include <QFont>

#include "Application.h"

namespace kestrova {

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
    ui.setupUi(this);

    // The stored screen position of the window's frame (Qt's layout files keep only the size
    // of a top-level form).
    move(192, 107);

    // "MS Sans Serif" is a Windows font: where it is missing, the nearest sans-serif face
    // stands in for it.
    QFont sans = font();
    sans.setStyleHint(QFont::SansSerif);
    setFont(sans);

    connect(ui.Button1, &QPushButton::clicked, this,
            [this] { TApplication::Dispatch([this] { Button1Click(); }); });
}

void TForm1::Button1Click() {
    const bool sourceIsGmt = ui.CheckBox1->isChecked();
    const ConversionOutcome outcome =
        TApplication::Instance().ConvertStamp(ui.Edit1->text().toStdString(), sourceIsGmt);
    switch (outcome.kind) {
        case ConversionOutcome::Kind::ResultText:
            ui.Edit2->setText(QString::fromStdString(outcome.text));
            break;
        case ConversionOutcome::Kind::ZoneMessage:
            TApplication::Instance().ShowMessage(QString::fromStdString(outcome.text));
            break;
    }
}

}  // namespace kestrova
