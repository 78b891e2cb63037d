/*
 * Keeps the recent-files list as a 1-based array with a count, moves entries within it on add and
 * remove, and calls every live RecentListWatch after each change. The list is filled from the
 * settings store by LoadRecentFiles, which also fixes the store name that SaveRecentFiles later
 * needs; until it has run, saving does nothing. RefreshRecentMenu reads the same array to show
 * shortened, menu-safe paths.
 */
#include "recent/mdlRecentFiles.h"

#include <utility>
#include <vector>

#include "platform_core/SettingsStore.h"
#include "util/mdlStringFunctions.h"

namespace mdlRecentFiles {

QString ShortenPath(const QString& Path, int MinCut, int MinHead, int MinTail, QChar Separator) {
    using mdlStringFunctions::InStrNth;
    using mdlStringFunctions::InStrRevNth;

    const QString separator(Separator);
    const qsizetype length = Path.size();

    // Worked example: for a 60-character path with h = 14 and p = 28, t is 33 and the cut is 60 -
    // 14 - 33 = 13; that is at least MinCut 10, so the result is the first 14 characters, "...",
    // and the last 33.
    qsizetype h = 0;
    for (int k = 1;; ++k) {
        h = InStrNth(1, Path, separator, k);
        if (h == 0 || (h > MinHead && k >= 3)) {
            break;
        }
    }

    qsizetype p = 0;
    for (int k = 1;; ++k) {
        p = InStrRevNth(1, Path, separator, k);
        if (p == 0 || (length - p + 1 > MinTail && k >= 2)) {
            break;
        }
    }

    // A path with too few separators for a head comes back whole.
    if (h == 0) {
        return Path;
    }
    // A tail search that ran out gives t = length + 1, hence a negative cut.
    const qsizetype t = length - p + 1;
    const qsizetype cut = length - h - t;
    if (cut < MinCut) {
        return Path;
    }
    return Path.left(h) + QStringLiteral("...") + Path.right(t);
}

}  // namespace mdlRecentFiles

namespace mdlRecentFiles {

std::array<QString, kRecentMax + 1> RecentPaths;
int RecentCount = 0;

namespace {

std::vector<const RecentListWatch*> Watches;

void ListChanged() {
    for (const RecentListWatch* watch : Watches) {
        watch->Notify();
    }
}

// The menu text that shows a path as it is. A menu reads "&" as the mark of a shortcut letter,
// so it is doubled; a tab starts the shortcut column and a line break a new line, so they show
// as blanks.
QString MenuText(QString path) {
    for (QChar& c : path) {
        if (c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' ||
            c == QChar::LineSeparator || c == QChar::ParagraphSeparator) {
            c = u' ';
        }
    }
    return path.replace(QLatin1Char('&'), QStringLiteral("&&"));
}
QString StoreName;
const QString kSection = QStringLiteral("MenuRecentPaths");

}  // namespace

RecentListWatch::RecentListWatch(std::function<void()> Changed) : changed_(std::move(Changed)) {
    Watches.push_back(this);
}

RecentListWatch::~RecentListWatch() {
    std::erase(Watches, this);
}

void LoadRecentFiles(const QString& VersionText) {
    StoreName = QStringLiteral("Tarvex") + VersionText;
    RecentCount = 0;
    for (QString& path : RecentPaths) {
        path.clear();
    }
    for (int i = 1; i <= kRecentMax; ++i) {
        const QString value =
            platform::GetSetting(StoreName, kSection, QString::number(i), QString());
        // Missing files are skipped without leaving a gap: the pre-increment packs the kept paths
        // into 1..RecentCount in their stored order.
        if (mdlFilesFoldersFunctions::FileExists(value)) {
            RecentPaths[++RecentCount] = value;
        }
    }
    ListChanged();
}

void AddRecentFile(const QString& Path) {
    int found = 0;
    for (int i = 1; i <= kRecentMax && found == 0; ++i) {
        if (RecentPaths[i] == Path) {
            found = i;
        }
    }
    // A path already listed at `found` pushes entries 1..found-1 down over its old slot. A new
    // path pushes all of them down, which drops entry kRecentMax. Example: [A, B, C] plus C gives
    // [C, A, B].
    for (int i = found != 0 ? found : kRecentMax; i >= 2; --i) {
        RecentPaths[i] = RecentPaths[i - 1];
    }
    RecentPaths[1] = Path;
    // The count grows only for a new path while the list is not full.
    if (found == 0 && RecentCount < kRecentMax) {
        ++RecentCount;
    }
    ListChanged();
}

void RemoveRecentFile(int Index) {
    if (Index < 1 || Index > RecentCount) {
        return;
    }
    for (int i = Index; i <= kRecentMax - 1; ++i) {
        RecentPaths[i] = RecentPaths[i + 1];
    }
    // The last slot is cleared, so every entry past RecentCount stays empty.
    RecentPaths[kRecentMax].clear();
    --RecentCount;
    ListChanged();
}

void ClearRecentFiles() {
    for (QString& path : RecentPaths) {
        path.clear();
    }
    RecentCount = 0;
    ListChanged();
}

QString UnusedRecentCaption(int Index) {
    return QStringLiteral("Π%1").arg(Index);
}

void RefreshRecentMenu(QMenu& MRecents,
                       const std::array<std::unique_ptr<platform::MenuItem>, kRecentMax>& MRecent) {
    // An empty list only disables the submenu; the items keep their last captions and visibility.
    if (RecentCount == 0) {
        MRecents.menuAction()->setEnabled(false);
        return;
    }
    MRecents.menuAction()->setEnabled(true);
    for (int i = 1; i <= kRecentMax; ++i) {
        platform::MenuItem& item = *MRecent[i - 1];
        if (i <= RecentCount) {
            item.SetVisible(true);
            item.SetCaption(MenuText(ShortenPath(RecentPaths[i], 10, 10, 30)));
        } else {
            item.SetVisible(false);
            item.SetCaption(UnusedRecentCaption(i));
        }
    }
}

void SaveRecentFiles() {
    if (StoreName.isEmpty()) {
        return;
    }
    std::vector<std::pair<QString, QString>> keys;
    for (int i = 1; i <= kRecentMax; ++i) {
        // Empty entries are written as well, so entries that were removed do not come back at the
        // next load.
        keys.emplace_back(QString::number(i), RecentPaths[i]);
    }
    platform::SaveSettings(StoreName, kSection, keys);
}

}  // namespace mdlRecentFiles
