// SPDX-License-Identifier: MIT
#pragma once

#include "Dialogs.h"
#include "Editor.h"
#include "SpellCheck.h"

#include <QMainWindow>

#include <QElapsedTimer>

#include <memory>

class QAction;
class QLabel;
class QMenu;
class QTimer;

namespace kvelora {

class Hledani;
class Prirucka;
class RecoveryCopy;
struct RecoveryState;

/// The main window: the Latin editor above, the Cyrillic editor below, every command in the
/// menu, and the document state (what is unsaved, whether conversion runs on every change,
/// the names last used).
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
    [[nodiscard]] bool latinUnsaved() const { return LatinUnsaved; }
    [[nodiscard]] bool cyrillicUnsaved() const { return CyrillicUnsaved; }
    [[nodiscard]] bool continuousConversion() const { return ContinuousConversion; }
    [[nodiscard]] const QString& latinFileName() const { return LatinFileName; }
    [[nodiscard]] const QString& lastSaveName() const { return LastSaveName; }

    /// The copy of the unsaved texts kept against a crash.
    [[nodiscard]] RecoveryCopy& recovery() const { return *recovery_; }

    /// Puts the character chosen in the picker into the Latin text at the caret, as a change
    /// of the Latin editor that no key made.
    void InsertPicked(const std::string& character);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    // A file dropped anywhere on the window opens as the Latin text; dropped text goes into
    // the Latin editor as a paste does.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Menu commands; the menu moves the check marks before they run.
    void Otevtsouborvlatince1Click();
    void Uloitsouborvlatince1Click();
    void Uloitsouborvazbuce1Click();
    void Konec1Click();
    void Vloitvedoschrnky1Click();
    void Vloitznak1Click();
    void Pevdtprbn1Click();
    void Pevstte1Click();
    void Kontrolapravopisu1Click();
    void Npovda1Click();
    void Ulozitazbukujakotext1Click();
    void Ulozitazbukujakoodt1Click();
    void Exportovatdopdf1Click();
    void Tisk1Click();
    void Najitdalsi1Click();
    void Prirucka1Click();
    /// Writes the Cyrillic text under a name asked for with `extension`, as `bytes` make it.
    void SaveCyrillicAs(const QString& extension, std::string (*bytes)(const QString& text));
    /// The Latin caret goes to the paragraph of what was found in the Cyrillic text.
    void FoundIn(Editor* editor);
    void ZoomBy(int steps);
    void SetZoom(int step);
    void FillRecentMenu();
    void OpenRecent(const QString& fileName);

    enum class Saved { Yes, Cancelled, Failed };

    void FormCreate();
    void FormActivate();
    void RichEdit1KeyDown();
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
    void LoadLatin(const QString& fileName);
    /// Asks about an unsaved Latin text before it is replaced; false when the command must
    /// stop: the user cancelled the question, or wanted the text saved and that did not happen.
    bool MayReplaceLatin();
    /// The same question about a text, asked when `unsaved`, with `save` on Yes.
    bool MayLoseText(bool unsaved, const QString& question, Saved (TForm2::*save)());
    /// Takes a drag or drop of files (true), leaving any other to the widget under it.
    bool TakeFileDrop(QDropEvent* event);
    void OpenDropped(const QStringList& fileNames);
    /// Tells without stopping the typing that `count` characters came in as "?".
    void TellUnwritable(int count);
    /// Asks about the unsaved texts and ends the program, unless a save the user asked for
    /// failed: then the user goes on working with both texts as they were.
    void ExitSequence();
    void AttachLatinChange();
    /// Writes the recovery copy soon, once the typing pauses, but not later than a while
    /// after the first change since the last copy.
    void ScheduleRecovery();
    /// Writes the recovery copy now, or removes it when nothing is unsaved.
    void KeepRecovery();
    /// Offers the copy that a run which did not end through this window left behind.
    void OfferRecovery();
    void Restore(const RecoveryState& state);
    void TellTooLong();

    void CreateMenu();

    QString LatinFileName;
    QString LastSaveName;
    bool CyrillicUnsaved = false;
    bool LatinUnsaved = false;
    bool ContinuousConversion = true;
    QMetaObject::Connection latinChange_;
    // The Cyrillic text is the conversion of the Latin text as it stands, so an edit needs
    // only its own paragraphs converted. Not so after edits while conversion was off.
    bool cyrillicFollows_ = true;
    std::unique_ptr<Prirucka> handbook_;
    int zoom_ = 0; // steps of the editors' text size from 15 pixels
    std::unique_ptr<RecoveryCopy> recovery_;
    QTimer* const recoveryPause_;
    QElapsedTimer recoveryWaiting_;
};

/// The one main window of the run.
extern TForm2* Form2;

} // namespace kvelora
