// SPDX-License-Identifier: MIT
#pragma once

#include "Dialogs.h"
#include "Editor.h"
#include "SpellCheck.h"

#include <QMainWindow>

#include <memory>

class QAction;
class QLabel;
class QMenu;

namespace kvelora {

class FileDrop;
class Hledani;
class Prirucka;
class RecentMenu;
class RecoveryCopy;
class RecoveryKeeper;
class Zoom;
struct RecoveryState;

/// The main window: the Latin editor above, the Cyrillic editor below, every command in the
/// menu, and the document state (what is unsaved, whether conversion runs on every change,
/// the names last used). Its concerns that need no document state are rooms of their own
/// that it wires together: the recovery copy (RecoveryKeeper), the files opened last
/// (RecentMenu), dropped files (FileDrop), the text size (Zoom), reading a Latin file
/// (OpenLatin), the marks and corrections (SpellCheck), finding (Hledani).
///
/// What one key into the Latin editor sets off, in order: the automatic correction's event
/// filter sees the key first and, when it ends a word, queues the word's correction; the
/// editor's key handler says KeyDown (the recovery keeper schedules its copy) and lets the
/// edit in; the document reports the change and the editor says Changed, on which the
/// recovery keeper takes in the changed paragraphs and the window converts the Latin
/// paragraphs of the edit into the Cyrillic ones they replace, which changes the Cyrillic
/// editor in turn; both documents' changes start the marks' timer, whose round marks the
/// paragraphs in view; last, from the event loop, the queued correction replaces the word,
/// which is one more change of the Latin text and goes the same way.
class TForm2 : public QMainWindow {
    Q_OBJECT
public:
    /// `dictionary`: where the spelling check takes its words from.
    TForm2(QWidget* parent, Dictionary dictionary);
    ~TForm2() override;

    // The elements, owned by the window; the picker works on RichEdit1 directly.
    QLabel* const Label1;
    Editor* const RichEdit1;
    QLabel* const Label2;
    Editor* const RichEdit2;
    // The marks under both texts and the spelling menu of the Latin one.
    SpellCheck* const Spelling;
    FileDialog SaveDialog1 { FileDialog::Kind::Save };
    FileDialog OpenDialog1 { FileDialog::Kind::Open };

    // The menu.
    QMenu* Uloit1 = nullptr;
    QAction* Otevtsouborvlatince1 = nullptr;
    QAction* Uloitsouborvlatince1 = nullptr;
    QAction* Uloitsouborvazbuce1 = nullptr;
    QAction* Konec1 = nullptr;
    QAction* Ulozit1 = nullptr;
    QMenu* Upravit1 = nullptr;
    QAction* Vloitvedoschrnky1 = nullptr;
    QAction* Vloitznak1 = nullptr;
    QMenu* Pevod1 = nullptr;
    QAction* PevodLatinkaAzbuka1 = nullptr;
    QAction* PevodLatinkaCyrilice1 = nullptr;
    QAction* nic1 = nullptr;
    QAction* Pevdtprbn1 = nullptr;
    QAction* Pevstte1 = nullptr;
    QAction* Kontrolapravopisu1 = nullptr;
    // The corrections of the words a Czech writer spells from habit.
    QAction* Opravovatpripsani1 = nullptr;
    QAction* Opravitcelytext1 = nullptr;
    QAction* Dalsichyba1 = nullptr;
    QAction* Npovda1 = nullptr;
    // Beside the commands above: more ways out for the Cyrillic text, the files opened last,
    // finding, the size of the text, the handbook.
    QAction* Ulozitazbukujakotext1 = nullptr;
    QAction* Ulozitazbukujakoodt1 = nullptr;
    QAction* Exportovatdopdf1 = nullptr;
    QAction* Tisk1 = nullptr;
    QMenu* Naposledyotevrene1 = nullptr;
    QAction* Najit1 = nullptr;
    QAction* Najitdalsi1 = nullptr;
    QAction* Nahradit1 = nullptr;
    QAction* Najitvazbuce1 = nullptr;
    QAction* Zvetsitpismo1 = nullptr;
    QAction* Zmensitpismo1 = nullptr;
    QAction* Puvodnivelikostpisma1 = nullptr;
    QAction* Prirucka1 = nullptr;
    Hledani* const Hledani1;
    /// The handbook, made the first time it is asked for.
    [[nodiscard]] Prirucka* handbook() const { return handbook_.get(); }
    /// Pixel size of the editors' text now; 15 unzoomed.
    [[nodiscard]] int textPixels() const;

    // The document state, readable for the windows that work with this one and for tests.
    /// The Latin text differs from what was last saved or opened (undone back to it, it does
    /// not): the editor's document knows, whatever changed it.
    [[nodiscard]] bool latinUnsaved() const;
    [[nodiscard]] bool cyrillicUnsaved() const { return CyrillicUnsaved; }
    [[nodiscard]] bool continuousConversion() const { return ContinuousConversion; }
    [[nodiscard]] const QString& latinFileName() const { return LatinFileName; }
    [[nodiscard]] const QString& lastSaveName() const { return LastSaveName; }
    /// The file the Latin text was last opened from or saved to, which "Uložit" writes.
    [[nodiscard]] const QString& latinFile() const { return latinFile_; }

    /// The copy of the unsaved texts kept against a crash.
    [[nodiscard]] RecoveryCopy& recovery() const;
    /// What keeps that copy (tests wait for its LeftChecked).
    [[nodiscard]] RecoveryKeeper& recoveryKeeper() const { return *recovery_; }

    /// Puts the character chosen in the picker into the Latin text at the caret, as a change
    /// of the Latin editor that no key made.
    void InsertPicked(const std::string& character);

Q_SIGNALS:
    /// "Vložit znak" and "Nápověda": the windows beside this one are the program's, which
    /// shows them.
    void PickerWanted();
    void HelpWanted();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    // Menu commands; the menu moves the check marks before they run.
    void Otevtsouborvlatince1Click();
    void Uloitsouborvlatince1Click();
    void Uloitsouborvazbuce1Click();
    void Konec1Click();
    void Ulozit1Click();
    void Vloitvedoschrnky1Click();
    void Vloitznak1Click();
    void Pevdtprbn1Click();
    void Pevstte1Click();
    void Kontrolapravopisu1Click();
    void Opravovatpripsani1Click();
    void Opravitcelytext1Click();
    void Dalsichyba1Click();
    void Npovda1Click();
    void Ulozitazbukujakotext1Click();
    void Ulozitazbukujakoodt1Click();
    void Exportovatdopdf1Click();
    void Tisk1Click();
    void Najit1Click();
    void Najitdalsi1Click();
    void Nahradit1Click();
    void Najitvazbuce1Click();
    void Zvetsitpismo1Click();
    void Zmensitpismo1Click();
    void Puvodnivelikostpisma1Click();
    void Prirucka1Click();
    /// Writes the Cyrillic text under a name asked for with `extension`, as `bytes` make it.
    void SaveCyrillicAs(const QString& extension, std::string (*bytes)(const QString& text));
    /// The Latin caret goes to the paragraph of what was found in the Cyrillic text.
    void FoundIn(Editor* editor);

    enum class Saved { Yes, Cancelled, Failed };

    void FormCreate();
    void FormActivate();
    /// The file of the Latin text is now `fileName`, as saved: the title says so.
    void SetLatinFile(const QString& fileName);
    void ShowTitle();
    void RichEdit1Change();
    void RichEdit2Change();
    void FollowLatinCaret();
    void ConvertText();
    /// Converts the Latin paragraphs of an edit into the Cyrillic ones they replace.
    void ConvertParagraphs(const Editor::ParagraphEdit& edit);

    Saved SaveLatinCommand();
    Saved SaveHtmlCommand();
    /// Shows the save dialog with `filter`; on a confirmed name sets LastSaveName to it with
    /// the filter appended as extension.
    bool AskSaveName(const QString& filter);
    bool SaveLatin(const QString& fileName);
    bool SaveHtml(const QString& fileName);
    bool WriteFile(const QString& fileName, const std::string& content);
    /// Opens `fileName` as the Latin text, as the open command does with a name chosen.
    void OpenAsLatin(const QString& fileName);
    void LoadLatin(const QString& fileName);
    /// Asks about an unsaved Latin text before it is replaced; false when the command must
    /// stop: the user cancelled the question, or wanted the text saved and that did not happen.
    bool MayReplaceLatin();
    /// The same question about a text, asked when `unsaved`, with `save` on Yes.
    bool MayLoseText(bool unsaved, const QString& question, Saved (TForm2::*save)());
    void OpenDropped(const QStringList& fileNames);
    /// Tells without stopping the typing that `count` characters came in as "?".
    void TellUnwritable(int count);
    /// Asks about the unsaved texts and ends the program, unless a save the user asked for
    /// failed: then the user goes on working with both texts as they were.
    void ExitSequence();
    void AttachLatinChange();
    /// The document state a recovery copy keeps, the texts left out.
    [[nodiscard]] RecoveryState RecoveryNow() const;
    void Restore(const RecoveryState& state);
    void TellTooLong();

    void CreateMenu();

    QString LatinFileName;
    QString LastSaveName;
    bool CyrillicUnsaved = false;
    QString latinFile_;
    bool ContinuousConversion = true;
    QMetaObject::Connection latinChange_;
    // The Cyrillic text is the conversion of the Latin text as it stands, so an edit needs
    // only its own paragraphs converted. Not so after edits while conversion was off.
    bool cyrillicFollows_ = true;
    std::unique_ptr<Prirucka> handbook_;
    Zoom* const zoom_;
    RecoveryKeeper* const recovery_;
    FileDrop* const drop_;
    RecentMenu* recent_ = nullptr;
};

/// The one main window of the run.
extern TForm2* Form2;

} // namespace kvelora
