#include "game/Drag.h"

#include "game/Pieces.h"

namespace game {
namespace {

// The kinds a pressed cell's flags allow.
struct Kinds {
    bool up, down, left, right;                  // the one-cell slides
    bool thenUp, thenDown, thenLeft, thenRight;  // the second steps
};
Kinds KindsOf(MoveFlags flags) {
    return {HasKind(flags, MoveUp),       HasKind(flags, MoveDown),
            HasKind(flags, MoveLeft),     HasKind(flags, MoveRight),
            HasKind(flags, MoveThenUp),   HasKind(flags, MoveThenDown),
            HasKind(flags, MoveThenLeft), HasKind(flags, MoveThenRight)};
}

// Where the pointer lies from the pressed cell, by its bands.
struct Heading {
    bool up, down, left, right;
};
Heading HeadingOf(int zoneX, int zoneY) {
    Heading to{};
    to.up = zoneY < 10;
    to.down = zoneY > 10;
    to.left = zoneX < 10;
    to.right = zoneX > 10;
    return to;
}

// DragSteps on decoded flags and bands.
int Steps(int zoneX, int zoneY, const Kinds& can, const Heading& to) {
    int steps = 0;
    if (to.up && can.up) {
        steps = 1;
    }
    if (to.down && can.down) {
        steps = 1;
    }
    if (to.left && can.left) {
        steps = 1;
    }
    if (to.right && can.right) {
        steps = 1;
    }
    if (zoneY == 8 && can.thenUp && can.up) {
        steps = 2;
    }
    if (zoneY == 12 && can.thenDown && can.down) {
        steps = 2;
    }
    if (zoneX == 8 && can.thenLeft && can.left) {
        steps = 2;
    }
    if (zoneX == 12 && can.thenRight && can.right) {
        steps = 2;
    }
    if (to.left && to.up && ((can.thenUp && can.left) || (can.thenLeft && can.up))) {
        steps = 2;
    }
    if (to.right && to.up && ((can.thenUp && can.right) || (can.thenRight && can.up))) {
        steps = 2;
    }
    if (to.left && to.down && ((can.thenDown && can.left) || (can.thenLeft && can.down))) {
        steps = 2;
    }
    if (to.right && to.down && ((can.thenDown && can.right) || (can.thenRight && can.down))) {
        steps = 2;
    }
    return steps;
}

}  // namespace

int Zone(float t) {
    if (t < -kCellTwips) {
        return 8;
    }
    if (t < 0.0f) {
        return 9;
    }
    if (t < kCellTwips) {
        return 10;
    }
    if (t < 2.0f * kCellTwips) {
        return 11;
    }
    return 12;
}

int DragSteps(int zoneX, int zoneY, MoveFlags flags) {
    return Steps(zoneX, zoneY, KindsOf(flags), HeadingOf(zoneX, zoneY));
}

DragPlace WorkOutDrop(CellPlace piece, float X, float Y, MoveFlags flags) {
    DragPlace place;
    place.zoneX = Zone(X);
    place.zoneY = Zone(Y);
    const Kinds can = KindsOf(flags);
    const Heading to = HeadingOf(place.zoneX, place.zoneY);
    place.steps = Steps(place.zoneX, place.zoneY, can, to);
    place.drop = piece;
    CellPlace& drop = place.drop;

    // In a corner where both slides toward it are allowed, cancel in advance the slide along
    // the axis on which the pointer lies less far beyond the pressed cell.
    const float sum = X + Y;
    if (can.left && can.up && to.left && to.up) {
        if (Y < X) {
            drop.x += 1;
        } else {
            drop.y += 1;
        }
    } else if (can.right && can.up && to.right && to.up) {
        if (sum < kCellTwips) {
            drop.x -= 1;
        } else {
            drop.y += 1;
        }
    } else if (can.left && can.down && to.left && to.down) {
        if (sum < kCellTwips) {
            drop.y -= 1;
        } else {
            drop.x += 1;
        }
    } else if (can.right && can.down && to.right && to.down) {
        if (Y < X) {
            drop.y -= 1;
        } else {
            drop.x -= 1;
        }
    }

    if (place.steps == 1 || place.steps == 2) {
        if (can.up && to.up) {
            drop.y -= 1;
        }
        if (can.down && to.down) {
            drop.y += 1;
        }
        if (can.left && to.left) {
            drop.x -= 1;
        }
        if (can.right && to.right) {
            drop.x += 1;
        }
    }
    if (place.steps == 2) {
        if (can.thenUp) {
            drop.y -= 1;
        }
        if (can.thenDown) {
            drop.y += 1;
        }
        if (can.thenLeft) {
            drop.x -= 1;
        }
        if (can.thenRight) {
            drop.x += 1;
        }
    }
    return place;
}

CellPlace AnchorOf(const Board& board, int x, int y) {
    const PieceCellOf found = FindPieceCell(board(x, y));
    return {x - found.cell.dx, y - found.cell.dy};
}

void MovePiece(Board& board, CellPlace from, CellPlace to) {
    if (!OnBoard(from.x, from.y)) {
        return;
    }
    const Piece* piece = PieceOf(board(from.x, from.y));
    // A place that would reach past the board's edge is refused rather than written.
    if (piece == nullptr || !PieceFits(*piece, from.x, from.y) || !PieceFits(*piece, to.x, to.y)) {
        return;
    }
    for (int i = 0; i < piece->count; ++i) {
        board(from.x + piece->cells[i].dx, from.y + piece->cells[i].dy) = CellEmpty;
    }
    PutPiece(board, *piece, to.x, to.y);
}

}  // namespace game
