/*
 * Runs a race between processes by starting the test executable again with a station's name. The
 * parent and its stations talk over standard streams: a station prints "ready" and blocks, the
 * parent waits for that line from every one, then writes "go" to them all and collects what they
 * print. The station's side is the registry, the dispatch by name and waitForStart.
 */
#include "station_processes.h"

#include <QCoreApplication>
#include <QHash>
#include <QProcess>

#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>

namespace testsupport {

namespace {

const char* const kStationFlag = "--station";
// Limits for a single wait, not for the whole race.
constexpr int kReadyMs = 60'000;
constexpr int kFinishMs = 300'000;

// A static inside the function is made at first use, so registrations from other source files find
// it ready in whatever order static initialisation runs.
QHash<QString, StationMain>& stations()
{
    static QHash<QString, StationMain> registered;
    return registered;
}

std::runtime_error stationFailure(const char* name, QProcess& process, const char* what)
{
    return std::runtime_error(std::string("station ") + name + ": " + what + ": " +
                              process.readAllStandardError().toStdString());
}

}  // namespace

StationRegistration::StationRegistration(const char* name, StationMain main)
{
    stations().insert(QString::fromLatin1(name), std::move(main));
}

// The exit code is 0 with the report on standard output, 1 when the station throws, and 2 for an
// unknown name.
std::optional<int> runNamedStation(int argc, char** argv)
{
    if (argc < 3 || std::string(argv[1]) != kStationFlag)
        return std::nullopt;
    const auto station = stations().constFind(QString::fromLocal8Bit(argv[2]));
    if (station == stations().constEnd()) {
        std::cerr << "no station " << argv[2] << '\n';
        return 2;
    }
    QStringList arguments;
    for (int i = 3; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    try {
        const QString report = (*station)(arguments);
        std::cout << report.toStdString() << std::endl;
        return 0;
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
}

void waitForStart()
{
    // std::endl flushes; a line left in the buffer would keep the parent waiting.
    std::cout << "ready" << std::endl;
    std::string go;
    // Also returns at the end of the input, so a station does not hang when its parent is gone.
    std::getline(std::cin, go);
}

std::vector<QString> raceStationProcesses(const char* name, int processes, const QStringList& arguments)
{
    std::vector<std::unique_ptr<QProcess>> running;
    for (int i = 0; i < processes; ++i) {
        auto& process = running.emplace_back(std::make_unique<QProcess>());
        process->setProgram(QCoreApplication::applicationFilePath());
        process->setArguments(QStringList{kStationFlag, QString::fromLatin1(name)} + arguments);
        process->start();
        if (!process->waitForStarted(kReadyMs))
            throw stationFailure(name, *process, "did not start");
    }
    // Asks for a whole line, as the output may arrive in pieces. A throw destroys the QProcess
    // objects, which kills the stations still running.
    for (auto& process : running)
        while (!process->canReadLine())
            if (!process->waitForReadyRead(kReadyMs))
                throw stationFailure(name, *process, "never got ready");
    // Written out at once: QProcess writes only while it waits, so one
    // station would otherwise run alone before the next hears the word.
    for (auto& process : running) {
        // Takes the "ready" line out, so that only the report is left to read at the end.
        process->readLine();
        process->write("go\n");
    }
    for (auto& process : running)
        if (!process->waitForBytesWritten(kReadyMs))
            throw stationFailure(name, *process, "did not hear the start");
    std::vector<QString> reports;
    // Reports come in the order of starting, not of finishing.
    for (auto& process : running) {
        if (!process->waitForFinished(kFinishMs))
            throw stationFailure(name, *process, "did not finish");
        if (process->exitStatus() != QProcess::NormalExit || process->exitCode() != 0)
            throw stationFailure(name, *process, "failed");
        reports.push_back(QString::fromUtf8(process->readAllStandardOutput()).trimmed());
    }
    return reports;
}

int raceCountingStations(const char* name, int processes, const QStringList& arguments)
{
    int total = 0;
    for (const QString& report : raceStationProcesses(name, processes, arguments))
        total += report.toInt();
    return total;
}

}  // namespace testsupport
