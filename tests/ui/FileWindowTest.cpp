/*
 * Tests how the main window saves, opens and reports failures, builds the unsaved-game prompt and
 * handles command-line paths, drops, dialog owners and the recent-file list. Each test queues what
 * the player will answer: a button in desktop.answers and a path in desktop.fileNames. It then
 * drives the window through its menu handlers, StartGame, OpenGame or real Qt events. Afterwards
 * it reads, in order, the dialogs and message boxes the window showed from desktop.dialogs and
 * desktop.messages. FileTest gives each test its own temporary folder, so every file it saves or
 * opens lies there.
 */
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <QWindow>
#include <cerrno>

#include "WindowFixture.h"
#include "dialogs/frmOptions.h"
#include "files/GameFile.h"
#include "game/Drag.h"
#include "game/GameLayouts.h"
#include "platform_core/FileErrors.h"
#include "platform_core/SettingsStore.h"
#include "platform_core/TextFile.h"
#include "recent/mdlRecentFiles.h"

namespace {

// Text of the unsaved-game prompt; the tests compare whole prompts against it.
const QString kAskText =
    QStringLiteral("Το προηγούμενο παιχνίδι δεν έχει αποθηκευτεί. Θέλετε να αποθηκευτεί;");
// Title of the same prompt.
const QString kAskTitle = QStringLiteral("Έξοδος από το τρέχον παιχνίδι");
// The classic board, in Rows() form, after DragPiece(2, 3, -1, 0). That is the first move most
// tests make on a fresh classic game.
const char* kLyingLeft = "30 10 11 30 / 31 12 13 31 / 20 21 0 0 / 30 40 40 30 / 31 40 40 31";

// Adds a temporary folder to the window fixture, plus helpers that read the files saved into it.
class FileTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        // Checked after the base setup and before any PathOf call. If the folder could not be
        // made, the test stops before it writes anywhere.
        ASSERT_TRUE(folder.isValid());
    }

    QString PathOf(const QString& name) const { return folder.filePath(name); }

    // Splits only on '\n', so each line keeps its '\r' ("Kivuno\r"). The open uses EXPECT, so a
    // missing file gives an empty list and the caller's size check fails instead.
    std::vector<QByteArray> LinesOf(const QString& path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        std::vector<QByteArray> lines;
        for (const QByteArray& line : file.readAll().split('\n')) {
            lines.push_back(line);
        }
        // The final "\r\n" leaves an empty piece after the split; dropping it makes the count
        // equal the lines written.
        if (!lines.empty() && lines.back().isEmpty()) {
            lines.pop_back();
        }
        return lines;
    }

    QWidget* CommonDialogOwner() const { return window->CommonDialog1.Owner; }

    // The queued path answers the Save As dialog that M0SaveAs_Click shows.
    void SaveAs(const QString& path) {
        desktop.fileNames.push_back(path);
        window->M0SaveAs_Click();
    }

    // QTemporaryDir deletes the folder and its files when the fixture is destroyed.
    QTemporaryDir folder;
};

TEST_F(FileTest, FirstSaveAsksForANameInTheDefaultFolder) {
    // The move marks the game changed, so the window has something to save.
    DragPiece(2, 3, -1, 0);
    desktop.fileNames.push_back(PathOf("first.tvx"));
    // The game has no path yet, so Save must show the save dialog and take the queued name.
    window->M0Save_Click();

    ASSERT_EQ(desktop.dialogs.size(), 1u);
    const auto& dialog = desktop.dialogs[0];
    EXPECT_TRUE(dialog.save);
    EXPECT_TRUE(dialog.properties.CancelError);
    // Checked against the exact number the window sets.
    EXPECT_EQ(dialog.properties.Flags, 32770);
    EXPECT_EQ(dialog.properties.InitDir, frmBasic::SaveFolder());
    // The default folder does not exist here, so the dialog opens the home folder.
    EXPECT_EQ(dialog.properties.FileName, QDir::homePath() + "/Κλασσικό.tvx");
    EXPECT_EQ(dialog.properties.Filter, QStringLiteral("Αρχείο Ταρβέξης (*.tvx)|*.tvx"));
    // A save that succeeds shows no message box.
    EXPECT_TRUE(desktop.messages.empty());

    // The chosen path becomes the current file, and its base name appears in the title.
    EXPECT_EQ(window->CurrentFilePath, PathOf("first.tvx"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Ταρβέξη-Κλασικό-first"));
    EXPECT_FALSE(window->GameChanged);
    const auto lines = LinesOf(PathOf("first.tvx"));
    ASSERT_EQ(lines.size(), 68u);  // two entries
    // The header lines are the same three as testsupport::kPreviousFile, each ended by "\r\n".
    EXPECT_EQ(lines[0], "Kivuno\r");
    EXPECT_EQ(lines[1], "Tarvex\r");
    EXPECT_EQ(lines[2], "v1.0\r");

    // The next save writes the same file without asking; the next move marks it again.
    DragPiece(1, 3, 1, 0);
    // The trailing "*" marks unsaved changes; the move puts it back after the save cleared it.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Ταρβέξη-Κλασικό-first*"));
    window->M0Save_Click();
    // The count is still one: with a current path, Save writes without a dialog.
    EXPECT_EQ(desktop.dialogs.size(), 1u);
    // The extra move grows the file from 68 to 88 lines.
    EXPECT_EQ(LinesOf(PathOf("first.tvx")).size(), 88u);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Ταρβέξη-Κλασικό-first"));

    // Save As proposes the current path.
    desktop.fileNames.push_back(QString());
    window->M0SaveAs_Click();
    ASSERT_EQ(desktop.dialogs.size(), 2u);
    EXPECT_EQ(desktop.dialogs[1].properties.FileName, PathOf("first.tvx"));
}

// The proposed name is free in the folder the dialog really opens: the default folder when it
// exists, else the home folder.
TEST_F(FileTest, ProposedNameSkipsFilesThatExist) {
    // Game 3 is not the classic game, so its proposed name is "Παιχνίδι 3".
    StartGame(3, false);
    // First pass: the default folder exists and the dialog opens it. Second pass: the default
    // folder is absent and the proposal uses the home folder.
    for (const QString& dialogFolder : {frmBasic::SaveFolder(), QDir::homePath()}) {
        SCOPED_TRACE(dialogFolder.toStdString());
        const bool makeDefault = dialogFolder == frmBasic::SaveFolder();
        // Only the first pass creates the default folder; the home folder already exists.
        ASSERT_TRUE(!makeDefault || QDir().mkpath(dialogFolder));
        const QString taken = dialogFolder + "/Παιχνίδι 3.tvx";
        // An empty file takes the plain name, so the proposal must move on to "[1]".
        QFile(taken).open(QIODevice::WriteOnly);
        desktop.dialogs.clear();
        window->M0SaveAs_Click();
        // The clean-up runs before the ASSERTs below. A failing check would return early and leave
        // files in the home or default folder.
        QFile::remove(taken);
        if (makeDefault) {
            QDir().rmdir(dialogFolder);
        }
        ASSERT_EQ(desktop.dialogs.size(), 1u);
        // InitDir names the default folder in both passes; only FileName shows the folder really
        // opened.
        EXPECT_EQ(desktop.dialogs[0].properties.InitDir, frmBasic::SaveFolder());
        EXPECT_EQ(desktop.dialogs[0].properties.FileName, dialogFolder + "/Παιχνίδι 3[1].tvx");
    }
}

TEST_F(FileTest, CancelledSaveChangesNothing) {
    DragPiece(2, 3, -1, 0);
    // No name is queued, so the dialog returns none. The window must stop silently, keeping the
    // path empty and the mark.
    window->M0Save_Click();
    EXPECT_TRUE(desktop.messages.empty());
    EXPECT_TRUE(window->CurrentFilePath.isEmpty());
    EXPECT_TRUE(window->GameChanged);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Ταρβέξη-Κλασικό*"));
}

TEST_F(FileTest, FailedSaveIsReportedAndKeepsTheMark) {
    DragPiece(2, 3, -1, 0);
    // The parent folder does not exist, so the write fails after the dialog.
    SaveAs(PathOf("no such folder/x.tvx"));
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].title, QStringLiteral("Σφάλμα αποθήκευσης"));
    EXPECT_EQ(desktop.messages[0].style, platform::vbOKOnly + platform::vbCritical);
    EXPECT_TRUE(desktop.messages[0].prompt.startsWith(QStringLiteral("Σφάλμα ")));
    // The prompt ends with the error number, here 76.
    EXPECT_TRUE(desktop.messages[0].prompt.contains(QStringLiteral(". Κωδικός σφάλματος 76")));
    EXPECT_TRUE(window->GameChanged);
    // A failed save leaves no path, so the next Save asks for a name again.
    EXPECT_TRUE(window->CurrentFilePath.isEmpty());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Ταρβέξη-Κλασικό*"));
}

// A save whose sync fails, where the system would find a failed write, is reported as any failed
// save, and keeps the file as it was and the game marked unsaved.
TEST_F(FileTest, FailedSyncIsReportedAndKeepsTheFile) {
    // The first save creates game.tvx, so the failing save replaces an existing file.
    SaveAs(PathOf("game.tvx"));
    QFile saved(PathOf("game.tvx"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray before = saved.readAll();
    saved.close();
    DragPiece(2, 3, -1, 0);

    // SetSyncFunction returns the previous function. Every sync now reports EIO until that
    // function is put back.
    auto system = platform::SetSyncFunction([](int, const QString&) { return EIO; });
    window->M0Save_Click();
    // Restored before any ASSERT, so an early return cannot leave the failing sync in place for
    // later tests.
    platform::SetSyncFunction(std::move(system));

    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].title, QStringLiteral("Σφάλμα αποθήκευσης"));
    EXPECT_EQ(desktop.messages[0].style, platform::vbOKOnly + platform::vbCritical);
    // The text for EIO with number 75, the same number as ErrPathFileAccess in FailureTexts.
    EXPECT_EQ(desktop.messages[0].prompt,
              QStringLiteral("Σφάλμα «Η συσκευή του δίσκου δεν ολοκλήρωσε την εγγραφή». "
                             "Κωδικός σφάλματος 75"));
    EXPECT_TRUE(window->GameChanged);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Ταρβέξη-Κλασικό-game*"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The old bytes are intact: the failed save did not touch the file it was to replace.
    EXPECT_EQ(saved.readAll(), before);
    // Hidden files are listed too; only game.tvx may be left in the folder.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("game.tvx")});
}

// Every description reads once in both messages: after "Σφάλμα " in the save message and after
// "Περιγραφή σφάλματος: " in the open message (permission denied has the save's own text).
TEST(FailureTexts, EachDescriptionReadsInBothMessages) {
    using platform::RuntimeError;
    using platform::WriteFailure;
    // For ErrPermissionDenied, the save message is this text alone, with no description or number.
    const QString readOnly = QStringLiteral("Το αρχείο αυτό είναι μόνο για ανάγνωση");
    // Each case holds the error object and the description both messages must embed.
    const struct {
        const char* name;
        RuntimeError error;
        const char* description;
    } cases[] = {
        {"overflow", RuntimeError(platform::ErrOverflow), "«Ένας αριθμός δεν χωρά στο πεδίο του»"},
        {"out of memory", RuntimeError(platform::ErrOutOfMemory), "«Η μνήμη δεν επαρκεί»"},
        {"internal", RuntimeError(platform::ErrInternal),
         "«Το πρόγραμμα συνάντησε απρόβλεπτη δυσλειτουργία»"},
        {"file not found", RuntimeError(platform::ErrFileNotFound), "«Το αρχείο δεν βρέθηκε»"},
        {"past the end", RuntimeError(platform::ErrInputPastEndOfFile),
         "«Το αρχείο τελειώνει πριν από τα δεδομένα που χρειάζονται»"},
        {"denied", RuntimeError(platform::ErrPermissionDenied), "«Δεν επιτρέπεται η πρόσβαση»"},
        {"access", RuntimeError(platform::ErrPathFileAccess),
         "«Η πρόσβαση στη διαδρομή ή στο αρχείο απέτυχε»"},
        {"path not found", RuntimeError(platform::ErrPathNotFound), "«Η διαδρομή δεν βρέθηκε»"},
        {"no space", WriteFailure(ENOSPC), "«Ο δίσκος είναι γεμάτος»"},
        {"quota", WriteFailure(EDQUOT), "«Ο δίσκος είναι γεμάτος»"},
        {"read-only system", WriteFailure(EROFS), "«Δεν επιτρέπεται η πρόσβαση»"},
        {"too large", WriteFailure(EFBIG), "«Το αρχείο ξεπερνά το μέγεθος που επιτρέπεται»"},
        {"device", WriteFailure(EIO), "«Η συσκευή του δίσκου δεν ολοκλήρωσε την εγγραφή»"},
        {"a folder", WriteFailure(EISDIR), "«Η διαδρομή είναι φάκελος»"},
        {"long name", WriteFailure(ENAMETOOLONG), "«Το όνομα του αρχείου είναι πολύ μεγάλο»"},
    };
    // SCOPED_TRACE labels any failure with the case name.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString description = QString::fromUtf8(c.description);
        const QString number = QString::number(c.error.Number());
        EXPECT_EQ(c.error.Description(), description);
        // Save form: "Σφάλμα «description». Κωδικός σφάλματος N", except for permission denied.
        EXPECT_EQ(SaveFailureText(c.error),
                  c.error.Number() == platform::ErrPermissionDenied
                      ? readOnly
                      : "Σφάλμα " + description + ". Κωδικός σφάλματος " + number);
        // Open form: three parts joined by '\r', with a colon before the number.
        EXPECT_EQ(OpenFailureText(c.error),
                  "Προέκυψε σφάλμα κατά το άνοιγμα του αρχείου.\rΠεριγραφή σφάλματος: " +
                      description + "\rΚωδικός σφάλματος: " + number);
    }

    // A failure the program has no words for carries the system's own, in the same form.
    const RuntimeError other = WriteFailure(EXDEV);
    // An errno with no text of its own becomes ErrPathFileAccess; its number, 75, ends the
    // message.
    EXPECT_EQ(other.Number(), platform::ErrPathFileAccess);
    // The system's own text sits in parentheses inside the quotes.
    EXPECT_TRUE(SaveFailureText(other).startsWith("Σφάλμα «Η εγγραφή του αρχείου απέτυχε ("));
    EXPECT_TRUE(SaveFailureText(other).endsWith(")». Κωδικός σφάλματος 75"));
}

// A save onto a path that has become a folder, as the player meets it.
TEST_F(FileTest, SaveOntoAFolderSaysSoOnce) {
    SaveAs(PathOf("game.tvx"));
    // The file is swapped for a folder of the same name, so Save's write to CurrentFilePath meets
    // a folder.
    ASSERT_TRUE(QFile::remove(PathOf("game.tvx")));
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("game.tvx")));
    DragPiece(2, 3, -1, 0);
    // The path is already known, so no dialog comes before the failure.
    window->M0Save_Click();
    ASSERT_EQ(desktop.messages.size(), 1u);
    // One box only, carrying the ErrPathFileAccess text and number. It is not the "is a folder"
    // description.
    EXPECT_EQ(desktop.messages[0].prompt,
              QStringLiteral("Σφάλμα «Η πρόσβαση στη διαδρομή ή στο αρχείο απέτυχε». "
                             "Κωδικός σφάλματος 75"));
}

TEST_F(FileTest, SavedGameOpensOnTheSamePositionWithItsHistory) {
    // The check mark is saved with the game: it is cleared before the reopen and must come back
    // checked.
    window->Menu13->SetChecked(true);
    // Game 2, reversed: after the open, Menu14 must read kReverseOn and the target board is the
    // layout's start.
    StartGame(2, true);
    const game::Board start = window->Board;
    const game::MoveTable table = game::BuildMoveTable(start);
    // Three slides back and forth of any movable piece, then two undos.
    int px = 0, py = 0, dy = 0;
    for (int x = 1; x <= 4 && px == 0; ++x) {
        for (int y = 1; y <= 5 && px == 0; ++y) {
            // Only the anchor cell of a piece is tried, and empty cells (value 0) are skipped.
            if (game::AnchorOf(start, x, y) == game::CellPlace{x, y} && start(x, y) != 0) {
                if (table.CanMove(x, y, game::MoveDown)) {
                    px = x, py = y, dy = 1;
                } else if (table.CanMove(x, y, game::MoveUp)) {
                    px = x, py = y, dy = -1;
                }
            }
        }
    }
    // The layout must have a piece that can move up or down, or the history below cannot be built.
    ASSERT_NE(px, 0);
    // Down (or up), back, then the same way again: three history entries.
    DragPiece(px, py, 0, dy);
    DragPiece(px, py + dy, 0, -dy);
    DragPiece(px, py, 0, dy);
    // Two undos leave the board after the first move, with entries beyond it still redoable.
    window->MUndo_Click();
    window->MUndo_Click();
    const game::Board shown = window->Board;
    SaveAs(PathOf("game two.tvx"));

    window->Menu13->SetChecked(false);
    // The classic, unreversed game is started, so every value checked below must come from the
    // file.
    StartGame(0, false);
    window->OpenGame(false, PathOf("game two.tvx"));

    EXPECT_TRUE(desktop.messages.empty());
    EXPECT_EQ(mdlBasic::GameNumber, 2);
    EXPECT_EQ(window->Menu14->Caption(), kReverseOn);
    EXPECT_TRUE(window->Menu13->Checked());
    EXPECT_FALSE(window->StartFinishHidden);
    EXPECT_EQ(window->Board, shown);
    // A reversed game aims at the layout's start, not its goal.
    EXPECT_EQ(window->TargetBoard, game::GetGameLayout(2).start);
    // The saved position is entry 1 of 3, so both Undo and Redo stay enabled.
    EXPECT_EQ(window->History.Index(), 1);
    EXPECT_EQ(window->History.Last(), 3);
    EXPECT_TRUE(window->MUndo->Enabled());
    EXPECT_TRUE(window->MRedo->Enabled());
    EXPECT_FALSE(window->GameChanged);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Ταρβέξη-Παιχνίδι 2-game two"));
    EXPECT_EQ(window->CurrentFilePath, PathOf("game two.tvx"));
    // Two redos reach the last entry and disable Redo, which proves all three moves were saved.
    window->MRedo_Click();
    window->MRedo_Click();
    EXPECT_FALSE(window->MRedo->Enabled());
}

TEST_F(FileTest, UnsavedGameIsAskedAboutBeforeItIsReplaced) {
    DragPiece(2, 3, -1, 0);
    // Cancel at the prompt must leave the moved board, the mark and the history untouched.
    desktop.answers.push_back(platform::vbCancel);
    // The same game number still prompts, because the game is marked changed.
    window->StartGame(mdlBasic::GameNumber);
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].prompt, kAskText);
    EXPECT_EQ(desktop.messages[0].title, kAskTitle);
    EXPECT_EQ(desktop.messages[0].style,
              platform::vbYesNoCancel + platform::vbQuestion + platform::vbDefaultButton1);
    EXPECT_EQ(window->Board, Rows(kLyingLeft));
    EXPECT_TRUE(window->GameChanged);
    EXPECT_EQ(window->History.Index(), 1);

    // Open: Cancel at the prompt shows no dialog.
    desktop.answers.push_back(platform::vbCancel);
    // Cancel at the prompt stops Open before its dialog.
    window->M0Open_Click();
    EXPECT_TRUE(desktop.dialogs.empty());

    // No, then a cancelled open dialog: the unsaved game stays, still marked.
    desktop.answers.push_back(platform::vbNo);
    // With No, the open dialog appears; no name is queued, so it returns none.
    window->M0Open_Click();
    EXPECT_EQ(desktop.dialogs.size(), 1u);
    // One prompt for each of the three calls so far.
    EXPECT_EQ(desktop.messages.size(), 3u);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Ταρβέξη-Κλασικό*"));

    // No: the new game starts.
    desktop.answers.push_back(platform::vbNo);
    // No drops the moves and starts the game from its layout.
    window->StartGame(mdlBasic::GameNumber);
    EXPECT_EQ(window->Board, game::GetGameLayout(0).start);
    EXPECT_FALSE(window->GameChanged);

    // A fresh game is replaced without a prompt.
    window->StartGame(mdlBasic::GameNumber);
    EXPECT_EQ(desktop.messages.size(), 4u);
}

TEST_F(FileTest, SaveAtThePromptOfAGameChangeWritesTheGameInPlay) {
    DragPiece(2, 3, -1, 0);
    // The chooser has picked game 5 for the game in play, the classic one.
    mdlBasic::PreviousGameNumber = 0;
    mdlBasic::GameNumber = 5;
    mdlBasic::ChangedFromChooser = true;
    desktop.answers.push_back(platform::vbYes);
    desktop.fileNames.push_back(PathOf("classic.tvx"));
    window->StartGame(mdlBasic::GameNumber);

    ASSERT_EQ(desktop.dialogs.size(), 1u);
    // The proposed name is the classic game's, the game in play, not game 5's.
    EXPECT_EQ(desktop.dialogs[0].properties.FileName, QDir::homePath() + "/Κλασσικό.tvx");
    const files::GameFileData saved = ReadBack(PathOf("classic.tvx"));
    // The file holds game 0 and the moved board, not game 5.
    EXPECT_EQ(saved.GameNumber, 0);
    EXPECT_EQ(saved.Board, Rows(kLyingLeft));
    EXPECT_EQ(window->Board, game::GetGameLayout(5).start);
    // Once saved, game 5 starts with no file and no mark.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Ταρβέξη-Παιχνίδι 5"));
}

TEST_F(FileTest, CancelAtThePromptOfTheChooserKeepsTheGameInPlay) {
    DragPiece(2, 3, -1, 0);
    mdlBasic::PreviousGameNumber = 0;
    mdlBasic::GameNumber = 5;
    mdlBasic::ChangedFromChooser = true;
    desktop.answers.push_back(platform::vbCancel);
    window->StartGame(mdlBasic::GameNumber);
    // Cancel puts the old game number back and clears the chooser flag, so nothing is left
    // half-changed.
    EXPECT_EQ(mdlBasic::GameNumber, 0);
    EXPECT_FALSE(mdlBasic::ChangedFromChooser);
    EXPECT_EQ(window->Board, Rows(kLyingLeft));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Ταρβέξη-Κλασικό*"));
}

TEST_F(FileTest, OpenDialogStartsInTheFolderOfTheGame) {
    window->M0Open_Click();
    ASSERT_EQ(desktop.dialogs.size(), 1u);
    const auto& first = desktop.dialogs[0].properties;
    EXPECT_FALSE(desktop.dialogs[0].save);
    EXPECT_EQ(first.InitDir, frmBasic::SaveFolder());
    // The open dialog proposes no file name.
    EXPECT_TRUE(first.FileName.isEmpty());
    EXPECT_EQ(first.DefaultExt, QStringLiteral("tvx"));
    EXPECT_EQ(first.Flags, 4096);
    EXPECT_TRUE(first.CancelError);
    EXPECT_EQ(first.Filter,
              QStringLiteral("Αρχείο Ταρβέξης (*.tvx)|*.tvx|Όλα τα αρχεία (*.*)|*.*"));
    EXPECT_TRUE(desktop.messages.empty());

    SaveAs(PathOf("g.tvx"));
    window->M0Open_Click();
    // Once a file has been saved, the open dialog starts in that file's folder instead of the
    // default one.
    EXPECT_EQ(desktop.dialogs.back().properties.InitDir, folder.path());
    // The save dialog that follows keeps the open dialog's default extension.
    window->M0SaveAs_Click();
    EXPECT_EQ(desktop.dialogs.back().properties.DefaultExt, QStringLiteral("tvx"));
}

TEST_F(FileTest, InvalidOrMissingFilesAreReportedAndChangeNothing) {
    DragPiece(2, 3, -1, 0);
    // The game is marked changed, so OpenGame first asks; No lets the open go on. The refusal is
    // therefore the second box.
    desktop.answers.push_back(platform::vbNo);
    QFile picture(PathOf("picture.png"));
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    // A few bytes that are not a game file.
    picture.write("\x89PNG\r\n\x1a\n");
    picture.close();
    window->OpenGame(false, PathOf("picture.png"));
    ASSERT_EQ(desktop.messages.size(), 2u);
    EXPECT_EQ(desktop.messages[1].prompt,
              QStringLiteral("Το αρχείο %1 δεν είναι έγκυρο").arg(PathOf("picture.png")));
    EXPECT_EQ(desktop.messages[1].title, QStringLiteral("Σφάλμα ανοίγματος"));
    // A refused file leaves the board as it was.
    EXPECT_EQ(window->Board, Rows(kLyingLeft));

    // A file that ends early is a failure, not a refusal.
    SaveAs(PathOf("short.tvx"));
    QFile file(PathOf("short.tvx"));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // The last 10 bytes are cut off, so reading runs out before the data ends.
    file.resize(file.size() - 10);
    file.close();
    window->OpenGame(false, PathOf("short.tvx"));
    ASSERT_EQ(desktop.messages.size(), 3u);
    EXPECT_TRUE(desktop.messages[2].prompt.startsWith(
        QStringLiteral("Προέκυψε σφάλμα κατά το άνοιγμα του αρχείου.\rΠεριγραφή σφάλματος: ")));
    // An early end is reported with the open-failure form and number 62, not the "not valid" text.
    EXPECT_TRUE(desktop.messages[2].prompt.endsWith(QStringLiteral("\rΚωδικός σφάλματος: 62")));

    window->OpenGame(false, PathOf("gone.tvx"));
    ASSERT_EQ(desktop.messages.size(), 4u);
    // A missing file gives number 53 in the same form.
    EXPECT_TRUE(desktop.messages[3].prompt.endsWith(QStringLiteral("Κωδικός σφάλματος: 53")));
    EXPECT_EQ(window->Board, Rows(kLyingLeft));
    // A failed open keeps the path from the last save.
    EXPECT_EQ(window->CurrentFilePath, PathOf("short.tvx"));
}

TEST_F(FileTest, ClassicGameFromAReversedFileIsPlayedForward) {
    // The file is built from data and written with GameFileLines, not through Save.
    files::GameFileData data =
        files::GameFileDataOf(0, false, true, game::GetGameLayout(0).start, window->History);
    const auto file = platform::FileSystemObject::CreateTextFile(PathOf("c.tvx"));
    for (const QByteArray& line : files::GameFileLines(data, QStringLiteral("1.0"))) {
        file->WriteLine(line);
    }
    file->Close();
    // A reversed non-classic game is in play, so the open has to turn reverse off.
    StartGame(4, true);
    window->OpenGame(false, PathOf("c.tvx"));
    EXPECT_EQ(window->Menu14->Caption(), kReverseOff);
    // The classic game also disables the reverse command.
    EXPECT_FALSE(window->Menu14->Enabled());
    EXPECT_EQ(window->Board, game::GetGameLayout(0).start);
}

TEST_F(FileTest, SolvedGameOpensSolved) {
    StartGame(6, false);
    window->Board = game::GetGameLayout(6).goal;
    // Recording the goal puts it into the saved history as the current position.
    window->History.Record(window->Board);
    SaveAs(PathOf("solved.tvx"));
    // Another game is started first, so "solved" must come from the file.
    StartGame(1, false);
    window->OpenGame(false, PathOf("solved.tvx"));
    EXPECT_TRUE(window->Solved);
    EXPECT_TRUE(window->ExtraPlace->Shows(window->ExtraTick));
    EXPECT_FALSE(window->StartFinishHidden);
}

TEST_F(FileTest, CommandLineAndDropsOpenTheirFirstFile) {
    SaveAs(PathOf("from the shell.tvx"));
    // The constructor opens the first path of its list.
    frmBasic started(TestArtwork(), desktop, {PathOf("from the shell.tvx")});
    EXPECT_EQ(started.CurrentFilePath, PathOf("from the shell.tvx"));
    EXPECT_EQ(started.windowTitle(), QStringLiteral("Ταρβέξη-Κλασικό-from the shell"));

    // Surrounding double quotes are stripped before the open.
    frmBasic quoted(TestArtwork(), desktop, {"\"" + PathOf("from the shell.tvx") + "\""});
    EXPECT_EQ(quoted.CurrentFilePath, PathOf("from the shell.tvx"));

    // A relative path is held in full, as the recent list will keep it.
    const QString before = QDir::currentPath();
    // The relative name resolves against the current folder. That folder is restored at once, so
    // later tests do not run from the temporary one.
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    frmBasic relative(TestArtwork(), desktop, {QStringLiteral("from the shell.tvx")});
    QDir::setCurrent(before);
    EXPECT_EQ(relative.CurrentFilePath, PathOf("from the shell.tvx"));
    // RecentPaths is indexed from 1; entry 1 is the latest file.
    EXPECT_EQ(mdlRecentFiles::RecentPaths[1], PathOf("from the shell.tvx"));

    // A missing file leaves no path and a plain title, and the error box carries number 53.
    frmBasic missing(TestArtwork(), desktop, {PathOf("gone.tvx")});
    EXPECT_TRUE(missing.CurrentFilePath.isEmpty());
    EXPECT_EQ(missing.windowTitle(), QStringLiteral("Ταρβέξη-Κλασικό"));
    EXPECT_TRUE(desktop.messages.back().prompt.endsWith(QStringLiteral("Κωδικός σφάλματος: 53")));

    SaveAs(PathOf("second.tvx"));
    // Game 7 is in play, so a successful drop visibly changes the current file.
    StartGame(7, false);
    QMimeData mime;
    // Only the first URL of a drop is opened.
    mime.setUrls({QUrl::fromLocalFile(PathOf("second.tvx")),
                  QUrl::fromLocalFile(PathOf("from the shell.tvx"))});
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &mime, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &enter);
    // The enter event must be accepted, or Qt would not deliver the drop.
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &mime, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    // The open runs after the drop event has returned, so pending events are processed before
    // checking.
    QCoreApplication::processEvents();
    EXPECT_EQ(window->CurrentFilePath, PathOf("second.tvx"));

    // A drop without a file opens nothing.
    QMimeData text;
    text.setText(QStringLiteral("not a file"));
    QDropEvent textDrop(QPointF(50, 50), Qt::CopyAction, &text, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &textDrop);
    QCoreApplication::processEvents();
    EXPECT_EQ(window->CurrentFilePath, PathOf("second.tvx"));
}

// The drop is answered at once; the unsaved-game prompt and the open come after, so the program
// the file was dragged from is not kept waiting for the player.
TEST_F(FileTest, DropIsAnsweredBeforeTheGameIsAskedAbout) {
    SaveAs(PathOf("dropped.tvx"));
    StartGame(0, false);
    DragPiece(2, 3, -1, 0);
    ASSERT_TRUE(window->GameChanged);
    const std::size_t before = desktop.messages.size();
    // The answer to the prompt that shows once the deferred open runs.
    desktop.answers.push_back(platform::vbNo);
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(PathOf("dropped.tvx"))});
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &mime, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &enter);
    QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &mime, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    // While the drop event is handled, no prompt has shown and nothing is opened.
    EXPECT_EQ(desktop.messages.size(), before);
    EXPECT_TRUE(window->CurrentFilePath.isEmpty());

    // Processing events runs the prompt and the open.
    QCoreApplication::processEvents();
    ASSERT_EQ(desktop.messages.size(), before + 1);
    EXPECT_EQ(desktop.messages.back().prompt, kAskText);
    EXPECT_EQ(window->CurrentFilePath, PathOf("dropped.tvx"));
}

// Every box and dialog names the window it stands over, also right after another modal window
// has closed and no window is active: the main window, or the chooser for the game it starts.
TEST_F(FileTest, EveryBoxAndDialogIsOwnedByItsWindow) {
    QWidget* const main = window.get();
    // A failed Save As: the dialog, then the save error.
    SaveAs(PathOf("no such folder/x.tvx"));
    ASSERT_FALSE(desktop.dialogs.empty());
    EXPECT_EQ(desktop.dialogs.back().owner, main);
    ASSERT_FALSE(desktop.messages.empty());
    EXPECT_EQ(desktop.messages.back().owner, main);

    // The open refusal after the open dialog.
    desktop.fileNames.push_back(PathOf("gone.tvx"));
    window->M0Open_Click();
    EXPECT_EQ(desktop.dialogs.back().owner, main);
    EXPECT_EQ(desktop.messages.back().owner, main);

    // Yes at the unsaved-game prompt of the chooser's OK: the prompt and the Save As dialog
    // stand over the chooser, which is still shown.
    DragPiece(2, 3, -1, 0);
    QWidget* chooser = nullptr;
    desktop.answers.push_back(platform::vbYes);
    desktop.fileNames.push_back(PathOf("chosen.tvx"));
    // Runs while the chooser is shown modally. It picks game 4 and presses OK, so the prompt and
    // the Save As dialog come up with the chooser still open.
    desktop.onModal = [&](QDialog& dialog) {
        chooser = &dialog;
        auto* options = qobject_cast<frmOptions*>(&dialog);
        ASSERT_NE(options, nullptr);
        options->Frame_Click(4);
        options->Command1_Click();
    };
    const std::size_t messages = desktop.messages.size();
    const std::size_t dialogs = desktop.dialogs.size();
    window->Menu12_Click();
    ASSERT_NE(chooser, nullptr);
    // Exactly one new box (the prompt) and one new dialog (Save As).
    ASSERT_EQ(desktop.messages.size(), messages + 1);
    EXPECT_EQ(desktop.messages.back().prompt, kAskText);
    EXPECT_EQ(desktop.messages.back().owner, chooser);
    ASSERT_EQ(desktop.dialogs.size(), dialogs + 1);
    EXPECT_EQ(desktop.dialogs.back().owner, chooser);
    // The save succeeded, so game 4 started.
    EXPECT_EQ(mdlBasic::GameNumber, 4);

    // Once the chooser has gone, the main window owns its boxes again.
    StartGame(0, false);
    DragPiece(2, 3, -1, 0);
    desktop.answers.push_back(platform::vbYes);
    // A path in a missing folder makes the save fail, so an error box follows the dialog.
    desktop.fileNames.push_back(PathOf("no such folder/y.tvx"));
    std::int16_t cancel = 0;
    // Cancel is an in/out flag; Yes at the prompt leads to Save As and its error.
    window->Form_Unload(cancel);
    EXPECT_EQ(desktop.dialogs.back().owner, main);
    EXPECT_EQ(desktop.messages.back().owner, main);
    // The common dialog's owner is set back to the main window too.
    EXPECT_EQ(CommonDialogOwner(), main);
}

// The system resolves ".." after a link, as the shell does: "deep/link/.." is the folder the
// link points into. A title that holds "[*]" shows as it is, not as Qt's modified mark.
TEST_F(FileTest, CommandLinePathThroughALinkOpensWithItsTitleAsItIs) {
    const QDir root(folder.path());
    ASSERT_TRUE(root.mkpath(QStringLiteral("elsewhere/inner")));
    ASSERT_TRUE(root.mkdir(QStringLiteral("deep")));
    // A symbolic link from deep/link to elsewhere/inner; "deep/link/.." then resolves to
    // elsewhere.
    ASSERT_TRUE(QFile::link(PathOf("elsewhere/inner"), PathOf("deep/link")));
    SaveAs(PathOf("elsewhere/x[*]y.tvx"));
    ASSERT_FALSE(QFile::exists(PathOf("x[*]y.tvx")));  // what removing ".." as text would open

    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    // Opened by a relative path, with the current folder restored right after.
    frmBasic started(TestArtwork(), desktop, {QStringLiteral("deep/link/../x[*]y.tvx")});
    QDir::setCurrent(before);
    const std::size_t messages = desktop.messages.size();
    // The path is kept as given, "..", link and all, made absolute.
    EXPECT_EQ(started.CurrentFilePath, PathOf("deep/link/../x[*]y.tvx"));
    // No message, so the open succeeded.
    EXPECT_EQ(desktop.messages.size(), messages);

    started.show();
    // The native window must exist before its title can be read.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&started));
    EXPECT_EQ(started.Caption(), QStringLiteral("Ταρβέξη-Κλασικό-x[*]y"));
    // The native title matches the caption, so "[*]" was not treated as Qt's placeholder.
    EXPECT_EQ(started.windowHandle()->title(), started.Caption());
    started.Board = game::Board{};
    // An empty board recorded as a move marks the game, and the title gains "*" at its end.
    started.RecordMove();
    EXPECT_EQ(started.windowHandle()->title(), QStringLiteral("Ταρβέξη-Κλασικό-x[*]y*"));
}

TEST_F(FileTest, SavedAndOpenedFilesLeadTheRecentList) {
    SaveAs(PathOf("a.tvx"));
    SaveAs(PathOf("b.tvx"));
    // The latest save leads the list.
    EXPECT_EQ(mdlRecentFiles::RecentPaths[1], PathOf("b.tvx"));
    // MRecent[i] shows RecentPaths[i + 1]; entry 0 is the first menu item.
    EXPECT_TRUE(window->MRecent[0]->Visible());
    EXPECT_TRUE(window->MRecents->menuAction()->isEnabled());
    window->MRecent[1]->Action()->trigger();  // a.tvx
    EXPECT_EQ(window->CurrentFilePath, PathOf("a.tvx"));
    // Opening a listed file moves it to the front.
    EXPECT_EQ(mdlRecentFiles::RecentPaths[1], PathOf("a.tvx"));
    EXPECT_EQ(mdlRecentFiles::RecentPaths[2], PathOf("b.tvx"));

    // An entry whose file has gone is reported with its full path and removed.
    QFile::remove(PathOf("b.tvx"));
    // After the reorder, menu item 1 is b.tvx, which no longer exists.
    window->MRecent[1]->Action()->trigger();
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].prompt,
              QStringLiteral("Το αρχείο %1 δεν υπάρχει").arg(PathOf("b.tvx")));
    EXPECT_EQ(desktop.messages[0].title, QStringLiteral("Εσφαλμένη διαδρομή πρόσφατου αρχείου"));
    EXPECT_EQ(desktop.messages[0].style, platform::vbOKOnly + platform::vbCritical);
    // The missing entry is dropped from the list.
    EXPECT_NE(mdlRecentFiles::RecentPaths[2], PathOf("b.tvx"));

    // The list is written when the window is about to close, also when it stays open.
    DragPiece(2, 3, -1, 0);
    // Cancel at the prompt keeps the window open, yet the list is still written.
    desktop.answers.push_back(platform::vbCancel);
    window->close();
    EXPECT_TRUE(window->isVisible());
    // Setting "1" under MenuRecentPaths holds the first entry.
    EXPECT_EQ(platform::GetSetting(QStringLiteral("Tarvex") + mdlBasic::VersionText,
                                   QStringLiteral("MenuRecentPaths"), QStringLiteral("1")),
              PathOf("a.tvx"));

    window->MDeleteRecentHistory->Action()->trigger();
    // With the history deleted, the Recent submenu is disabled.
    EXPECT_FALSE(window->MRecents->menuAction()->isEnabled());
}

}  // namespace
