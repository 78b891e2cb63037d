// Timings of opening the largest game file (1000 history entries, 20,028 lines) the way the
// program opens it, beside reading its bytes alone.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

#include "files/GameFile.h"
#include "game/GameLayouts.h"
#include "platform_core/TextFile.h"

namespace {

QTemporaryDir* gFolder = nullptr;

// Creates the file once and then reuses it, so writing it never falls inside a timed loop. The
// history is full, with kMaxHistoryLast + 1 entries cycling through every game's start position,
// and the index sits on the last entry.
QString LargestGameFile() {
    const QString path = gFolder->filePath(QStringLiteral("largest.tvx"));
    if (QFile::exists(path)) {
        return path;
    }
    files::GameFileData data;
    data.GameNumber = 1;
    data.Board = game::GetGameLayout(1).start;
    data.HistoryIndex = files::kMaxHistoryLast;
    data.HistoryLast = files::kMaxHistoryLast;
    // k runs to kMaxHistoryLast inclusive, so the entry count is HistoryLast + 1; GameFileLines
    // throws on any other count.
    for (int k = 0; k <= files::kMaxHistoryLast; ++k) {
        data.Entries.push_back(game::GetGameLayout(k % game::kGameCount).start);
    }
    const auto file = platform::FileSystemObject::CreateTextFile(path);
    for (const QByteArray& line : files::GameFileLines(data, QStringLiteral("1.0"))) {
        file->WriteLine(line);
    }
    file->Close();
    return path;
}

void OpenLargestGameFile(benchmark::State& state) {
    const QString path = LargestGameFile();
    // Each iteration times opening, reading and closing, as the program does.
    for (auto _ : state) {
        const auto file = platform::FileSystemObject::OpenTextFile(path);
        const files::GameFileReading reading = files::ReadGameFile(*file);
        file->Close();
        // A refused file would stop early and time only a short read, so the run is stopped
        // instead.
        if (!reading.Data) {
            state.SkipWithError("the largest game file was refused");
            return;
        }
        benchmark::DoNotOptimize(reading);
    }
}
BENCHMARK(OpenLargestGameFile)->Unit(benchmark::kMicrosecond);

// The baseline reads the same bytes in one call, with no line splitting or decoding.
void ReadLargestGameFileBytes(benchmark::State& state) {
    const QString path = LargestGameFile();
    for (auto _ : state) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            state.SkipWithError("cannot open the largest game file");
            return;
        }
        benchmark::DoNotOptimize(file.readAll());
    }
}
BENCHMARK(ReadLargestGameFileBytes)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    QTemporaryDir folder;
    if (!folder.isValid()) {
        return EXIT_FAILURE;
    }
    // The folder lives in main's frame, so this pointer stays valid through
    // RunSpecifiedBenchmarks, and the folder and its file are removed when main returns.
    gFolder = &folder;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return EXIT_FAILURE;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return EXIT_SUCCESS;
}
