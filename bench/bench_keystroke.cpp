// SPDX-License-Identifier: MIT
// How long one keystroke takes in the main window with a long text: the key event, the
// conversion of the whole Latin text and the update of the Cyrillic editor, painted.
// Compared with putting the whole result into the Cyrillic editor anew.
#include "CodePage.h"
#include "Editor.h"
#include "Hlavni.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTextCursor>

#include <algorithm>
#include <chrono>
#include <cstdio>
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
    std::size_t line = 0;
    while (text.size() < size) {
        text += words[random() % std::size(words)];
        line += 1;
        text += line % 12 == 0 ? "\r\n" : " ";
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

void Paint(TForm2& form)
{
    form.RichEdit1->viewport()->repaint();
    form.RichEdit2->viewport()->repaint();
}

struct Result {
    double keystroke;
    double baseline;
};

Result Measure(std::size_t size, int rounds)
{
    TForm2 form;
    form.show();
    QApplication::processEvents();
    const std::string latin = LatinText(size);
    // The whole text arrives as if opened, then the caret goes to the middle.
    form.RichEdit1->SetText(latin);
    QTextCursor caret = form.RichEdit1->textCursor();
    caret.setPosition(form.RichEdit1->document()->characterCount() / 2);
    form.RichEdit1->setTextCursor(caret);
    form.RichEdit1->setFocus();
    Paint(form);

    std::vector<double> keys;
    const QString letters = QStringLiteral("ajčš*h");
    for (int i = 0; i < rounds; ++i) {
        const QString text(letters[i % letters.size()]);
        const auto start = std::chrono::steady_clock::now();
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
        QApplication::sendEvent(form.RichEdit1, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, text);
        QApplication::sendEvent(form.RichEdit1, &release);
        Paint(form);
        keys.push_back(Ms(std::chrono::steady_clock::now() - start));
    }

    // The same result put into the Cyrillic editor whole, as a plain replacement does.
    const QString shown = form.RichEdit2->ShownText();
    std::vector<double> whole;
    for (int i = 0; i < std::max(5, rounds / 4); ++i) {
        const auto start = std::chrono::steady_clock::now();
        form.RichEdit2->setPlainText(shown);
        Paint(form);
        whole.push_back(Ms(std::chrono::steady_clock::now() - start));
    }
    return { Median(keys), Median(whole) };
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const Result small = Measure(20 * 1024, 60);
    std::printf("20 KB: keystroke %.2f ms median, whole replacement %.2f ms\n", small.keystroke,
        small.baseline);
    const Result big = Measure(1024 * 1024, 40);
    std::printf("1 MB:  keystroke %.2f ms median, whole replacement %.2f ms (%.1fx)\n",
        big.keystroke, big.baseline, big.baseline / big.keystroke);
    std::printf("keystroke_ms_1mb=%.2f baseline_ms_1mb=%.2f\n", big.keystroke, big.baseline);
    return 0;
}
