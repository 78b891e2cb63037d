#pragma once

#include <QString>

namespace dialogs {

// Game number's name, as the caption and the chooser show it.
QString GameName(int number);

// The file name a save of game number proposes: its name, but for the classic game's, which is
// spelt with a double sigma.
QString GameFileName(int number);

}  // namespace dialogs
