#include "app/presentcommand.h"

#include "core/model/scriptloader.h"
#include "core/model/terminaltext.h"
#include "platform/soundmodule.h"
#include "player/waveplayer.h"
#include "present/presenter.h"

#include <QCoreApplication>
#include <QGuiApplication>

namespace rollvane {

int RunPresentCommand(const QString& scriptPath, int screen) {
    Script script;
    if (const Result loaded = LoadScript(scriptPath, script); !loaded) {
        PrintFailure(SourceName(scriptPath), loaded.error());
        return 1;
    }
    QString error;
    QScreen* target = Presenter::ChosenScreen(nullptr, screen, &error);
    if (!target) {
        PrintFailure(screen > 0 ? QStringLiteral("--screen %1").arg(screen) : QString(), error);
        return 1;
    }
    WavePlayer sound(ModuleSoundSystem());
    Presenter presenter(script, target, Presenter::Drawing::Automatic, SystemMonotonicClock(),
                        &sound);
    QObject::connect(&presenter, &Presenter::finished, qApp, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    presenter.start();
    return QCoreApplication::exec();
}

} // namespace rollvane
