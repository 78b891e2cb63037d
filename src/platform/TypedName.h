#pragma once

#include <QString>

namespace platform {

// How a file dialog takes a name: what it is for and the properties that bear on a typed name.
struct TypedNameRules {
    bool open = false;       // the open dialog, else the save dialog
    bool mustExist = false;  // a chosen file must exist
    QString defaultExt;      // without its dot; "" adds none
};

// What the text of a file dialog's name field stands for, decided from the text, the dialog's
// folder and the rules alone: never from what the dialog's list has selected.
struct TypedName {
    enum Outcome {
        kNone,            // no name, or a list of names: the dialog's own handling stands
        kEnterFolder,     // `path` is the folder to show
        kTakeFile,        // `path` is the chosen file
        kFileNotFound,    // refused: the file `path` does not exist
        kFolderNotFound,  // refused: the folder `path` cannot be entered
    };
    Outcome outcome = kNone;
    // Absolute, with '/' separators. A chosen file whose name ends in the separator keeps it: it
    // names a folder that is missing, or is no folder, and no file can be written there.
    QString path;
};

// The name field's text. A name ending in the separator names a folder. In the save dialog the
// default extension is added to a name without a dot; in the open dialog only when the name
// with it exists or the name as typed does not. A folder, typed or reached by the extension, is
// entered when the user may enter it.
TypedName DecideTypedName(const QString& text, const QString& folder, const TypedNameRules& rules);

// `text` as a one-line field shows it: each control character, a line break among them, is a
// space.
QString WithoutControlCharacters(const QString& text);

}  // namespace platform
