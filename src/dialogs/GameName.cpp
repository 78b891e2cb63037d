/*
 * Builds a game number's display name and the file name proposed when saving it: the name plus
 * .tvx, except for the classic game.
 */
#include "dialogs/GameName.h"

#include "game/GameLayouts.h"

namespace dialogs {

QString GameName(int number) {
    return number == game::ClassicGame ? QStringLiteral("Κλασικό")
                                       : QStringLiteral("Παιχνίδι %1").arg(number);
}

QString GameFileName(int number) {
    return number == game::ClassicGame ? QStringLiteral("Κλασσικό.tvx")
                                       : GameName(number) + QStringLiteral(".tvx");
}

}  // namespace dialogs
