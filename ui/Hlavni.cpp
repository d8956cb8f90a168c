// SPDX-License-Identifier: MIT
#include "Hlavni.h"

#include "CodePage.h"
#include "Convert.h"
#include "Editor.h"
#include "Export.h"
#include "FileDrop.h"
#include "Files.h"
#include "Formats.h"
#include "Hledani.h"
#include "LatinOpen.h"
#include "Lines.h"
#include "Prirucka.h"
#include "Recent.h"
#include "Recovery.h"
#include "SideWindow.h"
#include "Zoom.h"

#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QToolTip>

#include <algorithm>

namespace kvelora {

TForm2* Form2 = nullptr;

namespace {

const QString kProgramTitle = QStringLiteral("Převodník krátkých textů z latinky do azbuky");
const QString kLatinQuestion = QStringLiteral("Soubor v latince není uložen. Chcete ho uložit?");
const QString kCyrillicQuestion = QStringLiteral("Soubor v azbuce není uložen. Chcete ho uložit?");

// The clipboard carries HTML as Unicode; its paragraphs come from the file format's own
// writer, so that a paste and an opened file show the same text.
QString ClipboardHtml(std::string_view cyrillic)
{
    std::string paragraphs;
    for (const std::string_view line : LinesOf(cyrillic))
        AppendHtmlParagraph(line, paragraphs);
    return QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body>\n")
        + CodePage::Windows1251().Decode(paragraphs) + QStringLiteral("</body></html>\n");
}

} // namespace

TForm2::TForm2(QWidget* parent, Dictionary dictionary)
    : QMainWindow(parent)
    , Label1(new QLabel(QStringLiteral("Latinka:")))
    , RichEdit1(new Editor(Charset::EastEurope))
    , Label2(new QLabel(QStringLiteral("Azbuka:")))
    , RichEdit2(new Editor(Charset::Russian))
    , Spelling(new SpellCheck(*RichEdit1, *RichEdit2, std::move(dictionary), this))
    , Hledani1(new Hledani(this))
    , zoom_(new Zoom({ RichEdit1, RichEdit2 }, this))
    , recovery_(new RecoveryKeeper(
          RecoveryCopy::DefaultFolder(), *RichEdit1, *RichEdit2, [this] { return RecoveryNow(); },
          this))
    , drop_(new FileDrop(this))
{
    setObjectName(QStringLiteral("Form2"));
    setWindowIcon(ProgramIcon());
    ShowTitle();
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    // The elements keep their places when the window is resized; a window smaller than
    // its content scrolls instead.
    auto* const content = new QWidget;
    content->setFixedSize(617, 465);
    const struct {
        QWidget* widget;
        const char* name;
        QRect geometry;
    } places[] = {
        { Label1, "Label1", { 8, 0, 47, 15 } },
        { RichEdit1, "RichEdit1", { 8, 16, 601, 193 } },
        { Label2, "Label2", { 8, 232, 46, 15 } },
        { RichEdit2, "RichEdit2", { 8, 248, 601, 209 } },
    };
    for (const auto& place : places) {
        place.widget->setParent(content);
        place.widget->setObjectName(QString::fromLatin1(place.name));
        place.widget->setGeometry(place.geometry);
    }
    Label1->setFont(SerifFont(13, true));
    Label2->setFont(SerifFont(13, true));
    RichEdit1->setFont(SerifFont(15));
    RichEdit2->setFont(SerifFont(15));
    RichEdit2->setReadOnly(true);
    // Only the converter changes the lower text; keeping every change for an undo nobody
    // can ask for would only grow with each keystroke.
    RichEdit2->setUndoRedoEnabled(false);
    RichEdit2->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setTabOrder(RichEdit1, RichEdit2);

    auto* const area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(content);
    setCentralWidget(area);

    CreateMenu();
    resize(619, 465 + menuBar()->sizeHint().height());
    // The elements do not grow with the window: a maximised one would be a grey field.
    setMaximumSize(size());

    // Whatever changes the Latin text (a key, an input method, a paste, a drop, the picker,
    // a correction, a replacement) changes its document, and undoing back to the text saved
    // makes it saved again.
    connect(RichEdit1->document(), &QTextDocument::modificationChanged, this,
        &QWidget::setWindowModified);
    connect(RichEdit1, &Editor::Unwritable, this, &TForm2::TellUnwritable);
    // A file dropped anywhere on the window opens as the Latin text; dropped text goes into
    // the Latin editor as a paste does. The editors take drops on their viewports.
    setAcceptDrops(true);
    for (QWidget* const target :
        { static_cast<QWidget*>(this), RichEdit1->viewport(), RichEdit2->viewport() })
        drop_->Watch(*target);
    connect(drop_, &FileDrop::Dropped, this, &TForm2::OpenDropped);
    connect(RichEdit2, &Editor::Changed, this, &TForm2::RichEdit2Change);
    connect(RichEdit1, &QPlainTextEdit::cursorPositionChanged, this, &TForm2::FollowLatinCaret);
    Hledani1->SetTarget(RichEdit1);
    connect(Hledani1, &Hledani::Found, this, &TForm2::FoundIn);
    RichEdit1->SetLimit(kMaxEditableBytes);
    // After the insertion has ended: a drop is still under way while the editor refuses it.
    connect(RichEdit1, &Editor::TooLong, this, &TForm2::TellTooLong, Qt::QueuedConnection);

    connect(Spelling, &SpellCheck::Corrected, recovery_, &RecoveryKeeper::Schedule);
    connect(recovery_, &RecoveryKeeper::Restore, this, &TForm2::Restore);
    AttachLatinChange();
    FormCreate();
}

TForm2::~TForm2() = default;

void TForm2::CreateMenu()
{
    // Every command in one table, in menu order: where it stands, its names, its keys and
    // its handler. A row with `menu` set is a drop-down menu, the rows after it its entries.
    using Keys = QList<QKeySequence>;
    struct Row {
        QMenu* TForm2::*under = nullptr; // the menu bar when none
        QMenu* TForm2::*menu = nullptr;
        QAction* TForm2::*action = nullptr;
        const char* name = nullptr;
        const char* caption = nullptr; // UTF-8
        void (TForm2::*handler)() = nullptr;
        Keys keys {};
        bool separated = false; // a separator before it
        enum class Check { None, Off, On } check = Check::None;
    };
    const Row rows[] = {
        { .menu = &TForm2::Uloit1, .name = "Uloit1", .caption = "Soubor" },
        { &TForm2::Uloit1, {}, &TForm2::Otevtsouborvlatince1, "Otevtsouborvlatince1",
            "Otevřít soubor v latince", &TForm2::Otevtsouborvlatince1Click,
            { QKeySequence(Qt::CTRL | Qt::Key_O) } },
        { &TForm2::Uloit1, {}, &TForm2::Uloitsouborvlatince1, "Uloitsouborvlatince1",
            "Uložit soubor v latince", &TForm2::Uloitsouborvlatince1Click },
        { &TForm2::Uloit1, {}, &TForm2::Uloitsouborvazbuce1, "Uloitsouborvazbuce1",
            "Uložit soubor v azbuce", &TForm2::Uloitsouborvazbuce1Click },
        { &TForm2::Uloit1, {}, &TForm2::Ulozit1, "Ulozit1", "Uložit", &TForm2::Ulozit1Click,
            { QKeySequence(Qt::CTRL | Qt::Key_S) } },
        { &TForm2::Uloit1, {}, &TForm2::Konec1, "Konec1", "Konec", &TForm2::Konec1Click },
        { &TForm2::Uloit1, {}, &TForm2::Ulozitazbukujakotext1, "Ulozitazbukujakotext1",
            "Uložit azbuku jako text (UTF-8)…", &TForm2::Ulozitazbukujakotext1Click, {}, true },
        { &TForm2::Uloit1, {}, &TForm2::Ulozitazbukujakoodt1, "Ulozitazbukujakoodt1",
            "Uložit azbuku jako dokument (.odt)…", &TForm2::Ulozitazbukujakoodt1Click },
        { &TForm2::Uloit1, {}, &TForm2::Exportovatdopdf1, "Exportovatdopdf1", "Exportovat do PDF…",
            &TForm2::Exportovatdopdf1Click },
        // Ctrl+P is "Převést teď".
        { &TForm2::Uloit1, {}, &TForm2::Tisk1, "Tisk1", "Tisk…", &TForm2::Tisk1Click,
            { QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P) } },
        { &TForm2::Uloit1, &TForm2::Naposledyotevrene1, {}, "Naposledyotevrene1",
            "Naposledy otevřené", {}, {}, true },

        { .menu = &TForm2::Upravit1, .name = "Upravit1", .caption = "Úpravy" },
        { &TForm2::Upravit1, {}, &TForm2::Vloitvedoschrnky1, "Vloitvedoschrnky1",
            "Zkopírovat vše do schránky", &TForm2::Vloitvedoschrnky1Click },
        { &TForm2::Upravit1, {}, &TForm2::Najit1, "Najit1", "Najít…", &TForm2::Najit1Click,
            { QKeySequence(Qt::CTRL | Qt::Key_F) }, true },
        { &TForm2::Upravit1, {}, &TForm2::Najitdalsi1, "Najitdalsi1", "Najít další",
            &TForm2::Najitdalsi1Click, { QKeySequence(Qt::Key_F3) } },
        { &TForm2::Upravit1, {}, &TForm2::Nahradit1, "Nahradit1", "Nahradit…",
            &TForm2::Nahradit1Click, { QKeySequence(Qt::CTRL | Qt::Key_H) } },
        { &TForm2::Upravit1, {}, &TForm2::Najitvazbuce1, "Najitvazbuce1", "Najít v azbuce…",
            &TForm2::Najitvazbuce1Click },
        // Ctrl+= is the same key without Shift on most keyboards.
        { &TForm2::Upravit1, {}, &TForm2::Zvetsitpismo1, "Zvetsitpismo1", "Zvětšit písmo",
            &TForm2::Zvetsitpismo1Click,
            { QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal) },
            true },
        { &TForm2::Upravit1, {}, &TForm2::Zmensitpismo1, "Zmensitpismo1", "Zmenšit písmo",
            &TForm2::Zmensitpismo1Click, { QKeySequence(Qt::CTRL | Qt::Key_Minus) } },
        { &TForm2::Upravit1, {}, &TForm2::Puvodnivelikostpisma1, "Puvodnivelikostpisma1",
            "Původní velikost písma", &TForm2::Puvodnivelikostpisma1Click,
            { QKeySequence(Qt::CTRL | Qt::Key_0) } },

        { {}, {}, &TForm2::Vloitznak1, "Vloitznak1", "Vložit znak", &TForm2::Vloitznak1Click },

        { .menu = &TForm2::Pevod1, .name = "Pevod1", .caption = "Převod" },
        { &TForm2::Pevod1, {}, &TForm2::PevodLatinkaAzbuka1, "PevodLatinkaAzbuka1",
            "Převod Latinka - Azbuka", {}, {}, false, Row::Check::On },
        { &TForm2::Pevod1, {}, &TForm2::PevodLatinkaCyrilice1, "PevodLatinkaCyrilice1",
            "Převod Latinka - Cyrilice" },
        { &TForm2::Pevod1, {}, &TForm2::nic1, "nic1", "_________________________" },
        { &TForm2::Pevod1, {}, &TForm2::Pevdtprbn1, "Pevdtprbn1", "Převádět průběžně",
            &TForm2::Pevdtprbn1Click, {}, false, Row::Check::Off },
        { &TForm2::Pevod1, {}, &TForm2::Pevstte1, "Pevstte1", "Převést teď", &TForm2::Pevstte1Click,
            { QKeySequence(Qt::CTRL | Qt::Key_P) } },
        { &TForm2::Pevod1, {}, &TForm2::Kontrolapravopisu1, "Kontrolapravopisu1",
            "Kontrola pravopisu", &TForm2::Kontrolapravopisu1Click, {}, false, Row::Check::On },
        { &TForm2::Pevod1, {}, &TForm2::Opravovatpripsani1, "Opravovatpripsani1",
            "Opravovat při psaní", &TForm2::Opravovatpripsani1Click, {}, false, Row::Check::On },
        { &TForm2::Pevod1, {}, &TForm2::Opravitcelytext1, "Opravitcelytext1", "Opravit celý text",
            &TForm2::Opravitcelytext1Click },
        { &TForm2::Pevod1, {}, &TForm2::Dalsichyba1, "Dalsichyba1", "Další chyba",
            &TForm2::Dalsichyba1Click, { QKeySequence(Qt::Key_F7) } },

        { {}, {}, &TForm2::Npovda1, "Npovda1", "Nápověda", &TForm2::Npovda1Click },
        // "Nápověda" is a command of its own, not a menu: the handbook stands beside it.
        { {}, {}, &TForm2::Prirucka1, "Prirucka1", "Příručka", &TForm2::Prirucka1Click,
            { QKeySequence(Qt::Key_F1) } },
    };

    QMenuBar* const bar = menuBar();
    for (const Row& row : rows) {
        QWidget* const level = row.under ? static_cast<QWidget*>(this->*row.under) : bar;
        const QString caption = QString::fromUtf8(row.caption);
        const QString name = QString::fromLatin1(row.name);
        if (row.separated)
            static_cast<QMenu*>(level)->addSeparator();
        if (row.menu) {
            QMenu* const menu
                = row.under ? static_cast<QMenu*>(level)->addMenu(caption) : bar->addMenu(caption);
            menu->setObjectName(name);
            menu->menuAction()->setObjectName(name);
            this->*row.menu = menu;
            continue;
        }
        auto* const action = new QAction(caption, this);
        action->setObjectName(name);
        action->setShortcuts(row.keys);
        const bool checkable = row.check != Row::Check::None;
        action->setCheckable(checkable);
        action->setChecked(row.check == Row::Check::On);
        level->addAction(action);
        // A check mark is a state, whoever sets it; a command runs when it is chosen. A command
        // that reaches the window past a modal dialog (the accessibility bus can send one) is
        // ignored: the window is that dialog's until it closes.
        if (row.handler && checkable)
            connect(action, &QAction::toggled, this, row.handler);
        else if (row.handler)
            connect(action, &QAction::triggered, this, [this, handler = row.handler] {
                if (!ModalDialogOpen())
                    (this->*handler)();
            });
        this->*row.action = action;
    }

    auto* const direction = new QActionGroup(this);
    direction->addAction(PevodLatinkaAzbuka1); // the exclusive group draws the radio mark
    PevodLatinkaCyrilice1->setEnabled(false);
    // The corrections need the dictionary: off until it is read, and for good without one.
    for (QAction* const needs : { Opravovatpripsani1, Opravitcelytext1, Dalsichyba1 })
        needs->setEnabled(Spelling->HasDictionary());
    connect(Spelling, &SpellCheck::DictionaryReady, this, [this](bool present) {
        for (QAction* const needs : { Opravovatpripsani1, Opravitcelytext1, Dalsichyba1 })
            needs->setEnabled(present);
    });

    AssignAccessKeys(*bar);
    // After the access keys: an entry's number is its access key, and an "&" in a file's
    // name stays a character.
    recent_ = new RecentMenu(*Naposledyotevrene1);
    connect(recent_, &RecentMenu::Chosen, this, &TForm2::OpenAsLatin);
}

void TForm2::FormCreate()
{
    CyrillicUnsaved = false;
    RichEdit1->document()->setModified(false);
    ContinuousConversion = true;
    // The mode is set here; its handler is for the user's choice.
    const QSignalBlocker quiet(Pevdtprbn1);
    Pevdtprbn1->setChecked(true);
}

bool TForm2::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    if (event->type() == QEvent::Show && !property("placed").toBool()) {
        // Centred on the screen the first time only; afterwards where the user puts it.
        setProperty("placed", true);
        CentreOnScreen(*this);
        // Behind the window, once it is on the screen.
        QTimer::singleShot(0, recovery_, &RecoveryKeeper::OfferLeft);
    }
    if (event->type() == QEvent::Move)
        PlaceByFrameOnce(*this);
    return QMainWindow::event(event);
}

void TForm2::FormActivate()
{
    RichEdit1->setFocus(Qt::ActiveWindowFocusReason);
}

void TForm2::AttachLatinChange()
{
    latinChange_ = connect(RichEdit1, &Editor::Changed, this, &TForm2::RichEdit1Change);
}

bool TForm2::latinUnsaved() const
{
    return RichEdit1->document()->isModified();
}

void TForm2::SetLatinFile(const QString& fileName)
{
    latinFile_ = fileName;
    RichEdit1->document()->setModified(false);
    ShowTitle();
    recent_->Add(fileName);
}

void TForm2::ShowTitle()
{
    // The file first, as the window list shows only the start of a title.
    if (latinFile_.isEmpty())
        setWindowTitle(kProgramTitle + QStringLiteral("[*]"));
    else
        setWindowTitle(QStringLiteral("%1[*] – %2")
                           .arg(QFileInfo(latinFile_)
                                    .fileName()
                                    .replace(QStringLiteral("[*]"), QStringLiteral("[*][*]")),
                               kProgramTitle));
}

void TForm2::RichEdit1Change()
{
    if (!ContinuousConversion) {
        cyrillicFollows_ = false;
        return;
    }
    if (cyrillicFollows_)
        ConvertParagraphs(RichEdit1->lastEdit());
    else
        ConvertText();
}

void TForm2::RichEdit2Change()
{
    if (!RichEdit2->IsEmpty())
        CyrillicUnsaved = true;
}

void TForm2::ConvertText()
{
    RichEdit2->SetText({});
    cyrillicFollows_ = true;
    const std::string latin = RichEdit1->Text();
    if (latin.empty())
        return;
    const std::string cyrillic = LatinToCyrillic(latin);
    RichEdit2->SetCharset(Charset::Russian);
    RichEdit2->SetText(cyrillic);
}

void TForm2::ConvertParagraphs(const Editor::ParagraphEdit& edit)
{
    // The rules look one byte to either side and a line break has none of its own, so a
    // paragraph converts alike alone or within the whole text: the Cyrillic paragraphs
    // beside the edit already are the conversion of the Latin ones beside it.
    const std::string cyrillic = LatinToCyrillic(RichEdit1->Paragraphs(edit.first, edit.added));
    RichEdit2->ReplaceParagraphs(edit.first, edit.removed, cyrillic);
    // Every conversion with a result is new Cyrillic text to be saved, even when this one
    // left the lower text as it was (a silent "h" typed).
    RichEdit2Change();
}

void TForm2::Pevdtprbn1Click()
{
    // The menu has already moved the check mark; the mode follows it.
    ContinuousConversion = Pevdtprbn1->isChecked();
    recovery_->Schedule();
}

void TForm2::Pevstte1Click()
{
    ConvertText();
}

void TForm2::Kontrolapravopisu1Click()
{
    Spelling->SetWanted(Kontrolapravopisu1->isChecked());
}

void TForm2::Opravovatpripsani1Click()
{
    Spelling->SetAutoCorrect(Opravovatpripsani1->isChecked());
}

void TForm2::Opravitcelytext1Click()
{
    Spelling->CorrectAll();
}

void TForm2::Dalsichyba1Click()
{
    RichEdit1->setFocus();
    Spelling->NextMarkedWord();
}

void TForm2::FollowLatinCaret()
{
    // The lower text keeps the paragraph of the upper caret in view, by its scroll bar
    // alone: its own caret and selection stay where they were.
    const QTextBlock block
        = RichEdit2->document()->findBlockByNumber(RichEdit1->textCursor().blockNumber());
    if (!block.isValid())
        return;
    // The scroll bar counts lines, its page step those in view.
    QScrollBar& bar = *RichEdit2->verticalScrollBar();
    const int first = block.firstLineNumber();
    const int last = first + std::max(1, block.lineCount()) - 1;
    // Coming from above, the paragraph stands at the top; from below, at the bottom.
    if (first < bar.value())
        bar.setValue(first);
    else if (last >= bar.value() + bar.pageStep())
        bar.setValue(last - bar.pageStep() + 1);
}

void TForm2::Vloitvedoschrnky1Click()
{
    RichEdit2->selectAll();
    const QString text = RichEdit2->ShownText();
    auto mime = std::make_unique<QMimeData>();
    mime->setText(text);
    mime->setHtml(ClipboardHtml(RichEdit2->Text()));
    QApplication::clipboard()->setMimeData(mime.release()); // the clipboard takes it
}

void TForm2::Vloitznak1Click()
{
    Q_EMIT PickerWanted();
}

void TForm2::Npovda1Click()
{
    Q_EMIT HelpWanted();
}

void TForm2::InsertPicked(const std::string& character)
{
    // Into the line of the caret, at the end of the selection; the selection itself stays.
    const Editor::Caret caret = RichEdit1->CaretPos();
    std::string line = RichEdit1->Line(caret.line);
    const auto x = std::min(static_cast<std::size_t>(std::max(caret.column, 0)), line.size());
    line.insert(x, character);
    RichEdit1->ReplaceLine(caret.line, line);
}

// --- Files ---------------------------------------------------------------------------------

void TForm2::Uloitsouborvlatince1Click()
{
    SaveLatinCommand();
}

void TForm2::Ulozit1Click()
{
    if (latinFile_.isEmpty()) {
        SaveLatinCommand();
        return;
    }
    SaveLatin(latinFile_);
}

void TForm2::Uloitsouborvazbuce1Click()
{
    SaveHtmlCommand();
}

TForm2::Saved TForm2::SaveLatinCommand()
{
    if (!AskSaveName(QStringLiteral("TXT")))
        return Saved::Cancelled;
    return SaveLatin(LastSaveName) ? Saved::Yes : Saved::Failed;
}

TForm2::Saved TForm2::SaveHtmlCommand()
{
    if (!AskSaveName(QStringLiteral("HTML")))
        return Saved::Cancelled;
    return SaveHtml(LastSaveName) ? Saved::Yes : Saved::Failed;
}

bool TForm2::AskSaveName(const QString& filter)
{
    // The filter is the file type and, after a dot, the extension of every chosen name.
    SaveDialog1.Filter = filter;
    if (!SaveDialog1.Execute())
        return false;
    // The dialog never saw the extension appended after it closed: the name it let through
    // may be that of a file already there.
    const QString name = SaveNameFor(SaveDialog1.FileName, SaveDialog1.Filter);
    const QFileInfo file(name);
    if ((file.exists() || file.isSymLink())
        && !WarningBox(QStringLiteral("Soubor %1 už existuje. Chcete ho nahradit?").arg(name),
            WarningButtons::YesNo))
        return false;
    LastSaveName = name;
    return true;
}

bool TForm2::SaveLatin(const QString& fileName)
{
    const std::string text = RichEdit1->Text();
    if (!WriteFile(fileName, LatinFileFromLines(LinesOf(text))))
        return false;
    SetLatinFile(fileName);
    recovery_->KeepNow();
    return true;
}

bool TForm2::SaveHtml(const QString& fileName)
{
    const std::string text = RichEdit2->Text();
    if (!WriteFile(fileName, HtmlFromLines(LinesOf(text))))
        return false;
    CyrillicUnsaved = false;
    recovery_->KeepNow();
    return true;
}

bool TForm2::WriteFile(const QString& fileName, const std::string& content)
{
    const std::optional<IoFailure> failure = WriteWholeFile(fileName, content);
    if (!failure)
        return true;
    if (failure->step == IoFailure::Step::Open)
        WarningBox(QStringLiteral("Soubor nejde uložit"), WarningButtons::Ok);
    else
        IoErrorBox(IoErrorText(*failure));
    return false;
}

bool TForm2::MayLoseText(bool unsaved, const QString& question, Saved (TForm2::*save)())
{
    if (!unsaved)
        return true;
    switch (WarningQuestion(question)) {
    case Answer::No: return true;
    case Answer::Cancel: return false;
    case Answer::Yes: break;
    }
    // A Yes is a wish to keep the text: a save that does not happen, cancelled or failed,
    // stops the command with both texts as they were.
    return (this->*save)() == Saved::Yes;
}

bool TForm2::MayReplaceLatin()
{
    return MayLoseText(latinUnsaved(), kLatinQuestion, &TForm2::SaveLatinCommand);
}

void TForm2::Otevtsouborvlatince1Click()
{
    if (!MayReplaceLatin())
        return;
    OpenDialog1.Filter = QStringLiteral("Textové soubory (*.txt)|*.TXT");
    if (!OpenDialog1.Execute())
        return;
    LatinFileName = OpenDialog1.FileName;
    LoadLatin(LatinFileName);
}

void TForm2::OpenAsLatin(const QString& fileName)
{
    // As the open command with this name chosen in its dialog.
    if (!MayReplaceLatin())
        return;
    OpenDialog1.FileName = fileName;
    LatinFileName = fileName;
    LoadLatin(LatinFileName);
}

void TForm2::LoadLatin(const QString& fileName)
{
    const LatinOpen opened = OpenLatin(fileName);
    if (opened.readWhole && opened.outcome != FileRead::Outcome::Read)
        recent_->Add(fileName); // the file is there: only the text is too large
    if (opened.outcome == FileRead::Outcome::Read) {
        const std::string_view text = opened.imported.latin;
        RichEdit1->SetText(" ");
        const bool hadFocus = RichEdit1->hasFocus();
        disconnect(latinChange_);
        RichEdit1->hide();
        RichEdit1->SetText(text);
        cyrillicFollows_ = false;
        AttachLatinChange();
        RichEdit1->show();
        if (hadFocus || isActiveWindow())
            RichEdit1->setFocus();
        if (ContinuousConversion)
            ConvertText();
        SetLatinFile(fileName);
    }
    for (const OpenMessage& message : OpenMessages(fileName, opened)) {
        if (message.box == OpenMessage::Box::IoError)
            IoErrorBox(message.text);
        else
            WarningBox(message.text, WarningButtons::Ok);
    }
}

void TForm2::TellUnwritable(int count)
{
    // At the caret, where the user looks, and gone with the next move: typing goes on.
    const QPoint at = RichEdit1->viewport()->mapToGlobal(RichEdit1->cursorRect().bottomLeft());
    QToolTip::showText(at, UnwritableNote(count), RichEdit1);
}

// --- Dropping files ------------------------------------------------------------------------

void TForm2::OpenDropped(const QStringList& fileNames)
{
    if (fileNames.size() != 1) {
        WarningBox(QStringLiteral("Přetáhněte jen jeden soubor."), WarningButtons::Ok);
        return;
    }
    OpenAsLatin(fileNames.front());
}

// --- Leaving ------------------------------------------------------------------------------

void TForm2::Konec1Click()
{
    ExitSequence();
}

void TForm2::closeEvent(QCloseEvent* event)
{
    // The window never just closes: leaving either ends the program or keeps working.
    event->ignore();
    ExitSequence();
}

void TForm2::ExitSequence()
{
    if (!MayReplaceLatin()
        || !MayLoseText(CyrillicUnsaved, kCyrillicQuestion, &TForm2::SaveHtmlCommand))
        return;
    // Every text is saved or given up: nothing is left to recover.
    recovery_->Drop();
    QCoreApplication::exit(0);
}

// --- Beside the original commands -----------------------------------------------------------

void TForm2::SaveCyrillicAs(const QString& extension, std::string (*bytes)(const QString& text))
{
    // A name of its own beside the Latin file: "dopis.txt" beside "dopis.TXT" would be the
    // same file on a disk that ignores letter case.
    if (!latinFile_.isEmpty()) {
        const QFileInfo latin(latinFile_);
        SaveDialog1.FileName
            = latin.dir().filePath(latin.completeBaseName() + QStringLiteral("-azbuka"));
    }
    // The name, the question about replacing and the writing are those of the other saves.
    if (!AskSaveName(extension))
        return;
    const std::string content = bytes(RichEdit2->ShownText());
    if (content.empty() && !RichEdit2->IsEmpty()) {
        WarningBox(QStringLiteral("Soubor nejde uložit"), WarningButtons::Ok);
        return;
    }
    WriteFile(LastSaveName, content);
}

void TForm2::Ulozitazbukujakotext1Click()
{
    SaveCyrillicAs(QStringLiteral("txt"), &Utf8Of);
}

void TForm2::Ulozitazbukujakoodt1Click()
{
    SaveCyrillicAs(QStringLiteral("odt"), &OdtOf);
}

void TForm2::Exportovatdopdf1Click()
{
    SaveCyrillicAs(QStringLiteral("pdf"),
        [](const QString& text) { return PdfOf(text, QStringLiteral("Kvelora")); });
}

void TForm2::Tisk1Click()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Tisk"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    PrintText(RichEdit2->ShownText(), printer);
}

void TForm2::Najitdalsi1Click()
{
    if (Hledani1->Hledat->text().isEmpty())
        Hledani1->Open(Hledani1->target() ? Hledani1->target() : RichEdit1, false);
    else
        Hledani1->FindNext();
}

void TForm2::FoundIn(Editor* editor)
{
    if (editor != RichEdit2)
        return;
    // Paragraph i of the Cyrillic text is the conversion of paragraph i of the Latin one.
    const QTextBlock block
        = RichEdit1->document()->findBlockByNumber(RichEdit2->textCursor().blockNumber());
    if (block.isValid())
        RichEdit1->setTextCursor(QTextCursor(block));
}

int TForm2::textPixels() const
{
    return zoom_->textPixels();
}

void TForm2::Zvetsitpismo1Click()
{
    zoom_->By(1);
}

void TForm2::Zmensitpismo1Click()
{
    zoom_->By(-1);
}

void TForm2::Puvodnivelikostpisma1Click()
{
    zoom_->Set(0);
}

void TForm2::Najit1Click()
{
    Hledani1->Open(RichEdit1, false);
}

void TForm2::Nahradit1Click()
{
    Hledani1->Open(RichEdit1, true);
}

void TForm2::Najitvazbuce1Click()
{
    Hledani1->Open(RichEdit2, false);
}

void TForm2::Prirucka1Click()
{
    if (!handbook_)
        handbook_ = std::make_unique<Prirucka>();
    handbook_->ShowBeside(this);
}

// --- Recovery -----------------------------------------------------------------------------

RecoveryCopy& TForm2::recovery() const
{
    return recovery_->copy();
}

RecoveryState TForm2::RecoveryNow() const
{
    RecoveryState state;
    state.latinUnsaved = latinUnsaved();
    state.cyrillicUnsaved = CyrillicUnsaved;
    state.continuousConversion = ContinuousConversion;
    state.latinFileName = LatinFileName;
    state.lastSaveName = LastSaveName;
    state.saveDialogName = SaveDialog1.FileName;
    state.openDialogName = OpenDialog1.FileName;
    return state;
}

void TForm2::Restore(const RecoveryState& state)
{
    disconnect(latinChange_);
    RichEdit1->SetText(state.latin);
    AttachLatinChange();
    RichEdit2->SetCharset(Charset::Russian);
    RichEdit2->SetText(state.cyrillic);
    // The lower text may be older than the upper one; the next change converts all of it.
    cyrillicFollows_ = false;
    RichEdit1->document()->setModified(state.latinUnsaved);
    CyrillicUnsaved = state.cyrillicUnsaved;
    ContinuousConversion = state.continuousConversion;
    Pevdtprbn1->setChecked(ContinuousConversion);
    LatinFileName = state.latinFileName;
    latinFile_ = state.latinFileName;
    ShowTitle();
    LastSaveName = state.lastSaveName;
    SaveDialog1.FileName = state.saveDialogName;
    OpenDialog1.FileName = state.openDialogName;
}

void TForm2::TellTooLong()
{
    WarningBox(QStringLiteral("Text nejde vložit: v latince lze upravit nejvýš %1 MB. Větší "
                              "text převede příkaz kvelora-prevod.")
                   .arg(kMaxEditableBytes >> 20),
        WarningButtons::Ok);
}

} // namespace kvelora
