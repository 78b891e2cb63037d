#include "game/Drag.h"

#include <array>
#include <utility>

#include "game/Pieces.h"

namespace game {
namespace {

// The four directions, in the order of the move kinds: MoveUp + d is the slide toward d and
// MoveThenUp + d the second step toward d.
enum Direction { Up, Down, Left, Right };
static_assert(MoveDown == int{MoveUp} + Down && MoveRight == int{MoveUp} + Right &&
              MoveThenRight == int{MoveThenUp} + Right);
constexpr Direction kDirections[] = {Up, Down, Left, Right};
constexpr CellPlace kStep[] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};

// A mouse move, decoded once: the pressed cell's flags and the pointer's bands.
struct Decoded {
    std::array<bool, 4> slide{};   // the one-cell slide toward d is allowed
    std::array<bool, 4> then{};    // a second step toward d is allowed
    std::array<bool, 4> toward{};  // the pointer lies beyond the pressed cell toward d
    std::array<bool, 4> far{};     // ... and beyond the next cell as well
};

Decoded Decode(int zoneX, int zoneY, MoveFlags flags) {
    Decoded d;
    for (Direction dir : kDirections) {
        d.slide[dir] = HasKind(flags, int{MoveUp} + dir);
        d.then[dir] = HasKind(flags, int{MoveThenUp} + dir);
    }
    d.toward = {(zoneY < 10), (zoneY > 10), (zoneX < 10), (zoneX > 10)};
    d.far = {zoneY == 8, zoneY == 12, zoneX == 8, zoneX == 12};
    return d;
}

// The slide toward dir is allowed and the pointer lies that way.
bool Slides(const Decoded& d, Direction dir) {
    return d.slide[dir] && d.toward[dir];
}

// The corners, each as its vertical and its horizontal direction.
constexpr std::pair<Direction, Direction> kCorners[] = {
    {Up, Left}, {Up, Right}, {Down, Left}, {Down, Right}};

int Steps(const Decoded& d) {
    bool one = false;
    bool two = false;
    for (Direction dir : kDirections) {
        one = one || Slides(d, dir);
        two = two || (d.far[dir] && d.then[dir] && d.slide[dir]);
    }
    for (const auto& [v, h] : kCorners) {
        two = two || (d.toward[v] && d.toward[h] &&
                      ((d.then[v] && d.slide[h]) || (d.then[h] && d.slide[v])));
    }
    return two ? 2 : one ? 1 : 0;
}

void Add(CellPlace& place, CellPlace step, int times) {
    place.x += times * step.x;
    place.y += times * step.y;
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
    return Steps(Decode(zoneX, zoneY, flags));
}

DragPlace WorkOutDrop(CellPlace piece, float X, float Y, MoveFlags flags) {
    DragPlace place;
    place.zoneX = Zone(X);
    place.zoneY = Zone(Y);
    const Decoded d = Decode(place.zoneX, place.zoneY, flags);
    place.steps = Steps(d);
    place.drop = piece;

    // In a corner where both slides toward it are allowed, cancel in advance the slide along
    // the axis on which the pointer lies less far beyond the pressed cell. Up-left and
    // down-right compare the offsets, the other two their sum; a tie cancels the vertical
    // slide at the top and the horizontal one at the bottom.
    for (const auto& [v, h] : kCorners) {
        if (Slides(d, v) && Slides(d, h)) {
            const bool byOffsets = (v == Up) == (h == Left);
            const bool cancelsHorizontal = (byOffsets ? Y < X : X + Y < kCellTwips) != (v == Down);
            Add(place.drop, kStep[cancelsHorizontal ? h : v], -1);
        }
    }
    if (place.steps >= 1) {
        for (Direction dir : kDirections) {
            if (Slides(d, dir)) {
                Add(place.drop, kStep[dir], 1);
            }
        }
    }
    if (place.steps == 2) {
        for (Direction dir : kDirections) {
            if (d.then[dir]) {
                Add(place.drop, kStep[dir], 1);
            }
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
