/*
 * Checks that the file exists, then plays it asynchronously: through PlaySoundW on Windows, or by
 * starting paplay or aplay elsewhere. Failures found before playback starts are reported through a
 * zero-delay timer, so the callback runs after playSoundFile has returned.
 */
#include "SoundFile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#ifdef _WIN32
#include <windows.h>
#include <mmsystem.h>
#endif

namespace {

void failLater(std::function<void()> failed)
{
    // A zero-delay single shot on qApp runs the callback later from the application's event loop.
    QTimer::singleShot(0, qApp, std::move(failed));
}

} // namespace

void playSoundFile(const QString &file, std::function<void()> failed)
{
    if (!QFileInfo(file).isFile())
        return failLater(std::move(failed));
#ifdef _WIN32
    if (!PlaySoundW(reinterpret_cast<LPCWSTR>(file.utf16()), nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT))
        failLater(std::move(failed));
#else
    QString player;
    // paplay is preferred; aplay is tried only when paplay is not found on the PATH.
    for (const char *name : {"paplay", "aplay"})
        if (player = QStandardPaths::findExecutable(QLatin1String(name)); !player.isEmpty())
            break;
    if (player.isEmpty())
        return failLater(std::move(failed));
    // Parented to qApp, so it outlives this function; the handlers below delete it with
    // deleteLater.
    auto *process = new QProcess(qApp);
    process->setProgram(player);
    // "--": a file name that starts with "-" is not taken for an option.
    process->setArguments({QStringLiteral("--"), file});
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    // Shared by both handlers and cleared when it runs, so whichever handler reports first is the
    // only one to call failed.
    auto once = std::make_shared<std::function<void()>>(std::move(failed));
    const auto fail = [once] {
        if (*once)
            std::exchange(*once, nullptr)();
    };
    QObject::connect(process, &QProcess::errorOccurred, process, [process, fail](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            fail();
            process->deleteLater();
        }
    });
    QObject::connect(process, &QProcess::finished, process, [process, fail](int code, QProcess::ExitStatus status) {
        // A crash or a nonzero exit code, such as the player refusing the format, counts as a
        // failure.
        if (status != QProcess::NormalExit || code != 0)
            fail();
        process->deleteLater();
    });
    process->start();
#endif
}
