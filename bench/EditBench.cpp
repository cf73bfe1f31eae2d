// The input box's own time for one key in a text of ten million characters: a typed digit, a
// Backspace, an undo with its redo, a cursor move and a word step, each handled and painted, with
// no assistive technology and with one listening (the platform's accessibility switched on and an
// update handler reading every event, as the AT-SPI bridge does). Run on Qt's offscreen
// platform by scripts/bench.sh.
#include <benchmark/benchmark.h>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>

#include <memory>

#include "Edit.h"

namespace kestrova {
namespace {

constexpr int HugeLength = 10'000'000;

// What a listener reads of each event: the changed text, the cursor.
qsizetype heard = 0;
void Listen(QAccessibleEvent* event) {
    if (event->type() == QAccessible::TextInserted) {
        heard += static_cast<QAccessibleTextInsertEvent*>(event)->textInserted().size();
    } else if (event->type() == QAccessible::TextRemoved) {
        heard += static_cast<QAccessibleTextRemoveEvent*>(event)->textRemoved().size();
    } else if (event->type() == QAccessible::TextCaretMoved) {
        heard += static_cast<QAccessibleTextCursorEvent*>(event)->cursorPosition() & 1;
    }
}

void Listening(bool on) {
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(on);
    QAccessible::installUpdateHandler(on ? Listen : nullptr);
}

// A shown box holding ten million digits, the cursor in their middle.
std::unique_ptr<TEdit> HugeBox() {
    auto edit = std::make_unique<TEdit>();
    edit->resize(121, 21);
    edit->show();
    edit->setFocus();
    edit->setText(QString(HugeLength, u'7'));
    edit->setCursorPosition(HugeLength / 2);
    edit->repaint();
    return edit;
}

void Press(TEdit* edit, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(edit, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(edit, &release);
    edit->repaint();
}

void Run(benchmark::State& state, void (*key)(TEdit*, int)) {
    Listening(state.range(0) != 0);
    const std::unique_ptr<TEdit> edit = HugeBox();
    int round = 0;
    for (auto _ : state) {
        key(edit.get(), round++);
    }
    state.SetLabel(state.range(0) ? "listened to" : "alone");
    Listening(false);
}

void TypedKey(benchmark::State& state) {
    Run(state, [](TEdit* edit, int) { Press(edit, Qt::Key_1, Qt::NoModifier, "1"); });
}

void Backspace(benchmark::State& state) {
    Run(state, [](TEdit* edit, int) { Press(edit, Qt::Key_Backspace, Qt::NoModifier, "\b"); });
}

// An undo of a typed digit and its redo: two keys.
void UndoAndRedo(benchmark::State& state) {
    Run(state, [](TEdit* edit, int round) {
        if (round == 0) {
            Press(edit, Qt::Key_1, Qt::NoModifier, "1");
        }
        Press(edit, Qt::Key_Z, Qt::ControlModifier, "");
        Press(edit, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "");
    });
}

void CursorMove(benchmark::State& state) {
    Run(state, [](TEdit* edit, int round) {
        Press(edit, round % 2 ? Qt::Key_Right : Qt::Key_Left, Qt::NoModifier, "");
    });
}

// A word step across the whole text, one word of ten million digits: to its end, then back to
// its start, and so on.
void WordMove(benchmark::State& state) {
    Run(state, [](TEdit* edit, int round) {
        Press(edit, round % 2 ? Qt::Key_Left : Qt::Key_Right, Qt::ControlModifier, "");
    });
}

// Ten million digits pasted into an empty box, as Ctrl+V does, and painted.
void Paste(benchmark::State& state) {
    Listening(state.range(0) != 0);
    auto edit = std::make_unique<TEdit>();
    edit->resize(121, 21);
    edit->show();
    edit->setFocus();
    QGuiApplication::clipboard()->setText(QString(HugeLength, u'7'));
    for (auto _ : state) {
        edit->clear();
        Press(edit.get(), Qt::Key_V, Qt::ControlModifier, "");
    }
    state.SetLabel(state.range(0) ? "listened to" : "alone");
    Listening(false);
}

BENCHMARK(Paste)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(TypedKey)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Backspace)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(UndoAndRedo)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(CursorMove)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(WordMove)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kestrova

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
