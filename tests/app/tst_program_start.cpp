// The program itself, started as a user starts it: it must come up, show its start-up notice and
// go on running; a crash or a fatal error during the start fails.
#include <QProcess>
#include <QTest>

class TestProgramStart : public QObject {
    Q_OBJECT

  private slots:
    void comesUpAndRunsOn();
};

void TestProgramStart::comesUpAndRunsOn() {
    QProcess program;
    program.setProgram(QStringLiteral(KORVANTI_PROGRAM));
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start();
    QVERIFY2(program.waitForStarted(10000), qPrintable(program.errorString()));
    // Past the notice's three seconds and into the event loop.
    QVERIFY2(!program.waitForFinished(4500),
             qPrintable(QStringLiteral("ended with %1").arg(program.exitCode())));
    QCOMPARE(program.state(), QProcess::Running);
    program.terminate();
    QVERIFY(program.waitForFinished(10000));
}

QTEST_GUILESS_MAIN(TestProgramStart)
#include "tst_program_start.moc"
