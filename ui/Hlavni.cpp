// SPDX-License-Identifier: MIT
// The main window: its layout, its few-line handlers, the conversion of each edit into the
// Cyrillic text and the document state; every other concern is a room it wires together.
#include "Hlavni.h"

#include "Convert.h"
#include "Editor.h"
#include "Export.h"
#include "FileDrop.h"
#include "Files.h"
#include "Formats.h"
#include "Hledani.h"
#include "LatinOpen.h"
#include "Lines.h"
#include "Notices.h"
#include "ParagraphFollow.h"
#include "Prirucka.h"
#include "Recent.h"
#include "Recovery.h"
#include "SavedText.h"
#include "SideWindow.h"
#include "Zoom.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <utility>

namespace kvelora {

TForm2* Form2 = nullptr;

namespace {

const QString kLatinQuestion = QStringLiteral("Soubor v latince není uložen. Chcete ho uložit?");
const QString kCyrillicQuestion = QStringLiteral("Soubor v azbuce není uložen. Chcete ho uložit?");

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
    , latinSaved_(new SavedText(*RichEdit1, this))
    , cyrillicSaved_(new SavedText(*RichEdit2, this))
    , recovery_(new RecoveryKeeper(
          RecoveryCopy::DefaultFolder(), *RichEdit1, *RichEdit2, [this] { return RecoveryNow(); },
          this))
    , drop_(new FileDrop(this))
    , follow_(new ParagraphFollow(*RichEdit1, *RichEdit2, this))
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
    KeepSize(*this);

    // Whatever changes the Latin text (a key, an input method, a paste, a drop, the picker,
    // a correction, a replacement) changes its document, and undoing back to the text saved
    // makes it saved again.
    connect(RichEdit1->document(), &QTextDocument::modificationChanged, this,
        [this] { setWindowModified(latinUnsaved()); });
    // A letter typed and deleted again leaves the undo history away from the text saved,
    // but the text is the one saved.
    connect(RichEdit1, &Editor::Changed, this, [this] { setWindowModified(latinUnsaved()); });
    connect(RichEdit1, &Editor::Unwritable, this,
        [this](int count) { NoteUnwritable(*RichEdit1, count); });
    // A file dropped anywhere on the window opens as the Latin text; dropped text goes into
    // the Latin editor as a paste does. The editors take drops on their viewports.
    setAcceptDrops(true);
    for (QWidget* const target :
        { static_cast<QWidget*>(this), RichEdit1->viewport(), RichEdit2->viewport() })
        drop_->Watch(*target);
    connect(drop_, &FileDrop::Dropped, this, &TForm2::OpenDropped);
    Hledani1->SetTarget(RichEdit1);
    connect(Hledani1, &Hledani::Found, this, &TForm2::FoundIn);
    RichEdit1->SetLimit(kMaxEditableBytes);
    // After the insertion has ended: a drop is still under way while the editor refuses it.
    connect(
        RichEdit1, &Editor::TooLong, this, [] { TellTooLong(); }, Qt::QueuedConnection);

    connect(Spelling, &SpellCheck::Corrected, recovery_, &RecoveryKeeper::Schedule);
    connect(recovery_, &RecoveryKeeper::Restore, this, &TForm2::Restore);
    AttachLatinChange();
    FormCreate();
}

TForm2::~TForm2() = default;

void TForm2::CreateMenu()
{
    QMenuBar* const bar = menuBar();
    static_cast<MainMenuItems&>(*this) = BuildMainMenu(*bar, *this);
    const std::pair<QAction*, std::function<void()>> commands[] = {
        { Otevtsouborvlatince1, [this] { OpenLatinCommand(LatinReading::Decided); } },
        { OtevritjakoWindows12501, [this] { OpenLatinCommand(LatinReading::Windows1250); } },
        { Uloitsouborvlatince1, [this] { SaveLatinCommand(); } },
        { Uloitsouborvazbuce1, [this] { SaveHtmlCommand(); } },
        { Ulozit1, [this] { Ulozit1Click(); } },
        { Konec1, [this] { ExitSequence(); } },
        { Ulozitazbukujakotext1, [this] { SaveCyrillicAs(QStringLiteral("txt"), &Utf8Of); } },
        { Ulozitazbukujakoodt1, [this] { SaveCyrillicAs(QStringLiteral("odt"), &OdtOf); } },
        { Exportovatdopdf1,
            [this] {
                SaveCyrillicAs(QStringLiteral("pdf"),
                    [](const QString& text) { return PdfOf(text, QStringLiteral("Kvelora")); });
            } },
        { Tisk1, [this] { PrintCyrillic(*this, *RichEdit2); } },
        { Vloitvedoschrnky1, [this] { CopyCyrillic(*RichEdit2); } },
        { Najit1, [this] { Hledani1->Open(RichEdit1, false); } },
        { Najitdalsi1, [this] { Najitdalsi1Click(); } },
        { Nahradit1, [this] { Hledani1->Open(RichEdit1, true); } },
        { Najitvazbuce1, [this] { Hledani1->Open(RichEdit2, false); } },
        { Zvetsitpismo1, [this] { zoom_->By(1); } },
        { Zmensitpismo1, [this] { zoom_->By(-1); } },
        { Puvodnivelikostpisma1, [this] { zoom_->Set(0); } },
        { Vloitznak1, [this] { Q_EMIT PickerWanted(); } },
        { Pevdtprbn1, [this] { Pevdtprbn1Click(); } },
        { Pevstte1, [this] { ConvertText(); } },
        { Kontrolapravopisu1, [this] { Spelling->SetWanted(Kontrolapravopisu1->isChecked()); } },
        { Opravovatpripsani1,
            [this] { Spelling->SetAutoCorrect(Opravovatpripsani1->isChecked()); } },
        { Opravitcelytext1, [this] { Spelling->CorrectAll(); } },
        { Dalsichyba1, [this] { Dalsichyba1Click(); } },
        { Npovda1, [this] { Q_EMIT HelpWanted(); } },
        { Prirucka1, [this] { Prirucka1Click(); } },
    };
    for (const auto& [action, handler] : commands)
        OnCommand(*action, *this, handler);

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
    cyrillicSaved_->MarkSaved();
    latinSaved_->MarkSaved();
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
    // Undone back to the text saved, the document knows it without a comparison.
    return RichEdit1->document()->isModified() && latinSaved_->differs();
}

void TForm2::SetLatinFile(const QString& fileName)
{
    latinFile_ = fileName;
    latinSaved_->MarkSaved();
    RichEdit1->document()->setModified(false);
    ShowTitle();
    recent_->Add(fileName);
}

void TForm2::ShowTitle()
{
    setWindowTitle(MainWindowTitle(latinFile_));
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

bool TForm2::cyrillicUnsaved() const
{
    return cyrillicSaved_->differs();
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
}

void TForm2::Pevdtprbn1Click()
{
    // The menu has already moved the check mark; the mode follows it.
    ContinuousConversion = Pevdtprbn1->isChecked();
    recovery_->Schedule();
}

void TForm2::Dalsichyba1Click()
{
    RichEdit1->setFocus();
    Spelling->NextMarkedWord();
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

void TForm2::Ulozit1Click()
{
    if (latinFile_.isEmpty()) {
        SaveLatinCommand();
        return;
    }
    SaveLatin(latinFile_);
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
    const std::optional<QString> name = kvelora::AskSaveName(SaveDialog1, filter);
    if (name)
        LastSaveName = *name;
    return name.has_value();
}

bool TForm2::SaveLatin(const QString& fileName)
{
    const std::string text = RichEdit1->Text();
    if (!WriteSavedFile(fileName, LatinFileFromLines(LinesOf(text))))
        return false;
    SetLatinFile(fileName);
    recovery_->KeepNow();
    return true;
}

bool TForm2::SaveHtml(const QString& fileName)
{
    const std::string text = RichEdit2->Text();
    if (!WriteSavedFile(fileName, HtmlFromLines(LinesOf(text))))
        return false;
    cyrillicSaved_->MarkSaved();
    recovery_->KeepNow();
    return true;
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

void TForm2::OpenLatinCommand(LatinReading reading)
{
    if (!MayReplaceLatin())
        return;
    OpenDialog1.Filter = QStringLiteral("Textové soubory (*.txt)|*.TXT");
    if (!OpenDialog1.Execute())
        return;
    LatinFileName = OpenDialog1.FileName;
    LoadLatin(LatinFileName, reading);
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

void TForm2::LoadLatin(const QString& fileName, LatinReading reading)
{
    const LatinOpen opened = OpenLatin(fileName, reading);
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
    ShowOpenMessages(OpenMessages(fileName, opened));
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

void TForm2::closeEvent(QCloseEvent* event)
{
    // The window never just closes: leaving either ends the program or keeps working.
    event->ignore();
    ExitSequence();
}

void TForm2::ExitSequence()
{
    if (!MayReplaceLatin()
        || !MayLoseText(cyrillicUnsaved(), kCyrillicQuestion, &TForm2::SaveHtmlCommand))
        return;
    // Every text is saved or given up: nothing is left to recover.
    recovery_->Drop();
    QCoreApplication::exit(0);
}

// --- Beside the original commands -----------------------------------------------------------

void TForm2::SaveCyrillicAs(const QString& extension, CyrillicBytes bytes)
{
    // The name proposed here is for this save alone: the Latin save and the Cyrillic
    // document go on proposing the name they took last, not "dopis-azbuka".
    const QString proposed = SaveDialog1.FileName;
    ProposeCyrillicName(SaveDialog1, latinFile_);
    // The name, the question about replacing and the writing are those of the other saves.
    if (AskSaveName(extension))
        WriteCyrillic(LastSaveName, *RichEdit2, bytes);
    SaveDialog1.FileName = proposed;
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
    if (editor == RichEdit2)
        follow_->LatinToCyrillicCaret();
}

int TForm2::textPixels() const
{
    return zoom_->textPixels();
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
    state.cyrillicUnsaved = cyrillicUnsaved();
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
    if (state.latinUnsaved)
        latinSaved_->MarkUnknown();
    else
        latinSaved_->MarkSaved();
    RichEdit1->document()->setModified(state.latinUnsaved);
    if (state.cyrillicUnsaved)
        cyrillicSaved_->MarkUnknown();
    else
        cyrillicSaved_->MarkSaved();
    ContinuousConversion = state.continuousConversion;
    Pevdtprbn1->setChecked(ContinuousConversion);
    LatinFileName = state.latinFileName;
    latinFile_ = state.latinFileName;
    ShowTitle();
    LastSaveName = state.lastSaveName;
    SaveDialog1.FileName = state.saveDialogName;
    OpenDialog1.FileName = state.openDialogName;
}

} // namespace kvelora
