/*
 * Keeps a game's boards in a fixed array, with index_ the entry on show and last_ the highest
 * entry redo reaches. Record adds after the entry on show and drops the oldest once entry 1000 is
 * filled. Load installs a file's entries, and Undo and Redo move index_ only within 0..last_.
 */
#include "game/History.h"

#include <algorithm>

namespace game {

void History::Reset(const Board& start) {
    entries_[0] = start;
    index_ = 0;
    last_ = 0;
}

bool History::Record(const Board& board) {
    // Only the entry on show is compared, so recording that same board after an undo keeps the
    // redo entries.
    if (board == entries_[index_]) {
        return false;
    }
    ++index_;
    last_ = index_;
    entries_[index_] = board;
    // With 1000 filled, entries 1..1000 move to 0..999, leaving Index() and Last() at 999.
    if (index_ == kLastEntry) {
        std::copy(entries_.begin() + 1, entries_.end(), entries_.begin());
        index_ = kLastEntry - 1;
        last_ = index_;
    }
    return true;
}

bool History::Load(int index, int last, std::span<const Board> entries) {
    if (index < 0 || index > last || last > kLastEntry - 1 ||
        entries.size() < static_cast<std::size_t>(last) + 1) {
        return false;
    }
    std::copy(entries.begin(), entries.begin() + last + 1, entries_.begin());
    index_ = static_cast<std::int16_t>(index);
    last_ = static_cast<std::int16_t>(last);
    return true;
}

const Board& History::Undo() {
    if (CanUndo()) {
        --index_;
    }
    return entries_[index_];
}

const Board& History::Redo() {
    if (CanRedo()) {
        ++index_;
    }
    return entries_[index_];
}

}  // namespace game
