/*
 * Answers Yes to the unsaved-game prompt for each of eight commands that would replace or close
 * the game. Each answer is tried with a cancelled save dialog, a failing write and a successful
 * one. SavePromptFixture leaves game 3 with one unsaved move, no file, and other.tvx at the head
 * of the recent list. Each Caller runs its command and, when the save succeeds, checks the command
 * went on. The parameter pairs an index into Callers() with an Outcome. SaveFailureTest reuses the
 * fixture to check that writes cut short by a size limit leave files and game as they were.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QWindow>
#include <functional>

#include "WindowFixture.h"
#include "dialogs/frmOptions.h"
#include "files/GameFile.h"
#include "game/GameLayouts.h"
#include "platform_core/SettingsStore.h"
#include "platform_core/TextFile.h"
#include "recent/mdlRecentFiles.h"
#include "support/FileSizeLimit.h"

namespace {

// Game 3 after its big piece has moved one cell right.
const char* kMoved = "30 40 40 30 / 31 40 40 31 / 30 0 10 11 / 31 0 12 13 / 20 21 20 21";
// Title of game 3 when marked changed and without a file.
const QString kInPlayCaption = QStringLiteral("Ταρβέξη-Παιχνίδι 3*");

// The game in play holds an unsaved move and no file; another game file exists and leads the
// recent list.
class SavePromptFixture : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        StartGame(3, false);
        desktop.fileNames = {Other()};
        // other.tvx now exists and leads the recent list.
        window->M0SaveAs_Click();
        // Starts game 3 afresh, so the game in play has no path; it was just saved, so no prompt
        // comes.
        window->Menu11->Action()->trigger();
        // This move makes the unsaved change that every prompt is about.
        DragPiece(2, 3, 1, 0);
        ASSERT_EQ(window->Board, Rows(kMoved));
        ASSERT_TRUE(window->CurrentFilePath.isEmpty());
        // Cleared so each test reads its own boxes from index 0.
        desktop.messages.clear();
        desktop.dialogs.clear();
    }

    QString Other() const { return folder.filePath(QStringLiteral("other.tvx")); }
    QString Kept() const { return folder.filePath(QStringLiteral("kept.tvx")); }

    // Reads the first recent entry as written to the settings store, not the in-memory list.
    QString StoredRecentEntry() const {
        return platform::GetSetting(QStringLiteral("Tarvex") + mdlBasic::VersionText,
                                    QStringLiteral("MenuRecentPaths"), QStringLiteral("1"));
    }

    QTemporaryDir folder;
};

// Declared early so Caller's functions can take it.
class SavePromptTest;

// A command that leaves the game in play, and what it has done once the game was saved.
struct Caller {
    const char* name;
    // True for commands that close the window; the test then also checks the stored recent list.
    bool closes;
    std::function<void(SavePromptTest&)> run;
    // Checks, after a successful save, that the command did what it does.
    std::function<void(SavePromptTest&)> wentOn;
};

enum class Outcome { DialogCancelled, WriteFails, WriteSucceeds };

class SavePromptTest : public SavePromptFixture,
                       public testing::WithParamInterface<std::tuple<int, Outcome>> {
  public:
    static const std::vector<Caller>& Callers();
    static std::string CaseName(const testing::TestParamInfo<ParamType>& info);
};

// Names each case as caller plus outcome, for example (0, WriteFails) gives "NewGameWriteFails".
// The array must follow the enum's order.
std::string SavePromptTest::CaseName(const testing::TestParamInfo<ParamType>& info) {
    static const char* outcomes[] = {"DialogCancelled", "WriteFails", "WriteSucceeds"};
    return std::string(Callers()[std::get<0>(info.param)].name) +
           outcomes[static_cast<int>(std::get<1>(info.param))];
}

const std::vector<Caller>& SavePromptTest::Callers() {
    // The order here fixes the index in each parameter; the instantiation's range must match the
    // count of 8.
    static const std::vector<Caller> callers = {
        {"NewGame", false, [](auto& t) { t.window->Menu11->Action()->trigger(); },
         [](auto& t) { EXPECT_EQ(t.window->Board, game::GetGameLayout(3).start); }},
        {"Reverse", false, [](auto& t) { t.window->Menu14->Action()->trigger(); },
         [](auto& t) {
             EXPECT_EQ(t.window->Menu14->Caption(), kReverseOn);
             EXPECT_EQ(t.window->Board, game::GetGameLayout(3).goal);
         }},
        {"ChooserOk", false,
         [](auto& t) {
             // Set before the menu action, so the chooser picks game 4 and presses OK while it is
             // modal.
             t.desktop.onModal = [](QDialog& dialog) {
                 auto& chooser = dynamic_cast<frmOptions&>(dialog);
                 chooser.Frame_Click(4);
                 chooser.Command1_Click();
             };
             t.window->Menu12->Action()->trigger();
         },
         [](auto& t) {
             EXPECT_EQ(mdlBasic::GameNumber, 4);
             EXPECT_EQ(t.window->Board, game::GetGameLayout(4).start);
         }},
        {"Open", false, [](auto& t) { t.window->M0Open->Action()->trigger(); },
         [](auto& t) {
             ASSERT_FALSE(t.desktop.dialogs.empty());
             EXPECT_FALSE(t.desktop.dialogs.back().save);  // the open dialog came
         }},
        {"RecentEntry", false, [](auto& t) { t.window->MRecent[0]->Action()->trigger(); },
         [](auto& t) { EXPECT_EQ(t.window->CurrentFilePath, t.Other()); }},
        {"Drop", false, [](auto& t) { t.window->Form_OLEDragDrop({t.Other()}); },
         [](auto& t) { EXPECT_EQ(t.window->CurrentFilePath, t.Other()); }},
        {"Exit", true, [](auto& t) { t.window->Menu15->Action()->trigger(); },
         [](auto& t) { EXPECT_FALSE(t.window->isVisible()); }},
        {"CloseBox", true, [](auto& t) { t.window->windowHandle()->close(); },
         [](auto& t) { EXPECT_FALSE(t.window->isVisible()); }},
    };
    return callers;
}

// Yes at the unsaved-game prompt asks for the game to be kept: when no save comes of it, the
// command stops as on Cancel; when the save succeeds, the command goes on.
TEST_P(SavePromptTest, YesWithoutACompletedSaveKeepsTheGame) {
    const Caller& caller = Callers()[std::get<0>(GetParam())];
    const Outcome outcome = std::get<1>(GetParam());
    desktop.answers = {platform::vbYes};
    // DialogCancelled queues no name, so the save dialog returns none.
    if (outcome == Outcome::WriteFails) {
        desktop.fileNames = {folder.filePath(QStringLiteral("no such folder/kept.tvx"))};
    } else if (outcome == Outcome::WriteSucceeds) {
        desktop.fileNames = {Kept()};
    }

    caller.run(*this);

    ASSERT_FALSE(desktop.messages.empty());
    EXPECT_EQ(desktop.messages[0].title, QStringLiteral("Έξοδος από το τρέχον παιχνίδι"));
    // A successful save clears the mark and lets the command go on.
    if (outcome == Outcome::WriteSucceeds) {
        const files::GameFileData saved = ReadBack(Kept());
        EXPECT_EQ(saved.GameNumber, 3);
        EXPECT_EQ(saved.Board, Rows(kMoved));
        EXPECT_FALSE(window->GameChanged);
        caller.wentOn(*this);
        if (caller.closes) {
            // The closing window writes the list with the new file first.
            EXPECT_EQ(StoredRecentEntry(), Kept());
        }
        return;
    }
    if (outcome == Outcome::WriteFails) {
        // Prompt, then the save error.
        ASSERT_EQ(desktop.messages.size(), 2u);
        EXPECT_EQ(desktop.messages[1].title, QStringLiteral("Σφάλμα αποθήκευσης"));
    } else {
        EXPECT_EQ(desktop.messages.size(), 1u);
    }
    for (const auto& dialog : desktop.dialogs) {
        // An open dialog here would mean Open went on without a save.
        EXPECT_TRUE(dialog.save) << "no open dialog after a save that did not happen";
    }
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->Board, Rows(kMoved));
    // The one move stays current, with nothing to redo.
    EXPECT_EQ(window->History.Index(), 1);
    EXPECT_EQ(window->History.Last(), 1);
    EXPECT_TRUE(window->GameChanged);
    EXPECT_EQ(window->windowTitle(), kInPlayCaption);
    EXPECT_TRUE(window->CurrentFilePath.isEmpty());
    EXPECT_EQ(mdlBasic::GameNumber, 3);
    EXPECT_EQ(window->Menu14->Caption(), kReverseOff);
    EXPECT_EQ(window->TargetBoard, game::GetGameLayout(3).goal);
    // The failed save added nothing to the recent list.
    EXPECT_EQ(mdlRecentFiles::RecentPaths[1], Other());
    if (caller.closes) {
        // Written at every close, a close that stays open included.
        EXPECT_EQ(StoredRecentEntry(), Other());
    }
}

// 8 callers times 3 outcomes gives 24 cases.
INSTANTIATE_TEST_SUITE_P(CallersAndOutcomes, SavePromptTest,
                         testing::Combine(testing::Range(0, 8),
                                          testing::Values(Outcome::DialogCancelled,
                                                          Outcome::WriteFails,
                                                          Outcome::WriteSucceeds)),
                         SavePromptTest::CaseName);

using SaveFailureTest = SavePromptFixture;

TEST_F(SaveFailureTest, SaveCutShortKeepsTheOldFileAndTheGame) {
    desktop.fileNames = {Kept()};
    // The first save gives the game the path kept.tvx.
    window->M0Save_Click();
    // Changes the game again, so there is something to save over the file.
    DragPiece(3, 3, -1, 0);  // back where it started
    QFile file(Kept());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    const QString caption = window->windowTitle();
    ASSERT_EQ(caption, QStringLiteral("Ταρβέξη-Παιχνίδι 3-kept*"));

    // Over the same file with Save, and over the other existing file with Save As.
    {
        // A file-size limit for this block only; the saved game is longer than it, so each write
        // is cut short. Applied() must hold, or the saves below would succeed.
        const testsupport::FileSizeLimit limit(100);
        ASSERT_TRUE(limit.Applied());
        window->M0Save_Click();
        desktop.fileNames = {Other()};
        // Over other.tvx, which already exists.
        window->M0SaveAs_Click();
    }

    ASSERT_EQ(desktop.messages.size(), 2u);
    for (const auto& message : desktop.messages) {
        EXPECT_EQ(message.title, QStringLiteral("Σφάλμα αποθήκευσης"));
        EXPECT_TRUE(message.prompt.endsWith(QStringLiteral(". Κωδικός σφάλματος 75")))
            << message.prompt.toStdString();
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The old contents of kept.tvx survive the failed save.
    EXPECT_EQ(file.readAll(), before);
    // other.tvx still holds the game it was saved with in setup.
    EXPECT_EQ(ReadBack(Other()).GameNumber, 3);
    // Hidden files are counted too: only the two game files remain.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    EXPECT_TRUE(window->GameChanged);
    EXPECT_EQ(window->windowTitle(), caption);
    // The failed Save As did not switch the current file to other.tvx.
    EXPECT_EQ(window->CurrentFilePath, Kept());
    // The recent list keeps its order, with no entry added by the failures.
    EXPECT_EQ(mdlRecentFiles::RecentPaths[1], Kept());
    EXPECT_EQ(mdlRecentFiles::RecentPaths[2], Other());
}

}  // namespace
