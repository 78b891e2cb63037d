#pragma once

#include <QString>
#include <utility>
#include <vector>

namespace platform {

// The per-user settings store: text values by application, section and key, kept in an INI file
// per application in the user's configuration folder. Each store is read once, at its first use
// in the run. It is read and written as a game file is: never waiting, bounded in size, regular
// files only, replaced whole and atomically. A store that cannot be read reads as empty; one
// that cannot be written keeps its file as it was. Neither is ever reported.

// The stored text, or Default when the key, its section or its application does not exist.
QString GetSetting(const QString& AppName, const QString& Section, const QString& Key,
                   const QString& Default = QString());
// Creates or overwrites the key.
void SaveSetting(const QString& AppName, const QString& Section, const QString& Key,
                 const QString& Setting);
// Creates or overwrites several keys of one section in a single replacement of the store, so
// that the store never holds some of them old and some new.
void SaveSettings(const QString& AppName, const QString& Section,
                  const std::vector<std::pair<QString, QString>>& KeysAndSettings);

// The file of an application's store: <folder>/Tarvex/<AppName>.ini, where the folder is the
// user's configuration folder ($XDG_CONFIG_HOME, else ~/.config), or the one set below.
QString SettingsFile(const QString& AppName);
// Keeps the stores in `folder` in place of the user's configuration folder (an empty one gives
// it back), and forgets every store read so far.
void SetSettingsFolder(const QString& folder);

}  // namespace platform
