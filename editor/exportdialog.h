#pragma once
// "Export Video…": the dialog that sets an export up, and the progress of one.

#include "core/model/result.h"
#include "core/model/script.h"
#include "export/exporter.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace rollvane {

class DialogFolder;

class ExportDialog : public QDialog {
    Q_OBJECT
public:
    // Sets up an export of `script`; the output is picked with the save dialog, which
    // starts where the script dialogs start.
    ExportDialog(const Script& script, DialogFolder& folder, QWidget* parent = nullptr);

    // The settings chosen, with the output picked (empty until then).
    ExportSettings settings() const;
    // What the settings give (the plan, or what is wrong), as the dialog shows it.
    QString summary() const;
    // The delivery check for the settings: each area's figures and warnings, one a line.
    QString deliveryList() const;
    // Whether the settings can be exported as they stand.
    bool canExport() const { return ok_; }

    // The file the script was loaded from or saved to (empty for a new script): the
    // export must not replace it.
    void setScriptFile(const QString& path);

    // Picks the output with the save dialog; accepts the dialog when the one chosen can
    // be written.
    void pickOutput();
    // Takes `path` as the output, as if the save dialog gave it (tests and callers that
    // know it). An output the export would refuse (the script itself, its sound) is
    // shown as what is wrong and not kept; false then.
    bool setOutput(const QString& path);

private:
    ExportFormat format() const;
    void update();

    const Script& script_;
    DialogFolder& folder_;
    QString scriptFile_;
    QString output_;
    QComboBox* format_ = nullptr;
    QComboBox* size_ = nullptr;
    QComboBox* rate_ = nullptr;
    QButtonGroup* motion_ = nullptr;
    QDoubleSpinBox* seconds_ = nullptr;
    QComboBox* background_ = nullptr;
    QCheckBox* sound_ = nullptr;
    QCheckBox* hold_ = nullptr;
    QDoubleSpinBox* holdSeconds_ = nullptr; // 0: for what the running time leaves
    QDoubleSpinBox* fadeOut_ = nullptr;     // 0: no fade
    QLabel* summary_ = nullptr;
    QPlainTextEdit* delivery_ = nullptr;
    QPushButton* export_ = nullptr;
    bool ok_ = false;
};

// Runs the export with a progress dialog (frames done, time left) that Cancel stops at
// once (a cancelled Result, which is no failure to show).
Result ExportWithProgress(QWidget* parent, const Script& script, const ExportSettings& settings);

} // namespace rollvane
