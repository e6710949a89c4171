/*
 * Lets the user set up a video export, checks the choices as they change, and runs the export
 * under a progress dialog. The controls are the only store of the choices: settings() reads them
 * afresh, and update() hands the result to the export module and shows its plan or its error.
 * Export… leads through pickOutput() to setOutput(), which checks the real path before it is kept
 * and the dialog accepted. ExportWithProgress() stands apart from the dialog: it runs given
 * settings on a pool thread while a local event loop keeps the window alive. Both depend on
 * ExportModule(), which may give null.
 */
#include "editor/exportdialog.h"

#include "export/exportmodule.h"
#include "platform/dialogfolder.h"
#include "platform/filedialogs.h"
#include "platform/modules.h"
#include "platform/platform.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QEventLoop>
#include <QFileDialog>
#include <QFormLayout>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <atomic>

namespace rollvane {

namespace {
// The formats as the dialog offers them; what each is comes from the export's table.
struct FormatChoice {
    ExportFormat format;
    // Marked for translation only; the text goes through tr() where it is shown.
    const char* label;
};
// The order is that of the format box's rows: format() and pickOutput() use the box's index as an
// index into this table.
constexpr FormatChoice Formats[] = {
    {ExportFormat::Mp4, QT_TRANSLATE_NOOP("rollvane::ExportDialog", "MP4, H.264 (.mp4)")},
    {ExportFormat::Mov,
     QT_TRANSLATE_NOOP("rollvane::ExportDialog", "QuickTime, ProRes 4444 with alpha (.mov)")},
    {ExportFormat::Webm,
     QT_TRANSLATE_NOOP("rollvane::ExportDialog", "WebM, VP9 with alpha (.webm)")},
    {ExportFormat::Gif, QT_TRANSLATE_NOOP("rollvane::ExportDialog", "Animated GIF (.gif)")},
    {ExportFormat::PngSequence,
     QT_TRANSLATE_NOOP("rollvane::ExportDialog", "PNG images in a folder")},
};
const char* const Sizes[] = {"1280x720", "1920x1080", "2048x1080", "3840x2160", "4096x2160"};
// Kept as text because settings() parses the text shown. The preselected rate is found by its text
// too, so "30" has to stay in the list.
const char* const Rates[] = {"23.976", "24", "25", "29.97", "30", "50", "59.94", "60"};
} // namespace

// The script and the folder are held by reference, so both must outlive the dialog. The signals
// are connected only after every control exists and has its first value, since update() reads them
// all.
ExportDialog::ExportDialog(const Script& script, DialogFolder& folder, QWidget* parent)
    : QDialog(parent)
    , script_(script)
    , folder_(folder) {
    setObjectName(QStringLiteral("ExportVideo"));
    setWindowTitle(tr("Export Video"));
    setWindowIcon(ProgramIcon());

    auto* form = new QFormLayout;
    format_ = new QComboBox(this);
    format_->setObjectName(QStringLiteral("format"));
    for (const FormatChoice& f : Formats)
        format_->addItem(tr(f.label));
    form->addRow(tr("&Format:"), format_);

    size_ = new QComboBox(this);
    size_->setObjectName(QStringLiteral("size"));
    size_->setEditable(true); // any WIDTHxHEIGHT
    for (const char* s : Sizes)
        size_->addItem(QString::fromLatin1(s));
    // Row 1 of Sizes, 1920x1080; a size put in before it changes the default.
    size_->setCurrentIndex(1);
    form->addRow(tr("&Size:"), size_);

    rate_ = new QComboBox(this);
    rate_->setObjectName(QStringLiteral("rate"));
    for (const char* r : Rates)
        rate_->addItem(QString::fromLatin1(r));
    rate_->setCurrentText(QStringLiteral("30"));
    form->addRow(tr("Frames per &second:"), rate_);

    motion_ = new QButtonGroup(this);
    auto* motionBox = new QVBoxLayout;
    const char* const motions[] = {QT_TR_NOOP("The player's speed"),
                                   QT_TR_NOOP("A running time of"),
                                   QT_TR_NOOP("The length of the music")};
    // The ids 0 to 2 are cast straight to ExportMotion by settings(), so the order of these texts
    // has to follow that of the enumerators.
    for (int i = 0; i < 3; ++i) {
        auto* radio = new QRadioButton(tr(motions[i]), this);
        radio->setObjectName(QStringLiteral("motion%1").arg(i));
        motion_->addButton(radio, i);
        if (i == 1) {
            auto* row = new QHBoxLayout;
            row->addWidget(radio);
            seconds_ = new QDoubleSpinBox(this);
            seconds_->setObjectName(QStringLiteral("seconds"));
            // In seconds, up to a whole day (86400). The value goes into the settings whichever
            // motion is chosen.
            seconds_->setRange(0.1, 24 * 3600);
            seconds_->setDecimals(2);
            seconds_->setValue(60);
            seconds_->setSuffix(tr(" s"));
            row->addWidget(seconds_);
            row->addStretch();
            motionBox->addLayout(row);
        } else {
            motionBox->addWidget(radio);
        }
    }
    motion_->button(0)->setChecked(true);
    // Without a sound file there is no music whose length could set the speed.
    motion_->button(2)->setEnabled(!script.SoundFile.isEmpty());
    form->addRow(tr("Motion:"), motionBox);

    background_ = new QComboBox(this);
    background_->setObjectName(QStringLiteral("background"));
    background_->addItems({tr("Black"), tr("Transparent")});
    form->addRow(tr("&Background:"), background_);

    sound_ = new QCheckBox(tr("Include the script's sound"), this);
    sound_->setObjectName(QStringLiteral("sound"));
    // With the script's sound off the box is both unticked and disabled, so settings() asks for no
    // sound.
    sound_->setChecked(script.soundEnabled());
    sound_->setEnabled(script.soundEnabled());
    form->addRow(QString(), sound_);

    // The end: the last area held centred, and a fade-out.
    auto* holdRow = new QHBoxLayout;
    hold_ = new QCheckBox(tr("&Hold the last area for"), this);
    hold_->setObjectName(QStringLiteral("hold"));
    holdSeconds_ = new QDoubleSpinBox(this);
    holdSeconds_->setObjectName(QStringLiteral("holdSeconds"));
    holdSeconds_->setRange(0, 3600);
    holdSeconds_->setDecimals(2);
    holdSeconds_->setValue(3);
    holdSeconds_->setSuffix(tr(" s"));
    // Shown in place of the number at the minimum, 0, which settings() turns into
    // ExportHold::Rest.
    holdSeconds_->setSpecialValueText(tr("what the running time leaves"));
    holdRow->addWidget(hold_);
    holdRow->addWidget(holdSeconds_);
    holdRow->addStretch();
    form->addRow(tr("End:"), holdRow);
    fadeOut_ = new QDoubleSpinBox(this);
    fadeOut_->setObjectName(QStringLiteral("fadeOut"));
    fadeOut_->setRange(0, 3600);
    fadeOut_->setDecimals(2);
    fadeOut_->setSuffix(tr(" s"));
    fadeOut_->setSpecialValueText(tr("No fade"));
    form->addRow(tr("&Fade out over:"), fadeOut_);

    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("summary"));
    summary_->setWordWrap(true);
    // The summary can quote file names; as plain text, characters in them are not taken for
    // markup.
    summary_->setTextFormat(Qt::PlainText);
    summary_->setMinimumWidth(360);

    // What the check finds for these frames, before anything is made.
    delivery_ = new QPlainTextEdit(this);
    delivery_->setObjectName(QStringLiteral("delivery"));
    delivery_->setReadOnly(true);
    delivery_->setLineWrapMode(QPlainTextEdit::NoWrap);
    delivery_->setMinimumHeight(120);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    // The button box's accepted() is left unconnected: a click goes to pickOutput(), which closes
    // the dialog only once an output has been taken.
    export_ = buttons->addButton(tr("&Export…"), QDialogButtonBox::AcceptRole);
    export_->setObjectName(QStringLiteral("export"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(export_, &QPushButton::clicked, this, &ExportDialog::pickOutput);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(summary_);
    layout->addWidget(new QLabel(tr("Delivery check:"), this));
    layout->addWidget(delivery_);
    layout->addWidget(buttons);

    // A format that takes only some rates (a GIF keeps its frame times in hundredths of a
    // second) starts at its own default when the rate shown is not one of them.
    connect(format_, &QComboBox::currentIndexChanged, this, [this] {
        const ExportFormatInfo& info = FormatInfo(format());
        const QString rate = rate_->currentText();
        // An empty list of rates means no restriction. The rates are whole numbers compared as
        // text, so "25" can match but "23.976" cannot. The box is not editable, so the default
        // takes effect only if it is one of Rates.
        if (!info.rates.empty() && std::none_of(info.rates.begin(), info.rates.end(),
                                                [&](int r) { return rate == QString::number(r); }))
            rate_->setCurrentText(QString::number(info.defaultRate));
    });
    // The size box is editable, so its text signal runs the check at every keystroke, not only
    // when a row is picked. For the format, the index signal handled above comes first, so the
    // rate is already corrected when update() runs.
    for (QComboBox* box : {format_, size_, rate_, background_})
        connect(box, &QComboBox::currentTextChanged, this, &ExportDialog::update);
    connect(motion_, &QButtonGroup::idClicked, this, &ExportDialog::update);
    connect(seconds_, &QDoubleSpinBox::valueChanged, this, &ExportDialog::update);
    connect(sound_, &QCheckBox::toggled, this, &ExportDialog::update);
    connect(hold_, &QCheckBox::toggled, this, &ExportDialog::update);
    connect(holdSeconds_, &QDoubleSpinBox::valueChanged, this, &ExportDialog::update);
    connect(fadeOut_, &QDoubleSpinBox::valueChanged, this, &ExportDialog::update);
    // The values set above were set before the connections, so the first check has to be run by
    // hand.
    update();
}

ExportFormat ExportDialog::format() const {
    // With no row current the index is -1, which the clamp turns into the first format.
    return Formats[std::clamp(format_->currentIndex(), 0, int(std::size(Formats)) - 1)].format;
}

ExportSettings ExportDialog::settings() const {
    ExportSettings s;
    s.output = output_;
    // A size that cannot be read becomes an empty QSize, by which update() knows it.
    if (!ParseFrameSize(size_->currentText(), s.size))
        s.size = QSize();
    (void)ParseFrameRate(rate_->currentText(), s.rate);
    // checkedId() is -1 when no button is checked; that counts as motion 0.
    s.motion = ExportMotion(std::max(0, motion_->checkedId()));
    s.durationSeconds = seconds_->value();
    s.background =
        background_->currentIndex() == 1 ? ExportBackground::Transparent : ExportBackground::Black;
    s.sound = sound_->isChecked();
    // Unticked, both hold fields keep their defaults. Ticked, 3.00 gives ExportHold::Seconds with
    // 3, and 0 gives ExportHold::Rest.
    if (hold_->isChecked()) {
        s.hold = holdSeconds_->value() > 0 ? ExportHold::Seconds : ExportHold::Rest;
        s.holdSeconds = holdSeconds_->value();
    }
    s.fadeOutSeconds = fadeOut_->value();
    s.scriptFolder = folder_.scriptFolder();
    s.scriptFile = scriptFile_;
    return s;
}

QString ExportDialog::summary() const {
    return summary_->text();
}

QString ExportDialog::deliveryList() const {
    return delivery_->toPlainText();
}

// Hides QWidget::update(): within this class the name means a new check of the settings, not a
// repaint. It sets ok_, on which the Export… button and pickOutput() depend.
void ExportDialog::update() {
    ExportSettings s = settings();
    // A size settings() could not read is parsed again for its error, which then becomes the
    // summary; otherwise the default Result lets the check below go ahead.
    ResultOf<ExportCheck> check =
        s.size.isEmpty() ? ParseFrameSize(size_->currentText(), s.size) : Result();
    if (check) {
        // Planned against a name of the chosen kind; the folder is the save dialog's.
        const ExportFormatInfo& info = FormatInfo(format());
        // Only the local copy gets this name; output_ stays as it was.
        s.output =
            QDir(QDir::tempPath())
                .filePath(info.sequence ? QStringLiteral("roll")
                                        : QStringLiteral("roll.") + QLatin1String(info.suffix));
        const ExportModuleApi* module = ExportModule();
        check = module ? module->checkExport(script_, s)
                       : ResultOf<ExportCheck>(Result::Failure(QCoreApplication::translate(
                             "rollvane::ExportDialog", "the export module cannot be loaded")));
    }
    ok_ = check.ok();
    if (ok_) {
        const QString plan = DescribePlan(check->plan);
        QString text = plan.at(0).toUpper() + plan.mid(1) + QLatin1Char('.');
        for (const QString& note : check->notes)
            text += QLatin1Char('\n') + note + QLatin1Char('.');
        summary_->setText(text);
    } else {
        const QString& error = check.error();
        // Messages come without a capital or a full stop: "the export module cannot be loaded" is
        // shown as "The export module cannot be loaded." The text must not be empty, as its first
        // character is read.
        summary_->setText(error.at(0).toUpper() + error.mid(1) + QLatin1Char('.'));
    }
    export_->setEnabled(ok_);
    // The check lists every letter no font draws, which the export refuses at the first.
    if (!s.size.isEmpty()) {
        // Asked for even when the check has failed, as long as there is a size, so that refused
        // settings still get their list.
        const ExportModuleApi* module = ExportModule();
        delivery_->setPlainText(
            module ? module->deliveryText(script_, s)
                   : QCoreApplication::translate("rollvane::ExportDialog",
                                                 "the export module cannot be loaded"));
    } else {
        delivery_->clear();
    }
    holdSeconds_->setEnabled(hold_->isChecked());
}

void ExportDialog::setScriptFile(const QString& path) {
    // Reaches the export module with the next settings(), which both update() and setOutput()
    // call.
    scriptFile_ = path;
}

bool ExportDialog::setOutput(const QString& path) {
    // Written under the name the file dialog showed, the export would replace another file.
    if (const QString held = NameQtCannotHold(path); !held.isEmpty()) {
        output_.clear();
        summary_->setText(tr("%1: the name is not valid UTF-8.").arg(held));
        return false;
    }
    // Checked again with the real path, as update() only knew a made-up name. output_ is set last,
    // so it holds either a path that passed or nothing: a refusal also drops a path accepted
    // earlier.
    ExportSettings s = settings();
    s.output = path;
    const ExportModuleApi* module = ExportModule();
    const QString error = module
                              ? module->checkExport(script_, s).error()
                              : QCoreApplication::translate("rollvane::ExportDialog",
                                                            "the export module cannot be loaded");
    // An empty error text is what tells success here.
    if (!error.isEmpty()) {
        output_.clear();
        summary_->setText(error.at(0).toUpper() + error.mid(1) + QLatin1Char('.'));
        return false;
    }
    output_ = path;
    return true;
}

void ExportDialog::pickOutput() {
    if (!ok_)
        return;
    const FormatChoice& f = Formats[format_->currentIndex()];
    const ExportFormatInfo& info = FormatInfo(f.format);
    QFileDialog dialog(this, tr("Export Video"), folder_.startFolder());
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    if (!info.sequence) {
        dialog.setNameFilter(
            QStringLiteral("%1 (*.%2)").arg(tr(f.label), QLatin1String(info.suffix)));
        // Added to a name typed without a suffix: with "mp4", "film" becomes "film.mp4".
        dialog.setDefaultSuffix(QLatin1String(info.suffix));
    } else {
        // The name of the folder the images go into (it is made by the export).
        dialog.setNameFilter(tr("Folders (*)"));
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // When the path is refused the dialog stays open, with the reason in the summary.
    if (setOutput(dialog.selectedFiles().first()))
        accept();
}

// Returns only when the export has ended, but handles events meanwhile, so the caller's other code
// can run during the call.
Result ExportWithProgress(QWidget* parent, const Script& script, const ExportSettings& settings) {
    QProgressDialog progress(
        QCoreApplication::translate("rollvane::ExportDialog", "Exporting the roll…"),
        QCoreApplication::translate("rollvane::ExportDialog", "Cancel"), 0, 100, parent);
    progress.setObjectName(QStringLiteral("exportProgress"));
    progress.setWindowTitle(QCoreApplication::translate("rollvane::ExportDialog", "Export Video"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    // By default the dialog would reset and hide itself on reaching 100, which the progress can do
    // before the export has returned.
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setValue(0);

    const ExportModuleApi* module = ExportModule();
    if (!module)
        return Result::Failure(QCoreApplication::translate("rollvane::ExportDialog",
                                                           "the export module cannot be loaded"));
    // The export runs on the pool; its progress and Cancel pass through the future.
    Result result;
    // Everything is connected before setFuture(), so that no signal of a quickly ending export is
    // missed.
    QFutureWatcher<void> watcher;
    QObject::connect(&watcher, &QFutureWatcherBase::progressValueChanged, &progress,
                     &QProgressDialog::setValue);
    QObject::connect(&watcher, &QFutureWatcherBase::progressTextChanged, &progress,
                     &QProgressDialog::setLabelText);
    // Cancel only marks the future as cancelled; the worker passes that on to the export through
    // its own flag.
    QObject::connect(&progress, &QProgressDialog::canceled, &watcher, &QFutureWatcherBase::cancel);
    QEventLoop loop;
    QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
    // The worker gets copies of the script and the settings but writes to this function's
    // `result`, so the function must not return before the worker has ended.
    watcher.setFuture(QtConcurrent::run([module, copy = script, settings,
                                         &result](QPromise<void>& promise) {
        promise.setProgressRange(0, 100);
        std::atomic<bool> cancel{false};
        int lastPercent = -1;
        result = module->runExport(
            copy, settings,
            [&](const ExportProgress& p) {
                // The flag is set from within a progress report, so a Cancel takes hold at the
                // next report.
                if (promise.isCanceled())
                    cancel = true;
                // Whole percents, rounded down, and a total of 0 is divided as 1. Of 300 frames,
                // 45 and 46 both give 15, so the second is dropped and the window is not flooded
                // with updates. Starting at -1 lets the first 0 through.
                const int percent = p.done * 100 / std::max(1, p.total);
                if (percent == lastPercent)
                    return;
                lastPercent = percent;
                promise.setProgressValueAndText(
                    percent,
                    QCoreApplication::translate("rollvane::ExportDialog",
                                                "Exporting the roll…\n%1 of %2 frames, %3 s left")
                        .arg(p.done)
                        .arg(p.total)
                        .arg(int(p.secondsLeft + 0.5)));
            },
            &cancel);
    }));
    // An export that ends between this test and exec() does not leave the loop hanging: the
    // watcher delivers finished() through the event loop.
    if (!watcher.isFinished())
        loop.exec();
    // Makes sure the worker is done with `result` before it is read.
    watcher.waitForFinished();
    return result;
}

} // namespace rollvane
