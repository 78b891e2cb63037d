/*
 * Runs the main window of a board puzzle whose pieces slide. It builds a grid of cell images over
 * a board picture, a menu bar and two read-out boxes, then loads the recent-file list, places
 * itself on screen, and starts the classic game or opens the file named on the command line. A
 * left press on a cell showing the custom pointer opens a drag, each move redraws the held piece
 * at the cell WorkOutDrop picks, and the release commits the move, records it in History and
 * rechecks the solved state. New games, chooser picks, reversals and file loads all go through
 * StartGame, which asks to save unsaved moves unless a file is being loaded. Save and open
 * failures become message boxes owned by Owner().
 */
#include "ui/frmBasic.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLayout>
#include <QMenuBar>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QTimer>
#include <QUrl>
#include <exception>
#include <new>

#include "dialogs/GameName.h"
#include "dialogs/Help.h"
#include "dialogs/frmAbout.h"
#include "dialogs/frmOptions.h"
#include "files/GameFile.h"
#include "game/Drag.h"
#include "game/GameLayouts.h"
#include "game/Measures.h"
#include "platform/OuterPlace.h"
#include "platform_core/Program.h"
#include "platform_core/RuntimeError.h"
#include "platform_core/TextFile.h"
#include "platform/Twips.h"
#include "recent/mdlRecentFiles.h"
#include "resources/Artwork.h"
#include "resources/BoardPicture.h"
#include "ui/mdlBasic.h"
#include "util/mdlFilesFoldersFunctions.h"

namespace {

// The base of every caption; SetGameCaption joins the game's name and, when there is one, the
// file's title to it with dashes.
const QString kTitle = QStringLiteral("Ταρβέξη");
// Menu14's caption is itself the reversal setting: StartGame sets inPlayReversed_ by comparing the
// caption with kReverseOn, so these two strings must stay distinct.
const QString kReverseOff = QStringLiteral("Αντιστροφή Αρχής-Τέλους");
const QString kReverseOn = QStringLiteral("Επαναφορά Αρχής-Τέλους");

// Client size in pixels; HideStartFinish adds game::kStripHeightPixels to this height when the
// start and finish pictures are shown.
constexpr int kClientWidth = game::kTrayWidthPixels;
constexpr int kClientHeight = game::kTrayHeightPixels;  // the board picture alone
// Cell places come from game in twips and are moved by platform in twips, so both must convert at
// the same rate.
static_assert(game::kTwipsPerPixel == platform::kTwipsPerPixel);
// The read-out boxes lie right of the client area, where they are never seen.
constexpr int kHiddenLeft = kClientWidth + 20;

// Filters are description|pattern pairs joined by '|'; the open filter adds a second pair for all
// files.
const QString kGameFilter = QStringLiteral("Αρχείο Ταρβέξης (*.tvx)|*.tvx");
const QString kOpenFilter = QStringLiteral("Αρχείο Ταρβέξης (*.tvx)|*.tvx|Όλα τα αρχεία (*.*)|*.*");
const QString kSaveErrorTitle = QStringLiteral("Σφάλμα αποθήκευσης");
const QString kOpenErrorTitle = QStringLiteral("Σφάλμα ανοίγματος");
// The title of both prompts to save a game with unsaved moves.
const QString kUnsavedTitle = QStringLiteral("Έξοδος από το τρέχον παιχνίδι");
// Any other failure that reaches a file command, as the run-time error it is reported as.
platform::RuntimeError AsRuntimeError(const std::exception& error) {
    // A run-time error keeps its own number, which OpenGame compares with ErrDialogCancelled to
    // stay silent on a cancelled dialog.
    if (const auto* runtime = dynamic_cast<const platform::RuntimeError*>(&error)) {
        return *runtime;
    }
    // An allocation failure is reported as out of memory; every other exception type becomes an
    // internal error.
    if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr) {
        return platform::RuntimeError(platform::ErrOutOfMemory);
    }
    return platform::RuntimeError(platform::ErrInternal);
}

}  // namespace

// The window flags give a title bar with minimize and close buttons only, on a window of fixed
// size.
frmBasic::frmBasic(const resources::Artwork& artwork, platform::Desktop& desktop,
                   const QStringList& arguments, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      CommonDialog1(desktop, this),
      artwork_(artwork),
      arguments_(arguments),
      desktop_(desktop) {
    // The bare title stands until the first StartGame replaces it with the game's name.
    SetCaption(kTitle);
    setAcceptDrops(true);
    // Form_Load must run last: it positions the cell images and calls StartGame, which uses
    // Menu13, Menu14, the undo items and every cell image.
    CreateControls(artwork);
    CreateMenus();
    Form_Load();
}

frmBasic::~frmBasic() {
    // Form_Terminate has an empty body, so destruction does nothing beyond the members' own
    // cleanup.
    Form_Terminate();
}

void frmBasic::CreateControls(const resources::Artwork& art) {
    // The pictures are copied into the window's holders so that later set-ups and redraws draw
    // from the holders, not from the artwork.
    PawnBig = art.PawnBig;
    PawnHor = art.PawnHor;
    PawnVer = art.PawnVer;
    PawnSmall = art.PawnSmall;
    ExtraArrow = art.ExtraArrow;
    ExtraArrowBack = art.ExtraArrowBack;
    ExtraTick = art.ExtraTick;
    Start = art.Start;
    Finish = art.Finish;
    HandPoint = art.HandPoint;
    HandMove = art.HandMove;
    setWindowIcon(art.ProgramIcon);

    Client = new QWidget(this);
    setCentralWidget(Client);
    // With a fixed-size constraint the window takes its size from the client area, so
    // SetClientHeight alone grows or shrinks the whole window.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // The window starts with the strip hidden, which Form_Load records by setting
    // StartFinishHidden.
    SetClientHeight(kClientHeight);

    // Creation order is stacking order: a later control lies above an earlier one, so a cell
    // with a higher index lies above the piece picture that spreads over it.
    Table = new platform::ImageControl(Client);
    Table->SetPicture(art.Table);
    // Each handler captures its own index, so the shared mouse handlers know which cell was
    // pressed; Image1 is filled in creation order, which is also stacking order.
    for (int index = 0; index < game::kCellCount; ++index) {
        auto* image = new platform::ImageControl(Client);
        image->MouseDown = [this, index](int button, int shift, float x, float y) {
            Image1_MouseDown(index, button, shift, x, y);
        };
        image->MouseMove = [this, index](int button, int shift, float x, float y) {
            Image1_MouseMove(index, button, shift, x, y);
        };
        image->MouseUp = [this, index](int button, int shift, float x, float y) {
            Image1_MouseUp(index, button, shift, x, y);
        };
        Image1[index] = image;
    }
    ExtraPlace = new platform::ImageControl(Client);
    // The extra picture sits at the top of the strip, below the board, and is seen only while the
    // strip is shown.
    ExtraPlace->MoveTwips(0, game::kStripTopTwips);
    ExtraPlace->SetPicture(ExtraArrow);
    StartPlace = new platform::ImageControl(Client);
    // StartPlace and FinishPlace are moved into the strip by Form_Load.
    FinishPlace = new platform::ImageControl(Client);

    Text1 = new platform::TextBox(Client);
    Text2 = new platform::TextBox(Client);
    // The mouse handlers write the cell index, the pointer's coordinates and the button into these
    // two boxes.
    Text1->setGeometry(kHiddenLeft, 0, 60, 20);
    Text2->setGeometry(kHiddenLeft, 30, 60, 20);
}

void frmBasic::CreateMenus() {
    using platform::MenuItem;
    // The helper turns a UTF-8 literal into the caption; with no shortcut given, the item has
    // none.
    auto item = [](QMenu* menu, const char* caption, const QKeySequence& shortcut = {}) {
        return std::make_unique<MenuItem>(menu, QString::fromUtf8(caption), shortcut);
    };

    M0 = menuBar()->addMenu(QStringLiteral("Αρχείο"));
    Menu11 = item(M0, "Νέο παιχνίδι", QKeySequence(Qt::CTRL | Qt::Key_N));
    MRecents = M0->addMenu(QStringLiteral("Πρόσφατα"));
    // The recent items start with numbered placeholder captions, counted from 1, which
    // RefreshRecentMenu later replaces.
    for (int i = 0; i < mdlRecentFiles::kRecentMax; ++i) {
        MRecent[i] =
            std::make_unique<MenuItem>(MRecents, mdlRecentFiles::UnusedRecentCaption(i + 1));
    }
    MRecents->addSeparator();
    MDeleteRecentHistory = item(MRecents, "Διαγραφή ιστορικού πρόσφατων αρχείων");
    M0->addSeparator();
    M0Open = item(M0, "Άνοιγμα", QKeySequence(Qt::CTRL | Qt::Key_O));
    M0Save = item(M0, "Αποθήκευση", QKeySequence(Qt::CTRL | Qt::Key_S));
    M0SaveAs = item(M0, "Αποθήκευση ως...");
    M0->addSeparator();
    Menu15 = item(M0, "Έξοδος", QKeySequence(Qt::CTRL | Qt::Key_Q));

    Menu1 = menuBar()->addMenu(QStringLiteral("Επιλογές"));
    MUndo = item(Menu1, "Αναίρεση κίνησης", QKeySequence(Qt::CTRL | Qt::Key_R));
    MRedo = item(Menu1, "Επανάληψη κίνησης", QKeySequence(Qt::CTRL | Qt::Key_F));
    Menu1->addSeparator();
    Menu12 = item(Menu1, "Επιλογή παιχνιδιού", QKeySequence(Qt::CTRL | Qt::Key_G));
    Menu13 = item(Menu1, "Εμφάνιση Αρχής-Τέλους", QKeySequence(Qt::CTRL | Qt::Key_T));
    // Its caption follows the game in play, from the first StartGame on.
    Menu14 = std::make_unique<MenuItem>(Menu1, QString());

    Menu2 = menuBar()->addMenu(QStringLiteral("Βοήθεια"));
    Menu21 = item(Menu2, "Κανόνες παιχνιδιού", QKeySequence(Qt::CTRL | Qt::Key_H));
    Menu2->addSeparator();
    Menu22 = item(Menu2, "Πληροφορίες");

    // Clicks are wired only after every item exists, since each lambda reaches items through this
    // window.
    Menu11->Click = [this] { Menu11_Click(); };
    Menu12->Click = [this] { Menu12_Click(); };
    Menu13->Click = [this] { Menu13_Click(); };
    Menu14->Click = [this] { Menu14_Click(); };
    Menu15->Click = [this] { Menu15_Click(); };
    Menu21->Click = [this] { Menu21_Click(); };
    Menu22->Click = [this] { Menu22_Click(); };
    M0Open->Click = [this] { M0Open_Click(); };
    for (int i = 0; i < mdlRecentFiles::kRecentMax; ++i) {
        // Item i opens recent entry i + 1, so OpenRecentFile and RecentPaths count from 1 to
        // kRecentMax.
        MRecent[i]->Click = [this, i] { OpenRecentFile(i + 1); };
    }
    MDeleteRecentHistory->Click = [this] { MDeleteRecentHistory_Click(); };
    M0Save->Click = [this] { M0Save_Click(); };
    M0SaveAs->Click = [this] { M0SaveAs_Click(); };
    MUndo->Click = [this] { MUndo_Click(); };
    MRedo->Click = [this] { MRedo_Click(); };
}

void frmBasic::SetClientHeight(int pixels) {
    // Activating the layout right away resizes the window now, so frameGeometry and HeightTwips
    // see the new height at once.
    Client->setFixedSize(kClientWidth, pixels);
    layout()->activate();
}

int frmBasic::HeightTwips() const {
    // frameGeometry includes the title bar and the frame, so this is the outer height.
    return platform::PixelsToTwips(frameGeometry().height());
}

void frmBasic::Form_Load() {
    // The version is the program's major and minor numbers joined by a dot; it goes to the
    // recent-file list and into every saved game.
    mdlBasic::VersionText = QStringLiteral("%1.%2")
                                .arg(platform::ProgramMajorVersion())
                                .arg(platform::ProgramMinorVersion());
    // The watch exists before the list is loaded, so any change to the list from here on rebuilds
    // the recent menu.
    MRecentsWatch = std::make_unique<mdlRecentFiles::RecentListWatch>(
        [this] { mdlRecentFiles::RefreshRecentMenu(*MRecents, MRecent); });
    mdlRecentFiles::LoadRecentFiles(mdlBasic::VersionText);
    CommandFile = CommandFileFromArguments(arguments_);
    // This matches the client height CreateControls set, so the first HideStartFinish knows where
    // it starts.
    StartFinishHidden = true;

    // PlaceOnScreen works in twips, from the screen size and the window's current position; its
    // result is turned back into pixels for MoveOuter.
    const QSizeF screen = platform::ScreenSizeTwips();
    const WindowPlace place =
        PlaceOnScreen(static_cast<float>(screen.width()), static_cast<float>(screen.height()),
                      static_cast<float>(platform::PixelsToTwips(x())),
                      static_cast<float>(platform::PixelsToTwips(y())));
    platform::MoveOuter(
        *this, QPoint(platform::TwipsToPixels(place.left), platform::TwipsToPixels(place.top)));

    for (int x = 1; x <= game::kColumns; ++x) {
        for (int y = 1; y <= game::kRows; ++y) {
            platform::ImageControl* image = Image1[game::CellIndex(x, y)];
            // cellImage_ maps 1-based column and row to the control chosen by CellIndex, which
            // CellImage reads in every later lookup.
            cellImage_[x - 1][y - 1] = image;
            image->MoveTwips(game::CellStartTwips(x), game::CellStartTwips(y));
            image->SetPicture(PawnSmall);
            image->SetPicture(QPixmap());
        }
    }
    StartPlace->MoveTwips(game::kStartSlotLeftTwips, game::kSlotTopTwips);
    FinishPlace->MoveTwips(game::kFinishSlotLeftTwips, game::kSlotTopTwips);

    mdlBasic::GameNumber = game::ClassicGame;
    mdlBasic::ChangedFromChooser = false;
    // The classic game is set up first even when a file was named, so the window always has a game
    // before the file is opened.
    StartGame(mdlBasic::GameNumber, QString());
    CurrentFilePath.clear();
    // GameChanged is false after StartGame, so OpenGame opens the command-line file without asking
    // to save.
    if (!CommandFile.isEmpty()) {
        OpenGame(false, CommandFile);
    }
}

QString frmBasic::SaveFolder() {
    return platform::ProgramFolder() + mdlFilesFoldersFunctions::kFolderSeparator +
           QStringLiteral("TarvexSaveGame");
}

void frmBasic::SetGameCaption(int number, const QString& filePath) {
    // With no file the caption has two parts, title-name; with a file it has three,
    // title-name-file title.
    QString caption = kTitle + QLatin1Char('-') + dialogs::GameName(number);
    if (!filePath.isEmpty()) {
        caption += QLatin1Char('-') + mdlFilesFoldersFunctions::GetFileTitle(filePath);
    }
    SetCaption(caption);
}

void frmBasic::SetCaption(const QString& caption) {
    // caption_ keeps the text as given, so RecordMove can append its mark without the escaping
    // done below piling up.
    caption_ = caption;
    // Qt reads "[*]" in a title as the place of its modified mark, and "[*][*]" as "[*]".
    QString title = caption;
    setWindowTitle(title.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]")));
}

void frmBasic::AskToSaveGame() {
    // No leaves SaveCancelled false, so the caller goes on and the unsaved moves are dropped.
    SaveCancelled = false;
    Answer = desktop_.MsgBox(
        Owner(),
        QStringLiteral("Το προηγούμενο παιχνίδι δεν έχει αποθηκευτεί. Θέλετε να αποθηκευτεί;"),
        platform::vbYesNoCancel + platform::vbQuestion + platform::vbDefaultButton1, kUnsavedTitle);
    // Yes that ends in no save (the dialog cancelled, the write failed) stops the command as
    // Cancel does: the player asked for the game to be kept.
    if (Answer == platform::vbCancel) {
        SaveCancelled = true;
    } else if (Answer == platform::vbYes) {
        // M0Save_Click reports false for a cancelled dialog and for a failed write alike.
        SaveCancelled = !M0Save_Click();
    }
}

bool frmBasic::M0Save_Click() {
    // A game that already has a file is written over it without a dialog.
    if (!CurrentFilePath.isEmpty()) {
        return SaveGame(CurrentFilePath);
    }
    return M0SaveAs_Click();
}

bool frmBasic::M0SaveAs_Click() {
    // Every failure here, a cancelled dialog included, ends the command without a word.
    try {
        platform::FileDialogProperties& dialog = CommonDialog1.Properties;
        // With CancelError set, a cancelled dialog throws, and the catch below swallows it along
        // with any other failure.
        dialog.CancelError = true;
        dialog.Flags = platform::cdlOFNOverwritePrompt + platform::cdlOFNNoReadOnlyReturn;
        if (!CurrentFilePath.isEmpty()) {
            dialog.FileName = CurrentFilePath;
        } else {
            dialog.InitDir = SaveFolder();
            // The default name comes from the game in play, not from mdlBasic::GameNumber, which
            // the chooser may already have changed.
            const QString name = dialogs::GameFileName(inPlayNumber_);
            // The name is made free in the folder the dialog really opens, which is not the
            // default folder when that does not exist.
            dialog.FileName = mdlFilesFoldersFunctions::GetUniqueFileName(
                platform::DialogStartFolder(dialog.InitDir) +
                mdlFilesFoldersFunctions::kFolderSeparator + name);
        }
        dialog.Filter = kGameFilter;
        CommonDialog1.ShowSave();
        // An empty file name counts as no save.
        if (!dialog.FileName.isEmpty()) {
            return SaveGame(dialog.FileName);
        }
    } catch (const std::exception&) {
    }
    return false;
}

bool frmBasic::SaveGame(const QString& FilePath) {
    try {
        // The record holds the game in play, whether the strip is wanted, the reversal in play,
        // the board and the whole history.
        const files::GameFileData data = files::GameFileDataOf(inPlayNumber_, Menu13->Checked(),
                                                               inPlayReversed_, Board, History);
        const std::unique_ptr<platform::TextStream> file =
            platform::FileSystemObject::CreateTextFile(FilePath);
        for (const QByteArray& line : files::GameFileLines(data, mdlBasic::VersionText)) {
            file->WriteLine(line);
        }
        file->Close();
    } catch (const std::exception& error) {
        // On any failure the path, the caption and GameChanged stay as they were, so the game
        // still counts as unsaved.
        desktop_.MsgBox(Owner(), SaveFailureText(AsRuntimeError(error)),
                        platform::vbOKOnly + platform::vbCritical, kSaveErrorTitle);
        return false;
    }
    CurrentFilePath = FilePath;
    // Rebuilding the caption drops the unsaved mark that RecordMove appended.
    SetGameCaption(inPlayNumber_, CurrentFilePath);
    GameChanged = false;
    mdlRecentFiles::AddRecentFile(CurrentFilePath);
    return true;
}

void frmBasic::M0Open_Click() {
    OpenGame(true, QString());
}

void frmBasic::OpenRecentFile(int Index) {
    // Index counts from 1, as the recent items pass it.
    const QString path = mdlRecentFiles::RecentPaths[Index];
    if (mdlFilesFoldersFunctions::FileExists(path)) {
        OpenGame(false, path);
    } else {
        desktop_.MsgBox(Owner(), QStringLiteral("Το αρχείο %1 δεν υπάρχει").arg(path),
                        platform::vbOKOnly + platform::vbCritical,
                        QStringLiteral("Εσφαλμένη διαδρομή πρόσφατου αρχείου"));
        // A path that no longer exists is dropped from the list once the player has been told.
        mdlRecentFiles::RemoveRecentFile(Index);
    }
}

void frmBasic::MDeleteRecentHistory_Click() {
    mdlRecentFiles::ClearRecentFiles();
}

void frmBasic::OpenGame(const bool& ShowDialog, const QString& FilePath) {
    // Cancel, or Yes followed by no save, leaves the game in play untouched.
    if (GameChanged) {
        AskToSaveGame();
        if (SaveCancelled) {
            return;
        }
    }
    files::GameFileReading reading;
    try {
        if (ShowDialog) {
            platform::FileDialogProperties& dialog = CommonDialog1.Properties;
            dialog.CancelError = true;
            // The dialog accepts only files that exist; it starts in the current file's folder, or
            // in SaveFolder when there is no file.
            dialog.Flags = platform::cdlOFNFileMustExist;
            dialog.DefaultExt = QStringLiteral("tvx");
            dialog.FileName.clear();
            dialog.InitDir = CurrentFilePath.isEmpty()
                                 ? SaveFolder()
                                 : mdlFilesFoldersFunctions::GetFolderPath(CurrentFilePath);
            dialog.Filter = kOpenFilter;
            CommonDialog1.ShowOpen();
            if (dialog.FileName.isEmpty()) {
                return;
            }
            // OpenPath keeps the chosen path for the message about a file that is not valid.
            OpenPath = dialog.FileName;
        } else {
            OpenPath = FilePath;
        }
        const std::unique_ptr<platform::TextStream> file =
            platform::FileSystemObject::OpenTextFile(OpenPath);
        reading = files::ReadGameFile(*file);
        file->Close();
    } catch (const std::exception& error) {
        const platform::RuntimeError failure = AsRuntimeError(error);
        // A cancelled dialog ends the command silently; every other failure is reported.
        if (failure.Number() != platform::ErrDialogCancelled) {
            desktop_.MsgBox(Owner(), OpenFailureText(failure),
                            platform::vbOKOnly + platform::vbCritical, kOpenErrorTitle);
        }
        return;
    }
    // An empty result means the file was read but did not hold a valid game.
    if (!reading.Data) {
        desktop_.MsgBox(Owner(), QStringLiteral("Το αρχείο %1 δεν είναι έγκυρο").arg(OpenPath),
                        platform::vbOKOnly + platform::vbCritical, kOpenErrorTitle);
        return;
    }

    const files::GameFileData& loaded = *reading.Data;
    // The game number, Menu13's check and Menu14's caption are set before StartGame, which reads
    // all three to build the window and the reversal.
    mdlBasic::GameNumber = loaded.GameNumber;
    Menu13->SetChecked(loaded.StripWanted);
    Menu14->SetCaption(loaded.Reversed ? kReverseOn : kReverseOff);
    // The reader has refused every history that Load would refuse.
    History.Load(loaded.HistoryIndex, loaded.HistoryLast, loaded.Entries);
    MUndo->SetEnabled(History.CanUndo());
    MRedo->SetEnabled(History.CanRedo());
    // LoadingFromFile makes StartGame skip the save prompt and keep the history just loaded and
    // CurrentFilePath; StartGame clears the flag itself.
    LoadingFromFile = true;
    CurrentFilePath = OpenPath;
    // For the classic game StartGame sets Menu14's caption back to off, so a reversal stored with
    // that game is not applied.
    StartGame(mdlBasic::GameNumber, CurrentFilePath);
    mdlRecentFiles::AddRecentFile(CurrentFilePath);
    // StartGame left the layout's start board; the loaded board replaces it and is drawn and
    // rechecked here.
    Board = loaded.Board;
    DrawBoard();
    UpdateMoves();
}

void frmBasic::Menu11_Click() {
    // A copy is passed because StartGame takes Number by reference and itself may write
    // mdlBasic::GameNumber.
    const std::uint8_t number = mdlBasic::GameNumber;
    StartGame(number, QString());
}

void frmBasic::Menu13_Click() {
    // The check mark and the strip change together, so the check always says whether the strip is
    // shown.
    if (!Menu13->Checked()) {
        HideStartFinish(false);
        Menu13->SetChecked(true);
    } else {
        HideStartFinish(true);
        Menu13->SetChecked(false);
    }
}

void frmBasic::Menu14_Click() {
    const QString before = Menu14->Caption();
    // The caption is flipped before StartGame because StartGame reads it to choose the reversal.
    Menu14->SetCaption(before == kReverseOff ? kReverseOn : kReverseOff);
    const std::uint8_t number = mdlBasic::GameNumber;
    // StartGame leaves SaveCancelled alone when there is nothing to save, so an earlier true would
    // otherwise undo this flip.
    SaveCancelled = false;
    StartGame(number, QString());
    if (SaveCancelled) {
        // The prompt was cancelled and the old game stays, so its caption comes back with it.
        Menu14->SetCaption(before);
    }
}

void frmBasic::Menu15_Click() {
    // close() goes through closeEvent, which lets Form_Unload ask about unsaved moves.
    close();
}

void frmBasic::Menu12_Click() {
    // The chooser starts the chosen game itself.
    frmOptions chooser(*this, desktop_, this);
    desktop_.ShowModal(chooser);
}

void frmBasic::Menu21_Click() {
    // The rules are shown through the window's common dialog.
    dialogs::ShowRules(CommonDialog1);
}

void frmBasic::Menu22_Click() {
    frmAbout about(*this, desktop_, this);
    desktop_.ShowModal(about);
}

void frmBasic::Form_Unload(std::int16_t& Cancel) {
    if (GameChanged) {
        Answer = desktop_.MsgBox(
            Owner(),
            QStringLiteral(
                "Το τελευταίο τρέχον παιχνίδι δεν έχει αποθηκευτεί. Θέλετε να αποθηκευτεί;"),
            platform::vbYesNoCancel + platform::vbQuestion + platform::vbDefaultButton1,
            kUnsavedTitle);
        // Yes without a completed save keeps the window open, as Cancel does.
        if (Answer == platform::vbCancel || (Answer == platform::vbYes && !M0Save_Click())) {
            // Any nonzero Cancel keeps the window open; closeEvent tests only for zero.
            Cancel = -1;
        }
    }
    // The recent list is saved whether or not the close goes ahead.
    mdlRecentFiles::SaveRecentFiles();
}

void frmBasic::closeEvent(QCloseEvent* event) {
    std::int16_t cancel = 0;
    Form_Unload(cancel);
    if (cancel != 0) {
        event->ignore();
    } else {
        event->accept();
    }
}

void frmBasic::StartChosenGame(std::uint8_t Number, QWidget& owner) {
    // For the length of this call the chooser owns every prompt and dialog; the old owner comes
    // back on return, even through an exception.
    const QScopedValueRollback<QWidget*> chooserOwns(CommonDialog1.Owner, &owner);
    // PreviousGameNumber lets StartGame put the old number back if the save prompt is cancelled.
    mdlBasic::PreviousGameNumber = mdlBasic::GameNumber;
    mdlBasic::GameNumber = Number;
    mdlBasic::ChangedFromChooser = true;
    const std::uint8_t number = mdlBasic::GameNumber;
    StartGame(number, QString());
}

std::uint8_t frmBasic::CurrentGame() const {
    return mdlBasic::GameNumber;
}

QString frmBasic::VersionText() const {
    return mdlBasic::VersionText;
}

void frmBasic::Form_OLEDragDrop(const QStringList& files) {
    // Only the first file is opened; an empty list does nothing.
    if (!files.isEmpty()) {
        OpenGame(false, files.first());
    }
}

void frmBasic::dragEnterEvent(QDragEnterEvent* event) {
    // Any drag carrying URLs is accepted here; dropEvent keeps only the local files.
    if (event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
    }
}

void frmBasic::dropEvent(QDropEvent* event) {
    QStringList files;
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile()) {
            files << url.toLocalFile();
        }
    }
    event->acceptProposedAction();
    // Opened once the event has returned, so that the program the files came from is not kept
    // waiting.
    QTimer::singleShot(0, this, [this, files] { Form_OLEDragDrop(files); });
}

void frmBasic::StartGame(const std::uint8_t& Number, const QString& FilePathGiven) {
    // A file being loaded has already been through OpenGame's own save prompt.
    if (!LoadingFromFile && GameChanged) {
        AskToSaveGame();
        if (SaveCancelled) {
            if (mdlBasic::ChangedFromChooser) {
                // Only a chooser pick rolls the number back; a new game or a reversal never
                // changed it.
                mdlBasic::GameNumber = mdlBasic::PreviousGameNumber;
                mdlBasic::ChangedFromChooser = false;
            }
            return;
        }
    }
    // Cleared on both paths, so a later cancelled prompt cannot roll back to a stale number.
    mdlBasic::ChangedFromChooser = false;
    // Whatever piece is held belongs to the board about to be replaced.
    EndDrag();

    SetGameCaption(Number, FilePathGiven);

    const game::GameLayout& layout = game::GetGameLayout(Number);
    Board = layout.start;
    TargetBoard = layout.goal;

    // UpdateMoves disables Menu13 on a solved board, so each set-up turns it back on.
    Menu13->SetEnabled(true);
    HideStartFinish(!Menu13->Checked());

    if (Number != game::ClassicGame) {
        Menu14->SetEnabled(true);
    } else {
        Menu14->SetEnabled(false);
        // The classic game has no reversal, so its caption is forced to off whatever the last game
        // used.
        Menu14->SetCaption(kReverseOff);
    }

    // These two are set only here, so a save writes the game last set up.
    inPlayNumber_ = Number;
    inPlayReversed_ = Menu14->Caption() == kReverseOn;
    if (inPlayReversed_) {
        // In a reversed game the start and goal boards trade places, and the arrow points back.
        game::SwapStartAndGoal(Board, TargetBoard);
        ExtraPlace->SetPicture(ExtraArrowBack);
    } else {
        ExtraPlace->SetPicture(ExtraArrow);
    }

    StartPlace->SetPicture(Start[Number]);
    FinishPlace->SetPicture(Finish[Number]);

    if (LoadingFromFile) {
        LoadingFromFile = false;
    } else {
        CurrentFilePath.clear();
        // A new game starts with the start board as the only history entry and nothing to undo or
        // redo.
        History.Reset(Board);
        MUndo->SetEnabled(false);
        MRedo->SetEnabled(false);
    }

    GameChanged = false;
    DrawBoard();
    UpdateMoves();
}

void frmBasic::HideStartFinish(const bool& Hide) {
    // Only a change of state resizes the window; hiding an already hidden strip does nothing.
    if (Hide && !StartFinishHidden) {
        SetClientHeight(kClientHeight);
        StartFinishHidden = true;
    }
    if (!Hide && StartFinishHidden) {
        SetClientHeight(kClientHeight + game::kStripHeightPixels);
        StartFinishHidden = false;
    }
}

void frmBasic::DrawBoard() {
    const resources::PiecePictures pieces{PawnBig, PawnHor, PawnVer, PawnSmall};
    for (int x = 1; x <= game::kColumns; ++x) {
        for (int y = 1; y <= game::kRows; ++y) {
            // PictureOfCell picks the picture for whatever Board holds at the cell, or none, from
            // the four piece pictures.
            CellImage(x, y)->SetPicture(resources::PictureOfCell(pieces, Board(x, y)));
        }
    }
}

void frmBasic::UpdateMoves() {
    Solved = game::IsSolved(Board, TargetBoard);
    // On a solved board every pointer goes back to the default, and since a drag starts only on
    // the custom pointer, no piece can be moved.
    if (Solved) {
        ExtraPlace->SetPicture(ExtraTick);
        HideStartFinish(false);
        Menu13->SetEnabled(false);
        Menu14->SetEnabled(false);
        for (platform::ImageControl* image : Image1) {
            image->SetMousePointer(platform::PointerDefault);
        }
        return;
    }

    // Every pointer is reset first, so only cells of pieces that can still slide keep the custom
    // hand.
    for (platform::ImageControl* image : Image1) {
        image->SetMousePointer(platform::PointerDefault);
    }
    CanMove = game::BuildMoveTable(Board);
    for (int x = 1; x <= game::kColumns; ++x) {
        for (int y = 1; y <= game::kRows; ++y) {
            // Every cell of a movable piece gets the hand, so the piece can be grabbed at any of
            // its cells.
            if (!CanMove.HasSlide(x, y)) {
                continue;
            }
            const game::PieceCells cells = game::CellsOfPiece(Board, x, y);
            for (int i = 0; i < cells.count; ++i) {
                platform::ImageControl* image = CellImage(cells.x[i], cells.y[i]);
                image->SetMouseIcon(HandPoint);
                image->SetMousePointer(platform::PointerCustom);
            }
        }
    }
}

void frmBasic::EndDrag() {
    // Nothing is redrawn here; each caller replaces or redraws the board itself.
    GrabX = 0;
    GrabY = 0;
    dragOpen_ = false;
}

void frmBasic::CancelDrag() {
    if (!dragOpen_) {
        return;
    }
    // The piece is drawn back at its anchor only if the drag moved its picture.
    if (ShownX != PieceX || ShownY != PieceY) {
        CellImage(ShownX, ShownY)->SetPicture(QPixmap());
        CellImage(PieceX, PieceY)->SetPicture(MoveImage);
        ShownX = PieceX;
        ShownY = PieceY;
    }
    // MouseDown gave the grabbed cell the moving hand; it goes back to the pointing hand.
    CellImage(GrabX, GrabY)->SetMouseIcon(HandPoint);
    EndDrag();
}

bool frmBasic::event(QEvent* event) {
    // A modal window (a prompt, a dialog, the chooser) takes the mouse: its release never
    // comes here, so the piece held goes back to where Board has it.
    if (event->type() == QEvent::WindowBlocked) {
        CancelDrag();
    }
    return QMainWindow::event(event);
}

void frmBasic::Image1_MouseDown(int Index, int Button, int /*Shift*/, float /*X*/, float /*Y*/) {
    // Text1 shows the pressed cell's index, whatever the button.
    Text1->SetText(QString::number(Index));
    if (Button != platform::ButtonLeft) {
        return;
    }
    // A press before the release of the last one (the release never came): the held piece
    // goes back to its start first.
    CancelDrag();
    // The grab cell is recorded even when no drag starts, in which case dragOpen_ stays false.
    GrabX = static_cast<std::uint8_t>(game::CellColumn(Index));
    GrabY = static_cast<std::uint8_t>(game::CellRow(Index));
    platform::ImageControl* pressed = CellImage(GrabX, GrabY);
    if (pressed->MousePointer() != platform::PointerCustom) {
        return;
    }
    pressed->SetMouseIcon(HandMove);
    // A piece's picture lies on its anchor cell, so that picture is copied into MoveImage and
    // moved as the drag goes on.
    const game::CellPlace anchor = game::AnchorOf(Board, GrabX, GrabY);
    PieceX = static_cast<std::uint8_t>(anchor.x);
    PieceY = static_cast<std::uint8_t>(anchor.y);
    ShownX = PieceX;
    ShownY = PieceY;
    MoveImage = CellImage(PieceX, PieceY)->Picture();
    dragOpen_ = true;
}

void frmBasic::Image1_MouseMove(int /*Index*/, int Button, int /*Shift*/, float X, float Y) {
    // The pointer's coordinates are shown with up to seven significant digits.
    Text1->SetText(QString::number(X, 'g', 7));
    Text2->SetText(QString::number(Y, 'g', 7));
    // Button is a mask of held buttons here; with no left button held, the release was lost.
    if (dragOpen_ && (Button & platform::ButtonLeft) == 0) {
        // The release went elsewhere (to a window that took the mouse): the drag is over.
        CancelDrag();
        return;
    }
    if (Button != platform::ButtonLeft || !dragOpen_ || !game::OnBoard(GrabX, GrabY) ||
        CellImage(GrabX, GrabY)->MousePointer() != platform::PointerCustom) {
        return;
    }
    const game::DragPlace place =
        game::WorkOutDrop({PieceX, PieceY}, X, Y, CanMove.Flags(GrabX, GrabY));
    DropX = static_cast<std::uint8_t>(place.drop.x);
    DropY = static_cast<std::uint8_t>(place.drop.y);
    // The picture moves only when the drop cell changes, so small moves within a cell redraw
    // nothing.
    if (DropX != ShownX || DropY != ShownY) {
        CellImage(ShownX, ShownY)->SetPicture(QPixmap());
        CellImage(DropX, DropY)->SetPicture(MoveImage);
        ShownX = DropX;
        ShownY = DropY;
    }
}

void frmBasic::Image1_MouseUp(int /*Index*/, int Button, int /*Shift*/, float /*X*/, float /*Y*/) {
    Text1->SetText(QString::number(Button));
    if (!dragOpen_ || !game::OnBoard(GrabX, GrabY) || Button != platform::ButtonLeft ||
        CellImage(GrabX, GrabY)->MousePointer() != platform::PointerCustom) {
        return;
    }
    // The piece goes from its anchor to the cell where its picture is now shown.
    game::MovePiece(Board, {PieceX, PieceY}, {ShownX, ShownY});
    GrabX = 0;
    GrabY = 0;
    dragOpen_ = false;
    // RecordMove runs before UpdateMoves, so the undo items and the caption are up to date before
    // the solved check.
    RecordMove();
    UpdateMoves();
}

void frmBasic::RecordMove() {
    // When History.Record reports false, the menus, the caption and GameChanged stay as they were.
    if (!History.Record(Board)) {
        return;
    }
    MRedo->SetEnabled(false);
    MUndo->SetEnabled(true);
    if (!GameChanged) {
        // The mark is added only on the first change since the last save or set-up; SaveGame and
        // StartGame rebuild the caption without it.
        SetCaption(caption_ + QLatin1Char('*'));
    }
    GameChanged = true;
}

void frmBasic::ShowHistoryEntry(const game::Board& entry) {
    EndDrag();
    Board = entry;
    MUndo->SetEnabled(History.CanUndo());
    MRedo->SetEnabled(History.CanRedo());
    DrawBoard();
    // Leaving a solved board, either way (a file may hold moves after one), returns the
    // window to play.
    if (ExtraPlace->Shows(ExtraTick)) {
        Menu13->SetEnabled(true);
        HideStartFinish(!Menu13->Checked());
        // The menus and the arrow are set back as StartGame left them for this game; UpdateMoves
        // then restores the tick if the new entry is solved too.
        Menu14->SetEnabled(mdlBasic::GameNumber != game::ClassicGame);
        ExtraPlace->SetPicture(Menu14->Caption() == kReverseOn ? ExtraArrowBack : ExtraArrow);
    }
}

void frmBasic::MUndo_Click() {
    // An empty undo stack makes the command do nothing, whatever the menu state.
    if (!History.CanUndo()) {
        return;
    }
    ShowHistoryEntry(History.Undo());
    UpdateMoves();
}

void frmBasic::MRedo_Click() {
    // As with undo, nothing to redo means nothing is done; UpdateMoves then rebuilds the pointers
    // for the board shown.
    if (!History.CanRedo()) {
        return;
    }
    ShowHistoryEntry(History.Redo());
    UpdateMoves();
}
