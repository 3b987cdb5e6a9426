/*
 * Checks the comparison of a stock and a new sprocket pair: first its arithmetic alone, for road
 * speed, chain links and centre distance, then Compare, which takes texts and gives texts back.
 * Inputs reach Compare through TakeOver, which copies the main window's fields, after which a test
 * overwrites the entries it is about. Compare does not stop at a bad input: it names it in
 * problems and leaves empty the results that depend on it. Results and problems therefore have to
 * be read together.
 */
#include <QtTest>
#include <cmath>

#include "gearing/calculation.h"
#include "gearing/comparison.h"

using korvanti::Comparison;
using korvanti::ComparisonField;
using korvanti::ComparisonInputs;
using korvanti::Extended;
using korvanti::NumberFormat;

namespace {

// The texts TakeOver copies from a new FieldRecord, such as 1,84, read as numbers only with this
// separator.
const NumberFormat kComma{","};

// The main window's defaults taken over (wheel 17"/190/50 = 1953 mm, primary 1,84, gears 2,67
// 1,93 1,50 1,23 1,09 1,00, 4500 rpm, shift mark 6000), with the two pairs given.
ComparisonInputs Inputs(int seriePinion, int serieSprocket, int neuPinion, int neuSprocket) {
    ComparisonInputs inputs;
    // Has to come before the pairs are set: it overwrites the stock pair with the main window's
    // 17/38, so a stock pair set earlier would be lost.
    korvanti::TakeOver(korvanti::FieldRecord(), inputs);
    inputs[ComparisonField::SeriePinion] = std::to_string(seriePinion);
    inputs[ComparisonField::SerieSprocket] = std::to_string(serieSprocket);
    inputs[ComparisonField::NeuPinion] = std::to_string(neuPinion);
    inputs[ComparisonField::NeuSprocket] = std::to_string(neuSprocket);
    return inputs;
}

// Compare returns std::string, while the test tables and QCOMPARE's failure output work with
// QString.
QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// The stock and new pair of a table row.
void AddPairColumns() {
    // The names must match the variables fetched in CompareRowPairs. Call this before adding a
    // test's own columns, because the values of a row are assigned to columns in the order the
    // columns were added.
    QTest::addColumn<int>("seriePinion");
    QTest::addColumn<int>("serieSprocket");
    QTest::addColumn<int>("neuPinion");
    QTest::addColumn<int>("neuSprocket");
}

// QFETCH finds its value by variable name in the row now running, so it works from a helper, but
// only inside a test whose table has these four columns.
Comparison CompareRowPairs() {
    QFETCH(int, seriePinion);
    QFETCH(int, serieSprocket);
    QFETCH(int, neuPinion);
    QFETCH(int, neuSprocket);
    return korvanti::Compare(Inputs(seriePinion, serieSprocket, neuPinion, neuSprocket), kComma);
}

// Gives "label: reason" for the first problem, or an empty string when there is none; front() on
// an empty vector would be undefined. The tests use it as the explanation of an unexpected
// problem, and badInput compares it as the expected text.
QString FirstProblem(const Comparison& c) {
    return c.problems.empty() ? QString()
                              : Q(c.problems.front().where + ": " + c.problems.front().message);
}

}  // namespace

// Qt Test finds the private slots by name: x_data fills the table, then x runs once for each row.
// A slot without such a partner, like shifts, runs once.
class TestComparison : public QObject {
    Q_OBJECT

  private slots:
    void roadSpeed_data();
    void roadSpeed();
    void chainLinks_data();
    void chainLinks();
    void chainFromTexts_data();
    void chainFromTexts();
    void centreDistance_data();
    void centreDistance();
    void changes_data();
    void changes();
    void speeds_data();
    void speeds();
    void shifts();
    void axle_data();
    void axle();
    void badInput_data();
    void badInput();
    void problemsInFieldOrder();
    void circumferenceAsTheMainWindow_data();
    void circumferenceAsTheMainWindow();
    void measuredBlankIsUnused();
    void pointSeparator();
    void takeOver();
    void chainCaption_data();
    void chainCaption();
};

void TestComparison::roadSpeed_data() {
    QTest::addColumn<double>("rpm");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<double>("circumference");
    QTest::addColumn<double>("kmh");
    // 1000 rpm through 1000:1 turn the wheel once a minute: 1000 mm/min = 60000 mm/h = 0,06 km/h.
    QTest::newRow("units") << 1000.0 << 1000.0 << 1000.0 << 0.06;
    // 4500 / 5,059 = 889.5039 wheel rpm; x 1953 mm = 1737201 mm/min; x 60 = 104.232 km/h.
    QTest::newRow("main window defaults, gear 4") << 4500.0 << 5.059 << 1953.0 << 104.232;
    QTest::newRow("engine stopped") << 0.0 << 5.059 << 1953.0 << 0.0;
}

void TestComparison::roadSpeed() {
    QFETCH(double, rpm);
    QFETCH(double, ratio);
    QFETCH(double, circumference);
    QFETCH(double, kmh);
    // The expected values have three decimals, so half a unit of the last one is allowed. The
    // result is Extended and is narrowed to double before fabs.
    QVERIFY(std::fabs(double(korvanti::RoadSpeed(rpm, ratio, circumference)) - kmh) < 0.0005);
}

void TestComparison::chainLinks_data() {
    // The count is 2 × centre / pitch for the straight runs, plus (pinion + sprocket) / 2 for the
    // teeth wrapped, plus pitch × (sprocket - pinion)² / (4 pi² × centre) for the slant between
    // unequal wheels. The exact column holds that sum, even the next even whole number from it
    // upwards.
    QTest::addColumn<int>("pinion");
    QTest::addColumn<int>("sprocket");
    QTest::addColumn<double>("pitch");
    QTest::addColumn<double>("centre");
    QTest::addColumn<double>("exact");
    QTest::addColumn<int>("even");
    // 2 x 600 / 15.875 = 75.5906; (16 + 43) / 2 = 29.5; 15.875 x 27^2 / (4 pi^2 x 600) = 0.4886.
    QTest::newRow("16/43 520 at 600 mm") << 16 << 43 << 15.875 << 600.0 << 105.5791 << 106;
    // 75.5906 + 30 + 15.875 x 30^2 / (4 pi^2 x 600) = 0.6032: 106.19, so 108, not 106 or 107.
    QTest::newRow("15/45 520 at 600 mm") << 15 << 45 << 15.875 << 600.0 << 106.1937 << 108;
    // 75.5906 + 27.5 + 15.875 x 21^2 / (4 pi^2 x 600) = 0.2956.
    QTest::newRow("17/38 520 at 600 mm") << 17 << 38 << 15.875 << 600.0 << 103.3861 << 104;
    // Equal sprockets: 2 x 533.4 / 12.7 = 84 straight links plus 16 round each: exactly 100.
    QTest::newRow("even stays even") << 16 << 16 << 12.7 << 533.4 << 100.0 << 100;
    // 2 x 546.1 / 12.7 = 86, + 15 = 101: an odd count takes one link more.
    QTest::newRow("odd goes up") << 15 << 15 << 12.7 << 546.1 << 101.0 << 102;
    // 2 x 500 / 19.05 = 52.4934, + 30 + 19.05 x 32^2 / (4 pi^2 x 500) = 0.9883.
    QTest::newRow("14/46 630 at 500 mm") << 14 << 46 << 19.05 << 500.0 << 83.4817 << 84;
}

void TestComparison::chainLinks() {
    QFETCH(int, pinion);
    QFETCH(int, sprocket);
    QFETCH(double, pitch);
    QFETCH(double, centre);
    QFETCH(double, exact);
    QFETCH(int, even);
    const Extended links = korvanti::ChainLinks(pinion, sprocket, pitch, centre);
    // Half a unit in the fourth decimal, the precision of the exact column; the message prints the
    // value that missed.
    QVERIFY2(std::fabs(double(links) - exact) < 0.00005,
             qPrintable(QString::number(double(links))));
    // Rounds the calculated value and not the column, so an error in its last bits would show: 100
    // has to stay 100 and must not become 102.
    QCOMPARE(korvanti::EvenLinksAtLeast(links), even);
}

void TestComparison::chainFromTexts_data() {
    // An index into the chain sizes, not the size itself: 0 is 415, 3 is 520 and 6 is 630, as the
    // chainCaption rows show.
    QTest::addColumn<int>("chain");
    QTest::addColumn<QString>("centre");
    QTest::addColumn<QString>("links");
    // 2 x 596.9 / 12.7 = 94 straight links and 16 round: 110 exactly, which the extended
    // arithmetic meets only within its last bit; it must not take two links more.
    QTest::newRow("415, exactly even") << 0 << "596,9"
                                       << "110";
    // 2 x 838.2 / 19.05 = 88, + 16 = 104 exactly.
    QTest::newRow("630, exactly even") << 6 << "838,2"
                                       << "104";
    // 2 x 600 / 15.875 = 75.59, + 16 = 91.59: 92.
    QTest::newRow("520 at 600 mm") << 3 << "600"
                                   << "92";
}

void TestComparison::chainFromTexts() {
    QFETCH(int, chain);
    QFETCH(QString, centre);
    // Equal wheels remove the slant term, which leaves counts that can be exactly even. The same
    // pair on both sides must also give the same links twice and no axle movement.
    ComparisonInputs inputs = Inputs(16, 16, 16, 16);
    inputs.chain = std::size_t(chain);
    inputs[ComparisonField::CentreDistance] = centre.toStdString();
    const Comparison c = korvanti::Compare(inputs, kComma);
    QVERIFY2(c.problems.empty(), qPrintable(FirstProblem(c)));
    // QTEST fetches the column of that name and compares it, which saves a QFETCH for each
    // expected text.
    QTEST(Q(c.serie.links), "links");
    QTEST(Q(c.neu.links), "links");
    // No movement is shown without a direction word, unlike the "nach vorn" and "nach hinten" of
    // the axle rows.
    QCOMPARE(Q(c.axleMovement), QString("0,0 mm"));
}

void TestComparison::centreDistance_data() {
    // This is the chainLinks formula solved for the centre distance. With x in pitches, free =
    // links - (pinion + sprocket) / 2 and d = (sprocket - pinion)² / (4 pi²), it reads 2x + d / x
    // = free, or 2x² - free × x + d = 0. The larger root is the one wanted: for 16/43 on 106 links
    // the smaller is (76.5 - 75.5283) / 4 = 0.24 pitches, with the wheels inside each other.
    QTest::addColumn<double>("links");
    QTest::addColumn<int>("pinion");
    QTest::addColumn<int>("sprocket");
    QTest::addColumn<double>("pitch");
    // False where no centre distance exists for that chain; the 0.0 beside it is then not
    // compared.
    QTest::addColumn<bool>("fits");
    QTest::addColumn<double>("centre");
    // (100 - 16) / 2 = 42 pitches of 12.7 mm.
    QTest::newRow("equal sprockets") << 100.0 << 16 << 16 << 12.7 << true << 533.4;
    // free = 106 - 29.5 = 76.5, d = 27^2 / (4 pi^2) = 18.4657, x = (76.5 + sqrt(76.5^2 - 8 d)) / 4
    // = (76.5 + 75.5283) / 4 = 38.00708 pitches = 603.362 mm.
    QTest::newRow("16/43 on 106 links") << 106.0 << 16 << 43 << 15.875 << true << 603.362;
    // free = 106 - 30 = 76, d = 30^2 / (4 pi^2) = 22.7973, x = (76 + 74.7900) / 4 = 37.6975
    // pitches = 598.450 mm.
    QTest::newRow("15/45 on 106 links") << 106.0 << 15 << 45 << 15.875 << true << 598.450;
    // 20 links do not even go round 15 + 45 teeth halves.
    QTest::newRow("chain too short") << 20.0 << 15 << 45 << 15.875 << false << 0.0;
}

void TestComparison::centreDistance() {
    QFETCH(double, links);
    QFETCH(int, pinion);
    QFETCH(int, sprocket);
    QFETCH(double, pitch);
    QFETCH(bool, fits);
    QFETCH(double, centre);
    const auto result = korvanti::CentreDistanceFor(links, pinion, sprocket, pitch);
    // Checked before the value is used: QCOMPARE leaves the test on a mismatch, so the optional
    // below is never dereferenced while empty.
    QCOMPARE(result.has_value(), fits);
    if (fits) QVERIFY(std::fabs(double(*result) - centre) < 0.0005);
}

void TestComparison::changes_data() {
    AddPairColumns();
    // Three decimals, with halves going up: 43 / 16 is exactly 2.6875 and shows as 2,688.
    QTest::addColumn<QString>("serieSecondary");
    QTest::addColumn<QString>("neuSecondary");
    // At the same engine speed the road speed changes by stock / new ratio; at the same road speed
    // the engine speed changes by new / stock. A gain carries a plus sign.
    QTest::addColumn<QString>("roadSpeed");
    QTest::addColumn<QString>("engineSpeed");
    // What the speedometer shows at a true 100 km/h, if it follows the engine side of the changed
    // ratio: above 100 when the new ratio is larger.
    QTest::addColumn<QString>("speedometer");
    // 43/16 = 2.6875, 45/15 = 3. Road speed 2.6875 / 3 - 1 = -10.42 %, engine speed
    // 3 / 2.6875 - 1 = +11.63 %; the speedometer shows 100 x 3 / 2.6875 = 111.63.
    QTest::newRow("16/43 to 15/45") << 16 << 43 << 15 << 45 << "2,688"
                                    << "3,000"
                                    << "-10,4"
                                    << "+11,6"
                                    << "111,6";
    // Swapping the pairs swaps the two percentages, because one factor is the inverse of the
    // other: 1 / 1.1163 = 0.8958, which is -10.4 %.
    QTest::newRow("back from 15/45 to 16/43") << 15 << 45 << 16 << 43 << "3,000"
                                              << "2,688"
                                              << "+11,6"
                                              << "-10,4"
                                              << "89,6";  // 100 x 2.6875 / 3 = 89.58
    // 38/17 = 2.2353, 38/16 = 2.375: road 16/17 - 1 = -5.88 %, engine 17/16 - 1 = +6.25 %, a
    // half that rounds away from zero, as does the speedometer's 106.25.
    QTest::newRow("one tooth less in front") << 17 << 38 << 16 << 38 << "2,235"
                                             << "2,375"
                                             << "-5,9"
                                             << "+6,3"
                                             << "106,3";
    // No change has to read 0,0, with neither a plus nor a minus.
    QTest::newRow("unchanged") << 17 << 38 << 17 << 38 << "2,235"
                               << "2,235"
                               << "0,0"
                               << "0,0"
                               << "100,0";
    // 34/17 = 2 and 40/20 = 2: another pair with the same ratio changes nothing.
    QTest::newRow("same ratio, other teeth") << 17 << 34 << 20 << 40 << "2,000"
                                             << "2,000"
                                             << "0,0"
                                             << "0,0"
                                             << "100,0";
}

void TestComparison::changes() {
    const Comparison c = CompareRowPairs();
    // Stops the row with the problem's own text; otherwise the empty results below would fail
    // without saying why.
    QVERIFY2(c.problems.empty(), qPrintable(FirstProblem(c)));
    QTEST(Q(c.serie.secondary), "serieSecondary");
    QTEST(Q(c.neu.secondary), "neuSecondary");
    QTEST(Q(c.roadSpeedChange), "roadSpeed");
    QTEST(Q(c.engineSpeedChange), "engineSpeed");
    QTEST(Q(c.speedometer), "speedometer");
}

void TestComparison::speeds_data() {
    // An empty text means nothing was measured, and the speeds then come from the computed
    // circumference.
    QTest::addColumn<QString>("measured");
    QTest::addColumn<QStringList>("serie");
    // Speeds are rounded from the full value. Gear 2 on 15/45 is 527.31 / (1.84 × 3 × 1.93) =
    // 49.496, so it shows 49 although two decimals read 49.50.
    QTest::addColumn<QStringList>("neu");
    // 4500 rpm / (1.84 x 43/16 x gear) x 1953 mm x 60 / 10^6: 39.94 55.25 71.09 86.70 97.83
    // 106.64 km/h; with 45/15 in place of 43/16: 35.78 49.50 63.69 77.66 87.64 95.53. Gear 4
    // goes from 87 to 78 km/h, the -10.4 % of the ratio.
    QTest::newRow("computed 1953 mm") << "" << QStringList{"40", "55", "71", "87", "98", "107"}
                                      << QStringList{"36", "49", "64", "78", "88", "96"};
    // With 1900 mm every speed scales by 1900/1953: 38.85 53.75 69.16 84.34 95.17 103.74, and
    // 34.81 48.15 61.96 75.55 85.26 92.93.
    QTest::newRow("measured 1900 mm") << "1900" << QStringList{"39", "54", "69", "84", "95", "104"}
                                      << QStringList{"35", "48", "62", "76", "85", "93"};
}

void TestComparison::speeds() {
    QFETCH(QString, measured);
    QFETCH(QStringList, serie);
    QFETCH(QStringList, neu);
    ComparisonInputs inputs = Inputs(16, 43, 15, 45);
    inputs[ComparisonField::MeasuredCircumference] = measured.toStdString();
    const Comparison c = korvanti::Compare(inputs, kComma);
    QVERIFY2(c.problems.empty(), qPrintable(FirstProblem(c)));
    // Any readable text in the field switches the speeds over to the measured value, and this flag
    // reports which of the two is in use.
    QCOMPARE(c.measuredInUse, !measured.isEmpty());
    QCOMPARE(Q(c.circumference), QString("1953"));  // shown whichever drives the speeds
    // Index 0 is gear 1, in the speeds as in the row's lists.
    for (int g = 0; g < 6; ++g) {
        QCOMPARE(Q(c.serie.speed[g]), serie[g]);
        QCOMPARE(Q(c.neu.speed[g]), neu[g]);
    }
}

void TestComparison::shifts() {
    // Both pairs differ from each other, so the two speed lists differ while a single rpm list has
    // to serve both.
    const Comparison c = korvanti::Compare(Inputs(17, 38, 16, 43), kComma);
    QVERIFY2(c.problems.empty(), qPrintable(FirstProblem(c)));
    // 6000 x next / this gear: 6000 x 1.93/2.67 = 4337.1, x 1.50/1.93 = 4663.2, x 1.23/1.50 =
    // 4920, x 1.09/1.23 = 5317.1, x 1.00/1.09 = 5504.6 rpm, whatever the sprockets.
    const QStringList rpm{"4337", "4663", "4920", "5317", "5505"};
    // The road speed at 6000 rpm in the gear shifted out of, 6000 / (1.84 x 38/17 x gear) x 1953
    // x 60 / 10^6: 64.02 88.57 113.96 138.98 156.83 km/h; with 43/16: 53.25 73.67 94.79 115.59
    // 130.44 km/h.
    const QStringList serie{"64", "89", "114", "139", "157"};
    const QStringList neu{"53", "74", "95", "116", "130"};
    // Six gears make five shifts; index i is the shift from gear i + 1 to gear i + 2. The road
    // speed is the same before and after it, which ties the lists together: 6000 / 2.67 = 4337.1 /
    // 1.93.
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(Q(c.rpmAfterShift[i]), rpm[i]);
        QCOMPARE(Q(c.serie.shiftSpeed[i]), serie[i]);
        QCOMPARE(Q(c.neu.shiftSpeed[i]), neu[i]);
    }
}

void TestComparison::axle_data() {
    AddPairColumns();
    // The stock pair's even link count, which is the chain the axle movement is worked out on;
    // serieExact is the count before rounding up, at the default 600 mm.
    QTest::addColumn<QString>("serieLinks");
    QTest::addColumn<QString>("serieExact");
    // The chain the new pair would need for itself. It plays no part in the movement: in the first
    // row it is 108, while both centre distances are taken on the stock 106.
    QTest::addColumn<QString>("neuLinks");
    QTest::addColumn<QString>("movement");
    // The stock chain has 106 links (105.58 at 600 mm). On 16/43 it sits at 603.362 mm, on 15/45
    // at 598.450 mm (see centreDistance): 4.91 mm forward.
    QTest::newRow("bigger rear sprocket") << 16 << 43 << 15 << 45 << "106"
                                          << "105,58"
                                          << "108"
                                          << "4,9 mm nach vorn";
    // Stock 15/45: 108 links (106.19 at 600 mm). On 15/45: free = 108 - 30 = 78, d = 22.7973,
    // x = (78 + sqrt(6084 - 182.378)) / 4 = (78 + 76.8220) / 4 = 38.7055 pitches = 614.450 mm.
    // On 16/43: free = 78.5, d = 18.4657, x = (78.5 + 77.5534) / 4 = 39.0133 = 619.337 mm: the
    // axle goes 4.89 mm back.
    QTest::newRow("smaller rear sprocket") << 15 << 45 << 16 << 43 << "108"
                                           << "106,19"
                                           << "106"
                                           << "4,9 mm nach hinten";
    // The movement is the difference between two centre distances on the stock chain, not the
    // distance from the 600 mm entered: 17/38 on 104 links sits at 604.89 mm both times, so it is
    // zero.
    QTest::newRow("unchanged") << 17 << 38 << 17 << 38 << "104"
                               << "103,39"
                               << "104"
                               << "0,0 mm";
    // 20/120 on the stock 106 links: free = 106 - 70 = 36, and 36^2 = 1296 is less than
    // 8 x 100^2 / (4 pi^2) = 2026.4, so no centre distance fits. Its own chain at 600 mm:
    // 75.5906 + 70 + 15.875 x 100^2 / (4 pi^2 x 600) = 6.7020, 152.29 links.
    QTest::newRow("stock chain too short") << 16 << 43 << 20 << 120 << "106"
                                           << "105,58"
                                           << "154"
                                           << "Serienkette zu kurz";
}

void TestComparison::axle() {
    const Comparison c = CompareRowPairs();
    // Holds for the chain that is too short as well: that message is a result in axleMovement, not
    // an entry in problems.
    QVERIFY2(c.problems.empty(), qPrintable(FirstProblem(c)));
    QTEST(Q(c.serie.links), "serieLinks");
    QTEST(Q(c.serie.exactLinks), "serieExact");
    QTEST(Q(c.neu.links), "neuLinks");
    QTEST(Q(c.axleMovement), "movement");
}

void TestComparison::badInput_data() {
    // The field travels through the table as its number, and badInput casts it back.
    QTest::addColumn<int>("fieldNumber");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("problem");
    using F = ComparisonField;
    QTest::newRow("new pinion no whole number")
        << int(F::NeuPinion) << "x"
        << "Ritzel Neu (Z): 'x' ist kein gültiger Integerwert";
    // The message quotes the text whole, a zero character in it too.
    QTest::newRow("zero character in the text")
        << int(F::NeuPinion) << QString("a") + QChar(0) + "b"
        << QString("Ritzel Neu (Z): 'a") + QChar(0) + "b' ist kein gültiger Integerwert";
    // A tooth count may not be empty, whereas an empty measured circumference is accepted.
    QTest::newRow("stock sprocket empty")
        << int(F::SerieSprocket) << ""
        << "Kettenrad Serie (Z): '' ist kein gültiger Integerwert";
    // 0 reads well as a whole number, so it is refused by a second check with its own message. As
    // a pinion it would be the divisor of the secondary ratio.
    QTest::newRow("new pinion 0") << int(F::NeuPinion) << "0"
                                  << "Ritzel Neu (Z): muss größer als 0 sein";
    QTest::newRow("stock pinion negative") << int(F::SeriePinion) << "-16"
                                           << "Ritzel Serie (Z): muss größer als 0 sein";
    QTest::newRow("gear 3 no number") << int(F::Gear3) << "abc"
                                      << "Gang 3: 'abc' ist kein gültiger Gleitkommawert";
    QTest::newRow("gear 3 is 0") << int(F::Gear3) << "0"
                                 << "Gang 3: muss größer als 0 sein";
    QTest::newRow("gear 3 below 0") << int(F::Gear3) << "-1,2"
                                    << "Gang 3: muss größer als 0 sein";
    QTest::newRow("primary is 0") << int(F::Primary) << "0,0"
                                  << "Primär: muss größer als 0 sein";
    // With a comma as separator the point makes the whole text unreadable; it is not skipped as a
    // grouping mark.
    QTest::newRow("primary no number") << int(F::Primary) << "1.84"
                                       << "Primär: '1.84' ist kein gültiger Gleitkommawert";
    QTest::newRow("rim no number")
        << int(F::RimDiameter) << "17\""
        << "Felgendurchmesser (\"): '17\"' ist kein gültiger Gleitkommawert";
    QTest::newRow("measured no number") << int(F::MeasuredCircumference) << "1,9 m"
                                        << "Abrollumfang gemessen (mm): '1,9 m' ist kein gültiger "
                                           "Gleitkommawert";
    // A typed 0 counts as a measurement and is refused; it does not mean "not measured", as an
    // empty field does.
    QTest::newRow("measured 0") << int(F::MeasuredCircumference) << "0"
                                << "Abrollumfang gemessen (mm): muss größer als 0 sein";
    // Blanks around a number are not trimmed, so "4500 " is no whole number.
    QTest::newRow("engine speed with a blank")
        << int(F::EngineSpeed) << "4500 "
        << "Drehzahl (U/min): '4500 ' ist kein gültiger Integerwert";
    QTest::newRow("shift mark no number")
        << int(F::ShiftMark) << "6k"
        << "Schaltmarke (U/min): '6k' ist kein gültiger Integerwert";
    QTest::newRow("centre distance 0") << int(F::CentreDistance) << "0"
                                       << "Achsabstand (mm): muss größer als 0 sein";
    QTest::newRow("centre distance no number")
        << int(F::CentreDistance) << "60 cm"
        << "Achsabstand (mm): '60 cm' ist kein gültiger Gleitkommawert";
}

// A bad input is named, and exactly the results that need it stay empty.
void TestComparison::badInput() {
    // One input of a sound set is replaced, so a result found empty below can be traced to that
    // field alone.
    QFETCH(int, fieldNumber);
    const auto field = ComparisonField(fieldNumber);
    QFETCH(QString, text);
    QFETCH(QString, problem);
    ComparisonInputs inputs = Inputs(16, 43, 15, 45);
    inputs[field] = text.toStdString();
    const Comparison c = korvanti::Compare(inputs, kComma);
    QCOMPARE(FirstProblem(c), problem);

    using F = ComparisonField;
    // These flags work out from the bad field alone which results must survive. The comparisons
    // below check both directions: a result is filled where its inputs are good and empty where it
    // needs the bad one.
    const bool serie = field != F::SeriePinion && field != F::SerieSprocket;
    const bool neu = field != F::NeuPinion && field != F::NeuSprocket;
    // Here the measured circumference is not given, so the computed one drives the speeds.
    const bool wheel = field != F::MeasuredCircumference && field != F::RimDiameter;
    // The primary ratio belongs here too, being a factor in the overall ratio of each gear.
    const bool gears = field != F::Primary && field != F::Gear3;
    const bool chain = field != F::CentreDistance;
    QCOMPARE(!c.serie.secondary.empty(), serie);
    QCOMPARE(!c.neu.secondary.empty(), neu);
    // The changes set one pair against the other, so a bad tooth count on either side empties
    // them.
    QCOMPARE(!c.roadSpeedChange.empty(), serie && neu);
    QCOMPARE(!c.speedometer.empty(), serie && neu);
    // The computed circumference stays visible when the measured one is bad. The speeds do not
    // fall back to it, though: they stay empty, as the wheel flag demands.
    QCOMPARE(!c.circumference.empty(), field != F::RimDiameter);
    // Gear 4's speed needs the pair, the wheel, the primary, gear 4 and the engine speed.
    const bool speed4 = wheel && field != F::Primary && field != F::EngineSpeed;
    // Index 3 is gear 4, which a bad gear 3 leaves alone.
    QCOMPARE(!c.serie.speed[3].empty(), serie && speed4);
    QCOMPARE(!c.neu.speed[3].empty(), neu && speed4);
    // Gear 3's speed needs gear 3 as well.
    QCOMPARE(!c.serie.speed[2].empty(), serie && speed4 && gears);
    // The shift from 3 to 4 needs both gears and the shift mark, and no sprocket.
    const bool shift34 = field != F::Gear3 && field != F::ShiftMark;
    QCOMPARE(!c.rpmAfterShift[2].empty(), shift34);
    // The shift from 4 to 5 does not involve gear 3, so among the fields tested only the shift
    // mark can empty it.
    QCOMPARE(!c.rpmAfterShift[3].empty(), field != F::ShiftMark);
    // Links depend on the pair and the centre distance; wheel, gears and engine speeds have no say
    // in them.
    QCOMPARE(!c.serie.links.empty(), serie && chain);
    QCOMPARE(!c.neu.links.empty(), neu && chain);
    // The axle needs both pairs, since it compares where each would sit on the same stock chain.
    QCOMPARE(!c.axleMovement.empty(), serie && neu && chain);
}

void TestComparison::problemsInFieldOrder() {
    ComparisonInputs inputs = Inputs(16, 43, 15, 45);
    // The bad inputs are set in another order than the window's, so the order found below cannot
    // come from the order of setting.
    inputs[ComparisonField::CentreDistance] = "x";
    inputs[ComparisonField::Gear2] = "0";
    inputs[ComparisonField::Gear5] = "q";
    inputs[ComparisonField::NeuSprocket] = "y";
    const Comparison c = korvanti::Compare(inputs, kComma);
    QStringList where;
    for (const auto& p : c.problems) where << Q(p.where);
    // The bad inputs in the window's order, each named once, not at every result it stops; a
    // gear of 0 is one of them, not a shift into it at 0 rpm.
    QCOMPARE(where, (QStringList{"Kettenrad Neu (Z)", "Gang 2", "Gang 5", "Achsabstand (mm)"}));
    QCOMPARE(Q(c.rpmAfterShift[0]), QString());
    // What needs neither gear 2 nor the bad inputs still shows.
    const Comparison good = korvanti::Compare(Inputs(16, 43, 15, 45), kComma);
    // Without this check the next line would also pass if both speeds were empty.
    QVERIFY(!good.serie.speed[0].empty());
    // Gear 1 with the stock pair uses none of the four bad inputs, so it must match a run without
    // problems.
    QCOMPARE(Q(c.serie.speed[0]), Q(good.serie.speed[0]));
}

void TestComparison::circumferenceAsTheMainWindow_data() {
    // The rows give no expected result: whatever the main window's own calculation yields, a
    // number or a failure, is the expectation.
    QTest::addColumn<QString>("rim");
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("aspect");
    QTest::newRow("defaults") << "17"
                              << "190"
                              << "50";
    // Kept in extended precision the width gives 1900, stored as the main window stores it 1901.
    QTest::newRow("width beyond double") << "17"
                                         << "157,40721699299469097"
                                         << "55";
    // Doubles end near 1.8E308, so 1E309 can be read in extended precision but not stored.
    QTest::newRow("rim too large to store") << "1E309"
                                            << "190"
                                            << "50";
    // An 80-bit extended number ends near 1.19E4932, which 2E4932 exceeds.
    QTest::newRow("width too large to store") << "17"
                                              << "2E4932"
                                              << "50";
}

void TestComparison::circumferenceAsTheMainWindow() {
    QFETCH(QString, rim);
    QFETCH(QString, width);
    QFETCH(QString, aspect);
    korvanti::FieldRecord main;
    // The wheel's three fields are the ones that vary; the others keep their defaults, so a
    // problem found later has to come from the wheel.
    main.SetText(korvanti::Field::Edit1, rim.toStdString());
    main.SetText(korvanti::Field::Edit2, width.toStdString());
    main.SetText(korvanti::Field::Edit3, aspect.toStdString());
    korvanti::GearingValues values;
    QString failure;
    // The message is kept instead of failing the test, because a failure here is the expected
    // outcome of the rows that are too large.
    try {
        korvanti::CalculateCircumference(main, values, kComma);
    } catch (const korvanti::Failure& f) {
        failure = Q(f.Message());
    }
    ComparisonInputs inputs;
    // Copies the texts as typed, so both calculations read the very same strings.
    korvanti::TakeOver(main, inputs);
    const Comparison c = korvanti::Compare(inputs, kComma);
    if (failure.isEmpty()) {
        QVERIFY2(c.problems.empty(), qPrintable(FirstProblem(c)));
        // Panel1 holds the circumference that CalculateCircumference has just written, so the two
        // texts must agree digit for digit.
        QCOMPARE(Q(c.circumference), Q(main.Text(korvanti::Field::Panel1)));
    } else {
        // The same failure, named at the wheel's input it comes from.
        QVERIFY(!c.problems.empty());
        // Only the reason is compared, as the main window's message does not name a field; the
        // label is checked separately.
        QCOMPARE(Q(c.problems[0].message), failure);
        // rfind with position 0 tests whether the label starts with the given word. A row whose
        // rim is not 17 has its fault in the rim, the other failing row in the tyre width.
        QVERIFY2(c.problems[0].where.rfind(rim == "17" ? "Reifenbreite" : "Felgen", 0) == 0,
                 qPrintable(Q(c.problems[0].where)));
        QCOMPARE(Q(c.circumference), QString());
    }
}

void TestComparison::measuredBlankIsUnused() {
    ComparisonInputs inputs = Inputs(16, 43, 15, 45);
    // Blanks alone count as not measured and raise no problem, whereas a blank after a number, as
    // in "4500 ", is an error.
    inputs[ComparisonField::MeasuredCircumference] = "   ";
    const Comparison c = korvanti::Compare(inputs, kComma);
    QVERIFY2(c.problems.empty(), qPrintable(FirstProblem(c)));
    QVERIFY(!c.measuredInUse);
    QCOMPARE(Q(c.serie.speed[3]), QString("87"));  // from 1953 mm, as in speeds
}

void TestComparison::pointSeparator() {
    const NumberFormat point{"."};
    ComparisonInputs inputs;
    korvanti::FieldRecord main;
    for (std::size_t i = 0; i < main.texts.size(); ++i)
        main.texts[i] = korvanti::DefaultText(korvanti::Field(i), point);
    // The record must hold the point texts by now, because TakeOver copies texts as they stand and
    // Compare then reads them with the separator it is given.
    korvanti::TakeOver(main, inputs);
    // Readable only with a point, and used for the speeds in place of the computed 1953.
    inputs[ComparisonField::MeasuredCircumference] = "1952.5";
    const Comparison c = korvanti::Compare(inputs, point);
    QVERIFY2(c.problems.empty(), qPrintable(FirstProblem(c)));
    QCOMPARE(Q(c.serie.secondary), QString("2.235"));
    // 4500 / 5.05892 x 1952.5 x 60 / 10^6 = 104.21 km/h.
    QCOMPARE(Q(c.serie.speed[3]), QString("104"));
    // Results are written with the same separator the inputs are read with.
    QCOMPARE(Q(c.serie.exactLinks), QString("103.39"));
}

void TestComparison::takeOver() {
    korvanti::FieldRecord main;
    // Five of the main window's texts are changed; the others, such as rim and primary ratio, must
    // arrive with their defaults.
    main.texts[std::size_t(korvanti::Field::Edit4)] = "16";
    main.texts[std::size_t(korvanti::Field::Edit5)] = "43";
    main.texts[std::size_t(korvanti::Field::Edit9)] = "1,55";
    main.texts[std::size_t(korvanti::Field::Edit14)] = "7000";
    main.texts[std::size_t(korvanti::Field::EditMarke)] = "9000";
    ComparisonInputs inputs;
    // Set before the call to show that TakeOver leaves it alone.
    inputs[ComparisonField::MeasuredCircumference] = "1900";
    korvanti::TakeOver(main, inputs);
    using F = ComparisonField;
    QCOMPARE(Q(inputs[F::SeriePinion]), QString("16"));
    QCOMPARE(Q(inputs[F::SerieSprocket]), QString("43"));
    QCOMPARE(Q(inputs[F::RimDiameter]), QString("17"));
    QCOMPARE(Q(inputs[F::TyreWidth]), QString("190"));
    QCOMPARE(Q(inputs[F::Aspect]), QString("50"));
    QCOMPARE(Q(inputs[F::Primary]), QString("1,84"));
    QCOMPARE(Q(inputs[F::Gear1]), QString("2,67"));
    QCOMPARE(Q(inputs[F::Gear3]), QString("1,55"));
    QCOMPARE(Q(inputs[F::Gear6]), QString("1,00"));
    QCOMPARE(Q(inputs[F::EngineSpeed]), QString("7000"));
    QCOMPARE(Q(inputs[F::ShiftMark]), QString("9000"));
    // The window's own inputs stay; an empty new pair starts as the stock one.
    QCOMPARE(Q(inputs[F::MeasuredCircumference]), QString("1900"));
    QCOMPARE(Q(inputs[F::CentreDistance]), QString("600"));
    QCOMPARE(Q(inputs[F::NeuPinion]), QString("16"));
    QCOMPARE(Q(inputs[F::NeuSprocket]), QString("43"));

    // The second call follows the main window for the stock pair only. The new pinion is no longer
    // empty, since the first call filled it with 16, so it stays, as does the 45 set by hand.
    main.texts[std::size_t(korvanti::Field::Edit4)] = "17";
    inputs[F::NeuSprocket] = "45";
    korvanti::TakeOver(main, inputs);
    QCOMPARE(Q(inputs[F::SeriePinion]), QString("17"));
    QCOMPARE(Q(inputs[F::NeuPinion]), QString("16"));
    QCOMPARE(Q(inputs[F::NeuSprocket]), QString("45"));
}

void TestComparison::chainCaption_data() {
    // The position in kChainSizes, the same number that ComparisonInputs keeps as its chain.
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("caption");
    // 1/2 inch = 12.7 mm, 5/8 inch = 15.875 mm, 3/4 inch = 19.05 mm.
    QTest::newRow("415") << 0 << "415 (12,700 mm)";
    // Different sizes can share a pitch: 415 and 428 both have 12,700 mm, 520 and 530 both 15,875
    // mm, so the name is needed to tell them apart.
    QTest::newRow("428") << 2 << "428 (12,700 mm)";
    QTest::newRow("520") << 3 << "520 (15,875 mm)";
    QTest::newRow("530") << 5 << "530 (15,875 mm)";
    QTest::newRow("630") << 6 << "630 (19,050 mm)";
}

void TestComparison::chainCaption() {
    QFETCH(int, index);
    QTEST(Q(korvanti::ChainCaption(korvanti::kChainSizes[std::size_t(index)], kComma)), "caption");
}

// Gives a main without an application object, which is enough for tests that need no event loop.
// The moc include after it is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_APPLESS_MAIN(TestComparison)
#include "tst_comparison.moc"
