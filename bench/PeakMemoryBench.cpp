#include "Benchmarks.h"

#include "BenchProgram.h"
#include "Misspellings.h"

#include "lookup/MainWindow.h"
#include "platform/ListBox.h"
#include "shell/App.h"
#include "shell/Startup.h"
#include "platform/SingleInstance.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

// The process's peak resident set in kB, as the kernel keeps it.
long peakResidentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QString text = QString::fromLatin1(status.readAll());
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("VmHWM:\\s*(\\d+)\\s*kB")).match(text);
    return match.hasMatch() ? match.captured(1).toLong() : -1;
}

bool lookUp(MainWindow* window, const QString& code, const QString& word)
{
    if (!chooseLanguage(window, code)) {
        std::fprintf(stderr, "bench: no \"%s\" dictionary for the memory run\n", qPrintable(code));
        return false;
    }
    window->MainTextField()->setText(word);
    return window->SuggestionsListBox()->listCount() > 0;
}

} // namespace

int runProgramForPeakMemory(int argc, char** argv)
{
    QApplication application(argc, argv);
    installBenchServices();

    // Once the window shows: one lookup in each language, the figure, quit.
    auto* poll = new QTimer(&application);
    QObject::connect(poll, &QTimer::timeout, poll, [poll] {
        MainWindow* window = platform::SingleInstance<MainWindow>::existing();
        if (!window || !window->isVisible())
            return;
        poll->stop();
        const bool english = lookUp(window, QStringLiteral("en"), englishMisspellings().first());
        const bool french = lookUp(window, QStringLiteral("fr"), frenchMisspellings().first());
        if (english && french)
            std::printf("VmHWM kB: %ld\n", peakResidentKb());
        std::fflush(stdout);
        App::instance()->quitApplication();
    });
    poll->start(10);
    return Main();
}

std::optional<double> measurePeakMemoryMb()
{
    QTemporaryDir config;
    if (!config.isValid())
        return std::nullopt;
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Its own preferences file, so that no earlier run's state comes in.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    run.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kPeakMemoryRun)});
    if (!run.waitForFinished(120000)) {
        run.kill();
        run.waitForFinished();
        return std::nullopt;
    }
    const QString output = QString::fromLocal8Bit(run.readAllStandardOutput());
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("VmHWM kB: (\\d+)")).match(output);
    if (run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0 || !match.hasMatch())
        return std::nullopt;
    return match.captured(1).toDouble() / 1024.0;
}
