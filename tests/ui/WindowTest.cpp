/*
 * Drives the real main window, frmBasic, through the WindowTest fixture: its opening state and
 * menus, where the cell images lie, game set-up for every game in both directions, the
 * start/finish strip, board drawing, screen placement and which pieces take the hand pointer. Most
 * tests call the window's handlers and members directly (StartGame, ShowBoard, HideStartFinish)
 * instead of sending input, then read its fields back. PlaceOnScreen and CommandFileFromArguments
 * are checked as plain functions without a window. mdlBasic::GameNumber is static state that the
 * fixture's StartGame writes before each set-up, so it carries over between calls within a test.
 */
#include <QApplication>
#include <QMenuBar>
#include <set>
#include <tuple>

#include "WindowFixture.h"
#include "game/GameLayouts.h"
#include "platform/Twips.h"

namespace {

// A freshly shown window before any command: the classic game's start board, Menu14 disabled,
// nothing to undo or redo, no file and the strip hidden.
TEST_F(WindowTest, OpensOnTheClassicGameWithItsMenus) {
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Ταρβέξη-Κλασικό"));
    EXPECT_EQ(window->Board, game::GetGameLayout(0).start);
    EXPECT_FALSE(window->Menu14->Enabled());
    EXPECT_FALSE(window->MUndo->Enabled());
    EXPECT_FALSE(window->MRedo->Enabled());
    EXPECT_TRUE(window->CurrentFilePath.isEmpty());
    EXPECT_TRUE(window->StartFinishHidden);
    // 230 x 280 is the client with the strip hidden; shown, it is 366 high, 86 pixels more, which
    // at 15 twips per pixel is the 1290 twips HideStartFinish adds.
    EXPECT_EQ(window->Client->size(), QSize(230, 280));
    EXPECT_EQ(mdlBasic::VersionText, QStringLiteral("1.0"));

    // Captions and shortcuts, menu by menu, separators as empty captions.
    auto captions = [](QMenu* menu) {
        // Each action becomes "caption|shortcut", or the caption alone, and the list is joined
        // with ';', so one string comparison checks order, text and key bindings together.
        QStringList list;
        for (QAction* action : menu->actions()) {
            QString text = action->isSeparator() ? QStringLiteral("-") : action->text();
            if (!action->shortcut().isEmpty()) {
                text += QLatin1Char('|') + action->shortcut().toString();
            }
            list << text;
        }
        return list.join(QLatin1Char(';'));
    };
    // Only the top-level titles, without shortcuts.
    QStringList top;
    for (QAction* action : window->menuBar()->actions()) {
        top << action->text();
    }
    EXPECT_EQ(top.join(QLatin1Char(';')), QStringLiteral("Αρχείο;Επιλογές;Βοήθεια"));
    EXPECT_EQ(captions(window->M0),
              QStringLiteral("Νέο παιχνίδι|Ctrl+N;Πρόσφατα;-;Άνοιγμα|Ctrl+O;Αποθήκευση|Ctrl+S;"
                             "Αποθήκευση ως...;-;Έξοδος|Ctrl+Q"));
    // Ten fixed recent-file entries, then a separator and the entry that clears them.
    EXPECT_EQ(captions(window->MRecents), QStringLiteral("Π1;Π2;Π3;Π4;Π5;Π6;Π7;Π8;Π9;Π10;-;"
                                                         "Διαγραφή ιστορικού πρόσφατων αρχείων"));
    EXPECT_EQ(captions(window->Menu1),
              QStringLiteral("Αναίρεση κίνησης|Ctrl+R;Επανάληψη κίνησης|Ctrl+F;-;"
                             "Επιλογή παιχνιδιού|Ctrl+G;Εμφάνιση Αρχής-Τέλους|Ctrl+T;"
                             "Αντιστροφή Αρχής-Τέλους"));
    EXPECT_EQ(captions(window->Menu2), QStringLiteral("Κανόνες παιχνιδιού|Ctrl+H;-;Πληροφορίες"));
}

// Cells are indexed column by column, (x - 1) * 5 + (y - 1): (3, 1) is index 10 and (1, 2) index
// 1; they sit 50 pixels apart after a 15-pixel margin, so (4, 5) lies at (165, 215).
TEST_F(WindowTest, CellsLieOverTheBoardInIndexOrder) {
    for (int x = 1; x <= 4; ++x) {
        for (int y = 1; y <= 5; ++y) {
            platform::ImageControl* image = window->CellImage(x, y);
            EXPECT_EQ(image, window->Image1[(x - 1) * 5 + (y - 1)]);
            EXPECT_EQ(image->pos(), QPoint(15 + 50 * (x - 1), 15 + 50 * (y - 1)));
        }
    }
    // A later control lies above an earlier one: the cell under a spreading picture wins.
    EXPECT_EQ(window->Client->childAt(window->CellImage(3, 1)->geometry().center()),
              window->CellImage(3, 1));
    // A point in the margin, outside every cell, falls on Table, the board underneath.
    EXPECT_EQ(window->Client->childAt(QPoint(5, 5)), window->Table);
    // Both pictures of the strip lie at y 295, below the 280-pixel client, so they show only when
    // the client grows to 366.
    EXPECT_EQ(window->StartPlace->pos(), QPoint(15, 295));
    EXPECT_EQ(window->FinishPlace->pos(), QPoint(169, 295));
}

// One set-up case: the game number, whether the reversed caption is set first, and the title
// expected afterwards.
struct StartCase {
    int number;
    bool reversed;
    const char* caption;
};

// Lets gtest print a case by its test name, such as Game3Reversed.
void PrintTo(const StartCase& c, std::ostream* os) {
    *os << GameName(c.number, c.reversed);
}

class StartGameTest : public WindowTest, public testing::WithParamInterface<StartCase> {};

TEST_P(StartGameTest, SetsUpTheGame) {
    const StartCase c = GetParam();
    const game::GameLayout& layout = game::GetGameLayout(c.number);
    // Something to replace: a game left solved with moves recorded.
    StartGame(5, false);
    ShowBoard(game::GetGameLayout(5).goal);

    StartGame(c.number, c.reversed);

    // The classic game, number 0, ignores the reverse request; for games 1 to 8 a reversed set-up
    // swaps the roles of the layouts, so Board starts on layout.goal and TargetBoard is
    // layout.start.
    const bool reversed = c.reversed && c.number != 0;
    EXPECT_EQ(window->Board, reversed ? layout.goal : layout.start);
    EXPECT_EQ(window->TargetBoard, reversed ? layout.start : layout.goal);
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8(c.caption));
    EXPECT_TRUE(window->Menu13->Enabled());
    EXPECT_EQ(window->Menu14->Enabled(), c.number != 0);
    EXPECT_EQ(window->Menu14->Caption(), reversed ? kReverseOn : kReverseOff);
    // ExtraArrowBack marks a reversed game, ExtraArrow a forward one.
    EXPECT_TRUE(window->ExtraPlace->Shows(reversed ? window->ExtraArrowBack : window->ExtraArrow));
    EXPECT_TRUE(window->StartPlace->Shows(window->Start[c.number]));
    EXPECT_TRUE(window->FinishPlace->Shows(window->Finish[c.number]));
    // History restarts with one entry, the new board, at index 0, so both undo and redo are off
    // whatever the replaced game held.
    EXPECT_EQ(window->History.Index(), 0);
    EXPECT_EQ(window->History.Last(), 0);
    EXPECT_EQ(window->History.Entry(0), window->Board);
    EXPECT_FALSE(window->MUndo->Enabled());
    EXPECT_FALSE(window->MRedo->Enabled());
    EXPECT_FALSE(window->GameChanged);
    EXPECT_FALSE(window->Solved);
    EXPECT_TRUE(window->StartFinishHidden);
}

// Games 0 to 8, each forward and reversed; the generator names them Game3, Game3Reversed and so
// on.
INSTANTIATE_TEST_SUITE_P(
    NineGamesBothWays, StartGameTest,
    testing::Values(
        StartCase{0, false, "Ταρβέξη-Κλασικό"}, StartCase{0, true, "Ταρβέξη-Κλασικό"},
        StartCase{1, false, "Ταρβέξη-Παιχνίδι 1"}, StartCase{1, true, "Ταρβέξη-Παιχνίδι 1"},
        StartCase{2, false, "Ταρβέξη-Παιχνίδι 2"}, StartCase{2, true, "Ταρβέξη-Παιχνίδι 2"},
        StartCase{3, false, "Ταρβέξη-Παιχνίδι 3"}, StartCase{3, true, "Ταρβέξη-Παιχνίδι 3"},
        StartCase{4, false, "Ταρβέξη-Παιχνίδι 4"}, StartCase{4, true, "Ταρβέξη-Παιχνίδι 4"},
        StartCase{5, false, "Ταρβέξη-Παιχνίδι 5"}, StartCase{5, true, "Ταρβέξη-Παιχνίδι 5"},
        StartCase{6, false, "Ταρβέξη-Παιχνίδι 6"}, StartCase{6, true, "Ταρβέξη-Παιχνίδι 6"},
        StartCase{7, false, "Ταρβέξη-Παιχνίδι 7"}, StartCase{7, true, "Ταρβέξη-Παιχνίδι 7"},
        StartCase{8, false, "Ταρβέξη-Παιχνίδι 8"}, StartCase{8, true, "Ταρβέξη-Παιχνίδι 8"}),
    [](const testing::TestParamInfo<StartCase>& info) {
        return GameName(info.param.number, info.param.reversed);
    });

// Menu14 still carries kReverseOn from game 3 when the classic game starts; the set-up resets it
// to kReverseOff, disables it and plays forward.
TEST_F(WindowTest, ClassicGameStartedWhileReversedIsPlayedForward) {
    StartGame(3, true);
    StartGame(0, true);
    EXPECT_FALSE(window->Menu14->Enabled());
    EXPECT_EQ(window->Menu14->Caption(), kReverseOff);
    EXPECT_EQ(window->Board, game::GetGameLayout(0).start);
    EXPECT_TRUE(window->ExtraPlace->Shows(window->ExtraArrow));
}

// Set-up from a file: LoadingFromFile is cleared afterwards, the history recorded before stays
// (Index remains 1) and the title gains the file's title, the name without its folder and last
// extension, so "my.game.tvx" gives "my.game".
TEST_F(WindowTest, LoadingModeCaptionCarriesTheFileTitleAndKeepsTheHistory) {
    StartGame(2, false);
    window->History.Record(
        Rows("40 10 11 40 / 40 12 13 40 / 20 21 0 0 / 30 30 30 30 / 31 31 31 31"));
    window->CurrentFilePath = QStringLiteral("/home/player/games/my.game.tvx");
    window->LoadingFromFile = true;
    mdlBasic::GameNumber = 0;
    window->StartGame(mdlBasic::GameNumber, window->CurrentFilePath);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Ταρβέξη-Κλασικό-my.game"));
    EXPECT_FALSE(window->LoadingFromFile);
    EXPECT_EQ(window->History.Index(), 1);
    EXPECT_EQ(window->CurrentFilePath, QStringLiteral("/home/player/games/my.game.tvx"));

    window->LoadingFromFile = true;
    mdlBasic::GameNumber = 7;
    // A name with a space and Greek letters reaches the title unchanged.
    window->StartGame(mdlBasic::GameNumber, QStringLiteral("/tmp/Παιχνίδι 7.tvx"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Ταρβέξη-Παιχνίδι 7-Παιχνίδι 7"));
}

// Setting up the same game again after it was solved enables Menu13 and Menu14, puts the arrow
// back in place of the tick and hides the strip, returning the client to 280 pixels.
TEST_F(WindowTest, SolvedGameSetUpAgainReturnsToPlay) {
    StartGame(4, false);
    ShowBoard(game::GetGameLayout(4).goal);
    ASSERT_TRUE(window->ExtraPlace->Shows(window->ExtraTick));
    ASSERT_FALSE(window->StartFinishHidden);

    StartGame(4, false);
    EXPECT_TRUE(window->Menu13->Enabled());
    EXPECT_TRUE(window->Menu14->Enabled());
    EXPECT_TRUE(window->ExtraPlace->Shows(window->ExtraArrow));
    EXPECT_TRUE(window->StartFinishHidden);
    EXPECT_EQ(window->Client->height(), 280);
}

// With Menu13 checked the set-up leaves the strip shown, so the client is 366 high and the extra
// picture is visible.
TEST_F(WindowTest, StripFollowsTheCheckMarkAtSetUp) {
    window->Menu13->SetChecked(true);
    StartGame(1, false);
    EXPECT_FALSE(window->StartFinishHidden);
    EXPECT_EQ(window->Client->size(), QSize(230, 366));
    EXPECT_TRUE(window->ExtraPlace->isVisibleTo(window.get()));
    EXPECT_TRUE(window->Menu13->Checked());
}

// On the opening board only the anchor cell of each piece, its top-left cell, holds a picture,
// sized like that picture, so 20 cells carry 10 pictures; the other cells of a piece stay empty
// under the anchor's larger picture.
TEST_F(WindowTest, DrawBoardPutsPicturesOnTheAnchorsOnly) {
    const std::vector<std::tuple<int, int, const QPixmap*>> expected = {
        {1, 1, &window->PawnVer},   {4, 1, &window->PawnVer},   {1, 4, &window->PawnVer},
        {4, 4, &window->PawnVer},   {2, 1, &window->PawnBig},   {2, 3, &window->PawnHor},
        {2, 4, &window->PawnSmall}, {3, 4, &window->PawnSmall}, {2, 5, &window->PawnSmall},
        {3, 5, &window->PawnSmall}};
    int pictures = 0;
    for (int x = 1; x <= 4; ++x) {
        for (int y = 1; y <= 5; ++y) {
            pictures += window->CellImage(x, y)->HasPicture() ? 1 : 0;
        }
    }
    EXPECT_EQ(pictures, 10);
    for (const auto& [x, y, picture] : expected) {
        EXPECT_TRUE(window->CellImage(x, y)->Shows(*picture)) << x << "," << y;
        EXPECT_EQ(window->CellImage(x, y)->size(), picture->size());
    }
}

// Left is 70% of the free width and top half of the free height, for a window of 9645 x 4905
// twips, never below the minimum passed in: (15360 - 9645) * 0.7 = 4000.5 and (11520 - 4905) / 2 =
// 3307.5, while no free width gives 7 and (4000 - 4905) / 2 falls to 9.
TEST(PlaceOnScreen, FollowsTheFormulaInTwips) {
    const WindowPlace xga = PlaceOnScreen(15360.0f, 11520.0f, 7.0f, 9.0f);
    EXPECT_EQ(xga.left, 4000.5f);
    EXPECT_EQ(xga.top, 3307.5f);
    const WindowPlace narrow = PlaceOnScreen(9645.0f, 4905.0f, 7.0f, 9.0f);
    EXPECT_EQ(narrow.left, 7.0f);
    EXPECT_EQ(narrow.top, 9.0f);
    const WindowPlace wide = PlaceOnScreen(9660.0f, 4000.0f, 7.0f, 9.0f);
    EXPECT_EQ(wide.left, 10.5f);
    EXPECT_EQ(wide.top, 9.0f);
}

TEST_F(WindowTest, WindowIsPlacedOnTheScreenToTheNearestPixel) {
    // The offscreen screen, 800 x 800 pixels, is 12000 x 12000 twips. Left: (12000 - 9645) *
    // 0.7 = 1648.5 twips, 109.9 pixels; top: (12000 - 4905) / 2 = 3547.5 twips, 236.5 pixels,
    // whose half goes up.
    ASSERT_EQ(platform::ScreenSizeTwips(), QSizeF(12000, 12000));
    EXPECT_EQ(window->pos(), QPoint(110, 237));
}

// The window opens with the strip hidden, so hiding first changes nothing; showing adds 1290 twips
// once however often it is repeated, and hiding takes them away.
TEST_F(WindowTest, HideStartFinishChangesTheHeightOncePerState) {
    const int shortHeight = window->HeightTwips();
    window->HideStartFinish(true);
    EXPECT_EQ(window->HeightTwips(), shortHeight);
    window->HideStartFinish(false);
    EXPECT_EQ(window->HeightTwips(), shortHeight + 1290);
    window->HideStartFinish(false);
    EXPECT_EQ(window->HeightTwips(), shortHeight + 1290);
    window->HideStartFinish(true);
    EXPECT_EQ(window->HeightTwips(), shortHeight);
}

// The arguments are joined with spaces and one pair of surrounding quotes is dropped; a relative
// result is put under the current folder, an empty one stays empty and a lone or unmatched quote
// stays part of the name. A leading "./", doubled slashes and "." segments vanish while ".." is
// kept.
TEST(CommandFileFromArguments, TakesThePathAsTheShellGaveItInFull) {
    const QDir here = QDir::current();
    const std::vector<std::pair<QStringList, QString>> cases = {
        {{}, QString()},
        {{QString()}, QString()},
        {{QStringLiteral("/home/p/a.tvx")}, QStringLiteral("/home/p/a.tvx")},
        {{QStringLiteral("\"/home/p/a b.tvx\"")}, QStringLiteral("/home/p/a b.tvx")},
        {{QStringLiteral("/home/p/my"), QStringLiteral("game.tvx")},
         QStringLiteral("/home/p/my game.tvx")},
        {{QStringLiteral("\"/home/p/my"), QStringLiteral("game.tvx\"")},
         QStringLiteral("/home/p/my game.tvx")},
        {{QStringLiteral("\"\"")}, QString()},
        {{QStringLiteral("\"")}, here.filePath(QStringLiteral("\""))},
        {{QStringLiteral("\"a.tvx")}, here.filePath(QStringLiteral("\"a.tvx"))},
        {{QStringLiteral("x")}, here.filePath(QStringLiteral("x"))},
        {{QStringLiteral("games/my"), QStringLiteral("game.tvx")},
         here.filePath(QStringLiteral("games/my game.tvx"))},
        {{QStringLiteral("./a/../b.tvx")}, here.filePath(QStringLiteral("a/../b.tvx"))},
        {{QStringLiteral("/home/p/../q//./a.tvx")}, QStringLiteral("/home/p/../q/a.tvx")},
    };
    for (const auto& [arguments, expected] : cases) {
        // On failure the arguments are shown joined with '|'.
        EXPECT_EQ(CommandFileFromArguments(arguments), expected)
            << arguments.join('|').toStdString();
    }
}

// Fixed size: equal minimum and maximum, no maximize button, minimize kept and an icon set.
TEST_F(WindowTest, WindowCannotBeResizedByThePlayer) {
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(window->windowIcon().isNull());
}

// --- legal moves in the window ---

TEST_F(WindowTest, MovablePiecesShowThePointingHand) {
    // The classic start: the four standing pieces and the lying one.
    const std::set<std::pair<int, int>> movable = {{1, 1}, {1, 2}, {4, 1}, {4, 2}, {1, 4},
                                                   {1, 5}, {4, 4}, {4, 5}, {2, 3}, {3, 3}};
    // Every cell of a movable piece gets the pointer, not only its anchor: (1, 2) and (3, 3) are
    // covered cells of the pieces at (1, 1) and (2, 3).
    for (int x = 1; x <= 4; ++x) {
        for (int y = 1; y <= 5; ++y) {
            platform::ImageControl* image = window->CellImage(x, y);
            const bool expected = movable.count({x, y}) == 1;
            EXPECT_EQ(image->MousePointer(),
                      expected ? platform::PointerCustom : platform::PointerDefault)
                << x << "," << y;
            if (expected) {
                // The cursor must show HandPoint's own pixmap, compared by cache key.
                EXPECT_EQ(image->cursor().pixmap().cacheKey(),
                          window->HandPoint.pixmap().cacheKey());
            }
        }
    }
}

TEST_F(WindowTest, RebuildingTheMovesRepaintsNothing) {
    // Paints left from showing the window are flushed first, so the counter sees only what
    // UpdateMoves causes; zero means rebuilding the moves invalidates no cell.
    QApplication::processEvents();
    PaintCounter counter(window->Client);
    window->UpdateMoves();
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, 0);
}

TEST_F(WindowTest, SolvedBoardShowsTheTickAndBlocksPlay) {
    StartGame(3, false);
    ASSERT_FALSE(window->Menu13->Checked());
    // Taken at the start position; after solving, CanMove must still equal it, so the table is not
    // rebuilt for a solved board.
    const game::MoveTable before = window->CanMove;
    ShowBoard(game::GetGameLayout(3).goal);

    EXPECT_TRUE(window->Solved);
    EXPECT_TRUE(window->ExtraPlace->Shows(window->ExtraTick));
    EXPECT_FALSE(window->StartFinishHidden);
    EXPECT_FALSE(window->Menu13->Checked());
    // Solving disables Menu13 without checking it, even though the strip is now shown.
    EXPECT_FALSE(window->Menu13->Enabled());
    EXPECT_FALSE(window->Menu14->Enabled());
    EXPECT_EQ(window->CanMove, before);
    for (platform::ImageControl* image : window->Image1) {
        EXPECT_EQ(image->MousePointer(), platform::PointerDefault);
    }
}

TEST_F(WindowTest, ClassicGameIsSolvedByTheBigPieceAlone) {
    // A board built by hand rather than taken from the game's goal layout still counts as solved.
    ShowBoard(Rows("40 30 30 40 / 0 31 31 0 / 30 20 21 30 / 31 10 11 31 / 40 12 13 40"));
    EXPECT_TRUE(window->Solved);
}

}  // namespace
