/*
 * Draws a board's pieces by mapping each cell's code to one of four piece pictures and drawing it
 * at that cell's pixel corner, found from the grid origin and cell size. Cells whose code matches
 * none of the four anchors get a null pixmap and are skipped.
 */
#include "resources/BoardPicture.h"

#include <utility>

#include "game/Pieces.h"

namespace resources {

// Returns a copy of the matching pixmap, or a null pixmap when the code is not one of the four
// anchors.
QPixmap PictureOfCell(const PiecePictures& pieces, game::Cell code) {
    const std::pair<game::Cell, const QPixmap*> byAnchor[] = {{game::CellBig, &pieces.Big},
                                                              {game::CellHor, &pieces.Hor},
                                                              {game::CellVer, &pieces.Ver},
                                                              {game::CellSmall, &pieces.Small}};
    for (const auto& [anchor, picture] : byAnchor) {
        if (anchor == code) {
            return *picture;
        }
    }
    return QPixmap();
}

QSize PieceSize(game::Cell anchor, int cell) {
    const game::Piece* piece = game::PieceOf(anchor);
    // For example, a piece 2 wide and 1 high with cell 50 gives 100 by 50 pixels; an unknown
    // anchor gives an empty QSize.
    return piece == nullptr ? QSize() : QSize(piece->width * cell, piece->height * cell);
}

QPoint CellTopLeft(int x, int y, const CellGrid& grid) {
    return QPoint(game::CellStart(grid.origin.x(), grid.cell, x),
                  game::CellStart(grid.origin.y(), grid.cell, y));
}

void PaintPieces(QPainter& painter, const game::Board& board, const PiecePictures& pieces,
                 const CellGrid& grid) {
    // Columns and rows are visited 1-based and inclusive, matching the board's (x, y) indexing.
    for (int x = 1; x <= game::kColumns; ++x) {
        for (int y = 1; y <= game::kRows; ++y) {
            const QPixmap picture = PictureOfCell(pieces, board(x, y));
            if (!picture.isNull()) {
                painter.drawPixmap(CellTopLeft(x, y, grid), picture);
            }
        }
    }
}

}  // namespace resources
