#pragma once

#include <QString>
#include <QWidget>

namespace platform {

// Hands `helpFile` as a whole to the desktop's viewer and returns at once. A missing file is told
// over `owner` at once; an opener that cannot start, or that ends by saying nothing opens the
// file, is told later over `owner` if it is still there. Once the application is gone, nothing
// is told and the opener and its viewer are left running.
void OpenHelpFile(QWidget* owner, const QString& helpFile);

}  // namespace platform
