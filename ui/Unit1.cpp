#include "Unit1.h"

#include <QFont>
#include <QLabel>

#include <algorithm>

#include "Application.h"

namespace kestrova {

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
    ui.setupUi(this);

    // The stored screen position of the window's frame (Qt's layout files keep only the size
    // of a top-level form).
    move(192, 107);

    // Where neither "MS Sans Serif" nor a face standing in for it is installed, the nearest
    // sans-serif face is used.
    QFont sans = font();
    sans.setStyleHint(QFont::SansSerif);
    setFont(sans);

    // A label's stored width is its caption's width in the form's own font. A wider stand-in
    // face widens the label to its caption, never narrows it, so that no caption is cut.
    for (QLabel* label : {ui.Label1, ui.Label2}) {
        const int captionWidth = label->fontMetrics().boundingRect(label->text()).right() + 1;
        label->resize(std::max(label->width(), captionWidth), label->height());
    }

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
            ui.Edit2->setCursorPosition(0);  // a text wider than the box shows from its start
            break;
        case ConversionOutcome::Kind::ZoneMessage:
            TApplication::Instance().ShowMessage(QString::fromStdString(outcome.text));
            break;
    }
}

}  // namespace kestrova
