// SPDX-License-Identifier: MIT
#include "Hlavni.h"

#include "CodePage.h"
#include "Convert.h"
#include "Editor.h"
#include "Export.h"
#include "Files.h"
#include "Formats.h"
#include "Hledani.h"
#include "Import.h"
#include "Lines.h"
#include "Napoveda.h"
#include "Prirucka.h"
#include "Recent.h"
#include "Recovery.h"
#include "Seznam.h"
#include "SideWindow.h"

#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>
#include <QToolTip>
#include <QUrl>
#include <QWheelEvent>

#include <algorithm>

namespace kvelora {

TForm2* Form2 = nullptr;

namespace {

// The recovery copy is written this long after the last change, and not later than the
// longest wait after the first change since the last copy, however fast the typing goes on.
constexpr int kRecoveryPauseMs = 2000;
constexpr qint64 kRecoveryLongestWaitMs = 10000;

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

// The Czech count of characters that came into the Latin text as "?".
QString UnwritableNote(qint64 count)
{
    if (count == 1)
        return QStringLiteral("1 znak nejde zapsat latinkou, je nahrazen „?“.");
    if (count >= 2 && count <= 4)
        return QStringLiteral("%1 znaky nejdou zapsat latinkou, jsou nahrazeny „?“.").arg(count);
    return QStringLiteral("%1 znaků nejde zapsat latinkou, jsou nahrazeny „?“.").arg(count);
}

void TellTooLarge(const QString& fileName, std::int64_t size)
{
    WarningBox(QStringLiteral("Soubor %1 je příliš velký (%2 MB). Upravit lze soubory do "
                              "%3 MB; větší text převede příkaz kvelora-prevod.")
                   .arg(fileName)
                   .arg((size + (1 << 20) - 1) >> 20)
                   .arg(kMaxEditableBytes >> 20),
        WarningButtons::Ok);
}

// The local files of a drop, when it carries any; other drops are text.
QStringList DroppedFiles(const QMimeData* data)
{
    QStringList files;
    if (data == nullptr || !data->hasUrls())
        return files;
    const QList<QUrl> urls = data->urls();
    for (const QUrl& url : urls)
        if (url.isLocalFile())
            files << url.toLocalFile();
    // A drop of local files and anything else is not one file either.
    if (!files.isEmpty() && files.size() < urls.size())
        files << QString();
    return files;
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
    , recovery_(std::make_unique<RecoveryCopy>(RecoveryCopy::DefaultFolder()))
    , recoveryPause_(new QTimer(this))
{
    setObjectName(QStringLiteral("Form2"));
    setWindowIcon(ProgramIcon());
    setWindowTitle(QStringLiteral("Převodník krátkých textů z latinky do azbuky"));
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

    connect(RichEdit1, &Editor::KeyDown, this, &TForm2::RichEdit1KeyDown);
    // A paste or a drop by the mouse is the user's own edit of the Latin text, as a key is.
    connect(RichEdit1, &Editor::Inserted, this, &TForm2::RichEdit1KeyDown);
    connect(RichEdit1, &Editor::Unwritable, this, &TForm2::TellUnwritable);
    setAcceptDrops(true);
    // The editors take drops on their viewports; files are the window's.
    RichEdit1->viewport()->installEventFilter(this);
    RichEdit2->viewport()->installEventFilter(this);
    connect(RichEdit2, &Editor::Changed, this, &TForm2::RichEdit2Change);
    // A suggestion taken or a correction is the user's own edit of the Latin text, as a key is.
    connect(Spelling, &SpellCheck::Corrected, this, [this] { LatinUnsaved = true; });
    connect(RichEdit1, &QPlainTextEdit::cursorPositionChanged, this, &TForm2::FollowLatinCaret);
    Hledani1->SetTarget(RichEdit1);
    connect(Hledani1, &Hledani::Found, this, &TForm2::FoundIn);
    // A replacement is the user's own edit of the Latin text, as a key is.
    connect(Hledani1, &Hledani::Replaced, this, [this] { LatinUnsaved = true; });
    RichEdit1->SetLimit(kMaxEditableBytes);
    // After the insertion has ended: a drop is still under way while the editor refuses it.
    connect(RichEdit1, &Editor::TooLong, this, &TForm2::TellTooLong, Qt::QueuedConnection);

    recoveryPause_->setObjectName(QStringLiteral("recoveryPause"));
    recoveryPause_->setSingleShot(true);
    recoveryPause_->setInterval(kRecoveryPauseMs);
    connect(recoveryPause_, &QTimer::timeout, this, &TForm2::KeepRecovery);
    connect(RichEdit1, &Editor::KeyDown, this, &TForm2::ScheduleRecovery);
    connect(RichEdit1, &Editor::Changed, this, &TForm2::ScheduleRecovery);
    connect(RichEdit2, &Editor::Changed, this, &TForm2::ScheduleRecovery);
    connect(Spelling, &SpellCheck::Corrected, this, &TForm2::ScheduleRecovery);
    AttachLatinChange();
    FormCreate();
}

TForm2::~TForm2() = default;

void TForm2::CreateMenu()
{
    QMenuBar* const bar = menuBar();
    const auto command = [this](QWidget* level, QAction*& action, const char* name,
                             const QString& caption, void (TForm2::*handler)()) {
        action = new QAction(caption, this);
        action->setObjectName(QString::fromLatin1(name));
        level->addAction(action);
        // A command that reaches the window past a modal dialog (the accessibility bus can
        // send one) is ignored: the window is that dialog's until it closes.
        if (handler)
            connect(action, &QAction::triggered, this, [this, handler] {
                if (!ModalDialogOpen())
                    (this->*handler)();
            });
    };
    const auto dropDown = [this, bar](QMenu*& menu, const char* name, const QString& caption) {
        menu = bar->addMenu(caption);
        menu->setObjectName(QString::fromLatin1(name));
        menu->menuAction()->setObjectName(QString::fromLatin1(name));
    };

    dropDown(Uloit1, "Uloit1", QStringLiteral("Soubor"));
    command(Uloit1, Otevtsouborvlatince1, "Otevtsouborvlatince1",
        QStringLiteral("Otevřít soubor v latince"), &TForm2::Otevtsouborvlatince1Click);
    command(Uloit1, Uloitsouborvlatince1, "Uloitsouborvlatince1",
        QStringLiteral("Uložit soubor v latince"), &TForm2::Uloitsouborvlatince1Click);
    command(Uloit1, Uloitsouborvazbuce1, "Uloitsouborvazbuce1",
        QStringLiteral("Uložit soubor v azbuce"), &TForm2::Uloitsouborvazbuce1Click);
    command(Uloit1, Konec1, "Konec1", QStringLiteral("Konec"), &TForm2::Konec1Click);
    Uloit1->addSeparator();
    command(Uloit1, Ulozitazbukujakotext1, "Ulozitazbukujakotext1",
        QStringLiteral("Uložit azbuku jako text (UTF-8)…"), &TForm2::Ulozitazbukujakotext1Click);
    command(Uloit1, Ulozitazbukujakoodt1, "Ulozitazbukujakoodt1",
        QStringLiteral("Uložit azbuku jako dokument (.odt)…"), &TForm2::Ulozitazbukujakoodt1Click);
    command(Uloit1, Exportovatdopdf1, "Exportovatdopdf1", QStringLiteral("Exportovat do PDF…"),
        &TForm2::Exportovatdopdf1Click);
    command(Uloit1, Tisk1, "Tisk1", QStringLiteral("Tisk…"), &TForm2::Tisk1Click);
    // Ctrl+P is "Převést teď".
    Tisk1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    Uloit1->addSeparator();
    Naposledyotevrene1 = Uloit1->addMenu(QStringLiteral("Naposledy otevřené"));
    Naposledyotevrene1->setObjectName(QStringLiteral("Naposledyotevrene1"));
    Naposledyotevrene1->menuAction()->setObjectName(QStringLiteral("Naposledyotevrene1"));
    FillRecentMenu();

    dropDown(Upravit1, "Upravit1", QStringLiteral("Úpravy"));
    command(Upravit1, Vloitvedoschrnky1, "Vloitvedoschrnky1",
        QStringLiteral("Zkopírovat vše do schránky"), &TForm2::Vloitvedoschrnky1Click);
    Upravit1->addSeparator();
    command(Upravit1, Najit1, "Najit1", QStringLiteral("Najít…"), nullptr);
    Najit1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    connect(Najit1, &QAction::triggered, this, [this] { Hledani1->Open(RichEdit1, false); });
    command(Upravit1, Najitdalsi1, "Najitdalsi1", QStringLiteral("Najít další"),
        &TForm2::Najitdalsi1Click);
    Najitdalsi1->setShortcut(QKeySequence(Qt::Key_F3));
    command(Upravit1, Nahradit1, "Nahradit1", QStringLiteral("Nahradit…"), nullptr);
    Nahradit1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    connect(Nahradit1, &QAction::triggered, this, [this] { Hledani1->Open(RichEdit1, true); });
    command(Upravit1, Najitvazbuce1, "Najitvazbuce1", QStringLiteral("Najít v azbuce…"), nullptr);
    connect(Najitvazbuce1, &QAction::triggered, this, [this] { Hledani1->Open(RichEdit2, false); });
    Upravit1->addSeparator();
    command(Upravit1, Zvetsitpismo1, "Zvetsitpismo1", QStringLiteral("Zvětšit písmo"), nullptr);
    // Ctrl+= is the same key without Shift on most keyboards.
    Zvetsitpismo1->setShortcuts(
        { QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal) });
    connect(Zvetsitpismo1, &QAction::triggered, this, [this] { ZoomBy(1); });
    command(Upravit1, Zmensitpismo1, "Zmensitpismo1", QStringLiteral("Zmenšit písmo"), nullptr);
    Zmensitpismo1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
    connect(Zmensitpismo1, &QAction::triggered, this, [this] { ZoomBy(-1); });
    command(Upravit1, Puvodnivelikostpisma1, "Puvodnivelikostpisma1",
        QStringLiteral("Původní velikost písma"), nullptr);
    Puvodnivelikostpisma1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    connect(Puvodnivelikostpisma1, &QAction::triggered, this, [this] { SetZoom(0); });

    command(bar, Vloitznak1, "Vloitznak1", QStringLiteral("Vložit znak"), &TForm2::Vloitznak1Click);

    dropDown(Pevod1, "Pevod1", QStringLiteral("Převod"));
    command(Pevod1, PevodLatinkaAzbuka1, "PevodLatinkaAzbuka1",
        QStringLiteral("Převod Latinka - Azbuka"), nullptr);
    auto* const direction = new QActionGroup(this);
    direction->addAction(PevodLatinkaAzbuka1); // the exclusive group draws the radio mark
    PevodLatinkaAzbuka1->setCheckable(true);
    PevodLatinkaAzbuka1->setChecked(true);
    command(Pevod1, PevodLatinkaCyrilice1, "PevodLatinkaCyrilice1",
        QStringLiteral("Převod Latinka - Cyrilice"), nullptr);
    PevodLatinkaCyrilice1->setEnabled(false);
    command(Pevod1, nic1, "nic1", QString(25, u'_'), nullptr);
    command(Pevod1, Pevdtprbn1, "Pevdtprbn1", QStringLiteral("Převádět průběžně"),
        &TForm2::Pevdtprbn1Click);
    Pevdtprbn1->setCheckable(true);
    command(Pevod1, Pevstte1, "Pevstte1", QStringLiteral("Převést teď"), &TForm2::Pevstte1Click);
    Pevstte1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    command(Pevod1, Kontrolapravopisu1, "Kontrolapravopisu1", QStringLiteral("Kontrola pravopisu"),
        &TForm2::Kontrolapravopisu1Click);
    Kontrolapravopisu1->setCheckable(true);
    Kontrolapravopisu1->setChecked(true);
    command(Pevod1, Opravovatpripsani1, "Opravovatpripsani1", QStringLiteral("Opravovat při psaní"),
        nullptr);
    Opravovatpripsani1->setCheckable(true);
    Opravovatpripsani1->setChecked(true);
    connect(Opravovatpripsani1, &QAction::toggled, this,
        [this](bool on) { Spelling->SetAutoCorrect(on); });
    command(
        Pevod1, Opravitcelytext1, "Opravitcelytext1", QStringLiteral("Opravit celý text"), nullptr);
    connect(Opravitcelytext1, &QAction::triggered, this, [this] { Spelling->CorrectAll(); });
    command(Pevod1, Dalsichyba1, "Dalsichyba1", QStringLiteral("Další chyba"), nullptr);
    Dalsichyba1->setShortcut(QKeySequence(Qt::Key_F7));
    connect(Dalsichyba1, &QAction::triggered, this, [this] {
        RichEdit1->setFocus();
        Spelling->NextMarkedWord();
    });
    // The corrections need the dictionary: off until it is read, and for good without one.
    for (QAction* const needs : { Opravovatpripsani1, Opravitcelytext1, Dalsichyba1 })
        needs->setEnabled(Spelling->HasDictionary());
    connect(Spelling, &SpellCheck::DictionaryReady, this, [this](bool present) {
        for (QAction* const needs : { Opravovatpripsani1, Opravitcelytext1, Dalsichyba1 })
            needs->setEnabled(present);
    });

    command(bar, Npovda1, "Npovda1", QStringLiteral("Nápověda"), &TForm2::Npovda1Click);
    // "Nápověda" is a command of its own, not a menu: the handbook stands beside it.
    command(bar, Prirucka1, "Prirucka1", QStringLiteral("Příručka"), &TForm2::Prirucka1Click);
    Prirucka1->setShortcut(QKeySequence(Qt::Key_F1));

    AssignAccessKeys(*bar);
}

void TForm2::FormCreate()
{
    CyrillicUnsaved = false;
    LatinUnsaved = false;
    ContinuousConversion = true;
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
        QTimer::singleShot(0, this, &TForm2::OfferRecovery);
    }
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

void TForm2::RichEdit1KeyDown()
{
    if (!RichEdit1->IsEmpty())
        LatinUnsaved = true;
}

void TForm2::RichEdit1Change()
{
    if (!ContinuousConversion) {
        cyrillicFollows_ = false;
        return;
    }
    if (cyrillicFollows_)
        ConvertParagraphs(RichEdit1->LastEdit());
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
    ScheduleRecovery();
}

void TForm2::Pevstte1Click()
{
    ConvertText();
}

void TForm2::Kontrolapravopisu1Click()
{
    Spelling->SetWanted(Kontrolapravopisu1->isChecked());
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
    if (Form3)
        Form3->ShowBeside(this);
}

void TForm2::Npovda1Click()
{
    if (Form4)
        Form4->ShowBeside(this);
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
    LatinUnsaved = false;
    KeepRecovery();
    return true;
}

bool TForm2::SaveHtml(const QString& fileName)
{
    const std::string text = RichEdit2->Text();
    if (!WriteFile(fileName, HtmlFromLines(LinesOf(text))))
        return false;
    CyrillicUnsaved = false;
    KeepRecovery();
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
    return MayLoseText(LatinUnsaved, kLatinQuestion, &TForm2::SaveLatinCommand);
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

void TForm2::LoadLatin(const QString& fileName)
{
    // The file is read whole before the editor is touched, so a file that cannot be read
    // costs the user nothing. Reading alone is asked for: a read-only file opens.
    FileRead read = ReadRegularFile(fileName, kMaxEditableBytes);
    switch (read.outcome) {
    case FileRead::Outcome::Read: break;
    case FileRead::Outcome::CannotOpen:
    case FileRead::Outcome::NotRegular:
        WarningBox(QStringLiteral("Soubor ") + fileName + QStringLiteral(" nejde otevřít"),
            WarningButtons::Ok);
        return;
    case FileRead::Outcome::TooLarge: TellTooLarge(fileName, read.size); return;
    case FileRead::Outcome::ReadFailed: IoErrorBox(IoErrorText(read.failure)); return;
    }
    RecentFiles::Add(fileName);
    FillRecentMenu();
    // A file of another program in Unicode comes in the transcription. No editor can hold a
    // NUL: the text ends before it, and the user hears of it.
    const LatinImport imported = ImportLatinFile(std::move(read.bytes));
    const std::string_view text = imported.latin;
    // The limit is on what the editor holds, as the file it saves: a file with lone line
    // breaks grows by the CR LF the editor writes for each.
    const std::int64_t held = LatinFileSize(text);
    if (held > kMaxEditableBytes) {
        TellTooLarge(fileName, held);
        return;
    }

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
    if (imported.cutAt && !imported.unicode)
        WarningBox(QStringLiteral("Soubor obsahuje nulový bajt (%1. bajt souboru). Text od něj "
                                  "dál nebyl načten; uložením by se ztratil.")
                       .arg(*imported.cutAt + 1),
            WarningButtons::Ok);
    if (imported.cutAt && imported.unicode)
        WarningBox(QStringLiteral("Soubor obsahuje nulový znak (%1. znak textu). Text od něj "
                                  "dál nebyl načten; uložením by se ztratil.")
                       .arg(*imported.cutAt + 1),
            WarningButtons::Ok);
    if (imported.kind != TextKind::Own) {
        // One note on what the file was taken for, and what that cost.
        const std::string_view kind = TextKindName(imported.kind);
        QString note = QStringLiteral("Soubor nebyl ve Windows-1250, byl přečten jako %1 a "
                                      "převeden do latinky.")
                           .arg(QString::fromLatin1(kind.data(), qsizetype(kind.size())));
        if (imported.malformed > 0)
            note += QStringLiteral(" Neplatných míst v kódování: %1, jsou nahrazena „?“.")
                        .arg(static_cast<qint64>(imported.malformed));
        if (imported.unwritable > imported.malformed)
            note += QLatin1Char(' ')
                + UnwritableNote(static_cast<qint64>(imported.unwritable - imported.malformed));
        WarningBox(note, WarningButtons::Ok);
    } else if (const std::size_t faults = DamagedUtf8(text); faults > 0) {
        WarningBox(QStringLiteral("Soubor byl přečten jako Windows-1250, bajt po bajtu: jako "
                                  "UTF-8 má příliš mnoho neplatných míst (%1).")
                       .arg(static_cast<qint64>(faults)),
            WarningButtons::Ok);
    }
}

void TForm2::TellUnwritable(int count)
{
    // At the caret, where the user looks, and gone with the next move: typing goes on.
    const QPoint at = RichEdit1->viewport()->mapToGlobal(RichEdit1->cursorRect().bottomLeft());
    QToolTip::showText(at, UnwritableNote(count), RichEdit1);
}

// --- Dropping files ------------------------------------------------------------------------

bool TForm2::TakeFileDrop(QDropEvent* event)
{
    const QStringList files = DroppedFiles(event->mimeData());
    if (files.isEmpty())
        return false;
    event->setDropAction(Qt::CopyAction);
    event->accept();
    if (event->type() == QEvent::Drop)
        // After the drop has ended: the questions and warnings are modal.
        QTimer::singleShot(0, this, [this, files] { OpenDropped(files); });
    return true;
}

void TForm2::OpenDropped(const QStringList& fileNames)
{
    if (fileNames.size() != 1) {
        WarningBox(QStringLiteral("Přetáhněte jen jeden soubor."), WarningButtons::Ok);
        return;
    }
    // As the open command with this name chosen in its dialog.
    if (!MayReplaceLatin())
        return;
    OpenDialog1.FileName = fileNames.front();
    LatinFileName = fileNames.front();
    LoadLatin(LatinFileName);
}

bool TForm2::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Wheel:
        // Ctrl and the wheel zoom both editors together, as the keys do.
        if (const auto* const wheel = static_cast<QWheelEvent*>(event);
            wheel->modifiers() & Qt::ControlModifier) {
            if (const int dy = wheel->angleDelta().y(); dy != 0)
                ZoomBy(dy > 0 ? 1 : -1);
            return true;
        }
        break;
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        if (TakeFileDrop(static_cast<QDropEvent*>(event)))
            return true;
        break;
    default: break;
    }
    return QMainWindow::eventFilter(watched, event);
}

// Beside the editors only files are taken: text has its place in the Latin editor.
void TForm2::dragEnterEvent(QDragEnterEvent* event)
{
    if (!TakeFileDrop(event))
        event->ignore();
}

void TForm2::dragMoveEvent(QDragMoveEvent* event)
{
    if (!TakeFileDrop(event))
        event->ignore();
}

void TForm2::dropEvent(QDropEvent* event)
{
    if (!TakeFileDrop(event))
        event->ignore();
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
    recoveryPause_->stop();
    recovery_->Remove();
    QCoreApplication::exit(0);
}

// --- Beside the original commands -----------------------------------------------------------

void TForm2::SaveCyrillicAs(const QString& extension, std::string (*bytes)(const QString& text))
{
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
    return 15 + 2 * zoom_;
}

void TForm2::ZoomBy(int steps)
{
    SetZoom(zoom_ + steps);
}

void TForm2::SetZoom(int step)
{
    // From 9 to 45 pixels: below, letters blur; above, a line holds a few words only. The
    // window keeps its size; the editors scroll, and the marks, drawn with the text, grow
    // with it.
    zoom_ = std::clamp(step, -3, 15);
    RichEdit1->setFont(SerifFont(textPixels()));
    RichEdit2->setFont(SerifFont(textPixels()));
}

void TForm2::Prirucka1Click()
{
    if (!handbook_)
        handbook_ = std::make_unique<Prirucka>();
    handbook_->ShowBeside(this);
}

void TForm2::FillRecentMenu()
{
    Naposledyotevrene1->clear();
    const QStringList files = RecentFiles::List();
    int number = 0;
    for (const QString& file : files) {
        // A number first: it is the entry's access key.
        auto* const entry = Naposledyotevrene1->addAction(
            QStringLiteral("%1 %2").arg(++number).arg(QFileInfo(file).fileName()));
        entry->setObjectName(QStringLiteral("Nedavny%1").arg(number));
        entry->setToolTip(file);
        entry->setStatusTip(file);
        connect(entry, &QAction::triggered, this, [this, file] { OpenRecent(file); });
    }
    Naposledyotevrene1->setEnabled(!files.isEmpty());
    AssignAccessKeys(*Naposledyotevrene1);
}

void TForm2::OpenRecent(const QString& fileName)
{
    if (!QFileInfo::exists(fileName)) {
        RecentFiles::Remove(fileName);
        FillRecentMenu();
        WarningBox(QStringLiteral("Soubor %1 už neexistuje. Ze seznamu naposledy otevřených "
                                  "souborů byl odebrán.")
                       .arg(fileName),
            WarningButtons::Ok);
        return;
    }
    // As the open command with this name chosen in its dialog.
    if (!MayReplaceLatin())
        return;
    OpenDialog1.FileName = fileName;
    LatinFileName = fileName;
    LoadLatin(LatinFileName);
}

// --- Recovery -----------------------------------------------------------------------------

void TForm2::ScheduleRecovery()
{
    if (!recoveryPause_->isActive())
        recoveryWaiting_.start();
    else if (recoveryWaiting_.elapsed() >= kRecoveryLongestWaitMs)
        return; // the copy is due, typing or not
    recoveryPause_->start();
}

void TForm2::KeepRecovery()
{
    recoveryPause_->stop();
    if (!LatinUnsaved && !CyrillicUnsaved) {
        recovery_->Remove();
        return;
    }
    // Only the characters are copied here; the bytes are made and written away from the
    // window, so the typing goes on meanwhile.
    RecoverySnapshot snapshot;
    snapshot.latin = RichEdit1->document()->toRawText();
    snapshot.latinPage = &RichEdit1->codePage();
    snapshot.cyrillic = RichEdit2->document()->toRawText();
    snapshot.cyrillicPage = &RichEdit2->codePage();
    snapshot.state.latinUnsaved = LatinUnsaved;
    snapshot.state.cyrillicUnsaved = CyrillicUnsaved;
    snapshot.state.continuousConversion = ContinuousConversion;
    snapshot.state.latinFileName = LatinFileName;
    snapshot.state.lastSaveName = LastSaveName;
    snapshot.state.saveDialogName = SaveDialog1.FileName;
    snapshot.state.openDialogName = OpenDialog1.FileName;
    recovery_->Write(std::move(snapshot));
}

void TForm2::OfferRecovery()
{
    std::optional<RecoveryCopy::Left> left = recovery_->TakeLeft();
    if (!left)
        return;
    if (WarningBox(QStringLiteral("Minule nebyl text uložen. Obnovit?"), WarningButtons::YesNo)) {
        Restore(left->state);
        KeepRecovery(); // the texts are this run's to keep now
    }
    recovery_->Forget(std::move(*left));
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
    LatinUnsaved = state.latinUnsaved;
    CyrillicUnsaved = state.cyrillicUnsaved;
    ContinuousConversion = state.continuousConversion;
    Pevdtprbn1->setChecked(ContinuousConversion);
    LatinFileName = state.latinFileName;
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
