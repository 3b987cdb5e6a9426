/*
 * Drives ReadValueFile and WriteValueFile against real files in a temporary folder and checks the
 * bytes on disk, the German error messages, the entries left in the folder and the descriptors
 * left open. Many failures are injected: a FaultyFiles object is told which call shall fail, is
 * handed to the code under test and is asked afterwards what was called. Other tests go through
 * SystemFiles, for links, permissions, a full disk and a named pipe. WriteBytes and Image prepare
 * the starting file, and Sample supplies records that differ in one number.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "faulty_files.h"
#include "file_support.h"
#include "gearing/numbers.h"
#include "valuefile/access.h"
#include "valuefile/filefailure.h"

using korvanti::Failure;
using korvanti::OpenMode;
using korvanti::ValueRecord;
using korvanti::testing::Call;
using korvanti::testing::FaultyFiles;
using korvanti::testing::MessageOf;
using korvanti::testing::ReadBytes;

// addColumn and QFETCH carry Call values by way of QVariant, which needs the type known to Qt's
// metatype system.
Q_DECLARE_METATYPE(Call)
Q_DECLARE_METATYPE(OpenMode)

namespace {

// The pinion count alone tells two samples apart. Several save tests use Sample(1) as the old
// content and Sample(2) as the new one, so a single comparison shows which of them is on disk.
// Fields not set here keep the values ValueRecord starts with.
ValueRecord Sample(std::int32_t pinion = 17) {
    ValueRecord record;
    record.Title = "Neu";
    record.PinionTeeth = pinion;
    record.PrimaryRatio = 1.84;
    return record;
}

// Goes through QFile and not through WriteValueFile, so the starting state does not depend on the
// code being tested. QVERIFY and QCOMPARE return from this function alone, which is why it must be
// void; the calling test runs on, already marked as failed.
void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The expected bytes come from EncodeRecord itself, so comparisons with an image test the handling
// of files and not the layout of the record.
QByteArray Image(const ValueRecord& record) {
    const korvanti::RecordBytes bytes = korvanti::EncodeRecord(record);
    // The length must be passed along: a small number such as 17 in a 32-bit field contains zero
    // bytes, at which a plain C string would end.
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

// Turns a Qt path into the byte string the file system uses, which is the form the functions under
// test take.
std::string Native(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// Hidden entries are included so that a temporary file left behind under a dotted name is noticed.
// Sorting by name gives a fixed order to compare with.
QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

}  // namespace

// Qt Test runs the private slots as tests. A slot ending in _data supplies the rows for the slot
// of the same name, and init runs again before each test and each row.
class TestAccess : public QObject {
    Q_OBJECT
  private slots:
    void init();

    void messageTable_data();
    void messageTable();
    void readsFirstRecord_data();
    void readsFirstRecord();
    void shortFile_data();
    void shortFile();
    void missingNames_data();
    void missingNames();
    void readOnlyFileOpens();
    void readFailureClosesFile_data();
    void readFailureClosesFile();
    void readsInPieces();

    void writesNewFile();
    void replacesLongerFile();
    void keepsPermissions();
    void writesThroughLink();
    void saveFailureKeepsOldFile_data();
    void saveFailureKeepsOldFile();
    void writeWithoutProgressIsDiskFull();
    void saveIntoMissingFolder();
    void writeProtectedTarget();
    void writeProtectedTargetForReal();
    void folderWithoutNewFiles();
    void folderWithoutNewFilesFailingWrite();
    void newFileInFolderWithoutNewFiles_data();
    void newFileInFolderWithoutNewFiles();
    void specialFileWrittenInPlace();
    void refusalsThatStillSave_data();
    void refusalsThatStillSave();
    void realDiskFull();
    void namedPipeNeverWaits();

  private:
    // Assigning a new folder destroys the previous one, and QTemporaryDir then deletes it with its
    // contents.
    std::unique_ptr<QTemporaryDir> dir_;
    QString Path(const QString& name) const { return dir_->filePath(name); }
};

void TestAccess::init() {
    // A fresh folder per test, so leftovers are seen.
    dir_ = std::make_unique<QTemporaryDir>();
    // A failed check in init keeps the test function from running, so no test works with a folder
    // that does not exist.
    QVERIFY(dir_->isValid());
}

void TestAccess::messageTable_data() {
    QTest::addColumn<int>("error");
    QTest::addColumn<bool>("folderExists");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing file") << ENOENT << true << "Datei nicht gefunden";
    // ENOENT alone does not tell whether the file or its folder is missing. folderExists decides:
    // true gives the message for a missing file, false the one for a bad name.
    QTest::newRow("missing folder") << ENOENT << false << "Ungültiger Dateiname";
    QTest::newRow("not a folder") << ENOTDIR << true << "Ungültiger Dateiname";
    QTest::newRow("name too long") << ENAMETOOLONG << true << "Ungültiger Dateiname";
    QTest::newRow("access") << EACCES << true << "Dateizugriff verweigert";
    QTest::newRow("permission") << EPERM << true << "Dateizugriff verweigert";
    QTest::newRow("read-only medium") << EROFS << true << "Dateizugriff verweigert";
    QTest::newRow("folder") << EISDIR << true << "Dateizugriff verweigert";
    QTest::newRow("process files") << EMFILE << true << "Zu viele geöffnete Dateien";
    QTest::newRow("system files") << ENFILE << true << "Zu viele geöffnete Dateien";
    QTest::newRow("disk full") << ENOSPC << true << "Zu wenig Speicherplatz";
    QTest::newRow("quota") << EDQUOT << true << "Zu wenig Speicherplatz";
    // Errors without wording of their own are shown by number; EIO is 5 on Linux.
    QTest::newRow("other") << EIO << true << "E/A-Fehler 5";
    QTest::newRow("other, unknown") << 1234 << true << "E/A-Fehler 1234";
}

void TestAccess::messageTable() {
    QFETCH(int, error);
    QFETCH(bool, folderExists);
    QFETCH(QString, message);
    // The message arrives as UTF-8, which fromStdString decodes, so the umlauts compare correctly.
    QCOMPARE(QString::fromStdString(korvanti::FileFailureMessage(error, folderExists)), message);
}

// The column holds the bytes that follow the first record. A record has 184 bytes, so 16 more make
// the file of 200 and 184 more give room for a second record.
void TestAccess::readsFirstRecord_data() {
    QTest::addColumn<int>("extra");
    QTest::newRow("exactly one record") << 0;
    QTest::newRow("200 bytes") << 16;
    QTest::newRow("two records") << 184;
}

void TestAccess::readsFirstRecord() {
    QFETCH(int, extra);
    const QString path = Path("werte.kvt");
    // The filler differs from what a record of small numbers holds, and the result must still
    // equal the first record alone: what follows it is neither an error nor part of the result.
    WriteBytes(path, Image(Sample(15)) + QByteArray(extra, '\x55'));
    FaultyFiles files;
    const ValueRecord record = korvanti::ReadValueFile(Native(path), files);
    QVERIFY(record == Sample(15));
    QVERIFY(files.OpenDescriptors().empty());
}

// All sizes lie below the 184 bytes of a record, from one byte short down to nothing. An empty
// file is treated like any other short one and does not yield a default record.
void TestAccess::shortFile_data() {
    QTest::addColumn<int>("size");
    QTest::newRow("183 bytes") << 183;
    QTest::newRow("one byte") << 1;
    QTest::newRow("empty") << 0;
}

void TestAccess::shortFile() {
    QFETCH(int, size);
    const QString path = Path("kurz.kvt");
    WriteBytes(path, Image(Sample()).left(size));
    FaultyFiles files;
    QCOMPARE(MessageOf([&] { korvanti::ReadValueFile(Native(path), files); }),
             "Versuch hinter dem Dateiende zu lesen");
    // The descriptor must be released on the failure path too, where the function is left by an
    // exception.
    QVERIFY(files.OpenDescriptors().empty());
}

void TestAccess::missingNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing file") << "fehlt.kvt"
                                  << "Datei nicht gefunden";
    QTest::newRow("missing folder") << "kein/ordner/fehlt.kvt"
                                    << "Ungültiger Dateiname";
    QTest::newRow("file as folder") << "datei.kvt/fehlt.kvt"
                                    << "Ungültiger Dateiname";
    // 300 characters exceed the 255 bytes that common file systems allow for one name, so the
    // refusal comes from the system itself.
    QTest::newRow("name too long") << QString(300, 'n') << "Ungültiger Dateiname";
    QTest::newRow("a folder") << "ordner"
                              << "Dateizugriff verweigert";
}

void TestAccess::missingNames() {
    QFETCH(QString, name);
    QFETCH(QString, message);
    // The plain file serves the row that uses it as a folder, and the folder made next serves the
    // row that tries to read one. The other rows are unaffected by them.
    WriteBytes(Path("datei.kvt"), Image(Sample()));
    QVERIFY(QDir(dir_->path()).mkdir("ordner"));
    FaultyFiles files;
    QCOMPARE(MessageOf([&] { korvanti::ReadValueFile(Native(Path(name)), files); }), message);
    QVERIFY(files.OpenDescriptors().empty());
}

void TestAccess::readOnlyFileOpens() {
    const QString path = Path("schreibgeschuetzt.kvt");
    WriteBytes(path, Image(Sample(21)));
    QVERIFY(::chmod(QFile::encodeName(path).constData(), 0444) == 0);
    FaultyFiles files;
    QVERIFY(korvanti::ReadValueFile(Native(path), files) == Sample(21));
    // Root may write the file anyway, so the open's own mode shows that reading asks no more.
    QCOMPARE(files.AccessModes(), std::vector<int>{O_RDONLY});
}

void TestAccess::readFailureClosesFile_data() {
    QTest::addColumn<Call>("call");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("message");
    QTest::newRow("open refused") << Call::Open << EACCES << "Dateizugriff verweigert";
    QTest::newRow("too many files") << Call::Open << EMFILE << "Zu viele geöffnete Dateien";
    QTest::newRow("read fails") << Call::Read << EIO << "E/A-Fehler 5";
    // By the time of the close the record has been read completely, yet a failing close still
    // makes the whole read fail.
    QTest::newRow("close fails") << Call::Close << EIO << "E/A-Fehler 5";
}

void TestAccess::readFailureClosesFile() {
    QFETCH(Call, call);
    QFETCH(int, error);
    QFETCH(QString, message);
    const QString path = Path("werte.kvt");
    WriteBytes(path, Image(Sample()));
    FaultyFiles files;
    files.FailAt(call, error);
    QCOMPARE(MessageOf([&] { korvanti::ReadValueFile(Native(path), files); }), message);
    // This holds for the failing close as well: the descriptor counts as gone even though the call
    // reported an error.
    QVERIFY(files.OpenDescriptors().empty());
}

// A pipe or network file may hand out the bytes in pieces; they still make one record.
void TestAccess::readsInPieces() {
    // Hands out at most 10 bytes for each request. The call still goes through the base class,
    // which therefore keeps counting it.
    class Trickle : public FaultyFiles {
      public:
        int Read(int fd, void* buffer, std::size_t size, std::size_t& done) override {
            return FaultyFiles::Read(fd, buffer, std::min<std::size_t>(size, 10), done);
        }
    };
    const QString path = Path("werte.kvt");
    WriteBytes(path, Image(Sample(33)));
    Trickle files;
    QVERIFY(korvanti::ReadValueFile(Native(path), files) == Sample(33));
    // 184 bytes in pieces of 10 take 18 full reads and one of 4 bytes, 19 together. More are
    // allowed, since a reader may ask once more to find the end.
    QVERIFY(files.Calls(Call::Read) >= 19);
}

void TestAccess::writesNewFile() {
    const QString path = Path("neu.kvt");
    FaultyFiles files;
    korvanti::WriteValueFile(Native(path), Sample(), files);
    QCOMPARE(ReadBytes(path), Image(Sample()));
    // The new file must be alone in the folder: nothing the save used on its way may remain.
    QCOMPARE(Entries(dir_->path()), QStringList{"neu.kvt"});
    QVERIFY(files.OpenDescriptors().empty());
    // A new file gets the permissions the umask allows, like any other new file.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // The umask cannot be read without setting it, so the two calls above set it to 0 and put the
    // old value back at once.
    struct stat info {};
    QVERIFY(::stat(QFile::encodeName(path).constData(), &info) == 0);
    // With a umask of 022, for example, 0666 & ~022 gives 0644.
    QCOMPARE(info.st_mode & 0777, 0666 & ~mask);
}

void TestAccess::replacesLongerFile() {
    const QString path = Path("alt.kvt");
    // The old file is 316 bytes longer than a record. If it were overwritten without being
    // shortened, the rest of the filler would still follow the new record.
    WriteBytes(path, QByteArray(500, '\x7f'));
    korvanti::WriteValueFile(Native(path), Sample(), korvanti::SystemFiles());
    QCOMPARE(ReadBytes(path), Image(Sample()));
    QCOMPARE(Entries(dir_->path()), QStringList{"alt.kvt"});
}

void TestAccess::keepsPermissions() {
    const QString path = Path("geteilt.kvt");
    WriteBytes(path, Image(Sample(1)));
    // 0640 differs from the 0644 that a common umask of 022 would give a fresh file, so
    // permissions that were not carried over become visible.
    QVERIFY(::chmod(QFile::encodeName(path).constData(), 0640) == 0);
    korvanti::WriteValueFile(Native(path), Sample(2), korvanti::SystemFiles());
    struct stat info {};
    QVERIFY(::stat(QFile::encodeName(path).constData(), &info) == 0);
    // The mask 07777 takes in the set-user, set-group and sticky bits, so none of these may appear
    // through the save either.
    QCOMPARE(info.st_mode & 07777, mode_t(0640));
    QCOMPARE(ReadBytes(path), Image(Sample(2)));
}

void TestAccess::writesThroughLink() {
    QVERIFY(QDir(dir_->path()).mkdir("ziel"));
    const QString target = Path("ziel/echt.kvt");
    WriteBytes(target, Image(Sample(1)));
    // The link text is relative and is resolved from the folder the link lies in, not from the
    // working directory of the test.
    QVERIFY(QFile::link("ziel/echt.kvt", Path("verweis.kvt")));
    korvanti::WriteValueFile(Native(Path("verweis.kvt")), Sample(2), korvanti::SystemFiles());
    // Renaming a new file onto the link's own name would put a plain file in its place and leave
    // the target with the old content. The link must survive and the target must change.
    QVERIFY(QFileInfo(Path("verweis.kvt")).isSymLink());
    QCOMPARE(ReadBytes(target), Image(Sample(2)));
    // A temporary file made beside the target would show up here if it were left behind.
    QCOMPARE(Entries(Path("ziel")), QStringList{"echt.kvt"});
}

// Fails the steps of a save one after another. The occurrence column counts calls of the same
// kind, because open and close happen more than once in a save.
void TestAccess::saveFailureKeepsOldFile_data() {
    QTest::addColumn<Call>("call");
    QTest::addColumn<int>("error");
    QTest::addColumn<int>("occurrence");
    QTest::addColumn<QString>("message");
    // The first close is the one of the writability check.
    QTest::newRow("write: disk full") << Call::Write << ENOSPC << 1 << "Zu wenig Speicherplatz";
    QTest::newRow("write: quota") << Call::Write << EDQUOT << 1 << "Zu wenig Speicherplatz";
    QTest::newRow("write: I/O") << Call::Write << EIO << 1 << "E/A-Fehler 5";
    QTest::newRow("flush: disk full") << Call::Sync << ENOSPC << 1 << "Zu wenig Speicherplatz";
    QTest::newRow("flush: I/O") << Call::Sync << EIO << 1 << "E/A-Fehler 5";
    // Occurrence 2 passes over the close of the check and hits that of the newly written file. A
    // file system may report a failed write as late as this, so the result of the close decides
    // about the save too.
    QTest::newRow("close: disk full") << Call::Close << ENOSPC << 2 << "Zu wenig Speicherplatz";
    QTest::newRow("close: I/O") << Call::Close << EIO << 2 << "E/A-Fehler 5";
    QTest::newRow("rename") << Call::Rename << EBUSY << 1 << "E/A-Fehler " + QString::number(EBUSY);
    // The first open checks the existing file, the second one creates the new file. Failing the
    // second shows that running out of descriptors does not lead to writing in place.
    QTest::newRow("too many files") << Call::Open << EMFILE << 2 << "Zu viele geöffnete Dateien";
}

void TestAccess::saveFailureKeepsOldFile() {
    QFETCH(Call, call);
    QFETCH(int, error);
    QFETCH(int, occurrence);
    QFETCH(QString, message);
    const QString path = Path("alt.kvt");
    WriteBytes(path, Image(Sample(1)));
    FaultyFiles files;
    files.FailAt(call, error, occurrence);
    QCOMPARE(MessageOf([&] { korvanti::WriteValueFile(Native(path), Sample(2), files); }), message);
    // The old record must be complete, with no trace of the new one, whichever step failed.
    QCOMPARE(ReadBytes(path), Image(Sample(1)));
    QCOMPARE(Entries(dir_->path()), QStringList{"alt.kvt"});
    QVERIFY(files.OpenDescriptors().empty());
}

// A write that stores nothing and reports no failure must not end in a saved short file.
void TestAccess::writeWithoutProgressIsDiskFull() {
    const QString path = Path("alt.kvt");
    WriteBytes(path, Image(Sample(1)));
    FaultyFiles files;
    // 100 of the 184 bytes fit, then writes make no progress and report no error. A loop that
    // simply tried again would never end, and one that stopped quietly would save a short file.
    files.LimitSpace(100, true);
    QCOMPARE(MessageOf([&] { korvanti::WriteValueFile(Native(path), Sample(2), files); }),
             "Zu wenig Speicherplatz");
    QCOMPARE(ReadBytes(path), Image(Sample(1)));
    QCOMPARE(Entries(dir_->path()), QStringList{"alt.kvt"});
    QVERIFY(files.OpenDescriptors().empty());
}

void TestAccess::saveIntoMissingFolder() {
    FaultyFiles files;
    QCOMPARE(MessageOf(
                 [&] { korvanti::WriteValueFile(Native(Path("fehlt/neu.kvt")), Sample(), files); }),
             "Ungültiger Dateiname");
    // The missing folder must not be created on the way to the failure.
    QVERIFY(Entries(dir_->path()).isEmpty());
}

// The suite may run as root, where write protection does not hold: the refusal is injected.
void TestAccess::writeProtectedTarget() {
    const QString path = Path("geschuetzt.kvt");
    WriteBytes(path, Image(Sample(1)));
    FaultyFiles files;
    // Refuses the first open that asks to write an existing file. Opens in other modes would pass,
    // so the save has to stop because of this refusal alone.
    files.FailAt(Call::Open, EACCES, 1, OpenMode::WriteExisting);
    QCOMPARE(MessageOf([&] { korvanti::WriteValueFile(Native(path), Sample(2), files); }),
             "Dateizugriff verweigert");
    QCOMPARE(ReadBytes(path), Image(Sample(1)));
    QCOMPARE(Entries(dir_->path()), QStringList{"geschuetzt.kvt"});
    // Nothing was created before the refusal.
    QCOMPARE(files.Calls(Call::Open), 1);
}

void TestAccess::writeProtectedTargetForReal() {
    if (::geteuid() == 0) QSKIP("write protection does not bind root");
    const QString path = Path("geschuetzt.kvt");
    WriteBytes(path, Image(Sample(1)));
    // The folder stays writable, so a rename could still replace the file. It is the check of the
    // target's own permissions that has to refuse.
    QVERIFY(::chmod(QFile::encodeName(path).constData(), 0444) == 0);
    QCOMPARE(MessageOf([&] {
                 korvanti::WriteValueFile(Native(path), Sample(2), korvanti::SystemFiles());
             }),
             "Dateizugriff verweigert");
    QCOMPARE(ReadBytes(path), Image(Sample(1)));
}

void TestAccess::folderWithoutNewFiles() {
    const QString path = Path("alt.kvt");
    // 300 bytes are more than a record, so the in-place way must shorten the file as well:
    // comparing with the image fails if the last 116 remain.
    WriteBytes(path, QByteArray(300, 'x'));
    FaultyFiles files;
    // The existing file can be written but no new one can be made beside it. In this case the save
    // falls back to writing the old file directly.
    files.FailAt(Call::Open, EACCES, 1, OpenMode::CreateNew);
    korvanti::WriteValueFile(Native(path), Sample(2), files);
    QCOMPARE(ReadBytes(path), Image(Sample(2)));
    QCOMPARE(Entries(dir_->path()), QStringList{"alt.kvt"});
    QVERIFY(files.OpenDescriptors().empty());
}

void TestAccess::folderWithoutNewFilesFailingWrite() {
    const QString path = Path("alt.kvt");
    WriteBytes(path, Image(Sample(1)));
    FaultyFiles files;
    files.FailAt(Call::Open, EPERM, 1, OpenMode::CreateNew);
    // The record needs 184 bytes, so the write in place breaks off after 100. EPERM opens this way
    // just as EACCES does in the test before.
    files.LimitSpace(100);
    QCOMPARE(MessageOf([&] { korvanti::WriteValueFile(Native(path), Sample(2), files); }),
             "Zu wenig Speicherplatz");
    QVERIFY(files.OpenDescriptors().empty());
    // A new file cannot be made, so the only way was in place: without a new file a
    // failure cannot keep the old content either.
    QCOMPARE(ReadBytes(path).size(), 100);
}

// Without an old file there is nothing to write in place: the folder's refusal stands.
void TestAccess::newFileInFolderWithoutNewFiles_data() {
    QTest::addColumn<int>("error");
    QTest::newRow("access") << EACCES;
    QTest::newRow("permission") << EPERM;
}

void TestAccess::newFileInFolderWithoutNewFiles() {
    QFETCH(int, error);
    FaultyFiles files;
    // The same refusal as in the two tests above, but with no target present. The fallback depends
    // on an existing file, so here the error reaches the caller.
    files.FailAt(Call::Open, error, 1, OpenMode::CreateNew);
    QCOMPARE(
        MessageOf([&] { korvanti::WriteValueFile(Native(Path("neu.kvt")), Sample(2), files); }),
        "Dateizugriff verweigert");
    QVERIFY(Entries(dir_->path()).isEmpty());
    QVERIFY(files.OpenDescriptors().empty());
}

// Saving onto a device must write to it, not put a plain file in its place. A plain file
// that reports itself as something else shows which way was taken, without touching a
// real device.
void TestAccess::specialFileWrittenInPlace() {
    // Passes the status through and changes one answer: the file no longer counts as regular. The
    // base class must run first, since it fills in the status.
    class Device : public FaultyFiles {
      public:
        int Status(const std::string& path, korvanti::FileStatus& status) override {
            const int error = FaultyFiles::Status(path, status);
            status.regular = false;
            return error;
        }
    };
    const QString path = Path("geraet");
    WriteBytes(path, QByteArray(300, 'x'));
    Device files;
    korvanti::WriteValueFile(Native(path), Sample(2), files);
    QCOMPARE(ReadBytes(path), Image(Sample(2)));
    // No rename means that no new file was put in the place of the old one, which for a real
    // device would cut the connection to it.
    QCOMPARE(files.Calls(Call::Rename), 0);
    QCOMPARE(Entries(dir_->path()), QStringList{"geraet"});
    QVERIFY(files.OpenDescriptors().empty());
}

// Refusals that leave the save standing: where the file system cannot set permissions it has
// fixed ones of its own; what cannot be synchronised (a device, some file systems) says EINVAL.
void TestAccess::refusalsThatStillSave_data() {
    QTest::addColumn<Call>("call");
    QTest::addColumn<int>("error");
    QTest::newRow("permissions cannot be set") << Call::SetPermissions << EPERM;
    QTest::newRow("file cannot be synchronised") << Call::Sync << int(EINVAL);
}

void TestAccess::refusalsThatStillSave() {
    QFETCH(Call, call);
    QFETCH(int, error);
    const QString path = Path("alt.kvt");
    WriteBytes(path, Image(Sample(1)));
    FaultyFiles files;
    files.FailAt(call, error);
    korvanti::WriteValueFile(Native(path), Sample(2), files);
    QCOMPARE(ReadBytes(path), Image(Sample(2)));
    QCOMPARE(Entries(dir_->path()), QStringList{"alt.kvt"});
    // The count proves that the save really reached the refused call, so the row cannot pass by
    // skipping the step, and that the call was not repeated.
    QCOMPARE(files.Calls(call), 1);
}

void TestAccess::realDiskFull() {
    if (::geteuid() != 0) QSKIP("mounting a small file system needs root");
    const QString mountPoint = Path("klein");
    QVERIFY(QDir(dir_->path()).mkdir("klein"));
    const QByteArray point = QFile::encodeName(mountPoint);
    // Mounting may be forbidden even for root, for example inside a container, so a failure here
    // skips the test.
    if (::mount("tmpfs", point.constData(), "tmpfs", 0, "size=4k") != 0)
        QSKIP("no tmpfs can be mounted here");
    // Set up once the mount has succeeded, so it runs on every later way out, including a failed
    // check. It also has to come before the temporary folder is deleted, which a mounted file
    // system would prevent.
    const auto unmount = qScopeGuard([&] { ::umount(point.constData()); });
    const QString path = mountPoint + "/alt.kvt";
    WriteBytes(path, Image(Sample(1)));
    // Fill what is left.
    QFile filler(mountPoint + "/fueller");
    QVERIFY(filler.open(QIODevice::WriteOnly));
    // QFile buffers, so a write alone can succeed on a full disk. The flush pushes each block of
    // 512 bytes to the file system, and the loop ends when either of them fails.
    while (filler.write(QByteArray(512, 'f')) == 512 && filler.flush()) {
    }
    filler.close();
    QCOMPARE(MessageOf([&] {
                 korvanti::WriteValueFile(Native(path), Sample(2), korvanti::SystemFiles());
             }),
             "Zu wenig Speicherplatz");
    QCOMPARE(ReadBytes(path), Image(Sample(1)));
    // The extra parentheses keep the macro from taking the comma inside the braces as the start of
    // another argument.
    QCOMPARE(Entries(mountPoint), (QStringList{"alt.kvt", "fueller"}));
}

// Builds a main without an application object, as nothing here needs an event loop. The moc output
// is included below because the Q_OBJECT class is defined in this source file.
QTEST_APPLESS_MAIN(TestAccess)
#include "tst_access.moc"

// A pipe named like a value file must not freeze the program waiting for its other end.
void TestAccess::namedPipeNeverWaits() {
    const QString path = Path("rohr.kvt");
    QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0644) == 0);
    // A non-blocking open for reading succeeds at once with no writer at the other end, and the
    // first read then reports the end of the data. The pipe thus looks like an empty file.
    QCOMPARE(MessageOf([&] { korvanti::ReadValueFile(Native(path), korvanti::SystemFiles()); }),
             QString("Versuch hinter dem Dateiende zu lesen"));
    // For writing, a non-blocking open without a reader fails with ENXIO. It has no wording of its
    // own, so the message carries the number.
    QCOMPARE(MessageOf([&] {
                 korvanti::WriteValueFile(Native(path), Sample(), korvanti::SystemFiles());
             }),
             QString("E/A-Fehler %1").arg(ENXIO));
    // The refused save must leave the name in place. Entries would not list a pipe, since its
    // filter does not ask for system files.
    QVERIFY(QFileInfo(path).exists());
}
