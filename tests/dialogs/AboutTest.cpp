/*
 * Tests the about box, the rules help call and where the box is placed. Each TEST_F opens a fresh
 * box through Open on the fixture's main window and stub desktop. The stub records opened links
 * and help calls, so tests read what a click asked for without leaving the program. Placement is
 * checked twice. AboutPlace is fed twip tables directly, and the box is also opened after moving
 * the main window on the offscreen screen.
 */
#include <QFontMetrics>

#include "PlaceCase.h"
#include "WindowFixture.h"
#include "dialogs/Help.h"
#include "dialogs/frmAbout.h"
#include "platform_core/Program.h"
#include "platform/Twips.h"

namespace {

class AboutTest : public WindowTest {
  protected:
    // The box is built on the fixture's main window and desktop stub and is a child of that
    // window. The wait for exposure makes geometry, palette and clicks act on a shown window; the
    // unique_ptr destroys the box when the test ends.
    std::unique_ptr<frmAbout> Open() {
        auto box = std::make_unique<frmAbout>(*window, desktop, window.get());
        box->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(box.get()));
        return box;
    }
};

// Equal minimum and maximum sizes, with the minimize and maximize hints off, pin the box at 250 by
// 250, the size of its picture.
TEST_F(AboutTest, ShowsVersionMakerAndAddressOverTheLowerPartOfItsPicture) {
    const auto box = Open();
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Πληροφορίες"));
    EXPECT_EQ(box->size(), QSize(250, 250));
    EXPECT_EQ(box->minimumSize(), box->maximumSize());
    EXPECT_FALSE(box->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(box->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(box->Picture.size(), QSize(250, 250));
    EXPECT_EQ(box->LabelInfo->text(), QStringLiteral("Ταρβέξη - Έκδοση ") + mdlBasic::VersionText);
    EXPECT_FALSE(box->Label1->text().isEmpty());
    EXPECT_TRUE(box->Label2->text().contains(u'@'));

    struct Label {
        QLabel* label;
        QRect place;
        QColor colour;
    };
    // Places and colours the labels must keep over the picture. Every text must fit its label's
    // width, and the corners and centre of each label must be over picture pixels darker than gray
    // 80 out of 255.
    const Label labels[] = {
        {box->LabelInfo, QRect(32, 192, 161, 17), QColor(255, 255, 192)},
        {box->Label1, QRect(40, 208, 145, 17), QColor(255, 255, 192)},
        {box->Label2, QRect(72, 224, 81, 17), QColor(255, 128, 0)},
    };
    const QImage picture = box->Picture.toImage();
    for (const Label& l : labels) {
        SCOPED_TRACE(l.label->text().toStdString());
        EXPECT_EQ(l.label->geometry(), l.place);
        EXPECT_EQ(l.label->palette().color(QPalette::WindowText), l.colour);
        EXPECT_TRUE(l.label->alignment() & Qt::AlignHCenter);
        EXPECT_FALSE(l.label->autoFillBackground());
        // The whole text is seen.
        EXPECT_LE(QFontMetrics(l.label->font()).horizontalAdvance(l.label->text()),
                  l.place.width());
        // And reads well: the picture behind it is dark.
        for (const QPoint at : {l.place.topLeft(), l.place.center(), l.place.bottomRight()}) {
            EXPECT_LT(qGray(picture.pixel(at)), 80);
        }
    }
}

// The label reads the version global when the box is built, so setting it before Open shows in the
// new box. It is set back afterwards so later tests see the start-up value again.
TEST_F(AboutTest, VersionLineShowsTheVersionAsSetAtStartUp) {
    const QString startUp = mdlBasic::VersionText;
    EXPECT_EQ(startUp, QStringLiteral("%1.%2")
                           .arg(platform::ProgramMajorVersion())
                           .arg(platform::ProgramMinorVersion()));
    mdlBasic::VersionText = QStringLiteral("2.3");
    EXPECT_EQ(Open()->LabelInfo->text(), QStringLiteral("Ταρβέξη - Έκδοση 2.3"));
    mdlBasic::VersionText = startUp;
}

// Only left clicks on the address open the link, once per click: two left clicks give two
// openings. The left click on Label1 and the right click on the address add nothing, and the box
// stays open.
TEST_F(AboutTest, EachClickOnTheAddressOpensTheMailLink) {
    const auto box = Open();
    QTest::mouseClick(box->Label2, Qt::LeftButton);
    QTest::mouseClick(box->Label2, Qt::LeftButton);
    QTest::mouseClick(box->Label1, Qt::LeftButton);
    QTest::mouseClick(box->Label2, Qt::RightButton);

    const QString link = QStringLiteral("mailto:") + dialogs::kMailAddress;
    EXPECT_EQ(box->Label2->text(), dialogs::kMailAddress);
    EXPECT_EQ(desktop.opened, (std::vector<QString>{link, link}));
    EXPECT_TRUE(box->isVisible());
}

// A 32 by 32 bitmap cursor with its hot spot at (5, 1). The pixel there is drawn and the one above
// is clear, so the click point is the top of the finger.
TEST_F(AboutTest, PointerOverTheAddressIsAHandPointingWithItsFingerTip) {
    const auto box = Open();
    const QCursor cursor = box->Label2->cursor();
    EXPECT_EQ(cursor.shape(), Qt::BitmapCursor);
    EXPECT_EQ(cursor.hotSpot(), QPoint(5, 1));
    const QImage hand = cursor.pixmap().toImage();
    ASSERT_EQ(hand.size(), QSize(32, 32));
    EXPECT_GT(qAlpha(hand.pixel(5, 1)), 0);   // the finger tip
    EXPECT_EQ(qAlpha(hand.pixel(5, 0)), 0);   // nothing above it
    EXPECT_EQ(qAlpha(hand.pixel(30, 2)), 0);  // and the hand right of the finger is lower
    // Only the address has it.
    EXPECT_NE(box->Label1->cursor().shape(), Qt::BitmapCursor);
}

TEST_F(AboutTest, RulesOpenTheHelpFileAtItsContentsOnTheMainWindowsDialog) {
    // The last use of the dialog left a context number; the rules do not set one.
    window->CommonDialog1.HelpContext = 4;
    // The recorded call is the file, the command and the context joined by bars. Its last field is
    // the 4 left on the main window's dialog, because the rules set only the file and the command.
    dialogs::ShowRules(window->CommonDialog1);
    const QString file = platform::ProgramFolder() + QStringLiteral("/Tarvex.hlp");
    EXPECT_EQ(desktop.helps, (std::vector<QString>{file + QStringLiteral("|3|4")}));
    EXPECT_EQ(window->CommonDialog1.HelpFile, file);
    EXPECT_EQ(window->CommonDialog1.HelpCommand, platform::cdlHelpContents);
}

// Each PlaceCase gives the main window's left and top, the screen size and the expected left and
// top, all in twips.
class AboutPlaceTest : public testing::TestWithParam<PlaceCase> {};

TEST_P(AboutPlaceTest, GoesBesideTheMainWindowALittleLower) {
    const PlaceCase& c = GetParam();
    const dialogs::DialogPlace place =
        dialogs::AboutPlace(c.mainLeft, c.mainTop, c.screenWidth, c.screenHeight);
    EXPECT_FLOAT_EQ(place.left, c.left);
    EXPECT_FLOAT_EQ(place.top, c.top);
}

// By the table, the box goes 3660 twips right of the main window's left edge and 405 lower. It
// stays right while it fits (4500 + 3660 = 8160 on a 12000 screen). Otherwise it goes 3960 left
// (4501 − 3960 = 541), never below 0. A bottom past the screen is pulled up (4006 + 405 gives 4410
// on 9000), and a screen lower than the box gives top 0.
INSTANTIATE_TEST_SUITE_P(
    Screens, AboutPlaceTest,
    testing::Values(
        // 1024 x 768 with the main window where it opens.
        PlaceCase{"WideScreenRight", 4000.5f, 3307.5f, 15360, 11520, 7660.5f, 3712.5f},
        // 800 x 600 with the main window where it opens: room on the right.
        PlaceCase{"NarrowScreenRight", 1648.5f, 2047.5f, 12000, 9000, 5308.5f, 2452.5f},
        PlaceCase{"ExactFitGoesRight", 4500, 0, 12000, 9000, 8160, 405},
        PlaceCase{"OneTwipFurtherGoesLeft", 4501, 0, 12000, 9000, 541, 405},
        PlaceCase{"NoRoomLeftGoesToTheEdge", 3959, 0, 11458, 9000, 0, 405},
        PlaceCase{"LeftOfTheWindowFromItsFirstTwip", 3961, 0, 11460, 9000, 1, 405},
        PlaceCase{"BottomExactlyAtTheScreenEdge", 0, 4005, 15360, 9000, 3660, 4410},
        PlaceCase{"OneTwipLowerIsPulledUp", 0, 4006, 15360, 9000, 3660, 4410},
        PlaceCase{"ScreenLowerThanTheBoxKeepsTheTitleBarOn", 0, 300, 15360, 4000, 3660, 0}),
    [](const testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

// On the 800 by 800 screen, 12000 twips make 15 twips a pixel. Main (20, 40) is 300 and 600 twips,
// giving 3960/15 = 264 and 1005/15 = 67. Main (500, 600) has no room right, so 7500 − 3960 = 3540
// gives 236, and the top is pulled up to 7410 twips, or 494.
TEST_F(AboutTest, LoadPlacesItFromTheMainWindowAndTheScreen) {
    // The offscreen screen is 800 x 800.
    ASSERT_EQ(platform::ScreenSizeTwips(), QSizeF(12000, 12000));
    struct Case {
        QPoint main;
        QPoint box;
    };
    const Case cases[] = {{{20, 40}, {264, 67}}, {{500, 600}, {236, 494}}};
    for (const Case& c : cases) {
        window->move(c.main);
        ASSERT_EQ(window->pos(), c.main);
        EXPECT_EQ(Open()->pos(), c.box);
    }
}

}  // namespace
