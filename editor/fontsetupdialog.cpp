/*
 * Edits the look of a text: typeface, size, styles and colour, with a sample that follows each
 * change. setValues() loads a TextLook into the controls and values() reads one back;
 * updateSample() draws from values(), so the sample shows what the caller would get. The colour
 * box has a row for each standard colour and a last one for a custom colour, whose value is held
 * in customColour_. lastColourIndex_ remembers the row last settled on, so that a cancelled colour
 * dialog can go back to it.
 */
#include "editor/fontsetupdialog.h"

#include "core/style/scriptstyle.h"
#include "platform/platform.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPixmap>
#include <QVBoxLayout>

namespace rollvane {

namespace {

struct NamedColour {
    const char* name;
    int32_t bgr; // 0x00BBGGRR
};
// Red is the lowest byte, so Red is 0x0000FF and Navy 0x800000. The position in the table is also
// the row in the colour box.
constexpr NamedColour Standard[16] = {
    {QT_TRANSLATE_NOOP("rollvane::FontSetupDialog", "Black"), 0x000000},
    {QT_TRANSLATE_NOOP("rollvane::FontSetupDialog", "Maroon"), 0x000080},
    {QT_TRANSLATE_NOOP("rollvane::FontSetupDialog", "Green"), 0x008000},
    {QT_TRANSLATE_NOOP("rollvane::FontSetupDialog", "Olive"), 0x008080},
    {QT_TRANSLATE_NOOP("rollvane::FontSetupDialog", "Navy"), 0x800000},
    {QT_TRANSLATE_NOOP("rollvane::FontSetupDialog", "Purple"), 0x800080},
    {QT_TRANSLATE_NOOP("rollvane::FontSetupDialog", "Teal"), 0x808000},
    {QT_TRANSLATE_NOOP("rollvane::FontSetupDialog", "Silver"), 0xC0C0C0},
    {QT_TRANSLATE_NOOP("rollvane::FontSetupDialog", "Grey"), 0x808080},
    {QT_TRANSLATE_NOOP("rollvane::FontSetupDialog", "Red"), 0x0000FF},
    {QT_TRANSLATE_NOOP("rollvane::FontSetupDialog", "Lime"), 0x00FF00},
    {QT_TRANSLATE_NOOP("rollvane::FontSetupDialog", "Yellow"), 0x00FFFF},
    {QT_TRANSLATE_NOOP("rollvane::FontSetupDialog", "Blue"), 0xFF0000},
    {QT_TRANSLATE_NOOP("rollvane::FontSetupDialog", "Fuchsia"), 0xFF00FF},
    {QT_TRANSLATE_NOOP("rollvane::FontSetupDialog", "Aqua"), 0xFFFF00},
    {QT_TRANSLATE_NOOP("rollvane::FontSetupDialog", "White"), 0xFFFFFF},
};
// The row after the standard colours; it has to equal their number.
constexpr int CustomIndex = 16;

QIcon Swatch(int32_t bgr) {
    QPixmap swatch(16, 12);
    swatch.fill(ScriptColour(bgr));
    return QIcon(swatch);
}

} // namespace

// An index out of range gives 0, which is also the value of Black, so the result alone does not
// tell the two apart.
int32_t FontSetupDialog::StandardColour(int index) {
    return index >= 0 && index < 16 ? Standard[index].bgr : 0;
}
QString FontSetupDialog::StandardColourName(int index) {
    // The untranslated name; the colour box shows the same name through tr().
    return index >= 0 && index < 16 ? QString::fromLatin1(Standard[index].name) : QString();
}

FontSetupDialog::FontSetupDialog(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("FontSetUp"));
    setWindowTitle(tr("Font Set-Up"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    fontName_ = new QLineEdit(this);
    fontName_->setObjectName(QStringLiteral("fontName"));
    fontList_ = new QListWidget(this);
    fontList_->setObjectName(QStringLiteral("fontList"));
    fontList_->addItems(QFontDatabase::families());
    fontList_->setMinimumHeight(140);
    auto* fontLabel = new QLabel(tr("&Font:"), this);
    fontLabel->setBuddy(fontName_);

    fontSize_ = new QDoubleSpinBox(this);
    fontSize_->setObjectName(QStringLiteral("fontSize"));
    // The box limits and rounds what setValues() gives it: a size of 2000 comes back from values()
    // as 1638.
    fontSize_->setRange(1, 1638);
    fontSize_->setDecimals(1);
    fontSize_->setSingleStep(1);
    auto* sizeLabel = new QLabel(tr("&Size:"), this);
    sizeLabel->setBuddy(fontSize_);

    bold_ = new QCheckBox(tr("&Bold"), this);
    bold_->setObjectName(QStringLiteral("bold"));
    italic_ = new QCheckBox(tr("&Italic"), this);
    italic_->setObjectName(QStringLiteral("italic"));
    underline_ = new QCheckBox(tr("&Underline"), this);
    underline_->setObjectName(QStringLiteral("underline"));
    strikethrough_ = new QCheckBox(tr("Stri&keout"), this);
    strikethrough_->setObjectName(QStringLiteral("strikethrough"));

    colour_ = new QComboBox(this);
    colour_->setObjectName(QStringLiteral("colour"));
    for (int i = 0; i < 16; ++i)
        colour_->addItem(Swatch(Standard[i].bgr), tr(Standard[i].name));
    colour_->addItem(Swatch(0), tr("Custom..."));
    auto* colourLabel = new QLabel(tr("&Colour:"), this);
    colourLabel->setBuddy(colour_);

    sample_ = new QLabel(QStringLiteral("AaBbYyZz"), this);
    sample_->setObjectName(QStringLiteral("sample"));
    sample_->setAlignment(Qt::AlignCenter);
    sample_->setMinimumSize(200, 60);
    // Without this the label would not paint the black background that updateSample() puts into
    // its palette.
    sample_->setAutoFillBackground(true);
    sample_->setFrameShape(QFrame::Panel);
    sample_->setFrameShadow(QFrame::Sunken);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* left = new QVBoxLayout;
    left->addWidget(fontLabel);
    left->addWidget(fontName_);
    left->addWidget(fontList_);
    auto* right = new QFormLayout;
    right->addRow(sizeLabel, fontSize_);
    auto* effects = new QGroupBox(tr("Effects"), this);
    auto* effectsLayout = new QVBoxLayout(effects);
    effectsLayout->addWidget(bold_);
    effectsLayout->addWidget(italic_);
    effectsLayout->addWidget(underline_);
    effectsLayout->addWidget(strikethrough_);
    right->addRow(effects);
    right->addRow(colourLabel, colour_);
    auto* top = new QHBoxLayout;
    top->addLayout(left, 3);
    top->addLayout(right, 2);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addWidget(new QLabel(tr("Sample"), this));
    all->addWidget(sample_);
    all->addWidget(buttons);

    connect(fontList_, &QListWidget::currentTextChanged, this, [this](const QString& family) {
        // The list and the name field set each other, and the comparison on each side ends the
        // exchange. The family is empty when the list has no current row; the name typed then
        // stays.
        if (!family.isEmpty() && fontName_->text() != family)
            fontName_->setText(family);
    });
    connect(fontName_, &QLineEdit::textChanged, this, [this](const QString& name) {
        // Matches the whole name without regard to case. If the list has "Courier" and "courier"
        // is typed, that row becomes current and the handler above rewrites the field as
        // "Courier". A name not in the list is kept as typed and leaves the list where it was.
        const auto matches = fontList_->findItems(name, Qt::MatchFixedString);
        if (!matches.isEmpty() && fontList_->currentItem() != matches.first())
            fontList_->setCurrentItem(matches.first());
        updateSample();
    });
    connect(fontSize_, &QDoubleSpinBox::valueChanged, this, &FontSetupDialog::updateSample);
    for (QCheckBox* box : {bold_, italic_, underline_, strikethrough_})
        connect(box, &QCheckBox::toggled, this, &FontSetupDialog::updateSample);
    // activated comes only from the user, so setColour() can move to the custom row without
    // opening the colour dialog. It also comes when the current row is chosen again, which lets a
    // custom colour be changed.
    connect(colour_, &QComboBox::activated, this, &FontSetupDialog::colourChosen);
    connect(colour_, &QComboBox::currentIndexChanged, this, &FontSetupDialog::updateSample);

    setValues(DefaultLook());
}

void FontSetupDialog::setValues(const TextLook& look) {
    fontName_->setText(look.FontName);
    fontSize_->setValue(look.PointSize);
    bold_->setChecked(look.Bold);
    italic_->setChecked(look.Italic);
    underline_->setChecked(look.Underline);
    strikethrough_->setChecked(look.Strikethrough);
    setColour(look.Colour);
    // Needed when the controls send no signal, as when one custom colour replaces another and the
    // row stays the same.
    updateSample();
}

TextLook FontSetupDialog::values() const {
    TextLook look;
    look.FontName = fontName_->text().trimmed();
    look.PointSize = fontSize_->value();
    look.Bold = bold_->isChecked();
    look.Italic = italic_->isChecked();
    look.Underline = underline_->isChecked();
    look.Strikethrough = strikethrough_->isChecked();
    const int index = colour_->currentIndex();
    // Any index that is not a standard row, -1 included, gives the custom colour.
    look.Colour = index >= 0 && index < 16 ? Standard[index].bgr : customColour_;
    return look;
}

// The OK button's connection to QDialog::accept arrives here because that method is virtual. A
// name of spaces alone counts as empty, as values() trims it.
void FontSetupDialog::accept() {
    if (fontName_->text().trimmed().isEmpty()) {
        // An empty name would leave the area without a font of its own while it keeps
        // the size and styles chosen here.
        QMessageBox::warning(this, windowTitle(),
                             QStringLiteral("No typeface is given. Type the name of a typeface "
                                            "or choose one from the list."));
        fontName_->setFocus();
        return;
    }
    QDialog::accept();
}

void FontSetupDialog::setColour(int32_t colour) {
    // Drops the top byte so that the comparison sees the colour alone: 0x010000FF becomes 0x0000FF
    // and selects Red, row 9.
    colour &= 0xFFFFFF;
    for (int i = 0; i < 16; ++i)
        if (Standard[i].bgr == colour) {
            colour_->setCurrentIndex(i);
            lastColourIndex_ = i;
            return;
        }
    // Set before the row changes, because that change runs updateSample(), which reads it.
    customColour_ = colour;
    colour_->setItemIcon(CustomIndex, Swatch(colour));
    colour_->setCurrentIndex(CustomIndex);
    lastColourIndex_ = CustomIndex;
}

// Standard rows are only remembered here; the sample has already followed through
// currentIndexChanged.
void FontSetupDialog::colourChosen(int index) {
    if (index != CustomIndex) {
        lastColourIndex_ = index;
        return;
    }
    // The colour dialog opens on the colour in use before: coming from row 9, it starts at red.
    const QColor start =
        ScriptColour(lastColourIndex_ < 16 ? Standard[lastColourIndex_].bgr : customColour_);
    const QColor picked =
        QColorDialog::getColor(start, this, tr("Custom Colour"), QColorDialog::DontUseNativeDialog);
    if (!picked.isValid()) {
        // Cancelled: back to the colour chosen before.
        colour_->setCurrentIndex(lastColourIndex_);
        return;
    }
    // A colour picked here stays on the custom row even if it equals a standard one; setColour()
    // would select the standard row for it.
    customColour_ = ScriptColourValue(picked);
    colour_->setItemIcon(CustomIndex, Swatch(customColour_));
    lastColourIndex_ = CustomIndex;
    // The box was already on the custom row while the colour was being picked, so no index change
    // will refresh the sample.
    updateSample();
}

void FontSetupDialog::updateSample() {
    const TextLook look = values();
    sample_->setFont(ScriptFont(look));
    // On black, as the text box shows it.
    QPalette pal = sample_->palette();
    pal.setColor(QPalette::Window, Qt::black);
    pal.setColor(QPalette::WindowText, ScriptColour(look.Colour));
    sample_->setPalette(pal);
}

} // namespace rollvane
