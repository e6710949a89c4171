#include "tests/core/roll/fakeclock.h"
#include "tests/testsupport.h"

#include "core/roll/rollengine.h"

#include <QCoreApplication>
#include <QRandomGenerator>

using namespace rollvane;

class TestRollEngine : public QObject {
    Q_OBJECT
private slots:
    void startsHaltedAtStart() {
        FakeClock c;
        RollEngine e(c.clock());
        c.advanceMs(10000);
        QCOMPARE(e.rollTop(), 3000);
        QVERIFY(e.isHalted());
        QCOMPARE(e.drawnRollTop(), 3000.0);
    }

    // The roll has moved 25 * floor(t / T) whatever the timer did: no timer at all,
    // a timer firing late by random amounts, or one firing much too often.
    void lateTimerLosesNoTicks_data() {
        QTest::addColumn<int>("interval");
        QTest::addColumn<double>("runMs");
        QTest::addColumn<int>("pattern"); // 0 no calls, 1 late calls, 2 calls every 0.3 ms
        for (int pattern = 0; pattern < 3; ++pattern) {
            const char* name[] = {"untimed", "late", "busy"};
            QTest::addRow("5ms %s", name[pattern]) << 5 << 1003.0 << pattern;
            QTest::addRow("100ms %s", name[pattern]) << 100 << 999.9 << pattern;
            QTest::addRow("100ms exact %s", name[pattern]) << 100 << 1000.0 << pattern;
            QTest::addRow("200ms %s", name[pattern]) << 200 << 12345.0 << pattern;
            QTest::addRow("short %s", name[pattern]) << 10 << 9.99 << pattern;
        }
    }
    void lateTimerLosesNoTicks() {
        QFETCH(int, interval);
        QFETCH(double, runMs);
        QFETCH(int, pattern);
        FakeClock c;
        RollEngine e(c.clock());
        e.run(interval);
        const qint64 end = *c.ns + qint64(runMs * 1e6);
        QRandomGenerator rng(42);
        if (pattern == 1) {
            // Each firing comes late by up to 3 intervals, then the timer is re-armed.
            while (*c.ns < end) {
                const qint64 step =
                    qint64(interval) * 1000000 + rng.bounded(3 * interval * 1000000);
                *c.ns = std::min(end, *c.ns + step);
                e.advance();
            }
        } else if (pattern == 2) {
            while (*c.ns < end) {
                *c.ns = std::min(end, *c.ns + 300000);
                e.advance();
            }
        }
        *c.ns = end;
        const int expected = 3000 - 25 * int(std::floor(runMs / interval + 1e-9));
        QCOMPARE(e.rollTop(), expected);
    }

    // The picture glides from the tick before the last to the last one: it never shows a
    // place the roll has not reached, and a halt leaves it where it stands.
    void drawnPositionFollowsTime() {
        FakeClock c;
        RollEngine e(c.clock());
        e.run(100);
        c.advanceMs(40);
        QCOMPARE(e.rollTop(), 3000);
        QCOMPARE(e.drawnRollTop(), 3000.0); // waits for the first tick
        c.advanceMs(60);
        QCOMPARE(e.rollTop(), 2975);
        QCOMPARE(e.drawnRollTop(), 3000.0);
        c.advanceMs(150);
        QCOMPARE(e.rollTop(), 2950);
        QCOMPARE(e.drawnRollTop(), 2950 + 12.5); // half way from 2975 to 2950
        e.halt();
        QCOMPARE(e.drawnRollTop(), 2950 + 12.5);
        c.advanceMs(1000);
        QCOMPARE(e.rollTop(), 2950);
        QCOMPARE(e.drawnRollTop(), 2950 + 12.5);
        QCOMPARE(e.untilNextTick(), qint64(-1));
        // Running again goes on from the point the tick had reached (50 ms of 100): the
        // picture glides on from where it stood and the next tick falls due 50 ms later.
        e.run(100);
        QCOMPARE(e.drawnRollTop(), 2950 + 12.5);
        QCOMPARE(e.untilNextTick(), qint64(50'000'000));
        c.advanceMs(25);
        QCOMPARE(e.drawnRollTop(), 2950 + 6.25);
        c.advanceMs(25);
        QCOMPARE(e.rollTop(), 2925);
        QCOMPARE(e.drawnRollTop(), 2950.0);
        // A jump shows its new place at once, without a glide.
        e.shiftRollTop(1450);
        QCOMPARE(e.drawnRollTop(), 2925 + 1450.0);
        c.advanceMs(30);
        e.setRollTop(3000);
        QCOMPARE(e.drawnRollTop(), 3000.0);
    }

    // Frame by frame (every millisecond) through halts, runs and speed changes: the drawn
    // top never rises above the roll top, never falls more than one step behind it, and
    // never moves down except when a jump moves the roll down.
    void drawnTopNeverStepsBack_data() {
        QTest::addColumn<QStringList>("commands"); // "ms:command" in time order
        auto L = [](std::initializer_list<const char*> items) {
            QStringList out;
            for (const char* s : items)
                out << QString::fromLatin1(s);
            return out;
        };
        QTest::newRow("pause and resume")
            << L({"0:run100", "1040:halt", "1500:run100", "1530:halt", "1531:run100", "2200:halt"});
        QTest::newRow("play while running")
            << L({"0:run100", "260:run100", "330:run100", "399:run100", "401:run100", "900:halt"});
        QTest::newRow("speed changes") << L({"0:run100", "250:run5", "317:run200", "555:run20",
                                             "601:run5", "700:run200", "950:halt"});
        QTest::newRow("fast pauses")
            << L({"0:run5", "12:halt", "13:run5", "27:run5", "31:halt", "40:run200", "90:halt"});
        QTest::newRow("jumps") << L({"0:run100", "350:back", "420:forward", "480:restart",
                                     "530:halt", "560:back", "700:run100", "960:halt"});
    }
    void drawnTopNeverStepsBack() {
        QFETCH(QStringList, commands);
        FakeClock c;
        RollEngine e(c.clock());
        double last = e.drawnRollTop();
        int next = 0;
        for (int ms = 0; ms <= 3000; ++ms) {
            bool movedDown = false;
            while (next < commands.size() && commands[next].section(u':', 0, 0).toInt() == ms) {
                const QString command = commands[next++].section(u':', 1);
                if (command.startsWith(u"run"))
                    e.run(command.mid(3).toInt());
                else if (command == u"halt")
                    e.halt();
                else if (command == u"back") {
                    e.run(100);
                    e.shiftRollTop(1450);
                    movedDown = true;
                } else if (command == u"forward") {
                    e.run(100);
                    e.shiftRollTop(-1450);
                } else if (command == u"restart") {
                    e.run(100);
                    e.setRollTop(3000);
                    movedDown = true;
                }
            }
            const double drawn = e.drawnRollTop();
            const int top = e.rollTop();
            QVERIFY2(
                drawn >= top && drawn <= top + 25,
                qPrintable(
                    QStringLiteral("%1 ms: drawn %2, roll top %3").arg(ms).arg(drawn).arg(top)));
            if (!movedDown)
                QVERIFY2(
                    drawn <= last,
                    qPrintable(
                        QStringLiteral("%1 ms: drawn %2 after %3").arg(ms).arg(drawn).arg(last)));
            last = drawn;
            c.advanceMs(1);
        }
    }

    // However the roll is paused and played, it has moved 25 * floor(running time / T): a
    // pause and a Play on a running roll lose none of the tick they fall in, so the roll
    // keeps with a sound that holds its sample through a pause.
    void pausesCostNoTime_data() {
        QTest::addColumn<int>("interval");
        QTest::addColumn<QList<int>>("steps"); // ms running, ms halted, running, halted, ...
        QTest::addColumn<QList<int>>("plays"); // ms into a run at which Play is pressed again
        QTest::newRow("one pause mid-tick") << 100 << QList<int>{170, 300, 130} << QList<int>{};
        QTest::newRow("pauses of 50 ms to 5 s")
            << 100 << QList<int>{1070, 50, 1030, 300, 1090, 1000, 1010, 5000, 1055} << QList<int>{};
        QTest::newRow("many short pauses")
            << 100 << QList<int>{33, 1, 33, 1, 33, 1, 33, 1, 33, 1, 33, 1, 1} << QList<int>{};
        QTest::newRow("slowest speed") << 200 << QList<int>{199, 10, 199, 10, 3} << QList<int>{};
        QTest::newRow("fastest speed") << 5 << QList<int>{1003, 7, 1002} << QList<int>{};
        QTest::newRow("Play on a running roll")
            << 100 << QList<int>{1000} << QList<int>{30, 260, 399, 401, 777};
    }
    void pausesCostNoTime() {
        QFETCH(int, interval);
        QFETCH(QList<int>, steps);
        QFETCH(QList<int>, plays);
        FakeClock c;
        RollEngine e(c.clock());
        int running = 0;
        for (int i = 0; i < steps.size(); ++i) {
            if (i % 2 == 0) {
                e.run(interval);
                int at = 0;
                for (int p : plays) {
                    c.advanceMs(p - at);
                    at = p;
                    e.run(interval);
                }
                c.advanceMs(steps[i] - at);
                running += steps[i];
            } else {
                e.halt();
                c.advanceMs(steps[i]);
                QCOMPARE(e.rollTop(), 3000 - 25 * (running / interval));
            }
        }
        QCOMPARE(e.rollTop(), 3000 - 25 * (running / interval));
    }

    void operationsActAtOnce() {
        FakeClock c;
        RollEngine e(c.clock());
        e.run(100);
        c.advanceMs(250);
        // A jump shows the new roll top; the time already run is not lost first.
        e.shiftRollTop(1450);
        QCOMPARE(e.rollTop(), 3000 - 50 + 1450);
        e.setRollTop(3000);
        QCOMPARE(e.rollTop(), 3000);
        // Put in a place, the roll starts over: the count of its interval too. A run at the
        // interval it runs at keeps the count.
        c.advanceMs(30);
        e.run(100);
        QCOMPARE(e.drawnRollTop(), 3000.0);
        QCOMPARE(e.untilNextTick(), qint64(70'000'000));
        c.advanceMs(69);
        QCOMPARE(e.rollTop(), 3000);
        c.advanceMs(1);
        QCOMPARE(e.rollTop(), 2975);
        // Another interval starts the count again.
        c.advanceMs(40);
        e.run(50);
        QCOMPARE(e.untilNextTick(), qint64(50'000'000));
        QCOMPARE(e.interval(), 50);
        e.run(0);
        QVERIFY(e.isHalted());
    }

    void noBounds() {
        FakeClock c;
        RollEngine e(c.clock());
        for (int i = 0; i < 3; ++i)
            e.shiftRollTop(1450);
        QCOMPARE(e.rollTop(), 3000 + 3 * 1450);
        e.setRollTop(-25300);
        e.run(5);
        c.advanceMs(1000);
        QCOMPARE(e.rollTop(), -25300 - 200 * 25);
    }

    void frozenDuringAHandler() {
        FakeClock c;
        RollEngine e(c.clock());
        e.run(5);
        {
            FrozenRoll frozen(e);
            const int before = e.rollTop();
            c.advanceMs(50);
            QCOMPARE(e.rollTop(), before);
            e.shiftRollTop(-1450);
            QCOMPARE(e.rollTop(), before - 1450);
        }
        // Afterwards the time that passed is caught up.
        QCOMPARE(e.rollTop(), 3000 - 1450 - 10 * 25);
    }

    void endPositions_data() {
        QTest::addColumn<int>("areaCount");
        QTest::addColumn<int>("end");
        const int ends[] = {0,      -1450,  -2900,  -4350,  -5800,  -7250,  -8700,
                            -10150, -11600, -13050, -14600, -16250, -18500, -19800};
        for (int n = 2; n <= 15; ++n)
            QTest::addRow("%d areas", n) << n << ends[n - 2];
        QTest::addRow("1 area keeps") << 1 << 777;
        QTest::addRow("0 keeps") << 0 << 777;
        QTest::addRow("16 keeps") << 16 << 777;
    }
    void endPositions() {
        QFETCH(int, areaCount);
        QFETCH(int, end);
        QCOMPARE(roll::EndPosition(areaCount, 777), end);
    }
};

ROLLVANE_CORE_TEST_MAIN(TestRollEngine)
#include "tst_rollengine.moc"
