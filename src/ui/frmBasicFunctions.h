#pragma once

#include <QString>
#include <QStringList>

#include "platform_core/RuntimeError.h"

// What the main window works out without a window of its own: its place, its failure texts
// and the file named on its command line.

// Where the window goes on a screen of the given size (all in twips). A coordinate whose test
// fails keeps its current value.
struct WindowPlace {
    float left;
    float top;
};
WindowPlace PlaceOnScreen(float screenWidth, float screenHeight, float currentLeft,
                          float currentTop);

// The texts of the save and open failure messages for a run-time error.
QString SaveFailureText(const platform::RuntimeError& error);
QString OpenFailureText(const platform::RuntimeError& error);

// The game file named on the command line: the arguments joined by single blanks, without a
// pair of enclosing double quotes, made absolute against the current folder. Empty when there
// is none.
QString CommandFileFromArguments(const QStringList& arguments);
