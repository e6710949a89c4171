// The editor and its windows in German and French: their captions and messages are the
// translations, and no text is cut off by the windows' fixed sizes. English is the
// source: its row checks the same fit, so the check itself is not too strict.

#include "app/translations.h"
#include "app/windowflow.h"
#include "editor/setupwindow.h"
#include "help/aboutwindow.h"
#include "help/helpstartwindow.h"
#include "settings/settingswindow.h"
#include "tests/platform/fakesoundsystem.h"
#include "tests/testsupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTimer>
#include <QTranslator>

using namespace rollvane;

namespace {

// The words of a text as drawn: without its mnemonic marker.
QString Shown(QString text) {
    // An ampersand goes only when no second one follows it: "&Load" is measured as "Load", and "A
    // && B" as "A & B", which is what Qt draws for it.
    return text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
}

// Every label and button of `window` whose text does not fit in it, as "name: text".
QStringList CutTexts(QWidget* window) {
    // Stays empty when every text fits, so a test can check for emptiness and print the joined
    // list when it fails.
    QStringList cut;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // isVisibleTo leaves out controls hidden within the window, and gives the same answer
        // whether or not the window itself is on screen.
        if (!w->isVisibleTo(window))
            continue;
        // Measured in the widget's own font, since controls of one window can differ in font and
        // size.
        const QFontMetrics fm(w->font());
        if (auto* label = qobject_cast<QLabel*>(w); label && !label->text().isEmpty()) {
            // The contents rectangle leaves out the label's frame and margins, where no text is
            // drawn.
            const QRect room = label->contentsRect();
            // A wrapping label is as wide as its room by nature, so its height at that width
            // decides. One that does not wrap must fit in width and also have room for one line's
            // height.
            const bool fits = label->wordWrap()
                                  ? label->heightForWidth(room.width()) <= room.height()
                                  : fm.horizontalAdvance(Shown(label->text())) <= room.width() &&
                                        fm.height() <= room.height();
            if (!fits)
                cut << label->objectName() + QStringLiteral(": ") + label->text();
        } else if (auto* button = qobject_cast<QAbstractButton*>(w);
                   button && !button->text().isEmpty()) {
            int room = button->width();
            // The indicator and the gap beside it are taken from the style, because the text of a
            // check box or radio button starts only after them.
            if (qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button))
                room -= button->style()->pixelMetric(QStyle::PM_IndicatorWidth) +
                        button->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
            else
                room -= 4; // the push button's frame
            // A text exactly as wide as the room still fits; one pixel more is reported.
            if (fm.horizontalAdvance(Shown(button->text())) > room)
                cut << button->objectName() + QStringLiteral(": ") + button->text();
        }
    }
    return cut;
}

} // namespace

// Each data row is a language: the same walk through the editor, player, message box, settings,
// about and help windows runs once per row, with a new WindowFlow each time.
class TestTranslations : public QObject {
    Q_OBJECT

private slots:
    // Runs after every row, also after a failed one, so that no row sees the translators of the
    // one before. They are found as children of the application; findChildren returns its own
    // list, so deleting them inside the loop does not disturb it.
    void cleanup() {
        for (QTranslator* t : qApp->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(t);
            delete t;
        }
        // The default locale belongs to the whole process, so it is put back too.
        QLocale::setDefault(QLocale::c());
    }

    // The locale comes first, then the texts expected in it, in the order the test meets them,
    // except that the player's accessible name is checked before the question.
    void windowsInTheUsersLanguage_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("newQuestion");
        QTest::addColumn<QString>("settingsCaption");
        QTest::addColumn<QString>("playerButtons");
        QTest::newRow("English") << QStringLiteral("en_GB") << QStringLiteral("Set-Up")
                                 << QStringLiteral("Do You want to cancel current script and "
                                                   "start a new one?")
                                 << QStringLiteral("Settings") << QStringLiteral("Player buttons");
        QTest::newRow("German") << QStringLiteral("de_DE") << QStringLiteral("Einrichten")
                                << QStringLiteral("Möchten Sie das aktuelle Skript verwerfen "
                                                  "und ein neues beginnen?")
                                << QStringLiteral("Optionen") << QStringLiteral("Player-Tasten");
        QTest::newRow("French") << QStringLiteral("fr_FR") << QStringLiteral("Montage")
                                << QStringLiteral("Voulez-vous abandonner le script actuel et "
                                                  "en commencer un nouveau ?")
                                << QStringLiteral("Réglages")
                                << QStringLiteral("Boutons du lecteur");
    }
    void windowsInTheUsersLanguage() {
        QFETCH(QString, locale);
        QFETCH(QString, caption);
        QFETCH(QString, newQuestion);
        QFETCH(QString, settingsCaption);
        QFETCH(QString, playerButtons);
        // Locale and translators are set before the first window is made: a tr() text is looked up
        // when the call runs, so one fetched earlier would still be English.
        QLocale::setDefault(QLocale(locale));
        InstallTranslations(*qApp, QStringLiteral(ROLLVANE_QM_FOLDER));

        FakeSoundSystem sound;
        WindowFlow flow(sound);
        flow.start();
        SetupWindow* editor = flow.editor();
        QVERIFY(editor);
        QCOMPARE(editor->windowTitle(), caption);
        QVERIFY2(CutTexts(editor).isEmpty(), qPrintable(CutTexts(editor).join(u'\n')));
        // The player, made hidden once the editor has been painted, speaks the same language.
        QTRY_VERIFY(flow.player());
        QVERIFY(!flow.player()->isVisible());
        auto* bar = flow.player()->findChild<QWidget*>(QStringLiteral("Picture2"));
        QVERIFY(bar);
        QCOMPARE(bar->accessibleName(), playerButtons);

        // The New question, as the message box shows it.
        QString asked;
        // The message box runs its own event loop inside click(), which returns only when the box
        // is answered. The timer fires within that loop, notes the text and presses No.
        QTimer poll;
        connect(&poll, &QTimer::timeout, editor, [&asked] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                asked = box->text();
                box->button(QMessageBox::No)->click();
            }
        });
        poll.start(10);
        editor->findChild<QPushButton*>(QStringLiteral("Command4"))->click();
        poll.stop();
        // Still empty if no box came up, so a missing question fails here as well.
        QCOMPARE(asked, newQuestion);

        flow.openSettings();
        QVERIFY(flow.settings());
        QCOMPARE(flow.settings()->windowTitle(), settingsCaption);
        QVERIFY2(CutTexts(flow.settings()).isEmpty(),
                 qPrintable(CutTexts(flow.settings()).join(u'\n')));
        flow.settings()->close();

        flow.openAbout();
        QTRY_VERIFY(flow.about());
        QVERIFY2(CutTexts(flow.about()).isEmpty(), qPrintable(CutTexts(flow.about()).join(u'\n')));
        flow.about()->close();

        flow.openHelp();
        HelpStartWindow* help = flow.help();
        QVERIFY(help);
        QVERIFY2(CutTexts(help).isEmpty(), qPrintable(CutTexts(help).join(u'\n')));
        // Topics are opened one at a time: each is checked, closed and awaited until openTopic()
        // is null, so the next round cannot pick up the window of the round before.
        for (int t = 0; t < HelpTopicCount; ++t) {
            help->showTopic(HelpTopic(t));
            QWidget* topic = help->openTopic();
            QVERIFY(topic);
            QVERIFY2(CutTexts(topic).isEmpty(), qPrintable(CutTexts(topic).join(u'\n')));
            topic->close();
            QTRY_VERIFY(!help->openTopic());
        }
    }
};

ROLLVANE_TEST_MAIN(TestTranslations)
#include "tst_translations.moc"
