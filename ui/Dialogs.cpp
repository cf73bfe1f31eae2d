#include "Dialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <string>

#include "CentredPlace.h"
#include "ErrorDisplayText.h"

namespace kestrova {
namespace {

// QMessageBox wraps its text at half the screen's width, but never wider than this.
constexpr int MessageBoxWrapLimit = 500;

// The available area of the screen that `window` opens on: its parent's, when it has one.
QRect AvailableArea(const QWidget& window) {
    const QWidget* anchor = window.parentWidget() ? window.parentWidget()->window() : &window;
    const QScreen* screen = anchor->screen();
    return screen ? screen->availableGeometry() : QRect();
}

struct TLayoutSize {
    int MinimumWidth = 0;  // the widest word, with the icon and the margins
    int Height = 0;        // at the width asked for
};

// The size the box's layout needs for `text` word-wrapped at `width`, measured by the layout
// and the label that will show it.
TLayoutSize MeasureWrapped(QMessageBox& box, const QString& text, int width) {
    box.setText(text);
    for (QLabel* label : box.findChildren<QLabel*>()) {
        if (label->text() == text) {
            label->setWordWrap(true);
        }
    }
    QLayout* layout = box.layout();
    layout->invalidate();
    layout->activate();
    const int height = layout->hasHeightForWidth() ? layout->totalHeightForWidth(width)
                                                   : layout->totalMinimumSize().height();
    return {layout->totalMinimumSize().width(), height};
}

// The box's label lays its text out as a paragraph whose direction is that of its first
// letter, and that search does not pass over an isolate: a sentence quoting Hebrew first would
// be laid out right to left, its period first. A left-to-right mark at its start is that first
// letter; the isolate still keeps the user's text in its own direction.
QString LeftToRightSentence(std::string_view sentence) {
    return QChar(0x200E) + QString::fromUtf8(sentence.data(), qsizetype(sentence.size()));
}

}  // namespace

TErrorBox::TErrorBox(const QString& caption, QWidget* parent)
    : QMessageBox(QMessageBox::Critical, caption, QString(), QMessageBox::Ok, parent, DialogFlags) {
    setTextFormat(Qt::PlainText);
}

void TErrorBox::SetMessage(std::string_view message, TTextSpan quoted) {
    const std::string shown = ErrorDisplayText(
        message, quoted, [this](std::string_view text) { return Fits(LeftToRightSentence(text)); });
    setText(LeftToRightSentence(shown));
}

bool TErrorBox::Fits(const QString& text) {
    const QRect area = AvailableArea(*this);
    const int width = std::min(area.width() / 2, MessageBoxWrapLimit);
    const QString tallestText = QStringLiteral("X\n").repeated(MaxLines).chopped(1);
    const int tallest =
        std::min(MeasureWrapped(*this, tallestText, width).Height, area.height() * 3 / 4);
    const TLayoutSize size = MeasureWrapped(*this, text, width);
    return size.MinimumWidth <= width && size.Height <= tallest;
}

void TErrorBox::showEvent(QShowEvent* event) {
    QMessageBox::showEvent(event);
    CentreOnScreen(*this);
}

TMessageForm::TMessageForm(const QString& caption, const QString& text, QWidget* parent)
    : QDialog(parent, DialogFlags) {
    setWindowTitle(caption);
    setModal(true);

    // One line when the text fits in half the screen, wrapped to that width when it does not.
    auto* label = new QLabel(this);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    const int halfScreen = AvailableArea(*this).width() / 2;
    if (label->sizeHint().width() > halfScreen) {
        label->setWordWrap(true);
        label->setFixedSize(halfScreen, label->heightForWidth(halfScreen));
    }

    // Enter presses the default button; Escape rejects the dialog, which the OK button closes
    // just the same.
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(label);
    layout->addLayout(buttons);

    adjustSize();
    ScrollTextTallerThanTheScreen(*label);
    CentreOnScreen(*this);
}

void TMessageForm::ScrollTextTallerThanTheScreen(QLabel& label) {
    // The window system's frame is not known before the dialog is shown: a title bar and a
    // border are kept free for it.
    const int frame = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this) +
                      2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    const int excess = height() + frame - AvailableArea(*this).height();
    if (excess <= 0) {
        return;
    }
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    delete layout()->replaceWidget(&label, scroll);
    scroll->setWidget(&label);
    scroll->setFixedSize(label.width() + scroll->verticalScrollBar()->sizeHint().width(),
                         std::max(label.height() - excess, label.fontMetrics().lineSpacing()));
    adjustSize();
}

void CentreOnScreen(QWidget& dialog) {
    const QRect area = AvailableArea(dialog);
    const TPlaceRect available{area.x(), area.y(), area.width(), area.height()};
    const QSize frame = dialog.frameGeometry().size();
    const TPlacePoint place = CentredPlace({frame.width(), frame.height()}, available, available);
    dialog.move(place.X, place.Y);
}

}  // namespace kestrova
