/*
 * Builds the fixed-size about box: a drawn picture, three centred labels and an underline painted
 * beneath the address label, which opens a mail link when clicked. The constructor creates the
 * labels first, then calls Form_Load, which needs them: it places the box beside the main window
 * through AboutPlace and fills in the version text and the pointing cursor.
 */
#include "dialogs/frmAbout.h"

#include <QPainter>
#include <algorithm>

#include "dialogs/ClickRelay.h"
#include "platform/TaskBar.h"
#include "resources/AboutPicture.h"

namespace dialogs {

// Places the box right of the main window when it fits, otherwise flush left or to the left of the
// window. Example: mainLeft 2000 on a width of 9000 gives 9500 > 9000, and 2000 < 3960, so left is
// 0; mainLeft 5000 on 13000 gives 12500 ≤ 13000, so left is 8660.
DialogPlace AboutPlace(float mainLeft, float mainTop, float screenWidth, float screenHeight) {
    DialogPlace place{};
    if (mainLeft + 7500.0f <= screenWidth) {
        place.left = mainLeft + 3660.0f;
    } else if (mainLeft < 3960.0f) {
        place.left = 0.0f;
    } else {
        place.left = mainLeft - 3960.0f;
    }
    if (mainTop + 4995.0f <= screenHeight) {
        place.top = mainTop + 405.0f;
    } else {
        // The box has only its close box: on a screen lower than the box, it stays reachable.
        place.top = std::max(screenHeight - 4590.0f, 0.0f);
    }
    return place;
}

}  // namespace dialogs

namespace {

const QColor kPaleYellow(255, 255, 192);
const QColor kOrange(255, 128, 0);

QLabel* TextLabel(QWidget* parent, int left, int top, int width, const QColor& colour) {
    auto* label = new QLabel(parent);
    label->setGeometry(left, top, width, 17);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QFont font = label->font();
    font.setPixelSize(10);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

}  // namespace

frmAbout::frmAbout(const dialogs::MainWindowLink& main, platform::Desktop& desktop, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      main_(main),
      desktop_(desktop) {
    setWindowTitle(QStringLiteral("Πληροφορίες"));
    platform::KeepOutOfTaskBar(*this);
    setFixedSize(resources::kAboutSide, resources::kAboutSide);
    Picture = resources::DrawAboutPicture(main.Pictures());
    imgCursorPoint = resources::DrawPointingHand();

    LabelInfo = TextLabel(this, 32, 192, 161, kPaleYellow);
    Label1 = TextLabel(this, 40, 208, 145, kPaleYellow);
    Label1->setText(QStringLiteral("Η ομάδα της Ταρβέξης"));
    Label2 = TextLabel(this, 72, 224, 81, kOrange);
    Label2->setText(dialogs::kMailAddress);
    new dialogs::ClickRelay(Label2, [this] { Label2_Click(); });

    Form_Load();
}

void frmAbout::Form_Load() {
    dialogs::PlaceBeside(*this, main_, dialogs::AboutPlace);

    LabelInfo->setText(QStringLiteral("Ταρβέξη - Έκδοση ") + main_.VersionText());
    Label2->setCursor(imgCursorPoint);
}

void frmAbout::Label2_Click() {
    desktop_.ShellOpen(QStringLiteral("mailto:") + Label2->text());
}

// The picture covers the whole box and is drawn first, so the underline drawn after it shows on
// top.
void frmAbout::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, Picture);
    // Line1: the address's underline.
    painter.setPen(QPen(kOrange, 1));
    painter.drawLine(74, 237, 152, 237);
}
