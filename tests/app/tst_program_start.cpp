// The program itself, started as a user starts it, with a value file named on its command line:
// it must come through its start-up notice into its event loop, which is when it opens the file,
// and go on running. On a display of its own where one can be made, also with and without a
// session bus, which the start connects to while the application object is made.
#include <sys/inotify.h>
#include <unistd.h>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// A helper process whose first line of output is what the test needs (a display number, a bus
// address); ended with the test, asked first, so that it takes its sockets and lock files away.
class Service {
  public:
    ~Service() {
        if (process_.state() == QProcess::NotRunning) return;
        process_.terminate();
        if (process_.waitForFinished(5000)) return;
        process_.kill();
        process_.waitForFinished(5000);
    }
    // Starts `program` and returns its first line, or an empty text when it gave none.
    QString Start(const QString& program, const QStringList& arguments) {
        process_.start(program, arguments);
        if (!process_.waitForStarted(5000)) return {};
        while (!process_.canReadLine())
            if (!process_.waitForReadyRead(10000)) return {};
        return QString::fromLocal8Bit(process_.readLine()).trimmed();
    }

  private:
    QProcess process_;
};

// The start-up notice's three waits of a second, before which no file opens.
constexpr qint64 kNoticeMilliseconds = 3000;

// Whether an open of the watched file was reported, waiting up to `ms`.
bool WaitForOpen(int watch, int ms) {
    for (int waited = 0; waited <= ms; waited += 20) {
        alignas(inotify_event) char events[4096];
        if (::read(watch, events, sizeof(events)) > 0) return true;
        QTest::qWait(20);
    }
    return false;
}

// Names no session bus. Under the sanitizer, a bus address where nothing listens instead: the
// bus library forks to look for a bus where none is named, and this compiler's sanitizer runtime
// can leave the forked child waiting for ever on a lock another thread held (the whole start then
// waits for it); the plain build keeps the search.
void WithoutSessionBus(QProcessEnvironment& environment) {
#ifdef __SANITIZE_ADDRESS__
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                       QStringLiteral("unix:path=/nonexistent/korvanti-no-bus"));
#else
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
#endif
}

}  // namespace

class TestProgramStart : public QObject {
    Q_OBJECT

  private slots:
    void comesUpAndRunsOn_data();
    void comesUpAndRunsOn();
    void answersVersionWithoutADisplay();
    void namesAfterTheEndOfOptionsAreFiles_data();
    void namesAfterTheEndOfOptionsAreFiles();
};

void TestProgramStart::comesUpAndRunsOn_data() {
    QTest::addColumn<bool>("display");
    QTest::addColumn<bool>("bus");
    QTest::newRow("offscreen") << false << false;
    QTest::newRow("display, no session bus") << true << false;
    QTest::newRow("display and session bus") << true << true;
}

void TestProgramStart::comesUpAndRunsOn() {
    QFETCH(bool, display);
    QFETCH(bool, bus);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("start.kvt"));
    QVERIFY(QFile::copy(QStringLiteral(KORVANTI_TEST_DATA "/defaults.kvt"), file));
    const QString runtime = dir.filePath(QStringLiteral("runtime"));
    QVERIFY(QDir().mkdir(runtime));
    QVERIFY(QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    WithoutSessionBus(environment);
    Service server, daemon;
    if (display) {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty()) QSKIP("no Xvfb to make a display with");
        const QString number = server.Start(
            xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                   QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                   QStringLiteral("tcp")});
        QVERIFY2(!number.isEmpty(), "Xvfb gave no display");
        environment.insert(QStringLiteral("DISPLAY"), QLatin1Char(':') + number);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    }
    if (bus) {
        const QString dbus = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (dbus.isEmpty()) QSKIP("no bus daemon to start a session bus with");
        const QString address =
            daemon.Start(dbus, {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                QStringLiteral("--print-address=1")});
        QVERIFY2(!address.isEmpty(), "the bus daemon gave no address");
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
    }

    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    QVERIFY(watch >= 0);
    const auto closeWatch = qScopeGuard([watch] { ::close(watch); });
    QVERIFY(::inotify_add_watch(watch, QFile::encodeName(file).constData(), IN_OPEN) >= 0);

    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer sinceStart;
    sinceStart.start();
    program.start(QStringLiteral(KORVANTI_PROGRAM), {file});
    QVERIFY2(program.waitForStarted(10000), qPrintable(program.errorString()));
    // The notice takes three seconds; the file opens once the event loop runs.
    QVERIFY2(WaitForOpen(watch, 20000), "the program did not get to opening its file");
    QVERIFY2(sinceStart.elapsed() >= kNoticeMilliseconds, "the file opened during the notice");
    QVERIFY2(!program.waitForFinished(500),
             qPrintable(QStringLiteral("ended with %1").arg(program.exitCode())));
    program.terminate();
    QVERIFY(program.waitForFinished(10000));
}

// "--version" is answered before the toolkit looks for a display: with the X11 platform asked
// for and no display to be found, the program would otherwise end with a failure.
void TestProgramStart::answersVersionWithoutADisplay() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(KORVANTI_PROGRAM), {QStringLiteral("--version")});
    QVERIFY2(program.waitForFinished(10000), qPrintable(program.errorString()));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.readAllStandardOutput(), QByteArray("KORVANTI 1.8\n"));
    QCOMPARE(program.exitCode(), 0);
}

void TestProgramStart::namesAfterTheEndOfOptionsAreFiles_data() {
    QTest::addColumn<QStringList>("names");  // the first is the file
    QTest::newRow("a toolkit option") << QStringList{QStringLiteral("-reverse")};
    QTest::newRow("a toolkit option with its value")
        << QStringList{QStringLiteral("-style"), QStringLiteral("fusion")};
}

// Qt's options before a "--" are still the toolkit's: without "-platform offscreen" the program
// would find no display here. A name after it is a file even where Qt knows it as an option.
void TestProgramStart::namesAfterTheEndOfOptionsAreFiles() {
    QFETCH(QStringList, names);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(names.first());
    QVERIFY(QFile::copy(QStringLiteral(KORVANTI_TEST_DATA "/defaults.kvt"), file));
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    QVERIFY(watch >= 0);
    const auto closeWatch = qScopeGuard([watch] { ::close(watch); });
    QVERIFY(::inotify_add_watch(watch, QFile::encodeName(file).constData(), IN_OPEN) >= 0);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QLatin1String(variable));
    WithoutSessionBus(environment);
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(dir.path());
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer sinceStart;
    sinceStart.start();
    program.start(QStringLiteral(KORVANTI_PROGRAM),
                  QStringList{QStringLiteral("-platform"), QStringLiteral("offscreen"),
                              QStringLiteral("--")} +
                      names);
    QVERIFY2(program.waitForStarted(10000), qPrintable(program.errorString()));
    QVERIFY2(WaitForOpen(watch, 20000), "the program did not open the file named after \"--\"");
    QVERIFY2(sinceStart.elapsed() >= kNoticeMilliseconds, "the file opened during the notice");
    QVERIFY2(!program.waitForFinished(500),
             qPrintable(QStringLiteral("ended with %1").arg(program.exitCode())));
    program.terminate();
    QVERIFY(program.waitForFinished(10000));
}

QTEST_GUILESS_MAIN(TestProgramStart)
#include "tst_program_start.moc"
