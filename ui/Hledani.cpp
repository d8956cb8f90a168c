// SPDX-License-Identifier: MIT
#include "Hledani.h"

#include "Dialogs.h"
#include "Editor.h"
#include "Files.h"
#include "SideWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <climits>
#include <map>
#include <utility>
#include <vector>

namespace kvelora {

Hledani::Hledani(QWidget* parent)
    : QDialog(parent)
    , Hledat(new QLineEdit)
    , NahraditCim(new QLineEdit)
    , Velikost(new QCheckBox(QStringLiteral("Rozlišovat velká a malá &písmena")))
    , Dokola(new QCheckBox(QStringLiteral("Hledat &dokola")))
    , NajitDalsi(new QPushButton(QStringLiteral("&Najít další")))
    , Nahradit(new QPushButton(QStringLiteral("Nah&radit")))
    , NahraditVse(new QPushButton(QStringLiteral("Nahradit &vše")))
    , Zprava(new QLabel)
{
    setObjectName(QStringLiteral("Hledani"));
    setWindowIcon(ProgramIcon());
    setModal(false);
    Hledat->setObjectName(QStringLiteral("Hledat"));
    NahraditCim->setObjectName(QStringLiteral("NahraditCim"));
    Velikost->setObjectName(QStringLiteral("Velikost"));
    Dokola->setObjectName(QStringLiteral("Dokola"));
    Dokola->setChecked(true);
    NajitDalsi->setObjectName(QStringLiteral("NajitDalsi"));
    Nahradit->setObjectName(QStringLiteral("Nahradit"));
    NahraditVse->setObjectName(QStringLiteral("NahraditVse"));
    Zprava->setObjectName(QStringLiteral("Zprava"));
    NajitDalsi->setDefault(true);
    // QLineEdit cuts at 32767 characters by itself; a replacement may be as long as a text.
    Hledat->setMaxLength(static_cast<int>(kMaxEditableBytes));
    NahraditCim->setMaxLength(static_cast<int>(kMaxEditableBytes));

    auto* const close = new QPushButton(QStringLiteral("Zavřít"));
    close->setObjectName(QStringLiteral("Zavrit"));
    auto* const findLabel = new QLabel(QStringLiteral("&Hledat:"));
    findLabel->setBuddy(Hledat);
    auto* const replaceLabel = new QLabel(QStringLiteral("Nahradit čí&m:"));
    replaceLabel->setObjectName(QStringLiteral("NahraditCimPopis"));
    replaceLabel->setBuddy(NahraditCim);

    auto* const grid = new QGridLayout(this);
    grid->addWidget(findLabel, 0, 0);
    grid->addWidget(Hledat, 0, 1);
    grid->addWidget(replaceLabel, 1, 0);
    grid->addWidget(NahraditCim, 1, 1);
    grid->addWidget(Velikost, 2, 0, 1, 2);
    grid->addWidget(Dokola, 3, 0, 1, 2);
    grid->addWidget(Zprava, 4, 0, 1, 2);
    auto* const buttons = new QVBoxLayout;
    for (QPushButton* const button : { NajitDalsi, Nahradit, NahraditVse, close })
        buttons->addWidget(button);
    buttons->addStretch();
    grid->addLayout(buttons, 0, 2, 5, 1);

    connect(NajitDalsi, &QPushButton::clicked, this, [this] { FindNext(); });
    connect(Nahradit, &QPushButton::clicked, this, [this] { ReplaceOne(); });
    connect(NahraditVse, &QPushButton::clicked, this, [this] { ReplaceAll(); });
    connect(close, &QPushButton::clicked, this, &QDialog::hide);
    connect(Hledat, &QLineEdit::textEdited, this, [this] { Zprava->clear(); });
    // F3 finds the next one here too, as it does in the main window.
    auto* const again = new QAction(this);
    again->setShortcut(QKeySequence(Qt::Key_F3));
    connect(again, &QAction::triggered, this, [this] { FindNext(); });
    addAction(again);
}

void Hledani::Open(Editor* editor, bool replacing)
{
    // Each text keeps the last text sought in it: Cyrillic sought in the lower one would
    // never be found in the Latin one.
    if (editor_ && editor != editor_) {
        sought_[editor_->isReadOnly()] = Hledat->text();
        Hledat->setText(editor ? sought_[editor->isReadOnly()] : QString());
    }
    editor_ = editor;
    const bool replace = replacing && editor && !editor->isReadOnly();
    setWindowTitle(replace                   ? QStringLiteral("Najít a nahradit")
            : editor && editor->isReadOnly() ? QStringLiteral("Najít v azbuce")
                                             : QStringLiteral("Najít"));
    for (QWidget* const w : { static_cast<QWidget*>(NahraditCim), static_cast<QWidget*>(Nahradit),
             static_cast<QWidget*>(NahraditVse),
             findChild<QWidget*>(QStringLiteral("NahraditCimPopis")) })
        w->setVisible(replace);
    // What is selected in the editor is most likely what the user wants to find.
    if (editor && editor->textCursor().hasSelection()
        && !editor->SelectedText().contains(QChar::ParagraphSeparator))
        Hledat->setText(editor->SelectedText());
    Zprava->clear();
    adjustSize();
    show();
    raise();
    activateWindow();
    Hledat->setFocus();
    Hledat->selectAll();
}

void Hledani::Tell(const QString& message)
{
    Zprava->setText(message);
}

bool Hledani::FindNext()
{
    if (!editor_ || Hledat->text().isEmpty())
        return false;
    const QString text = Hledat->text();
    // The editor's own find: it finds a text across the pieces of a long paragraph.
    const Qt::CaseSensitivity sensitivity
        = Velikost->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
    QTextCursor found = editor_->Find(text, editor_->textCursor().selectionEnd(), sensitivity);
    bool wrapped = false;
    if (found.isNull() && Dokola->isChecked()) {
        found = editor_->Find(text, 0, sensitivity);
        wrapped = !found.isNull();
    }
    if (found.isNull()) {
        Tell(QStringLiteral("Text „%1“ nebyl nalezen.").arg(text));
        return false;
    }
    editor_->setTextCursor(found);
    editor_->ensureCursorVisible();
    Tell(wrapped ? QStringLiteral("Hledání pokračovalo od začátku textu.") : QString());
    Q_EMIT Found(editor_);
    StandAside();
    return true;
}

void Hledani::StandAside()
{
    if (!editor_ || !isVisible())
        return;
    // What the user wants to see: the text found, and the caret of every editor of the
    // window (the Latin one follows a find in the Cyrillic text to its paragraph).
    QList<QRect> shown;
    for (const Editor* const e : editor_->window()->findChildren<Editor*>()) {
        if (!e->isVisible())
            continue;
        QTextCursor start = e->textCursor();
        start.setPosition(start.selectionStart());
        const QRect rect = e->cursorRect(start).united(e->cursorRect());
        shown << QRect(e->viewport()->mapToGlobal(rect.topLeft()), rect.size())
                     .intersected(
                         QRect(e->viewport()->mapToGlobal(QPoint(0, 0)), e->viewport()->size()));
    }
    const QRect frame = frameGeometry();
    const auto clear = [&shown](const QRect& place) {
        return std::none_of(shown.cbegin(), shown.cend(),
            [&place](const QRect& r) { return r.isValid() && r.intersects(place); });
    };
    if (clear(frame))
        return;
    int top = INT_MAX;
    int bottom = INT_MIN;
    for (const QRect& r : shown) {
        if (r.isValid()) {
            top = std::min(top, r.top());
            bottom = std::max(bottom, r.bottom());
        }
    }
    const QRect window = editor_->window()->frameGeometry();
    constexpr int kGap = 8;
    const QPoint places[] = {
        { frame.left(), bottom + kGap },
        { frame.left(), top - kGap - frame.height() },
        { window.right() + kGap, frame.top() },
        { window.left() - kGap - frame.width(), frame.top() },
    };
    const QScreen* const screen = editor_->window()->screen();
    const QRect room = screen ? screen->availableGeometry() : QRect();
    for (const QPoint& at : places) {
        const QRect place(at, frame.size());
        if ((room.isNull() || room.contains(place)) && clear(place)) {
            move(at);
            return;
        }
    }
}

bool Hledani::SelectionMatches() const
{
    const QTextCursor cursor = editor_->textCursor();
    // A no-break space is found as a space, so it is replaced as one.
    QString selected = editor_->SelectedText();
    selected.replace(QChar::Nbsp, u' ');
    return cursor.hasSelection()
        && QString::compare(selected, Hledat->text(),
               Velikost->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive)
        == 0;
}

void Hledani::ReplaceOne()
{
    if (!editor_ || editor_->isReadOnly() || Hledat->text().isEmpty())
        return;
    if (SelectionMatches()) {
        QTextCursor cursor = editor_->textCursor();
        const QString arriving = editor_->Arriving(
            NahraditCim->text(), cursor.selectionStart(), cursor.selectionEnd());
        if (Refused(arriving.size() + arriving.count(QChar::ParagraphSeparator)
                - editor_->SelectedText().size()))
            return;
        editor_->Put(cursor, cursor.selectionStart(), cursor.selectionEnd(), arriving);
        editor_->setTextCursor(cursor);
        Q_EMIT Replaced();
    }
    FindNext();
}

bool Hledani::Refused(qint64 growth)
{
    if (editor_->Holds(growth))
        return false;
    WarningBox(QStringLiteral("Text nejde nahradit: v latince lze upravit nejvýš %1 MB a po "
                              "nahrazení by byl větší. Text zůstal, jak byl.")
                   .arg(editor_->limit() >> 20),
        WarningButtons::Ok);
    return true;
}

int Hledani::ReplaceAll()
{
    if (!editor_ || editor_->isReadOnly() || Hledat->text().isEmpty())
        return 0;
    const QString sought = Hledat->text();
    const QString with = NahraditCim->text();
    const Qt::CaseSensitivity sensitivity
        = Velikost->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
    QTextDocument* const doc = editor_->document();

    // Every paragraph's text is taken once and searched as a string: the document's own find
    // copies the whole paragraph for every occurrence, which froze the window for minutes on
    // a long one. The new paragraphs are made first, so that a replacement past the limit is
    // refused before anything changes.
    struct Paragraph {
        int number;
        QString text;
        qsizetype lastEnd; // where the last replacement ends in it
    };
    std::vector<Paragraph> changed;
    // What comes in depends only on the characters either side.
    std::map<std::pair<char16_t, char16_t>, std::pair<QString, qint64>> arrivals;
    qint64 count = 0;
    qint64 growth = 0;
    qint64 unwritable = 0;
    for (int number = 0; number < editor_->ParagraphCount(); ++number) {
        const QString text = editor_->ParagraphText(number);
        // As the document's find: a no-break space is found as a space.
        QString searched = text;
        searched.replace(QChar::Nbsp, u' ');
        qsizetype at = searched.indexOf(sought, 0, sensitivity);
        if (at < 0)
            continue;
        QString result;
        result.reserve(text.size());
        qsizetype done = 0;
        while (at >= 0) {
            result += QStringView(text).sliced(done, at - done);
            // The search goes on after the replacement: one that holds the text sought is
            // not replaced again. What stands before it is what the text will hold there.
            const qsizetype end = at + sought.size();
            const QChar before = result.isEmpty() ? QChar() : result.back();
            const QChar after = end < text.size() ? text[end] : QChar();
            auto [known, added] = arrivals.try_emplace({ before.unicode(), after.unicode() });
            if (added) {
                qint64 lost = 0;
                known->second = { editor_->ArrivingBetween(with, before, after, lost), lost };
            }
            result += known->second.first;
            unwritable += known->second.second;
            ++count;
            done = end;
            at = searched.indexOf(sought, end, sensitivity);
        }
        const qsizetype lastEnd = result.size();
        result += QStringView(text).sliced(done);
        growth += result.size() + result.count(QChar::ParagraphSeparator) - text.size();
        changed.push_back({ number, std::move(result), lastEnd });
    }
    if (count == 0) {
        Tell(QStringLiteral("Text „%1“ nebyl nalezen.").arg(sought));
        return 0;
    }
    if (Refused(growth)) {
        Tell(QString());
        return 0;
    }

    // One edit block: the document reports one change, and one undo takes it all back.
    QTextCursor edit(doc);
    edit.beginEditBlock();
    int breaks = 0; // paragraphs the replacements before have added
    std::pair<int, int> caret; // paragraph and column after the last replacement
    for (const Paragraph& paragraph : changed) {
        const int number = paragraph.number + breaks;
        const QTextBlock last = editor_->LastBlock(number);
        editor_->Put(edit, editor_->FirstBlock(number).position(),
            last.position() + last.length() - 1, paragraph.text);
        const QStringView before = QStringView(paragraph.text).first(paragraph.lastEnd);
        const auto lineStart = before.lastIndexOf(QChar::ParagraphSeparator) + 1;
        caret = { number + static_cast<int>(before.count(QChar::ParagraphSeparator)),
            static_cast<int>(paragraph.lastEnd - lineStart) };
        breaks += static_cast<int>(paragraph.text.count(QChar::ParagraphSeparator));
    }
    edit.endEditBlock();
    edit.setPosition(editor_->PositionOf(caret.first, caret.second));
    editor_->setTextCursor(edit);
    if (unwritable > 0)
        Q_EMIT editor_->Unwritable(static_cast<int>(std::min<qint64>(unwritable, INT_MAX)));
    Q_EMIT Replaced();
    Tell(QStringLiteral("Nahrazeno výskytů: %1.").arg(count));
    return static_cast<int>(count);
}

} // namespace kvelora
