// SPDX-License-Identifier: MIT
// "Nahradit vše" in one long paragraph, as the user waits for it in the main window: the
// replacement, the conversion of the paragraph and both editors painted. Against it, the
// same replacement the way the document's own find does it, one occurrence at a time, at a
// size where that still ends.
#include "Editor.h"
#include "Hlavni.h"
#include "Hledani.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <utility>

using namespace kvelora;

namespace {

double Seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// "ab ab ab …" without a line break, `size` bytes.
std::string OneParagraph(std::size_t size)
{
    std::string text;
    text.reserve(size);
    while (text.size() + 3 <= size)
        text += "ab ";
    return text;
}

// The processor time of the process: on a machine shared with other work, the wall clock
// says as much of the others as of this.
double CpuSeconds()
{
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

struct Replacing {
    double replaced; // the text of the editor replaced
    double shown; // and the Cyrillic converted, both editors painted
    double cpu; // the processor's share of `shown`
    double opened; // the same text given to the window anew and shown: what opening it costs
};

Replacing ReplaceInWindow(std::size_t size)
{
    // A folder of each window's own: the recovery copy one leaves is never offered to the next.
    const QTemporaryDir data;
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
    TForm2 form(nullptr, DictionaryLoader::None());
    form.show();
    QApplication::processEvents();
    const auto open = std::chrono::steady_clock::now();
    form.RichEdit1->SetText(OneParagraph(size));
    QApplication::processEvents();
    form.RichEdit1->viewport()->repaint();
    form.RichEdit2->viewport()->repaint();
    const double opened = Seconds(std::chrono::steady_clock::now() - open);
    form.findChild<QAction*>(QStringLiteral("Nahradit1"))->trigger();
    Hledani& find = *form.Hledani1;
    find.Hledat->setText(QStringLiteral("a"));
    find.NahraditCim->setText(QStringLiteral("c"));
    const auto start = std::chrono::steady_clock::now();
    const double cpu = CpuSeconds();
    const int count = find.ReplaceAll();
    const double replaced = Seconds(std::chrono::steady_clock::now() - start);
    QApplication::processEvents();
    form.RichEdit1->viewport()->repaint();
    form.RichEdit2->viewport()->repaint();
    const double shown = Seconds(std::chrono::steady_clock::now() - start);
    if (count != static_cast<int>(size / 3))
        std::printf("(replaced %d, not %zu)\n", count, size / 3);
    return { replaced, shown, CpuSeconds() - cpu, opened };
}

// What replacing took before: a search of the document from the last replacement on, which
// copies the whole paragraph each time.
double ReplaceByFind(std::size_t size)
{
    Editor editor(Charset::EastEurope);
    editor.SetText(OneParagraph(size));
    QTextDocument* const doc = editor.document();
    const auto start = std::chrono::steady_clock::now();
    QTextCursor edit(doc);
    edit.beginEditBlock();
    for (QTextCursor found = doc->find(QStringLiteral("a"), 0); !found.isNull();
         found = doc->find(QStringLiteral("a"), edit.position())) {
        edit.setPosition(found.selectionStart());
        edit.setPosition(found.selectionEnd(), QTextCursor::KeepAnchor);
        edit.insertText(QStringLiteral("c"));
    }
    edit.endEditBlock();
    return Seconds(std::chrono::steady_clock::now() - start);
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // One size alone, for a profiler: kvelora-bench-replace BYTES.
    if (argc == 2) {
        const Replacing one = ReplaceInWindow(std::stoul(argv[1]));
        std::printf("%.2f s, %.2f s shown, %.2f s of the processor; opening %.2f s\n", one.replaced,
            one.shown, one.cpu, one.opened);
        return 0;
    }

    constexpr std::size_t kSmall = 20 * 1024;
    const double before = ReplaceByFind(kSmall);
    const Replacing small = ReplaceInWindow(kSmall);
    std::printf("replace all \"a\" by \"c\" in one paragraph of 20 KB: occurrence by occurrence "
                "%.2f s, in one pass %.3f s (%.3f s with the conversion and the painting)\n",
        before, small.replaced, small.shown);
    const Replacing mb = ReplaceInWindow(1024 * 1024);
    const Replacing big = ReplaceInWindow(20 * 1024 * 1024 - 2);
    // Most of the time shown is Qt laying the changed paragraph out in both editors, as it
    // does when the text is opened: the opening is the floor.
    for (const auto& [name, r] : { std::pair { "1 MB", mb }, std::pair { "20 MB", big } })
        std::printf("replace all in one paragraph of %s: %.2f s, %.2f s shown (%.2f s of the "
                    "processor); opening it %.2f s\n",
            name, r.replaced, r.shown, r.cpu, r.opened);
    std::printf("replace_all_s_20kb_before=%.2f replace_all_s_20kb=%.3f replace_all_s_1mb=%.2f "
                "replace_all_s_20mb=%.2f replace_all_cpu_s_20mb=%.2f open_s_20mb=%.2f\n",
        before, small.shown, mb.shown, big.shown, big.cpu, big.opened);
    return 0;
}
