#pragma once
// The "Font Set-Up" dialog: typeface, size, the four styles, a colour (the 16 standard
// colours or a custom one) and a live sample.

#include "core/navigation/areanavigator.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace rollvane {

class FontSetupDialog : public QDialog {
    Q_OBJECT
public:
    explicit FontSetupDialog(QWidget* parent = nullptr);

    void setValues(const TextLook& look);
    TextLook values() const;

    // OK: refused with a message while no typeface is given.
    void accept() override;

    // The colours offered by name, 0x00BBGGRR.
    static constexpr int StandardColourCount = 16;
    static int32_t StandardColour(int index);
    static QString StandardColourName(int index);

private:
    void setColour(int32_t colour);
    void colourChosen(int index);
    void updateSample();

    QLineEdit* fontName_;
    QListWidget* fontList_;
    QDoubleSpinBox* fontSize_;
    QCheckBox* bold_;
    QCheckBox* italic_;
    QCheckBox* underline_;
    QCheckBox* strikethrough_;
    QComboBox* colour_;
    QLabel* sample_;
    int32_t customColour_ = 0;
    int lastColourIndex_ = 0;
};

} // namespace rollvane
