// What an operation gives back: a failure is never taken for success (not even one
// whose message came out empty), a cancel is neither, and a value travels only with
// success.

#include "core/model/result.h"
#include "tests/testsupport.h"

#include <QCoreApplication>

using namespace rollvane;

class TestResult : public QObject {
    Q_OBJECT
private slots:
    void states_data() {
        QTest::addColumn<int>("kind"); // 0 success, 1 failure, 2 failure without words, 3 cancel
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("failed");
        QTest::addColumn<bool>("cancelled");
        QTest::addColumn<QString>("error");
        QTest::newRow("success") << 0 << true << false << false << QString();
        QTest::newRow("failure") << 1 << false << true << false << QStringLiteral("disk full");
        QTest::newRow("failure without words")
            << 2 << false << true << false << QStringLiteral("failed");
        QTest::newRow("cancel") << 3 << false << false << true << QStringLiteral("cancelled");
    }
    void states() {
        QFETCH(int, kind);
        QFETCH(bool, ok);
        QFETCH(bool, failed);
        QFETCH(bool, cancelled);
        QFETCH(QString, error);
        const Result plain = kind == 0   ? Result()
                             : kind == 1 ? Result::Failure(QStringLiteral("disk full"))
                             : kind == 2 ? Result::Failure(QString())
                                         : Result::Cancelled();
        const ResultOf<QString> valued =
            kind == 0 ? ResultOf<QString>(QStringLiteral("made")) : ResultOf<QString>(plain);
        for (const Result& r : {plain, Result(valued)}) {
            QCOMPARE(r.ok(), ok);
            QCOMPARE(bool(r), ok);
            QCOMPARE(r.failed(), failed);
            QCOMPARE(r.cancelled(), cancelled);
            QCOMPARE(r.error(), error);
        }
        QCOMPARE(*valued, ok ? QStringLiteral("made") : QString());
    }
};

ROLLVANE_CORE_TEST_MAIN(TestResult)
#include "tst_result.moc"
