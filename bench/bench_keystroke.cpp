// SPDX-License-Identifier: MIT
// What the user waits for in the main window: one keystroke in a long text (the key event,
// the conversion, the Cyrillic editor updated, both editors painted), and opening a long file
// against what Qt itself needs to show the two texts. Each measurement of memory runs in a
// process of its own, so that one does not inherit the other's heap.
#include "CodePage.h"
#include "Convert.h"
#include "Editor.h"
#include "Hlavni.h"
#include "Recovery.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

using namespace kvelora;

namespace {

std::string LatinText(std::size_t size)
{
    static const char* const words[] = {
        "chorošo",
        "jabloko",
        "ščuka",
        "ob§jasnit*",
        "éto",
        "Čechov",
        "děvuška",
        "Moskva",
        "vsegda",
        "govorit*",
        "mnogo",
        "rabota",
        "čelověk",
        "žizn*",
        "den*",
        "vremja",
        "ruka",
        "slovo",
        "mesto",
        "lico",
        "drug",
        "glaz",
        "vopros",
        "dom",
        "storona",
        "strana",
        "mir",
        "slučaj",
        "golova",
        "rebjonok",
        "sila",
        "konec",
        "vid",
        "sistema",
    };
    std::mt19937 random(7);
    std::string text;
    std::size_t word = 0;
    while (text.size() < size) {
        // The words are written here in UTF-8; the Latin text is Windows-1250.
        text += CodePage::Windows1250().Encode(
            QString::fromUtf8(words[random() % std::size(words)]));
        word += 1;
        text += word % 12 == 0 ? "\r\n" : " ";
    }
    text.resize(size);
    return text;
}

double Ms(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double ResidentMb()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            double kb = 0;
            status >> kb;
            return kb / 1024.0;
        }
    }
    return 0;
}

void Paint(QPlainTextEdit& a, QPlainTextEdit& b)
{
    a.viewport()->repaint();
    b.viewport()->repaint();
}

struct Keystroke {
    double keystroke;
    double baseline; // the whole result put into the Cyrillic editor anew
};

// Runs the event loop for a while: what a keystroke or a new text leaves for it to do.
void Settle(std::chrono::milliseconds time)
{
    const auto until = std::chrono::steady_clock::now() + time;
    while (std::chrono::steady_clock::now() < until)
        QApplication::processEvents();
}

// Shows the window, waits for its dictionary where it has one, and gives it a whole text of
// `size` bytes as if opened (ordinary text, or one word without a blank), with the caret in
// the middle.
enum class Shape { Lines, OneWord, OneParagraph };

std::string TextOf(std::size_t size, Shape shape)
{
    if (shape == Shape::OneWord)
        return std::string(size, 'a');
    std::string text = LatinText(size);
    if (shape == Shape::OneParagraph)
        for (char& c : text)
            c = c == '\r' || c == '\n' ? ' ' : c;
    return text;
}

void OpenInTheMiddle(TForm2& form, std::size_t size, bool dictionary, Shape shape = Shape::Lines)
{
    form.show();
    QApplication::processEvents();
    for (int i = 0; i < 1000 && dictionary && !form.Spelling->HasDictionary(); ++i)
        Settle(std::chrono::milliseconds(10));
    form.RichEdit1->SetText(TextOf(size, shape));
    QTextCursor caret = form.RichEdit1->textCursor();
    caret.setPosition(form.RichEdit1->document()->characterCount() / 2);
    form.RichEdit1->setTextCursor(caret);
    form.RichEdit1->setFocus();
    Settle(std::chrono::milliseconds(300));
}

// `spelling`: with the spelling check (and the marks) on, or without them. Either way the
// keystroke's time includes what it leaves for the event loop, where the marks are worked out.
// `shape`: lines, one paragraph of one word, or one paragraph of words.
// `context`: the context weighs the words a habit confuses, as it does with the spelling on.
Keystroke MeasureKeystroke(std::size_t size, int rounds, bool spelling = false,
    Shape shape = Shape::Lines, bool context = true)
{
    TForm2 form(nullptr, spelling ? DictionaryLoader::Installed() : DictionaryLoader::None());
    form.Spelling->SetWanted(spelling);
    form.Spelling->SetContext(context);
    OpenInTheMiddle(form, size, spelling, shape);
    Paint(*form.RichEdit1, *form.RichEdit2);

    std::vector<double> keys;
    const QString letters = QStringLiteral("ajčš*h");
    for (int i = 0; i < rounds; ++i) {
        const QString text(letters[i % letters.size()]);
        const auto start = std::chrono::steady_clock::now();
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
        QApplication::sendEvent(form.RichEdit1, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, text);
        QApplication::sendEvent(form.RichEdit1, &release);
        QApplication::processEvents();
        Paint(*form.RichEdit1, *form.RichEdit2);
        keys.push_back(Ms(std::chrono::steady_clock::now() - start));
    }

    const QString shown = form.RichEdit2->ShownText();
    std::vector<double> whole;
    for (int i = 0; i < std::max(3, rounds / 8); ++i) {
        const auto start = std::chrono::steady_clock::now();
        form.RichEdit2->setPlainText(shown);
        Paint(*form.RichEdit1, *form.RichEdit2);
        whole.push_back(Ms(std::chrono::steady_clock::now() - start));
    }
    return { Median(keys), Median(whole) };
}

// The space that ends a word, with the spelling check on and the automatic correction on or
// off: words Czech writers type, known ones and ones the correction rewrites (tolko, bolše).
double MeasureWordEnd(std::size_t size, int rounds, bool correcting)
{
    TForm2 form(nullptr, DictionaryLoader::Installed());
    form.Spelling->SetAutoCorrect(correcting);
    OpenInTheMiddle(form, size, true);
    const QStringList words
        = { QStringLiteral("tolko"), QStringLiteral("dom"), QStringLiteral("bolše"),
              QStringLiteral("vot"), QStringLiteral("ljubov"), QStringLiteral("chorošo") };
    const auto key = [&](const QString& text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
        QApplication::sendEvent(form.RichEdit1, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, text);
        QApplication::sendEvent(form.RichEdit1, &release);
    };
    std::vector<double> ends;
    for (int i = 0; i < rounds; ++i) {
        for (const QChar c : words[i % words.size()])
            key(QString(c));
        QApplication::processEvents();
        Paint(*form.RichEdit1, *form.RichEdit2);
        const auto start = std::chrono::steady_clock::now();
        key(QStringLiteral(" "));
        QApplication::processEvents();
        Paint(*form.RichEdit1, *form.RichEdit2);
        ends.push_back(Ms(std::chrono::steady_clock::now() - start));
    }
    return Median(ends);
}

// One run of opening: the time and the growth of resident memory, printed for the parent.
int OpenOnce(const char* mode, const QString& fileName)
{
    std::string latin;
    {
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly))
            return 1;
        const QByteArray bytes = file.readAll();
        latin.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    }
    double ms = 0;
    double mb = 0;
    if (std::string_view(mode) == "floor") {
        // What Qt needs: two fresh editors given the two texts, painted.
        QPlainTextEdit upper;
        QPlainTextEdit lower;
        upper.resize(601, 193);
        lower.resize(601, 209);
        upper.show();
        lower.show();
        QApplication::processEvents();
        const double before = ResidentMb();
        const auto start = std::chrono::steady_clock::now();
        {
            const QString latinText = CodePage::Windows1250().Decode(latin);
            upper.setPlainText(latinText);
        }
        {
            const QString cyrillicText = CodePage::Windows1251().Decode(LatinToCyrillic(latin));
            lower.setPlainText(cyrillicText);
        }
        Paint(upper, lower);
        ms = Ms(std::chrono::steady_clock::now() - start);
        mb = ResidentMb() - before;
    } else {
        TForm2 form(nullptr, DictionaryLoader::Installed());
        form.show();
        QApplication::processEvents();
        latin.clear();
        latin.shrink_to_fit();
        const double before = ResidentMb();
        // The open dialog is answered as soon as it shows; its own time is not counted.
        std::chrono::steady_clock::time_point start;
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            if (auto* const dialog
                = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                answer.stop();
                dialog->selectFile(fileName);
                start = std::chrono::steady_clock::now();
                static_cast<QDialog*>(dialog)->accept();
            }
        });
        answer.start(1);
        form.findChild<QAction*>(QStringLiteral("Otevtsouborvlatince1"))->trigger();
        Paint(*form.RichEdit1, *form.RichEdit2);
        ms = Ms(std::chrono::steady_clock::now() - start);
        mb = ResidentMb() - before;
    }
    std::printf("%.1f %.1f\n", ms, mb);
    return 0;
}

struct Opening {
    double ms;
    double mb;
};

Opening MeasureOpening(const char* mode, const QString& fileName, int runs)
{
    std::vector<double> times;
    std::vector<double> sizes;
    for (int i = 0; i < runs; ++i) {
        QProcess child;
        child.start(
            QCoreApplication::applicationFilePath(), { QString::fromLatin1(mode), fileName });
        child.waitForFinished(-1);
        const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
        if (figures.size() != 2)
            return { -1, -1 };
        times.push_back(figures[0].toDouble());
        sizes.push_back(figures[1].toDouble());
    }
    return { Median(times), Median(sizes) };
}

// Opening the same 10 MB as ordinary text and as one word without a blank, each in a process
// of its own; and what a recovery copy of 20 MB costs the window and its writer.
void MeasureLongWordAndRecovery(QTemporaryDir& dir)
{
    const QString ordinary = dir.filePath(QStringLiteral("ordinary.txt"));
    const QString oneWord = dir.filePath(QStringLiteral("word.txt"));
    {
        const std::string latin = LatinText(10 * 1024 * 1024);
        std::ofstream(ordinary.toStdString(), std::ios::binary)
            .write(latin.data(), static_cast<std::streamsize>(latin.size()));
        const std::string word(10 * 1024 * 1024, 'a');
        std::ofstream(oneWord.toStdString(), std::ios::binary)
            .write(word.data(), static_cast<std::streamsize>(word.size()));
    }
    const Opening text = MeasureOpening("open", ordinary, 3);
    const Opening word = MeasureOpening("open", oneWord, 3);
    std::printf("opening 10 MB: ordinary text %.0f ms, one word %.0f ms (%.2fx)\n", text.ms,
        word.ms, word.ms / text.ms);
    std::printf("open_ms_10mb=%.0f open_ms_10mb_one_word=%.0f\n", text.ms, word.ms);
    // A paragraph of megabytes is held in pieces, laid out as they come into view.
    std::printf("open_mb_10mb=%.0f open_mb_10mb_one_word=%.0f\n", text.mb, word.mb);

    TForm2 form(nullptr, DictionaryLoader::Installed());
    form.show();
    QApplication::processEvents();
    form.RichEdit1->SetText(LatinText(20 * 1024 * 1024)); // the Cyrillic text is unsaved
    QApplication::processEvents();
    form.recovery().Flush();
    // The pause is cut short; the window's part ends when its timer has run, the writer's
    // when the copy is on the disk.
    auto* const pause = form.findChild<QTimer*>(QStringLiteral("recoveryPause"));
    pause->setInterval(0);
    std::vector<double> window;
    std::vector<double> written;
    for (int i = 0; i < 5; ++i) {
        const auto start = std::chrono::steady_clock::now();
        pause->start();
        while (pause->isActive())
            QApplication::processEvents();
        window.push_back(Ms(std::chrono::steady_clock::now() - start));
        form.recovery().Flush();
        written.push_back(Ms(std::chrono::steady_clock::now() - start));
    }
    std::printf("recovery copy of 20 MB: %.0f ms in the window, %.0f ms until written\n",
        Median(window), Median(written));
    std::printf("recovery_window_ms_20mb=%.0f recovery_write_ms_20mb=%.0f\n", Median(window),
        Median(written));
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The recovery copies of the windows measured go to a folder of each process's own, and
    // none is ever offered to a window measured.
    const QTemporaryDir data;
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
    QApplication app(argc, argv);
    // The key in a long one-word paragraph alone, for a profiler: kvelora-bench-keystroke
    // one-word [marks|plain].
    if (argc >= 2 && std::string_view(argv[1]) == "one-word") {
        const bool marks = argc < 3 || std::string_view(argv[2]) != "plain";
        const Keystroke oneWord = MeasureKeystroke(1024 * 1024, 8, marks, Shape::OneWord);
        std::printf(
            "keystroke_ms_1mb_one_word=%.2f (marks %s)\n", oneWord.keystroke, marks ? "on" : "off");
        return 0;
    }
    if (argc == 3)
        return OpenOnce(argv[1], QString::fromLocal8Bit(argv[2]));

    const Keystroke small = MeasureKeystroke(20 * 1024, 60);
    const Keystroke mid = MeasureKeystroke(1024 * 1024, 40);
    const Keystroke big = MeasureKeystroke(10 * 1024 * 1024, 40);
    std::printf("keystroke, caret in the middle, median: 20 KB %.2f ms, 1 MB %.2f ms, 10 MB %.2f "
                "ms (%.1fx the 20 KB figure)\n",
        small.keystroke, mid.keystroke, big.keystroke, big.keystroke / small.keystroke);
    std::printf("keystroke_ms_20kb=%.2f keystroke_ms_1mb=%.2f keystroke_ms_10mb=%.2f\n",
        small.keystroke, mid.keystroke, big.keystroke);
    std::printf("keystroke_ms_1mb=%.2f baseline_ms_1mb=%.2f\n", mid.keystroke, mid.baseline);
    // The same with the marks and the spelling check on: the goal is at most 16 ms and at most
    // twice the figure without them at 1 MB.
    const Keystroke spellSmall = MeasureKeystroke(20 * 1024, 60, true);
    const Keystroke spellMid = MeasureKeystroke(1024 * 1024, 40, true);
    const Keystroke spellBig = MeasureKeystroke(10 * 1024 * 1024, 40, true);
    std::printf("spelling on, median: 20 KB %.2f ms, 1 MB %.2f ms (%.2fx the figure without), 10 "
                "MB %.2f ms\n",
        spellSmall.keystroke, spellMid.keystroke, spellMid.keystroke / mid.keystroke,
        spellBig.keystroke);
    std::printf(
        "spell_keystroke_ms_20kb=%.2f spell_keystroke_ms_1mb=%.2f spell_keystroke_ms_10mb=%.2f\n",
        spellSmall.keystroke, spellMid.keystroke, spellBig.keystroke);

    // The context's part of it at 1 MB: the goal is at most 0.5 ms.
    const Keystroke noContext = MeasureKeystroke(1024 * 1024, 40, true, Shape::Lines, false);
    std::printf("keystroke with the context on, 1 MB: %.2f ms, off %.2f ms (+%.2f ms)\n",
        spellMid.keystroke, noContext.keystroke, spellMid.keystroke - noContext.keystroke);
    std::printf("context_keystroke_ms_1mb=%.2f no_context_keystroke_ms_1mb=%.2f "
                "context_added_ms_1mb=%.2f\n",
        spellMid.keystroke, noContext.keystroke, spellMid.keystroke - noContext.keystroke);

    // A key inside one paragraph of a megabyte, one word without a blank: the goal is at most
    // 50 ms.
    const Keystroke oneWord = MeasureKeystroke(1024 * 1024, 8, true, Shape::OneWord);
    const Keystroke oneParagraph = MeasureKeystroke(1024 * 1024, 8, true, Shape::OneParagraph);
    std::printf("keystroke in a 1 MB paragraph, median: one word %.2f ms, words %.2f ms\n",
        oneWord.keystroke, oneParagraph.keystroke);
    std::printf("keystroke_ms_1mb_one_word=%.2f keystroke_ms_1mb_one_paragraph=%.2f\n",
        oneWord.keystroke, oneParagraph.keystroke);

    // Ending a word with the automatic correction on, against the same with it off.
    double added = 0;
    for (const std::size_t size : { std::size_t { 20 * 1024 }, std::size_t { 1024 * 1024 } })
        added = std::max(added, MeasureWordEnd(size, 60, true) - MeasureWordEnd(size, 60, false));
    std::printf("autocorrect_keystroke_ms=%.2f\n", added);

    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("text.txt"));
    {
        // At the window's limit exactly: its last line ends as the window writes it.
        std::string latin = LatinText(20 * 1024 * 1024);
        latin.replace(latin.size() - 2, 2, "\r\n");
        std::ofstream(fileName.toStdString(), std::ios::binary)
            .write(latin.data(), static_cast<std::streamsize>(latin.size()));
    }
    const Opening open = MeasureOpening("open", fileName, 3);
    const Opening floor = MeasureOpening("floor", fileName, 3);
    std::printf(
        "opening 20 MB: %.0f ms and %.0f MB, Qt's floor %.0f ms and %.0f MB (%.2fx, %.2fx)\n",
        open.ms, open.mb, floor.ms, floor.mb, open.ms / floor.ms, open.mb / floor.mb);
    std::printf("open_ms_20mb=%.0f floor_ms_20mb=%.0f open_mb_20mb=%.0f floor_mb_20mb=%.0f\n",
        open.ms, floor.ms, open.mb, floor.mb);
    MeasureLongWordAndRecovery(dir);
    return 0;
}
