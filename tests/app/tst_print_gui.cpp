/*
 * Drives the main window's print action from the answer given in the print dialog to the finished
 * sheet. A test sets the next answer, mostly through ConfirmToPdf(), and calls Print(); the PDF is
 * then read back as words with their boxes or as a picture, and compared with the window's fields
 * and the layout's dots. The window, the folder and the message recorder are new for each test.
 * The answer and the injected failure are set through static functions of PrintService, so
 * cleanup() has to take them back before the next test.
 */
#include <sys/resource.h>
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <memory>
#include <optional>

#include "app/PrintCanvas.h"
#include "app/SheetPrinter.h"
#include "app/Varnok.h"
#include "app/clock.h"
#include "app/failure.h"
#include "app/print/PrintService.h"
#include "app/settings.h"
#include "gearing/canvas.h"
#include "gui_support.h"

using korvanti::ui::PrintService;

namespace {

struct Word {
    QString text;
    QRectF box;  // points, from the page's top-left corner
};

struct PdfText {
    int pages = 0;
    QList<Word> words;

    // Compares whole words exactly. The reader splits at spaces, so "Felge (Zoll):" has to be
    // looked up as "Felge" and "(Zoll):".
    QList<Word> All(const QString& text) const {
        QList<Word> found;
        for (const Word& word : words)
            if (word.text == text) found << word;
        return found;
    }
    bool Has(const QString& text) const { return !All(text).isEmpty(); }
    // The one word with this text; fails the test where there is none or more than one.
    Word One(const QString& text) const {
        // Without a hit value(0) gives a default Word with an empty text and a null box; with
        // several it gives the first.
        const QList<Word> found = All(text);
        if (found.size() != 1) qWarning() << "word" << text << "found" << found.size() << "times";
        return found.value(0);
    }
};

bool HaveTool(const char* name) {
    return !QStandardPaths::findExecutable(QLatin1String(name)).isEmpty();
}

QByteArray Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // A program that does not start, takes longer than 30 seconds or reports an error gives empty
    // output. ReadPdf() then returns no pages and no words.
    if (!process.waitForFinished(30000) || process.exitCode() != 0) return {};
    return process.readAllStandardOutput();
}

// Every word of the document with its box, as the PDF reader lays it out.
PdfText ReadPdf(const QString& path) {
    const QString xml =
        QString::fromUtf8(Run(QStringLiteral("pdftotext"), {"-bbox", path, QStringLiteral("-")}));
    PdfText result;
    // The space after the tag's name keeps out longer names that begin the same way.
    result.pages = int(xml.count(QLatin1String("<page ")));
    // The text group stops at the next "<", which works because the reader writes that character
    // as an entity inside a word. Static, so the pattern is built only once.
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                       "yMax=\"([\\d.]+)\">([^<]*)</word>"));
    for (auto match = word.globalMatch(xml); match.hasNext();) {
        const auto m = match.next();
        QString text = m.captured(5);
        text.replace(QLatin1String("&amp;"), QLatin1String("&"));
        text.replace(QLatin1String("&lt;"), QLatin1String("<"));
        text.replace(QLatin1String("&gt;"), QLatin1String(">"));
        text.replace(QLatin1String("&quot;"), QLatin1String("\""));
        // The box is built from two corners, as the reader gives the right and bottom edges and
        // not a width and height.
        result.words << Word{text,
                             QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                    QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))};
    }
    return result;
}

// The page rendered at 150 dpi without smoothing, so that every colour stays exact.
QImage RenderPdf(const QString& path, const QString& prefix) {
    // With -singlefile the tool adds no page number, so the picture is found under the prefix plus
    // ".png". A failed run shows as a null image.
    Run(QStringLiteral("pdftoppm"),
        {"-r", "150", "-aa", "no", "-aaVector", "no", "-png", "-singlefile", path, prefix});
    return QImage(prefix + QStringLiteral(".png"));
}

// Counts exact matches only, with the alpha byte masked out on both sides. Smoothed edges would
// have mixed colours and be missed.
int CountColour(const QImage& image, QRgb colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xffffff) == (colour & 0xffffff)) ++count;
    return count;
}

using PrinterSetup = std::function<void(QPrinter&)>;

// Confirms the next dialog as a user would who chose a PDF file on A4.
void ConfirmToPdf(const QString& path, PrinterSetup setup = {}) {
    // The path and the setup are captured by value, because the answer runs during the later
    // Print(), when this function has long returned.
    PrintService::SetNextAnswer([path, setup](QPrintDialog& dialog) {
        QPrinter& printer = *dialog.printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageSize(QPageSize(QPageSize::A4));
        // Runs after the defaults, so a test can override them or read the page layout that
        // results from them.
        if (setup) setup(printer);
        return true;
    });
}

// A sheet position in layout dots, in points on paper.
qreal Points(int dots) {
    // A layout dot is 1/300 inch and a point 1/72 inch: 200 dots are 48 points.
    return dots * 72.0 / 300.0;
}

}  // namespace

// Lets QtTest carry the enum as a column of failures_data() and fetch it again.
Q_DECLARE_METATYPE(PrintService::FailurePoint)

class PrintGuiTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void dialogSettings();
    void cancellingPrintsNothing();
    void printsOneSheet();
    void sheetKeepsItsSizeOnEveryPrinter_data();
    void sheetKeepsItsSizeOnEveryPrinter();
    void stampAndAddressesInTheirPlaces();
    void gearLinesInTheirColours();
    void editedFieldPrintsItsNewText();
    void failures_data();
    void failures();
    void confirmedPrinterStaysCurrent();
    void cancelledDialogKeepsTheConfirmedPrinter();
    void textsStandByTheirTopInBlackOnWhite();

  private:
    QString PdfPath(const QString& name) const { return dir_->filePath(name + ".pdf"); }
    void RequirePdfTools() {
        if (!HaveTool("pdftotext") || !HaveTool("pdftoppm"))
            QSKIP("pdftotext and pdftoppm are needed to read the printed sheet back");
    }
    // The tests look at the file and the messages right after this call, so printing has to be
    // finished when trigger() returns.
    void Print() { form_->Drucken2->trigger(); }

    std::unique_ptr<TForm1> form_;
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<korvanti::test::MessageRecorder> messages_;
    korvanti::test::ModalWatchdog watchdog_;
};

void PrintGuiTest::init() {
    // The default locale decides how the tests' own QLocale objects write the expected date and
    // time, so it is fixed here whatever the machine uses.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    // Set to keep the printed sheets for a look at them.
    if (qEnvironmentVariableIsSet("KORVANTI_KEEP_PRINTS")) dir_->setAutoRemove(false);
    // Made before the window and released after it in cleanup(), so that the recorder is there for
    // the window's whole life.
    messages_ = std::make_unique<korvanti::test::MessageRecorder>();
    form_ = std::make_unique<TForm1>();
    // The global only points to the window; form_ keeps the ownership.
    Form1 = form_.get();
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    // Gives the result panels their texts, which printsOneSheet() then looks for on the sheet.
    form_->Button_BerechnenClick();
}

void PrintGuiTest::cleanup() {
    // QtTest calls cleanup() after a failed test too. An answer left unused may hold references to
    // that test's local variables, so it must not reach the next dialog.
    PrintService::SetNextAnswer({});
    PrintService::InjectFailure(PrintService::FailurePoint::None);
    form_.reset();
    messages_.reset();
    KORVANTI_VERIFY_NO_MODAL(watchdog_);
}

void PrintGuiTest::dialogSettings() {
    bool asked = false;
    PrintService::SetNextAnswer([&](QPrintDialog& dialog) {
        asked = true;
        const QPrinter& printer = *dialog.printer();
        // QCOMPARE leaves the function around it with a plain return, which an answer returning
        // bool does not allow. The inner lambda takes that return, and the dialog is still
        // cancelled below.
        [&] {
            QCOMPARE(dialog.objectName(), QString("PrintDialog1"));
            QCOMPARE(dialog.parentWidget(), form_.get());
            QCOMPARE(printer.copyCount(), 1);
            QCOMPARE(dialog.printRange(), QAbstractPrintDialog::AllPages);
            QVERIFY(dialog.testOption(QAbstractPrintDialog::PrintPageRange));
            QCOMPARE(dialog.minPage(), 1);
            QCOMPARE(dialog.maxPage(), 20);
            QVERIFY(!dialog.testOption(QAbstractPrintDialog::PrintSelection));
            QVERIFY(!dialog.testOption(QAbstractPrintDialog::PrintCurrentPage));
            QVERIFY(!printer.collateCopies());
            // A PDF file is offered exactly where there is no printer to choose.
            QCOMPARE(dialog.testOption(QAbstractPrintDialog::PrintToFile),
                     QPrinterInfo::availablePrinterNames().isEmpty());
            // The file the dialog offers then is named after the sheet, version and all.
            if (QPrinterInfo::availablePrinterNames().isEmpty()) {
                // The dialog's file field belongs to Qt, so it is found by its object name.
                const auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
                QVERIFY(file);
                QCOMPARE(file->text(), QDir::homePath() + QStringLiteral("/KORVANTI 1.8.pdf"));
            } else {
                QCOMPARE(printer.outputFileName(), QString());
            }
        }();
        return false;
    });
    Print();
    // Without this the test would pass even if no dialog had come up, as the checks sit inside the
    // answer.
    QVERIFY(asked);
}

void PrintGuiTest::cancellingPrintsNothing() {
    const QString path = PdfPath("cancelled");
    PrintService::SetNextAnswer([&](QPrintDialog& dialog) {
        // Sets a complete PDF target before cancelling, so a sheet printed in spite of that would
        // show up as this file.
        dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
        dialog.printer()->setOutputFileName(path);
        return false;
    });
    Print();
    QVERIFY(!QFile::exists(path));
    QVERIFY(messages_->messages.empty());
}

void PrintGuiTest::printsOneSheet() {
    RequirePdfTools();
    // A single word without spaces, so that it can be found as one; its ß and ü also test the way
    // through the font and back.
    form_->Edit15->setText(QStringLiteral("Straßenübersetzung"));
    const QString path = PdfPath("sheet");
    ConfirmToPdf(path);
    const QDateTime before = QDateTime::currentDateTime();
    Print();
    const QDateTime after = QDateTime::currentDateTime();
    QVERIFY(messages_->messages.empty());

    const PdfText pdf = ReadPdf(path);
    QCOMPARE(pdf.pages, 1);
    for (const char* text : {"KORVANTI",
                             "1.8",
                             "Straßenübersetzung",
                             "Hinterrad:",
                             "Felge",
                             "(Zoll):",
                             "Reifen",
                             "Querschnitt",
                             "(%):",
                             "Umfang",
                             "Übersetzungen:",
                             "Ritzel",
                             "(Z):",
                             "Kettenrad",
                             "Primär:",
                             "Sekundär:",
                             "Gangübersetzungen:",
                             "Gesamtübersetzung:",
                             "Drehzahl",
                             "x",
                             "1000",
                             "km/h",
                             "350",
                             "16",
                             "Download:",
                             "Kontakt:"})
        QVERIFY2(pdf.Has(QString::fromUtf8(text)), text);
    QVERIFY(pdf.Has(QString::fromUtf8(korvanti::settings::HomepageAddress)));
    QVERIFY(pdf.Has(QString::fromUtf8(korvanti::settings::ContactAddress)));
    // The expected texts come from the window itself, so the sheet has to agree with what the
    // fields show at this moment.
    for (QLineEdit* edit : {form_->Edit1, form_->Edit2, form_->Edit3, form_->Edit4, form_->Edit5,
                            form_->Edit6, form_->Edit7, form_->Edit12})
        QVERIFY2(pdf.Has(edit->text()), qPrintable(edit->text()));
    for (QLabel* panel : {form_->Panel1, form_->Panel2, form_->Panel3, form_->Panel8})
        QVERIFY2(pdf.Has(panel->text()), qPrintable(panel->text()));

    // Date and time as the clock shows them, read while the sheet was printed.
    const QLocale locale;
    QStringList dates, times;
    // Tries each second of the printing and one more, since the steps keep the fraction of the
    // start. From 10:15:58.9 to 10:16:00.1 the steps are 58.9, 59.9 and 00.9; without the extra
    // second the last would be dropped and a stamp of 10:16:00 missed.
    for (QDateTime t = before; t <= after.addSecs(1); t = t.addSecs(1)) {
        dates << korvanti::ui::ShortDateText(locale, t.date());
        times << korvanti::ui::LongTimeText(locale, t.time());
    }
    QVERIFY(std::any_of(dates.begin(), dates.end(), [&](const QString& d) { return pdf.Has(d); }));
    QVERIFY(std::any_of(times.begin(), times.end(), [&](const QString& t) { return pdf.Has(t); }));
}

void PrintGuiTest::sheetKeepsItsSizeOnEveryPrinter_data() {
    QTest::addColumn<int>("dpi");
    QTest::newRow("300 dpi") << 300;
    QTest::newRow("600 dpi") << 600;
    QTest::newRow("1200 dpi") << 1200;
}

// Positions are the layout's dots of a 300-dpi page, texts 8 points high, at every resolution.
void PrintGuiTest::sheetKeepsItsSizeOnEveryPrinter() {
    RequirePdfTools();
    QFETCH(int, dpi);
    const QString path = PdfPath(QStringLiteral("dpi%1").arg(dpi));
    QRectF printable;
    ConfirmToPdf(path, [&](QPrinter& printer) {
        printer.setResolution(dpi);
        // Read after the resolution and the paper size are set. The layout counts from the corner
        // of the printable area while the reader counts from the paper's, so this offset is added
        // to each expected place.
        printable = printer.pageLayout().paintRect(QPageLayout::Point);
    });
    Print();
    // Makes sure the sheet was really printed at the row's resolution; otherwise the three rows
    // could test the same thing.
    QCOMPARE(form_->Printing().Printer().resolution(), dpi);
    const PdfText pdf = ReadPdf(path);
    QCOMPARE(pdf.pages, 1);

    // Top-left corners of texts; the reader's box starts a little above the glyphs' cells.
    const struct {
        // Texts with their places in layout dots. "Hinterrad:" at (200, 2200) is expected 48
        // points right of the printable corner and 528 points below it.
        const char* text;
        int x, y;
    } places[] = {{"KORVANTI", 1000, 300},  {"Hinterrad:", 200, 2200}, {"Kontakt:", 200, 3100},
                  {"Drehzahl", 1992, 1990}, {"km/h", 225, 500},        {"Primär:", 350, 2650}};
    for (const auto& place : places) {
        const Word word = pdf.One(QString::fromUtf8(place.text));
        // The tolerance of 1.5 points is about six layout dots, enough for a glyph's side bearing
        // but not for a misplaced column.
        QVERIFY2(qAbs(word.box.left() - (printable.left() + Points(place.x))) < 1.5, place.text);
        QVERIFY2(qAbs(word.box.top() - (printable.top() + Points(place.y))) < 2.0, place.text);
        // 8-point text: its line box is a little over 8 points high.
        QVERIFY2(word.box.height() > 7.5 && word.box.height() < 10.5,
                 qPrintable(QStringLiteral("%1: %2").arg(place.text).arg(word.box.height())));
    }
    // Neighbouring rows of the value blocks do not overlap.
    const Word felge = pdf.One(QStringLiteral("Felge"));
    const Word reifen = pdf.One(QStringLiteral("Reifen"));
    QVERIFY(felge.box.bottom() < reifen.box.top());
}

// The header reads date, then time; the footer's download line names the homepage and its
// contact line the e-mail address.
void PrintGuiTest::stampAndAddressesInTheirPlaces() {
    RequirePdfTools();
    const QString path = PdfPath("stamp");
    QRectF printable;
    ConfirmToPdf(path, [&](QPrinter& printer) {
        printable = printer.pageLayout().paintRect(QPageLayout::Point);
    });
    const QDateTime before = QDateTime::currentDateTime();
    Print();
    const QDateTime after = QDateTime::currentDateTime();
    QVERIFY(messages_->messages.empty());
    const PdfText pdf = ReadPdf(path);

    // Accepts the text if one of its occurrences lies at the given dots, so the same text
    // elsewhere on the page does no harm.
    const auto at = [&](const QString& text, int x, int y) {
        const QList<Word> found = pdf.All(text);
        return std::any_of(found.begin(), found.end(), [&](const Word& word) {
            return qAbs(word.box.left() - (printable.left() + Points(x))) < 1.5 &&
                   qAbs(word.box.top() - (printable.top() + Points(y))) < 2.0;
        });
    };
    const QLocale locale;
    bool date = false, time = false;
    for (QDateTime t = before; t <= after.addSecs(1); t = t.addSecs(1)) {
        // Once found, the date stays found; the later seconds only matter while the search is
        // still open.
        date = date || at(korvanti::ui::ShortDateText(locale, t.date()), 200, 300);
        time = time || at(korvanti::ui::LongTimeText(locale, t.time()), 500, 300);
    }
    QVERIFY2(date, "no date at (200, 300)");
    QVERIFY2(time, "no time at (500, 300)");

    const struct {
        const char* label;
        QString address;
    } lines[] = {{"Download:", QString::fromUtf8(korvanti::settings::HomepageAddress)},
                 {"Kontakt:", QString::fromUtf8(korvanti::settings::ContactAddress)}};
    for (const auto& line : lines) {
        const Word label = pdf.One(QString::fromUtf8(line.label));
        const Word address = pdf.One(line.address);
        // Tops less than a point apart mean the same line of text, and the address has to begin
        // after its label ends.
        QVERIFY2(qAbs(address.box.top() - label.box.top()) < 1.0, line.label);
        QVERIFY2(address.box.left() > label.box.right(), line.label);
    }
}

// Ticked gears have a line in their colour, unticked gears none; the grid is grey.
void PrintGuiTest::gearLinesInTheirColours() {
    RequirePdfTools();
    // Gears 2 and 5 are unticked before printing; the loop below expects no line for just these
    // two.
    form_->CheckBox2->setChecked(false);
    form_->CheckBox5->setChecked(false);
    const QString path = PdfPath("colours");
    ConfirmToPdf(path);
    Print();
    const QImage page = RenderPdf(path, dir_->filePath("colours"));
    QVERIFY(!page.isNull());

    QVERIFY(CountColour(page, qRgb(128, 128, 128)) > 1000);
    for (int g = 1; g <= 6; ++g) {
        // Gear 3 is black like the texts, so its pixels tell nothing apart.
        if (g == 3) continue;
        const korvanti::Rgb c = korvanti::GearColour(g);
        const int pixels = CountColour(page, qRgb(c.r, c.g, c.b));
        const bool ticked = g != 2 && g != 5;
        // An unticked gear must have no pixel at all, which can be asked because the page is
        // rendered without smoothing. For a ticked one 100 pixels are enough, two thirds of an
        // inch of a thin line at 150 dpi.
        QVERIFY2(ticked ? pixels > 100 : pixels == 0,
                 qPrintable(QStringLiteral("gear %1: %2 pixels").arg(g).arg(pixels)));
    }
}

void PrintGuiTest::editedFieldPrintsItsNewText() {
    RequirePdfTools();
    const QString circumference = form_->Panel1->text();
    form_->Edit1->setText(QStringLiteral("18,5"));
    // Set up after the edit, so it counts only recalculations that the printing itself would
    // start.
    QSignalSpy recalculations(form_.get(), &TForm1::recalculationStarted);
    const QString path = PdfPath("edited");
    ConfirmToPdf(path);
    Print();
    QCOMPARE(recalculations.count(), 0);
    const PdfText pdf = ReadPdf(path);
    QVERIFY(pdf.Has(QStringLiteral("18,5")));
    // The sheet pairs the new input with the old result: printing takes the fields as they stand
    // and leaves the circumference of the last calculation.
    QVERIFY(pdf.Has(circumference));
    QCOMPARE(form_->Panel1->text(), circumference);
}

void PrintGuiTest::failures_data() {
    // Each row makes printing fail in one way, by an injected failure, a path that cannot be
    // opened or a limit on the file's size. Where documentBegun is false, no file may be left
    // behind.
    QTest::addColumn<PrintService::FailurePoint>("injected");
    QTest::addColumn<QString>("file");  // in the test's folder unless absolute
    QTest::addColumn<bool>("documentBegun");
    QTest::addColumn<rlim_t>("fileSizeLimit");  // none where 0

    QTest::newRow("printer fails before the document")
        << PrintService::FailurePoint::BeforeDocument << QString("failed.pdf") << false
        << rlim_t(0);
    // Nobody creates the folder "missing", so opening the file fails by itself without an injected
    // failure.
    QTest::newRow("printer cannot be opened")
        << PrintService::FailurePoint::None << QString("missing/sheet.pdf") << false << rlim_t(0);
    QTest::newRow("printer fails inside the document")
        << PrintService::FailurePoint::InDocument << QString("failed.pdf") << true << rlim_t(0);
    // Qt's PDF engine itself reports no failed write: here the file system takes only its start.
    QTest::newRow("sheet's file cut short")
        << PrintService::FailurePoint::None << QString("short.pdf") << true << rlim_t(4096);
}

namespace {

// Files of this process grow only up to `bytes`; a write beyond fails as on a full disk.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        // By default this signal ends the process. Ignored, it lets the write return an error
        // instead, so it has to be set before the limit is lowered.
        signal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        // Lowers only the soft limit. The hard one stays, so the destructor may raise the soft
        // limit again without special rights.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Undoes the steps in reverse: the limit goes first, so that it is not in force while the
    // signal could end the process again.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, signal_);
    }
    // A copy would put the old limit back as soon as it was destroyed, while the first object
    // still counted on the lower one.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit old_{};
    void (*signal_)(int);
};

}  // namespace

void PrintGuiTest::failures() {
    QFETCH(PrintService::FailurePoint, injected);
    QFETCH(QString, file);
    QFETCH(bool, documentBegun);
    QFETCH(rlim_t, fileSizeLimit);

    const QString path = QDir(dir_->path()).filePath(file);
    PrintService::InjectFailure(injected);
    ConfirmToPdf(path);
    {
        // Stays empty in rows without a limit. The end of the block lifts the limit right after
        // the print, before the test's own output and the second sheet need to write.
        std::optional<FileSizeLimit> limit;
        if (fileSizeLimit) limit.emplace(fileSizeLimit);
        Print();
    }

    // Exactly one message: a failure reported twice is as wrong as one not reported, and front()
    // below needs an entry.
    QCOMPARE(messages_->messages.size(), std::size_t(1));
    const korvanti::ui::MessageRequest& box = messages_->messages.front();
    QCOMPARE(box.text, QString::fromUtf8("Überprüfen Sie die Druckerinstallation."));
    QCOMPARE(box.icon, korvanti::ui::BoxIcon::None);
    QCOMPARE(box.title, korvanti::ui::ApplicationTitle());
    if (!documentBegun) QVERIFY2(!QFile::exists(path), "a print job was left behind");
    // A printer left active would refuse to begin the next document.
    QVERIFY(form_->Printing().Printer().printerState() != QPrinter::Active);

    // The window carries on: the next print works.
    const QString next = PdfPath("after");
    // The injected failure is not reset here, so it has to be used up by the first print. The
    // message count staying at one shows that the second print raised none.
    ConfirmToPdf(next);
    Print();
    QCOMPARE(messages_->messages.size(), std::size_t(1));
    QVERIFY(QFile::exists(next));
}

void PrintGuiTest::confirmedPrinterStaysCurrent() {
    RequirePdfTools();
    const QString path = PdfPath("copies");
    ConfirmToPdf(path, [](QPrinter& printer) {
        printer.setCopyCount(3);
        printer.setPrintRange(QPrinter::PageRange);
        // Pages 2 to 5 leave out page 1, the only one there is. The sheet has to come out all the
        // same.
        printer.setFromTo(2, 5);
    });
    Print();
    // Copies are the printer's business and the range has no effect: one page, drawn once.
    const PdfText pdf = ReadPdf(path);
    QCOMPARE(pdf.pages, 1);
    QCOMPARE(pdf.All(QStringLiteral("Hinterrad:")).size(), 1);

    // Kept as an address, because the next dialog must work on this very printer and not on one
    // with equal settings.
    QPrinter* first = &form_->Printing().Printer();
    bool asked = false;
    PrintService::SetNextAnswer([&](QPrintDialog& dialog) {
        asked = true;
        [&] {
            QCOMPARE(dialog.printer(), first);
            QCOMPARE(dialog.printer()->copyCount(), 3);
            QCOMPARE(dialog.printer()->outputFileName(), path);
        }();
        return false;
    });
    Print();
    QVERIFY(asked);
}

// Qt's dialog writes a printer picked in it, with that printer's page, into the printer at once;
// cancelled, the printer is the confirmed one again. Each print has a dialog of its own, which
// lists the printers there are then.
void PrintGuiTest::cancelledDialogKeepsTheConfirmedPrinter() {
    const QString path = PdfPath("confirmed");
    ConfirmToPdf(path, [](QPrinter& printer) { printer.setCopyCount(3); });
    Print();
    // With the first sheet removed, a file at this path at the end can only come from the last
    // print.
    QVERIFY(QFile::remove(path));
    // The reference follows the printer through the cancelled dialog, while the page, duplex and
    // colour below are copies of its confirmed state.
    const QPrinter& printer = form_->Printing().Printer();
    const QPageLayout page = printer.pageLayout();
    const QPrinter::DuplexMode duplex = printer.duplex();
    const QPrinter::ColorMode colour = printer.colorMode();

    // Turns null by itself when the dialog is destroyed, which has to have happened by the time
    // Print() returns.
    QPointer<QPrintDialog> shown;
    const QString other = PdfPath("chosen");
    PrintService::SetNextAnswer([&](QPrintDialog& dialog) {
        shown = &dialog;
        QPrinter& chosen = *dialog.printer();
        // Changes the settings compared below, so that one which the cancelling does not put back
        // is noticed.
        chosen.setOutputFileName(other);
        chosen.setPageOrientation(QPageLayout::Landscape);
        chosen.setPageSize(QPageSize(QPageSize::Letter));
        chosen.setDuplex(QPrinter::DuplexLongSide);
        chosen.setColorMode(QPrinter::GrayScale);
        chosen.setCopyCount(5);
        return false;
    });
    Print();
    QVERIFY2(shown.isNull(), "the dialog outlived its showing");
    QVERIFY(!QFile::exists(other));
    QCOMPARE(printer.outputFormat(), QPrinter::PdfFormat);
    QCOMPARE(printer.outputFileName(), path);
    QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Portrait);
    QCOMPARE(printer.pageLayout().pageSize().id(), QPageSize::A4);
    // Compares the margins as well, which the checks of orientation and paper size do not cover.
    QVERIFY(printer.pageLayout().isEquivalentTo(page));
    QCOMPARE(printer.duplex(), duplex);
    QCOMPARE(printer.colorMode(), colour);
    QCOMPARE(printer.copyCount(), 3);
    QVERIFY(messages_->messages.empty());

    // Confirmed as it stands, the next dialog prints where the confirmed one said.
    PrintService::SetNextAnswer([&](QPrintDialog& dialog) {
        [&] { QCOMPARE(dialog.printer(), &printer); }();
        // Confirms without touching a setting, so the target can only be the one confirmed in the
        // first dialog.
        return true;
    });
    Print();
    QVERIFY(QFile::exists(path));
    QVERIFY(!QFile::exists(other));
}

// On a 300-dpi image the layout's dots are pixels: a text stands below its point, covers the
// lines under it and is black after a red line.
void PrintGuiTest::textsStandByTheirTopInBlackOnWhite() {
    QImage image(800, 200, QImage::Format_RGB32);
    // 300 dots per inch divided by 0.0254 metres per inch gives 11811 dots per metre.
    image.setDotsPerMeterX(11811);
    image.setDotsPerMeterY(11811);
    image.fill(Qt::white);
    {
        // The block ends the painter before the image's pixels are read.
        QPainter painter(&image);
        korvanti::ui::PrepareSheetPainter(painter);
        korvanti::ui::PrintCanvas canvas(painter);
        canvas.SetPenColour(korvanti::colours::kRed);
        // Red lines at every fourth row from 40 to 116 run above, behind and below the text at 60,
        // so a missing background would leave red between the letters.
        for (int y = 40; y < 120; y += 4) {
            canvas.MoveTo(0, y);
            canvas.LineTo(800, y);
        }
        canvas.TextOut(100, 60, "Hg Übersetzung");
    }
    // Starting values outside the image on the far side: the first dark pixel replaces all three,
    // and bottom stays at -1 if there is none.
    int top = image.height(), bottom = -1, right = -1;
    bool redInText = false;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 100; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Takes in black and the dark grey of smoothed edges. Red fails the test by its red
            // channel of 255, so the lines do not widen the box.
            if (c.red() < 100 && c.green() < 100 && c.blue() < 100) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                right = std::max(right, x);
            }
        }
    }
    QVERIFY2(bottom > 0, "no text was drawn");
    // The point given to TextOut is the top of the line, so no ink may lie above row 60; a text
    // placed by its baseline would reach higher.
    QVERIFY2(top >= 60 && top < 70, qPrintable(QString::number(top)));
    // 8 points at 300 dpi: about 33 dots from the top of the line to its bottom.
    QVERIFY2(bottom - 60 > 20 && bottom - 60 <= 40, qPrintable(QString::number(bottom)));
    // Searches only the box of the dark pixels, as the red lines rightly go on to its left and
    // right.
    for (int y = top; y <= bottom; ++y)
        for (int x = 100; x <= right; ++x)
            if (image.pixelColor(x, y) == QColor(Qt::red)) redInText = true;
    QVERIFY2(!redInText, "a line shows through the text's background");
}

QTEST_MAIN(PrintGuiTest)
#include "tst_print_gui.moc"
