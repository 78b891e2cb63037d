#pragma once

#include <QCursor>
#include <QPixmap>

#include "resources/Artwork.h"

namespace resources {

// The About box's picture is square, this many pixels a side: the box's whole client area.
inline constexpr int kAboutSide = 250;

// The classic game's tray lying a little askew on a dark walnut table, lit from the top left;
// the lower part stays dark for the texts. Drawn from art's tray and pieces.
QPixmap DrawAboutPicture(const Artwork& art);

// A white gloved hand pointing up with its index finger, whose tip is the hot spot (5, 1).
QCursor DrawPointingHand();

}  // namespace resources
