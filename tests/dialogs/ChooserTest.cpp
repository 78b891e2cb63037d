/*
 * Tests the game chooser: nine captioned frames in a three by three grid, each with a start and a
 * goal thumbnail, and OK, Cancel and Help below. A click on a frame or either thumbnail moves the
 * single highlight, read back through SelectedGame and the frames' background roles. OK or a
 * double-click starts that game on the main window. If the game in play has changed, the player is
 * first asked through the stub desktop, whose messages and scripted answers the tests check.
 * Cancel and the close box change nothing. Placement is checked through ChooserPlace on twip
 * tables and by opening the chooser after moving the main window.
 */
#include <QKeyEvent>

#include "PlaceCase.h"
#include "WindowFixture.h"
#include "dialogs/frmOptions.h"
#include "game/GameLayouts.h"
#include "platform_core/Program.h"
#include "platform/Twips.h"

namespace {

// Title of the question the main window asks before leaving a changed game; the tests match it in
// the stub's recorded messages.
const QString kPromptTitle = QStringLiteral("Έξοδος από το τρέχον παιχνίδι");
// The board after DragPiece(2, 3, -1, 0) on the classic start: the 20 21 pair in row 3 sits one
// cell further left than at the start.
const char* kLyingLeft = "30 10 11 30 / 31 12 13 31 / 20 21 0 0 / 30 40 40 30 / 31 40 40 31";

// The press, release, double-click and release of a real double-click.
void DoubleClick(QWidget* widget, QPoint at = {}) {
    // mouseDClick alone sends only the double-click event. Sending the press and release around it
    // gives the event order of a real double-click, so the handlers for the first click run as
    // well.
    QTest::mousePress(widget, Qt::LeftButton, {}, at);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, at);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
}

// A point on a frame's caption, away from its thumbnails.
constexpr QPoint kOnCaption{20, 6};

class ChooserTest : public WindowTest {
  protected:
    // A fresh chooser, as every showing builds one; shown, but not modally.
    std::unique_ptr<frmOptions> Open() {
        auto dialog = std::make_unique<frmOptions>(*window, desktop, window.get());
        dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        return dialog;
    }

    // The one frame in the button-shadow colour, all others in the button face; -1 otherwise.
    static int Highlighted(const frmOptions& dialog) {
        // A second frame in the shadow colour falls through to the else branch and gives -1 too.
        // So -1 means no frame, two or more frames, or a frame in some third role.
        int found = -1;
        for (int i = 0; i < game::kGameCount; ++i) {
            const QPalette::ColorRole role = dialog.Frame[i]->backgroundRole();
            if (role == QPalette::Dark && found == -1) {
                found = i;
            } else if (role != QPalette::Button) {
                return -1;
            }
        }
        return found;
    }
};

TEST_F(ChooserTest, LaysOutNineCaptionedFramesWithTheirThumbnails) {
    const auto dialog = Open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Επιλογή παιχνιδιού"));
    EXPECT_EQ(dialog->size(), QSize(393, 302));
    EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
    EXPECT_FALSE(dialog->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(dialog->windowFlags() & Qt::WindowMaximizeButtonHint);

    // Frames step 128 pixels across and 88 down and are 121 by 81 each. Index i sits in column i %
    // 3 and row i / 3, so game 4 is the centre frame.
    const int columns[] = {8, 136, 264};
    const int rows[] = {8, 96, 184};
    const QString captions[] = {"Κλασικό",    "Παιχνίδι 1", "Παιχνίδι 2",
                                "Παιχνίδι 3", "Παιχνίδι 4", "Παιχνίδι 5",
                                "Παιχνίδι 6", "Παιχνίδι 7", "Παιχνίδι 8"};
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(dialog->Frame[i]->geometry(), QRect(columns[i % 3], rows[i / 3], 121, 81));
        EXPECT_EQ(dialog->Frame[i]->title(), captions[i]);
        EXPECT_EQ(dialog->Image1[i]->parentWidget(), dialog->Frame[i]);
        EXPECT_EQ(dialog->Image1[i]->geometry(), QRect(8, 16, 46, 56));
        EXPECT_EQ(dialog->Image2[i]->geometry(), QRect(64, 16, 46, 56));
        EXPECT_EQ(dialog->Image1[i]->pixmap().toImage(), window->Start[i].toImage());
        EXPECT_EQ(dialog->Image2[i]->pixmap().toImage(), window->Finish[i].toImage());
    }
}

// The etched border breaks for the caption: along the border's top line, no pixel of the
// border's two colours lies under the caption, on either background.
TEST_F(ChooserTest, FrameBorderStopsOnEitherSideOfTheCaption) {
    // Game 0 is highlighted, so frame 0 is drawn on the shadow colour and frame 8 on the button
    // face. The caption break is then checked on both backgrounds.
    mdlBasic::GameNumber = 0;
    const auto dialog = Open();
    for (const int i : {0, 8}) {
        SCOPED_TRACE(i);
        QGroupBox* frame = dialog->Frame[i];
        const QImage picture = frame->grab().toImage();
        const QFontMetrics metrics = frame->fontMetrics();
        // The border's top line runs through the middle of the caption's font height. Two rows are
        // checked because the etched border draws two lines, in the Mid and Light colours. The
        // caption is taken to start 6 pixels in and to run 4 pixels past its text.
        const int line = metrics.height() / 2;
        const int captionLeft = 6;
        const int captionRight = captionLeft + metrics.horizontalAdvance(frame->title()) + 4;
        const QRgb edges[] = {frame->palette().color(QPalette::Mid).rgb(),
                              frame->palette().color(QPalette::Light).rgb()};
        for (const int y : {line, line + 1}) {
            // The border is there beside the caption...
            EXPECT_TRUE(picture.pixel(captionRight + 4, y) == edges[0] ||
                        picture.pixel(captionRight + 4, y) == edges[1]);
            // ...and nowhere under it.
            int crossed = 0;
            for (int x = captionLeft; x < captionRight; ++x) {
                const QRgb pixel = picture.pixel(x, y);
                crossed += pixel == edges[0] || pixel == edges[1] ? 1 : 0;
            }
            EXPECT_EQ(crossed, 0) << "row " << y;
        }
    }
}

TEST_F(ChooserTest, ButtonsStandBelowTheGridInTheirTabOrder) {
    const auto dialog = Open();
    struct Button {
        QPushButton* button;
        QString caption;
        QRect place;
    };
    // The OK caption is written as escapes, so the test pins its exact code points.
    const Button buttons[] = {
        {dialog->Command1, QString::fromUtf16(u"\u039F\u039A"), QRect(240, 272, 73, 25)},
        {dialog->Command2, QStringLiteral("Άκυρο"), QRect(320, 272, 65, 25)},
        {dialog->Command3, QStringLiteral("Βοήθεια"), QRect(8, 272, 65, 25)},
    };
    for (const Button& b : buttons) {
        SCOPED_TRACE(b.caption.toStdString());
        EXPECT_EQ(b.button->text(), b.caption);
        EXPECT_EQ(b.button->geometry(), b.place);
    }

    // OK, Cancel, Help and round again; the frames take no focus.
    dialog->Command1->setFocus();
    // Tab from OK reaches Cancel, then Help, then wraps to OK; the frames take no focus.
    for (QPushButton* next : {dialog->Command2, dialog->Command3, dialog->Command1}) {
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(dialog->focusWidget(), next);
    }
}

TEST_F(ChooserTest, HighlightStartsOnTheGameInPlayAndFollowsClicks) {
    // The chooser reads the game in play when it is built, so the global must be set before Open.
    mdlBasic::GameNumber = 4;
    const auto dialog = Open();
    EXPECT_EQ(dialog->SelectedGame, 4);
    EXPECT_EQ(Highlighted(*dialog), 4);

    struct Click {
        QWidget* target;
        QPoint at;
        int selected;
    };
    // Each kind of click target selects its frame's game. The point (60, 76) lies in frame 0 below
    // its thumbnails, which end at y 72. The last click repeats the selected frame and keeps it.
    const Click clicks[] = {
        {dialog->Image1[7], {}, 7},        {dialog->Image2[2], {}, 2},
        {dialog->Frame[6], kOnCaption, 6}, {dialog->Frame[0], {60, 76}, 0},
        {dialog->Frame[0], kOnCaption, 0},
    };
    for (const Click& click : clicks) {
        QTest::mouseClick(click.target, Qt::LeftButton, {}, click.at);
        EXPECT_EQ(dialog->SelectedGame, click.selected);
        EXPECT_EQ(Highlighted(*dialog), click.selected);
    }

    // The right button selects nothing; no frame has an index outside 0 to 8.
    QTest::mouseClick(dialog->Image1[3], Qt::RightButton);
    // Indexes outside 0 to 8 are ignored: the highlight stays on 0, the game in play stays 4 and
    // the chooser stays open.
    dialog->Frame_Click(9);
    dialog->Frame_DblClick(-1);
    EXPECT_EQ(Highlighted(*dialog), 0);
    EXPECT_EQ(mdlBasic::GameNumber, 4);
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(ChooserTest, OkStartsTheHighlightedGame) {
    const auto dialog = Open();
    QTest::mouseClick(dialog->Image2[5], Qt::LeftButton);
    // The fixture's game 0 is unchanged, so OK asks nothing. Game 5 starts, the game left is kept
    // as the previous number, and the chooser closes as accepted.
    QTest::mouseClick(dialog->Command1, Qt::LeftButton);

    EXPECT_EQ(mdlBasic::GameNumber, 5);
    EXPECT_EQ(mdlBasic::PreviousGameNumber, 0);
    EXPECT_FALSE(mdlBasic::ChangedFromChooser);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Ταρβέξη-Παιχνίδι 5"));
    EXPECT_EQ(window->Board, game::GetGameLayout(5).start);
    EXPECT_TRUE(window->StartPlace->Shows(window->Start[5]));
    EXPECT_TRUE(desktop.messages.empty());
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

// Reversed play stays for the next game chosen, with its left arrow, until the classic game,
// which has no reverse.
TEST_F(ChooserTest, ChosenGamesKeepTheReversedSettingUntilTheClassicGame) {
    // Each choice builds a fresh chooser, double-clicks a frame caption and destroys the chooser
    // when the lambda returns.
    auto choose = [this](int game) {
        const auto dialog = Open();
        DoubleClick(dialog->Frame[game], kOnCaption);
    };
    choose(2);
    // Menu14 switches reversed play on, before choosing game 6.
    window->Menu14->Action()->trigger();
    ASSERT_EQ(window->Menu14->Caption(), kReverseOn);

    choose(6);
    // With reversed play, game 6 starts from its goal, aims at its start and shows the back arrow.
    EXPECT_EQ(window->Board, game::GetGameLayout(6).goal);
    EXPECT_EQ(window->TargetBoard, game::GetGameLayout(6).start);
    EXPECT_EQ(window->Menu14->Caption(), kReverseOn);
    EXPECT_TRUE(window->ExtraPlace->Shows(window->ExtraArrowBack));

    // Choosing the classic game switches reversed play off, and the next game chosen keeps it off.
    choose(game::ClassicGame);
    EXPECT_EQ(window->Menu14->Caption(), kReverseOff);
    choose(6);
    EXPECT_EQ(window->Board, game::GetGameLayout(6).start);
    EXPECT_EQ(window->Menu14->Caption(), kReverseOff);
    EXPECT_TRUE(window->ExtraPlace->Shows(window->ExtraArrow));
    EXPECT_TRUE(desktop.messages.empty());
}

TEST_F(ChooserTest, DoubleClickOnAFrameOrEitherThumbnailStartsThatGame) {
    struct Case {
        const char* name;
        // Each case picks its widget from the chooser after Open, since every case needs a fresh
        // chooser.
        QWidget* (*target)(frmOptions&, int);
        QPoint at;
        int game;
    };
    const Case cases[] = {
        {"frame", [](frmOptions& d, int i) -> QWidget* { return d.Frame[i]; }, kOnCaption, 3},
        {"start", [](frmOptions& d, int i) -> QWidget* { return d.Image1[i]; }, {}, 8},
        {"goal", [](frmOptions& d, int i) -> QWidget* { return d.Image2[i]; }, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto dialog = Open();
        DoubleClick(c.target(*dialog, c.game), c.at);
        EXPECT_EQ(mdlBasic::GameNumber, c.game);
        EXPECT_EQ(window->Board, game::GetGameLayout(c.game).start);
        EXPECT_FALSE(dialog->isVisible());
    }
    // One set-up per double-click: none of them asked about an unsaved game.
    EXPECT_TRUE(desktop.messages.empty());
}

TEST_F(ChooserTest, CancelAtTheUnsavedGamePromptKeepsTheGameInPlay) {
    // The move marks the game changed, so leaving it must ask first.
    DragPiece(2, 3, -1, 0);
    const QString caption = window->windowTitle();
    const auto dialog = Open();
    QTest::mouseClick(dialog->Image1[3], Qt::LeftButton);
    // The scripted answer to the one prompt is Cancel. The chooser still closes, but the game,
    // caption, board, changed flag and undo stay as they were.
    desktop.answers = {platform::vbCancel};
    QTest::mouseClick(dialog->Command1, Qt::LeftButton);

    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].title, kPromptTitle);
    EXPECT_EQ(mdlBasic::GameNumber, 0);
    EXPECT_FALSE(mdlBasic::ChangedFromChooser);
    EXPECT_EQ(window->windowTitle(), caption);
    EXPECT_EQ(window->Board, Rows(kLyingLeft));
    EXPECT_TRUE(window->GameChanged);
    EXPECT_TRUE(window->MUndo->Enabled());
    EXPECT_FALSE(dialog->isVisible());

    // The next showing highlights the game still in play.
    EXPECT_EQ(Highlighted(*Open()), 0);
}

TEST_F(ChooserTest, OkOnTheGameInPlayRestartsItAfterThePrompt) {
    // Game 2 is in play and changed. Answering No restarts game 2 from its start with a cleared
    // history, so undo is off, and game 2 becomes the previous number.
    StartGame(2, false);
    DragPiece(1, 2, 0, 1);
    ASSERT_TRUE(window->GameChanged);
    const auto dialog = Open();
    desktop.answers = {platform::vbNo};
    dialog->Command1_Click();

    EXPECT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(mdlBasic::GameNumber, 2);
    EXPECT_EQ(mdlBasic::PreviousGameNumber, 2);
    EXPECT_EQ(window->Board, game::GetGameLayout(2).start);
    EXPECT_FALSE(window->GameChanged);
    EXPECT_FALSE(window->MUndo->Enabled());
}

TEST_F(ChooserTest, CancelAndTheCloseBoxChangeNothing) {
    StartGame(7, false);
    const game::Board inPlay = window->Board;
    const QString caption = window->windowTitle();
    // A value unlike the game in play, so the test shows Cancel and close leave the previous
    // number alone.
    mdlBasic::PreviousGameNumber = 3;

    using Leave = void (*)(frmOptions&);
    // The two ways out without choosing: the Cancel button and the close box.
    const Leave leaves[] = {
        [](frmOptions& d) { QTest::mouseClick(d.Command2, Qt::LeftButton); },
        [](frmOptions& d) { d.close(); },
    };
    for (const Leave leave : leaves) {
        const auto dialog = Open();
        QTest::mouseClick(dialog->Image1[1], Qt::LeftButton);
        leave(*dialog);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(dialog->result(), QDialog::Rejected);
        EXPECT_EQ(mdlBasic::GameNumber, 7);
        EXPECT_EQ(mdlBasic::PreviousGameNumber, 3);
        EXPECT_EQ(window->Board, inPlay);
        EXPECT_EQ(window->windowTitle(), caption);
        // No selection carries over to the next showing.
        EXPECT_EQ(Highlighted(*Open()), 7);
    }
    EXPECT_TRUE(desktop.messages.empty());
}

TEST_F(ChooserTest, NoButtonIsTheDefaultOrTheCancelButton) {
    const auto dialog = Open();
    // Escape does not close the chooser, and Return on Help runs Help and not OK. Nothing is
    // played and no question is asked.
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_TRUE(dialog->isVisible());
    // Enter presses the button that has the focus, not OK.
    dialog->Command3->setFocus();
    QTest::keyClick(dialog->Command3, Qt::Key_Return);
    EXPECT_EQ(desktop.helps.size(), 1u);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(window->History.Index() == 0 && desktop.messages.empty());
}

TEST_F(ChooserTest, HelpOpensTheChoosersTopicOnItsOwnDialog) {
    const auto dialog = Open();
    QTest::mouseClick(dialog->Image1[6], Qt::LeftButton);
    QTest::mouseClick(dialog->Command3, Qt::LeftButton);

    // The help record ends with the chooser's own command and context. The main window's dialog
    // keeps no file and context 0.
    const QString file = platform::ProgramFolder() + QStringLiteral("/Tarvex.hlp");
    ASSERT_EQ(desktop.helps.size(), 1u);
    EXPECT_EQ(desktop.helps[0], file + QStringLiteral("|1|4"));
    EXPECT_EQ(dialog->CommonDialog1.HelpFile, file);
    // The main window's dialog is not touched; the chooser stays with its selection.
    EXPECT_TRUE(window->CommonDialog1.HelpFile.isEmpty());
    EXPECT_EQ(window->CommonDialog1.HelpContext, 0);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(Highlighted(*dialog), 6);
}

// Same PlaceCase fields as the about box, for ChooserPlace.
class ChooserPlaceTest : public testing::TestWithParam<PlaceCase> {};

TEST_P(ChooserPlaceTest, GoesBesideTheMainWindow) {
    const PlaceCase& c = GetParam();
    const dialogs::DialogPlace place =
        dialogs::ChooserPlace(c.mainLeft, c.mainTop, c.screenWidth, c.screenHeight);
    EXPECT_FLOAT_EQ(place.left, c.left);
    EXPECT_FLOAT_EQ(place.top, c.top);
}

// By the table, the chooser goes 3660 twips right of the main window at the same top. The right
// side is taken only when its 5970 twips end short of the edge: 3000 + 3660 = 6660 in 12631 goes
// right, but 10660 in 16630 goes left. On the left it starts 6105 twips before the main window
// (7000 − 6105 = 895), never below 0. The top is pulled up to fit its 5400 twips, but never above
// 0.
INSTANTIATE_TEST_SUITE_P(
    Screens, ChooserPlaceTest,
    testing::Values(
        // 1024 x 768 with the main window where it opens.
        PlaceCase{"WideScreenRight", 4000.5f, 3307.5f, 15360, 11520, 7660.5f, 3307.5f},
        // 800 x 600: no room on either side.
        PlaceCase{"NarrowScreenLeftEdge", 4000.5f, 3307.5f, 12000, 9000, 0, 3307.5f},
        PlaceCase{"NarrowScreenLeftOfWindow", 7000, 2047.5f, 12000, 9000, 895, 2047.5f},
        PlaceCase{"OneTwipOfRoomGoesRight", 3000, 0, 12631, 9000, 6660, 0},
        PlaceCase{"ExactFitGoesLeft", 7000, 0, 16630, 9000, 895, 0},
        PlaceCase{"ExactFitAtTheLeftEdge", 6104, 0, 15734, 9000, 0, 0},
        PlaceCase{"LeftOfTheWindowFromItsFirstTwip", 6106, 0, 15736, 9000, 1, 0},
        PlaceCase{"BottomExactlyAtTheScreenEdge", 0, 3000, 15360, 8400, 3660, 3000},
        PlaceCase{"OneTwipLowerIsPulledUp", 0, 3001, 15360, 8400, 3660, 3000},
        PlaceCase{"ScreenLowerThanTheDialogKeepsTheTitleBarOn", 0, 600, 15360, 4500, 3660, 0}),
    [](const testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

// On 15 twips a pixel, main (20, 40) gives (300 + 3660) / 15 = 264 with the top kept at 40. Main
// (500, 600) has no room right, so (7500 − 6105) / 15 = 93. Its top is pulled up to 12000 − 5400 =
// 6600 twips, or 440.
TEST_F(ChooserTest, LoadPlacesItFromTheMainWindowAndTheScreen) {
    // The offscreen screen is 800 x 800.
    ASSERT_EQ(platform::ScreenSizeTwips(), QSizeF(12000, 12000));
    struct Case {
        QPoint main;
        QPoint dialog;
    };
    const Case cases[] = {{{20, 40}, {264, 40}}, {{500, 600}, {93, 440}}};
    for (const Case& c : cases) {
        window->move(c.main);
        ASSERT_EQ(window->pos(), c.main);
        EXPECT_EQ(Open()->pos(), c.dialog);
    }
}

}  // namespace
