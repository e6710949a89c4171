#include "app/presentcommand.h"

#include "core/io/terminaltext.h"
#include "core/model/scriptloader.h"
#include "core/model/soundfilename.h"
#include "export/deliverycheck.h"
#include "export/exportmodule.h"
#include "platform/modules.h"
#include "platform/soundmodule.h"
#include "player/waveplayer.h"
#include "present/presenter.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>

#include <cmath>
#include <cstdio>
#include <memory>

namespace rollvane {

int RunPresentCommand(const QString& scriptPath, int screen, bool holdCard) {
    Script script;
    if (const Result loaded = LoadScript(scriptPath, script); !loaded) {
        PrintFailure(SourceName(scriptPath), loaded.error());
        return 1;
    }
    const ResultOf<QScreen*> chosen = ChosenDisplayScreen(nullptr, screen);
    if (!chosen) {
        PrintFailure(screen > 0 ? QStringLiteral("--screen %1").arg(screen) : QString(),
                     chosen.error());
        return 1;
    }
    QScreen* target = *chosen;
    // What the audience will not be able to read on this screen. Checked beside the
    // presentation's start rather than before it: the check loads the export (FFmpeg, for
    // the sound's length) and lays out every area, which held the first frame back by a
    // tenth of a second and more. Its lines follow as the roll starts from below the screen.
    ExportSettings frames;
    frames.size = target->geometry().size() * target->devicePixelRatio();
    const double refresh = target->refreshRate() > 0 ? target->refreshRate() : 60;
    frames.rate = {int(std::lround(refresh * 1000)), 1000};
    frames.scriptFolder = SoundFolderOf(scriptPath);
    if (holdCard) {
        // Held until the user leaves: at least as long as a reader needs.
        frames.hold = ExportHold::Seconds;
        frames.holdSeconds = delivery::MinSecondsInSafeArea;
    }
    const std::unique_ptr<QThread> delivery(QThread::create([script, frames] {
        if (const ExportModuleApi* module = ExportModule())
            module->printDelivery(script, frames, stderr);
    }));
    delivery->start();
    WavePlayer sound(ModuleSoundSystem());
    sound.setScriptFolder(SoundFolderOf(scriptPath));
    Presenter presenter(script, target, Presenter::Drawing::Automatic, SystemMonotonicClock(),
                        &sound);
    if (holdCard)
        presenter.holdOnLastCard();
    QObject::connect(&presenter, &Presenter::finished, qApp, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    presenter.start();
    const int code = QCoreApplication::exec();
    delivery->wait();
    return code;
}

} // namespace rollvane
