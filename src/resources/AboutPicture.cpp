/*
 * Paints the About box's square picture with QPainter. The order is a radial light on the table,
 * fourteen grain strokes, then the classic start tray. The tray is drawn at full size with its
 * pieces, then scaled, turned and laid over a stacked shadow. DrawPointingHand builds a 32-pixel
 * cursor from rounded rectangles united into one outline.
 */
#include "resources/AboutPicture.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include "game/GameLayouts.h"
#include "resources/BoardPicture.h"

namespace resources {
namespace {

// The classic game's start position on the main window's tray, at full size.
QImage ClassicTray(const Artwork& art) {
    // toImage gives a copy, so the pieces are painted on that copy and art.Table itself stays
    // bare.
    QImage tray = art.Table.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&tray);
    PaintPieces(painter, game::GetGameLayout(game::ClassicGame).start,
                {art.PawnBig, art.PawnHor, art.PawnVer, art.PawnSmall});
    return tray;
}

}  // namespace

QPixmap DrawAboutPicture(const Artwork& art) {
    QPixmap picture(kAboutSide, kAboutSide);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);

    // The light is centred up and to the left of the middle; beyond radius 210 the corners take
    // the darkest stop.
    QRadialGradient light(QPointF(105, 80), 210);
    light.setColorAt(0.0, QColor(112, 70, 40));
    light.setColorAt(0.55, QColor(62, 36, 18));
    light.setColorAt(1.0, QColor(24, 12, 4));
    painter.fillRect(picture.rect(), light);
    // Grain of the table top.
    for (int i = 0; i < 14; ++i) {
        QPainterPath grain;
        // Rows run from 6 to 246.5, covering the whole picture's height.
        const double y0 = 6 + 18.5 * i;
        grain.moveTo(0, y0);
        grain.cubicTo(80, y0 + 5 - (i % 3) * 4, 170, y0 - 6 + (i % 4) * 3, kAboutSide, y0 + 2);
        painter.setPen(QPen(QColor(20, 8, 0, 34 + 6 * (i % 3)), 1.2 + 0.4 * (i % 2)));
        painter.drawPath(grain);
    }

    const QImage tray = ClassicTray(art);
    constexpr double kScale = 0.57;
    const QSizeF size(tray.width() * kScale, tray.height() * kScale);
    // After the translate and rotate, the tray turns 7 degrees about its centre at (126, 93),
    // since place is centred on the origin.
    painter.translate(126, 93);
    painter.rotate(-7);
    const QRectF place(QPointF(-size.width() / 2, -size.height() / 2), size);
    // Soft shadow, falling right and down.
    painter.setPen(Qt::NoPen);
    // Six translucent rectangles, each larger by one pixel, overlap most near the middle, so the
    // shadow darkens inwards and fades at its edge.
    for (int i = 6; i >= 1; --i) {
        painter.setBrush(QColor(0, 0, 0, 26));
        painter.drawRoundedRect(place.translated(4, 6).adjusted(-i, -i, i, i), 3 + i, 3 + i);
    }
    painter.drawImage(place, tray);
    painter.end();
    return picture;
}

QCursor DrawPointingHand() {
    // A new QPixmap holds undefined pixels, so it is cleared to transparent first.
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    auto part = [](double left, double top, double width, double height, double radius) {
        QPainterPath path;
        path.addRoundedRect(QRectF(left, top, width, height), radius, radius);
        return path;
    };
    // Uniting the parts gives one outline, so no black lines are drawn where fingers overlap the
    // palm.
    const QPainterPath hand = part(2.5, 1.7, 6, 15.8, 3)
                                  .united(part(8.5, 9.5, 5, 10, 2.5))
                                  .united(part(13.5, 10.5, 5, 9, 2.5))
                                  .united(part(18.5, 12.5, 4.5, 8, 2.2))
                                  .united(part(2.5, 14.5, 20.5, 11, 4))
                                  .united(part(0.5, 15.5, 5, 8, 2.5));
    const QPen outline(Qt::black, 1.2);
    painter.setPen(outline);
    painter.setBrush(Qt::white);
    painter.drawPath(hand);
    painter.drawRect(QRectF(5.5, 25.5, 15, 5));  // the cuff
    painter.drawLine(QPointF(8.5, 12), QPointF(8.5, 17));
    painter.drawLine(QPointF(13.5, 12.5), QPointF(13.5, 17.5));
    painter.drawLine(QPointF(18.5, 14), QPointF(18.5, 18.5));
    painter.end();
    // The hot spot (5, 1) lies near the top middle of the index finger, which spans x 2.5..8.5
    // from y 1.7.
    return QCursor(picture, 5, 1);
}

}  // namespace resources
