// The box's limit, chosen by measurement: for each candidate length, a box of the window's size
// and font (TEdit on Qt's offscreen platform) is filled by one paste and painted, then takes keys
// while full, and the process's growth is read. scripts/bench.sh runs it and keeps the largest
// length meeting the goals: the paste painted within 100 ms, a key handled and painted within
// 16 ms, the process grown by at most 50 MiB.
//
//   kestrova_box_limit_bench --benchmark_filter=Paste/digits/32767   // one case
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QKeyEvent>

#include <memory>

#include "Edit.h"

namespace {

const int Candidates[] = {32'767, 40'960, 49'152, 65'536, 131'072};

// The texts pasted: digits, as a stamp is made of, and a mix of scripts, each a little longer
// than the box so that the paste fills it.
QString TextOf(int kind, int length) {
    if (kind == 0) {
        return QString(length + 1, u'7');
    }
    const QString mix =
        QString::fromUtf8("1700000000 \u05E9\u05DC\u05D5\u05DD \U0001F600 e\u0301 ");
    return mix.repeated(length / int(mix.size()) + 2);
}

// A box as in the window: its stored size, shown on the screen.
std::unique_ptr<kestrova::TEdit> MakeBox(int length) {
    auto box = std::make_unique<kestrova::TEdit>();
    box->setMaxLength(length);
    box->setGeometry(8, 10, 121, 21);
    box->show();
    box->activateWindow();
    box->setFocus();
    QApplication::processEvents();
    return box;
}

void Key(QWidget* box, int key, const QString& text = QString()) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(box, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(box, &release);
    box->repaint();
}

// The process's resident size now and at its peak, in MiB (from /proc/self/status).
double StatusMiB(const char* field) {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field)) {
            return line.mid(int(qstrlen(field))).trimmed().split(' ').first().toDouble() / 1024;
        }
    }
    return 0;
}

// One paste that fills an empty box, and its paint.
void Paste(benchmark::State& state) {
    const int kind = int(state.range(0));
    const int length = int(state.range(1));
    const auto box = MakeBox(length);
    QApplication::clipboard()->setText(TextOf(kind, length));
    for (auto _ : state) {
        state.PauseTiming();
        box->clear();
        box->repaint();
        state.ResumeTiming();
        box->paste();
        box->repaint();
    }
    if (box->text().size() != length) {
        state.SkipWithError("the paste did not fill the box");
    }
}

// In a full box: Backspace at the end and the character typed back, each handled and painted
// (two keys an iteration).
void KeysInAFullBox(benchmark::State& state) {
    const int kind = int(state.range(0));
    const int length = int(state.range(1));
    const auto box = MakeBox(length);
    box->setText(TextOf(kind, length));
    for (auto _ : state) {
        const QString last = box->text().right(1);
        Key(box.get(), Qt::Key_Backspace);
        Key(box.get(), Qt::Key_unknown, last);
    }
    state.counters["keys"] = benchmark::Counter(2.0 * double(state.iterations()));
}

// The process's growth for one box filled by a paste and painted, from before the box to the
// peak: run alone (one case a process) so that the peak is this case's.
void Growth(benchmark::State& state) {
    const int kind = int(state.range(0));
    const int length = int(state.range(1));
    const double before = StatusMiB("VmRSS:");
    for (auto _ : state) {
        const auto box = MakeBox(length);
        QApplication::clipboard()->setText(TextOf(kind, length));
        box->paste();
        box->repaint();
        Key(box.get(), Qt::Key_Backspace);
    }
    state.counters["growth_mib"] = StatusMiB("VmHWM:") - before;
}

void Lengths(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgNames({"text", "length"});
    for (int kind : {0, 1}) {
        for (int length : Candidates) {
            benchmark->Args({kind, length});
        }
    }
    benchmark->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(Paste)->Apply(Lengths);
BENCHMARK(KeysInAFullBox)->Apply(Lengths);
BENCHMARK(Growth)->Apply(Lengths)->Iterations(1);

}  // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
