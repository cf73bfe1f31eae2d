#include "Unit1.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QLabel>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <optional>

#include "Application.h"
#include "Edit.h"
#include "FormLayout.h"
#include "ResultBoxFit.h"
#include "SystemServices.h"
#include "WidestResult.h"

namespace kestrova {
namespace {

// The main window as assistive technologies see it: a window (a frame) named by its title, not
// the filler that a bare QWidget stands for.
QAccessibleInterface* FormAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String(TForm1::staticMetaObject.className()) && object &&
        object->isWidgetType()) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    }
    return nullptr;
}

// Form1's stored layout, written from Unit1.ui by the build and stored with the program; nothing
// when it cannot be read.
std::optional<TFormLayout> StoredLayout() {
    QFile stored(QStringLiteral(":/Unit1.layout"));
    if (!stored.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return ReadFormLayout(stored.readAll().toStdString());
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
    FUi.setupUi(this);
    FStoredEdit2Width = FUi.Edit2->width();
    FStoredLabel2Left = FUi.Label2->x();
    static const bool AccessibleFormInstalled = (QAccessible::installFactory(FormAccessible), true);
    Q_UNUSED(AccessibleFormInstalled);
    TApplication::Instance().AddForm(*this);

    // The stored screen position of the window's frame: Form1's x and y in Unit1.ui, read from
    // the stored layout, since the form Qt's own tools make of a layout file keeps only its size.
    if (const std::optional<TFormLayout> layout = StoredLayout()) {
        move(layout->Form.Left, layout->Form.Top);
    }

    // Where neither "MS Sans Serif" nor a face standing in for it is installed, the nearest
    // sans-serif face is used.
    QFont sans = font();
    sans.setStyleHint(QFont::SansSerif);
    setFont(sans);

    // A label's stored width is its caption's width in the form's own font. A wider stand-in
    // face widens the label to its caption, never narrows it, so that no caption is cut.
    for (QLabel* label : {FUi.Label1, FUi.Label2}) {
        const int captionWidth = label->fontMetrics().boundingRect(label->text()).right() + 1;
        label->resize(std::max(label->width(), captionWidth), label->height());
    }

    // A stamp or a result can be dragged out of its box to another program.
    FUi.Edit1->setDragEnabled(true);
    FUi.Edit2->setDragEnabled(true);

    // What a screen reader says of each box: the caption of the label under it, its buddy in
    // Unit1.ui (which names the button by what it does).
    FUi.Edit1->setAccessibleName(FUi.Label1->text());
    FUi.Edit2->setAccessibleName(FUi.Label2->text());

    FitEdit2ToWidestResult();
    FScreenKeeper.KeepOnScreen();
    connect(&TApplication::Instance(), &TApplication::RegionalFormatsReloaded, this,
            &TForm1::FitEdit2ToWidestResult);
    connect(FUi.Button1, &QPushButton::clicked, this,
            [this] { TApplication::Dispatch([this] { Button1Click(); }); });
}

bool TForm1::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    // The focus is on Button1 from the start: show its focus indicator from the start too, as
    // after a move with the keyboard (showing a window clears that state).
    if (event->type() == QEvent::Show) {
        setAttribute(Qt::WA_KeyboardFocusChange);
        // Moved to another screen, the window measures its widest result in that screen's DPI.
        connect(windowHandle(), &QWindow::screenChanged, this, &TForm1::FitEdit2ToWidestResult,
                Qt::UniqueConnection);
    }
    // Restored from maximised or full screen: the window system puts back the size the window
    // had before, which knows nothing of Edit2's widening since; the widened size follows it.
    if (event->type() == QEvent::WindowStateChange) {
        QMetaObject::invokeMethod(this, &TForm1::RestoreWidened, Qt::QueuedConnection);
    }
    const bool made = FStoredEdit2Width > 0;  // not while setupUi() is still making the form
    if (made && event->type() == QEvent::FontChange) {
        FitEdit2ToWidestResult();
    }
    return handled;
}

void TForm1::OpenAt(const TCommandLine& commandLine) {
    FUi.CheckBox1->setChecked(commandLine.SourceIsGmt);
    if (commandLine.Stamp) {
        FUi.Edit1->setText(*commandLine.Stamp);
        FUi.Button1->click();
    }
}

void TForm1::Button1Click() {
    const bool sourceIsGmt = FUi.CheckBox1->isChecked();
    const ConversionOutcome outcome =
        TApplication::Instance().ConvertStamp(FUi.Edit1->text().toStdString(), sourceIsGmt);
    switch (outcome.Kind) {
        case ConversionOutcome::TextKind::ResultText:
            FUi.Edit2->setText(QString::fromStdString(outcome.Text));
            FUi.Edit2->setCursorPosition(0);  // a text wider than the box shows from its start
            break;
        case ConversionOutcome::TextKind::ZoneMessage:
            TApplication::Instance().ShowMessage(QString::fromStdString(outcome.Text));
            break;
    }
}

void TForm1::FitEdit2ToWidestResult() {
    const TEdit& box = *FUi.Edit2;
    const QFontMetricsF metrics(box.font(), &box);
    const QString widest = QString::fromStdString(
        WidestResultText(RegionalFormats(), [&metrics](std::string_view text) {
            return metrics.horizontalAdvance(
                QString::fromUtf8(text.data(), qsizetype(text.size())));
        }));
    // The box's chrome counts its cursor's pixel with its frame and text margins; the line edit
    // counts its text's width to the nearest pixel.
    const TResultBoxFit fit =
        FitResultBox({.TextWidth = std::round(metrics.horizontalAdvance(widest)),
                      .CaretWidth = 0,
                      .Chrome = box.ChromeWidth(),
                      .StoredWidth = FStoredEdit2Width});
    const int growth = fit.Width - box.width();  // since the last fit
    if (growth == 0) {
        return;
    }
    FUi.Edit2->resize(fit.Width, box.height());
    FUi.Label2->move(FStoredLabel2Left + fit.LabelShift, FUi.Label2->y());
    if (PlacedBySystem(*this)) {
        if (FSizeOnRestore.isEmpty()) {
            FSizeOnRestore = normalGeometry().size();
        }
        FSizeOnRestore.rwidth() += growth;
        return;
    }
    resize(this->width() + growth, height());
    FScreenKeeper.KeepOnScreen();
}

void TForm1::RestoreWidened() {
    if (FSizeOnRestore.isEmpty() || PlacedBySystem(*this)) {
        return;
    }
    resize(FSizeOnRestore);
    FSizeOnRestore = QSize();
    FScreenKeeper.KeepOnScreen();
}

}  // namespace kestrova
