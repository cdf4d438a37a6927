// "Sammanställ beräkningar…" in the running program: weeks saved by the
// program itself, summarised in the window, opened from it and saved from it.
#include "analysis/tformsammanstallning.h"
#include "app/start.h"
#include "app/tform1.h"
#include "common/filer.h"
#include "common/tillstand.h"
#include "food/tabellfil.h"
#include "meal/berakning.h"
#include "tests/fixtur.h"
#include "tests/guihjalp.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include <memory>

namespace {
// Per 100 g: Gröt 400 kJ, 100 kcal, 1 mg iron, 2 g fibre; Biff 1000 kJ, 250
// kcal, 3 mg iron.
std::vector<FixLivsmedel> livsmedel() {
    FixLivsmedel grot;
    grot.kod = QStringLiteral("1");
    grot.namn = QStringLiteral("Gröt");
    grot.kgpris = QStringLiteral("20");
    grot.naring = {{15, 400}, {16, 100}, {19, 4}, {20, 2}, {21, 15}, {36, 1}, {48, 2}};
    FixLivsmedel biff;
    biff.kod = QStringLiteral("2");
    biff.namn = QStringLiteral("Biff");
    biff.kgpris = QStringLiteral("150");
    biff.naring = {{15, 1000}, {16, 250}, {19, 25}, {20, 15}, {36, 3}};
    return {grot, biff};
}
} // namespace

// Runs the summary window against a class folder of weeks the program saved itself. init builds
// the folder and opens the window, each test reads the folder or files from it, and cleanup closes
// the program. Dialog answers and chosen paths are queued in Dialoger::test() before the action
// that asks for them.
class TstSammanstallning : public QObject {
    Q_OBJECT
    std::unique_ptr<Arbetskatalog> m_ak;
    // Answers for the program's dialogs. It is created after the working directory and reset
    // before it, so it is held for a shorter time.
    std::unique_ptr<Dialogsvar> m_d;
    TForm1* f = nullptr;
    // The summary window that init finds after triggering its action. cleanup sets it back to null
    // after Avsluta.
    TFormSammanstallning* s = nullptr;
    // Path of the class folder that every test reads.
    QString klass;

    // Puts gram of food kod into day d, meal m, row r of the program's week. It marks the week
    // changed, as an edit by the user would.
    void lagg(int d, int m, int r, const char* kod, float gram) {
        QVERIFY(LaggLivsmedel(d, m, r, kod, gram));
        G.Andrad = true;
    }
    // A week of d days of Gröt and Biff, saved by the program, with iron
    // required as given.
    void vecka(const QString& fil, int dagar, float gramBiff, float jarn) {
        // New calculation first asks whether to save the current week. No discards it, so each
        // saved file holds only this loop's rows.
        Dialoger::test().svar = {QMessageBox::No};
        hitta<QAction>("NyBerakning1")->trigger();
        for (int d = 0; d < dagar; ++d) {
            lagg(d, 0, 1, "1", 500);
            lagg(d, 2, 1, "2", gramBiff);
        }
        // Set after the rows, just before saving, so the file carries this week's iron
        // requirement.
        G.AktuellNorm[kJarn] = jarn;
        // Named after the file, so a row of the summary shows which week its "Behov" came from,
        // for example "Norm: anna".
        G.AktuellNormText = QStringLiteral("Norm: %1").arg(QFileInfo(fil).baseName());
        // The file the save dialog will return.
        Dialoger::test().filer = {fil};
        QVERIFY(f->SparaBerakning());
    }
    // Reads one cell by its column heading, so tests do not depend on column order. For
    // BackgroundRole it gives "röd" for any colour and empty for none. A missing heading returns
    // "ingen kolumn …", so the failing comparison names it.
    QString cell(int rad, const QString& rubrik, int roll = Qt::DisplayRole) {
        const auto* modell = s->TableBerakningar->model();
        for (int c = 0; c < modell->columnCount(); ++c)
            if (modell->headerData(c, Qt::Horizontal).toString() == rubrik)
                return roll == Qt::BackgroundRole
                           ? (modell->index(rad, c).data(roll).isValid() ? QStringLiteral("röd")
                                                                         : QString())
                           : modell->index(rad, c).data(roll).toString();
        return QStringLiteral("ingen kolumn %1").arg(rubrik);
    }
    // As a user does it: the view opens only the row the press was on.
    void dubbelklicka(int rad) {
        // Aims at the centre of column 0 of the row as shown, which follows the current sort
        // order.
        const QPoint p =
            s->TableBerakningar->visualRect(s->TableBerakningar->model()->index(rad, 0)).center();
        // A press before the double-click, so the row is selected as it is for a user.
        QTest::mouseClick(s->TableBerakningar->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(s->TableBerakningar->viewport(), Qt::LeftButton, {}, p);
    }
    // Returns -1 when no heading matches. An index with column -1 is invalid and its data reads
    // empty.
    int kolumn(const QString& rubrik) const {
        const auto* modell = s->TableBerakningar->model();
        for (int c = 0; c < modell->columnCount(); ++c)
            if (modell->headerData(c, Qt::Horizontal).toString() == rubrik) return c;
        return -1;
    }

private Q_SLOTS:
    void init() {
        // The Swedish locale gives the decimal comma the expected texts use, such as "11,0" and
        // "40,00".
        QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden));
        m_ak = std::make_unique<Arbetskatalog>(livsmedel());
        m_d = std::make_unique<Dialogsvar>();
        f = Starta();
        QVERIFY(f);
        f->show();
        klass = m_ak->fil(QStringLiteral("klass"));
        // The subfolder holds cissi's week, so reading a folder must go into subfolders.
        QDir().mkpath(klass + QStringLiteral("/grupp"));
        // Iron a day: anna 5 + 6 = 11 mg of 10 (110 %), bo 5 + 3 = 8 mg of
        // 15 (53 %), cissi 5 mg of 10 (50 %) on each of three days.
        vecka(klass + QStringLiteral("/anna.vaxo"), 2, 200, 10);
        vecka(klass + QStringLiteral("/bo.vaxo"), 1, 100, 15);
        vecka(klass + QStringLiteral("/grupp/cissi.vaxo"), 3, 0, 10);
        // Written directly, not by the program, so reading it fails as a truncated week.
        m_ak->skriv(QStringLiteral("klass/grupp/trasig.vaxo"), "100\r\nd\r\nflera maltider\r\n");
        // The week the program holds when the summary is made.
        vecka(m_ak->fil(QStringLiteral("egen.vaxo")), 1, 50, 10);
        // Leaves the program's week unsaved, with 75 g Biff on day 4. mappMedUndermappar… checks
        // that the summary leaves it so.
        lagg(4, 1, 1, "2", 75);
        // No queued answers remain when the summary opens.
        Dialoger::test().svar.clear();
        hitta<QAction>("SammanstallBerakningar1")->trigger();
        s = hitta<TFormSammanstallning>("TFormSammanstallning");
        QVERIFY(s);
        QVERIFY(s->isVisible());
    }
    void cleanup() {
        // Clears the changed flag that lagg set before the program is closed.
        G.Andrad = false;
        Avsluta();
        s = nullptr;
        m_d.reset();
        m_ak.reset();
    }

    void mappMedUndermapparOchEnFilSomInteKanLasas() {
        Dialoger::test().filer = {klass};
        hitta<QPushButton>("ButtonValjMapp", s)->click();
        QCOMPARE(Dialoger::test().visade.last(), QStringLiteral("Välj en mapp med beräkningar"));
        // Three readable weeks: anna, bo and grupp/cissi. trasig.vaxo is listed apart, and the
        // program's own egen.vaxo lies outside the folder.
        QCOMPARE(s->TableBerakningar->model()->rowCount(), 3);
        QCOMPARE(cell(0, QStringLiteral("Fil")), QStringLiteral("anna.vaxo"));
        QCOMPARE(cell(2, QStringLiteral("Fil")), QStringLiteral("grupp/cissi.vaxo"));
        QCOMPARE(cell(0, QStringLiteral("Behov")), QStringLiteral("Norm: anna"));
        QCOMPARE(cell(0, QStringLiteral("Dagar")), QStringLiteral("2"));
        QCOMPARE(cell(0, QStringLiteral("Järn mg")), QStringLiteral("11,0"));
        QCOMPARE(cell(0, QStringLiteral("Järn %")), QStringLiteral("110"));
        QCOMPARE(cell(1, QStringLiteral("Järn %")), QStringLiteral("53"));
        // Gröt costs 20 kr/kg and Biff 150 kr/kg, so anna's day of 500 g Gröt and 200 g Biff costs
        // 10 + 30 = 40 kr.
        QCOMPARE(cell(0, QStringLiteral("kr/dag")), QStringLiteral("40,00"));
        // Below 67 % of the requirement is marked, in colour and in words
        // a screen reader gives; only the percent, not the amount beside it.
        const struct {
            int rad;
            const char* rubrik;
            bool markerad;
        } markering[] = {{.rad = 0, .rubrik = "Järn %", .markerad = false},
                         {.rad = 1, .rubrik = "Järn %", .markerad = true},
                         {.rad = 2, .rubrik = "Järn %", .markerad = true},
                         {.rad = 1, .rubrik = "Järn mg", .markerad = false},
                         {.rad = 1, .rubrik = "Fil", .markerad = false}};
        // Each case is checked in both roles, so colour and description always agree.
        for (const auto& m : markering) {
            const QString rubrik = QString::fromUtf8(m.rubrik);
            QCOMPARE(cell(m.rad, rubrik, Qt::BackgroundRole),
                     m.markerad ? QStringLiteral("röd") : QString());
            QCOMPARE(cell(m.rad, rubrik, Qt::AccessibleDescriptionRole),
                     m.markerad ? QStringLiteral("Under 67 % av behovet") : QString());
        }
        // The summary under it, in the same columns: iron 11, 8, 5 mg.
        const auto* sf = s->TableSammanfattning->model();
        QCOMPARE(sf->rowCount(), 6);
        QCOMPARE(sf->index(0, 0).data().toString(), QStringLiteral("Medelvärde"));
        // The mean of 11, 8 and 5 mg is 24 / 3 = 8,0.
        QCOMPARE(sf->index(0, kolumn(QStringLiteral("Järn mg"))).data().toString(),
                 QStringLiteral("8,0"));
        QCOMPARE(sf->index(4, kolumn(QStringLiteral("Järn %"))).data().toString(),
                 QStringLiteral("2"));
        QCOMPARE(sf->index(5, kolumn(QStringLiteral("Järn %"))).data().toString(),
                 QStringLiteral("2"));
        // The file that could not be read, with its reason.
        auto* olasta = hitta<QListWidget>("ListBoxOlasta", s);
        QCOMPARE(olasta->count(), 1);
        // Only the end is compared; the text before the file name is not fixed here.
        QVERIFY(olasta->item(0)->text().endsWith(QStringLiteral(
            "trasig.vaxo — Filen är avkortad: den slutar före veckans sista måltid.")));
        QVERIFY(hitta<QLabel>("LabelOlasta", s)->isVisible());
        QCOMPARE(hitta<QLabel>("LabelStatus", s)->text(),
                 QStringLiteral("3 beräkningar. 1 kunde inte läsas. Rött: under 67 % av behovet."));
        // Nothing of the program's own week changed.
        QCOMPARE(G.Berakning[4][1][1].gram, 75.0f);
        QVERIFY(G.Andrad);
    }

    void sorterasEfterVarjeKolumn() {
        Dialoger::test().filer = {klass};
        s->ButtonValjMappClick();
        const int jarn = kolumn(QStringLiteral("Järn %"));
        s->TableBerakningar->horizontalHeader()->setSortIndicator(jarn, Qt::AscendingOrder);
        // Ascending by percent: cissi 50, bo 53, anna 110.
        QCOMPARE(cell(0, QStringLiteral("Fil")), QStringLiteral("grupp/cissi.vaxo"));
        QCOMPARE(cell(2, QStringLiteral("Fil")), QStringLiteral("anna.vaxo"));
        // By the number, not by its text ("110" before "50" as text).
        s->TableBerakningar->horizontalHeader()->setSortIndicator(jarn, Qt::DescendingOrder);
        QCOMPARE(cell(0, QStringLiteral("Järn %")), QStringLiteral("110"));
        s->TableBerakningar->horizontalHeader()->setSortIndicator(kolumn(QStringLiteral("Dagar")),
                                                                  Qt::DescendingOrder);
        // Days descending: cissi 3, anna 2, bo 1.
        QCOMPARE(cell(0, QStringLiteral("Fil")), QStringLiteral("grupp/cissi.vaxo"));
    }

    void sammaFilTvaGangerOchAllaNaringsamnen() {
        // Three paths in one newline-separated answer. The first two name the same file by
        // different routes, so only two rows result.
        Dialoger::test().filer = {klass + QStringLiteral("/anna.vaxo\n") + klass +
                                  QStringLiteral("/grupp/../anna.vaxo\n") + klass +
                                  QStringLiteral("/bo.vaxo")};
        hitta<QPushButton>("ButtonValjFiler", s)->click();
        QCOMPARE(s->TableBerakningar->model()->rowCount(), 2);
        QVERIFY(!hitta<QListWidget>("ListBoxOlasta", s)->isVisible());
        const int valda = s->TableBerakningar->model()->columnCount();
        hitta<QCheckBox>("CheckBoxAllaNaringsamnen", s)->click();
        // With every nutrient the table has more columns than with the chosen ones. The percent
        // column keeps its value.
        QCOMPARE(s->TableBerakningar->model()->columnCount(), 4 + 50 + 51 + 4 + 2);
        QVERIFY(valda < s->TableBerakningar->model()->columnCount());
        QCOMPARE(cell(0, QStringLiteral("Järn %")), QStringLiteral("110"));
    }

    // "Avbryt", or closing the window, stops the reading between files and
    // keeps what was read; meanwhile only the summary window answers.
    void avbrytOchAndraFonsterVantar_data() {
        QTest::addColumn<bool>("stang");
        QTest::newRow("Avbryt") << false;
        QTest::newRow("fönstret stängs") << true;
    }
    void avbrytOchAndraFonsterVantar() {
        QFETCH(bool, stang);
        // Twenty copies of anna make the folder 24 files with anna, bo, cissi and trasig. That
        // gives the reading room to be stopped between files.
        for (int i = 0; i < 20; ++i)
            QFile::copy(klass + QStringLiteral("/anna.vaxo"),
                        klass + QStringLiteral("/kopia%1.vaxo").arg(i, 2, 10, QChar(u'0')));
        bool huvudfonstretVantade = false;
        // A zero timer runs only once control returns to the event loop. huvudfonstretVantade is
        // checked right after ButtonValjMappClick returns, so the lambda ran while the folder was
        // still being read.
        QTimer::singleShot(0, s, [&] {
            huvudfonstretVantade =
                !f->isEnabled() && !hitta<QPushButton>("ButtonValjMapp", s)->isEnabled();
            QVERIFY(hitta<QProgressBar>("ProgressBarLasning", s)->isVisible());
            if (stang)
                s->close();
            else
                hitta<QPushButton>("ButtonAvbryt", s)->click();
        });
        Dialoger::test().filer = {klass};
        s->ButtonValjMappClick();
        QVERIFY(huvudfonstretVantade);
        QVERIFY(f->isEnabled());
        QVERIFY(!hitta<QProgressBar>("ProgressBarLasning", s)->isVisible());
        QVERIFY(s->resultat().avbruten);
        // Stopped after the first file, one row is kept. The status line counts the 24 files
        // found.
        QCOMPARE(s->TableBerakningar->model()->rowCount(), 1);
        QCOMPARE(hitta<QLabel>("LabelStatus", s)->text(),
                 QStringLiteral("Avbrutet: 1 av 24 filer lästes. Rött: under 67 % av behovet."));
    }

    // A double-click opens the week in the main window, after the question
    // about the unsaved one there.
    void dubbelklickOppnarIHuvudfonstret() {
        Dialoger::test().filer = {klass};
        s->ButtonValjMappClick();
        // The program still holds the unsaved week from init, so opening a row must ask first.
        QVERIFY(G.Andrad);
        Dialoger::test().svar = {QMessageBox::No};
        // Row 1 in name order is bo.
        dubbelklicka(1);
        QVERIFY(Dialoger::test().visade.contains(
            QStringLiteral("Vill du spara pågående beräkning innan ny startas?")));
        QVERIFY(f->windowTitle().startsWith(
            QDir::toNativeSeparators(klass + QStringLiteral("/bo.vaxo"))));
        QCOMPARE(G.AktuellNormText, QStringLiteral("Norm: bo"));
        // bo's 100 g Biff is in meal 2 of day 0. With No, the 75 g on day 4 is gone and the week
        // counts as unchanged.
        QCOMPARE(G.Berakning[0][2][1].gram, 100.0f);
        QVERIFY(G.Berakning[4][1][1].tom());
        QVERIFY(!G.Andrad);
        // Cancel, as for "Hämta beräkning": the week is opened over the one
        // the program holds, whose other rows stay.
        lagg(5, 0, 1, "1", 10);
        Dialoger::test().svar = {QMessageBox::Cancel};
        dubbelklicka(0);
        QCOMPARE(G.AktuellNormText, QStringLiteral("Norm: anna"));
        // anna's 200 g Biff now fills day 1, while the added day 5 stays.
        QCOMPARE(G.Berakning[1][2][1].gram, 200.0f);
        QCOMPARE(G.Berakning[5][0][1].gram, 10.0f);
    }

    // Saved from the window as either file; a name typed without a suffix
    // gets the chosen type's. What is in them is the core's tests' concern.
    void sparas_data() {
        QTest::addColumn<QString>("knapp");
        QTest::addColumn<QString>("fil");
        QTest::addColumn<QByteArray>("borjan");
        // A CSV file begins with the UTF-8 byte order mark and its headings. An .xlsx file is a
        // zip archive.
        QTest::newRow("CSV") << QStringLiteral("ButtonSparaCsv") << QStringLiteral("klassen.csv")
                             << QByteArray("\xEF\xBB\xBF"
                                           "Fil;Behov;Dagar;");
        QTest::newRow("Excel") << QStringLiteral("ButtonSparaExcel")
                               << QStringLiteral("klassen.xlsx") << QByteArray("PK\x03\x04");
    }
    void sparas() {
        QFETCH(QString, knapp);
        QFETCH(QString, fil);
        QFETCH(QByteArray, borjan);
        auto* k = hitta<QPushButton>(knapp.toLatin1().constData(), s);
        // Before any folder is read, both save buttons are disabled.
        QVERIFY(!k->isEnabled()); // nothing to save yet
        Dialoger::test().filer = {klass};
        s->ButtonValjMappClick();
        QVERIFY(k->isEnabled());
        // A name without a suffix. The button adds .csv or .xlsx, which the path in fil expects.
        Dialoger::test().filer = {m_ak->fil(QStringLiteral("klassen"))};
        k->click();
        QByteArray b;
        QVERIFY(LasHelaFilen(m_ak->fil(fil), b));
        QVERIFY(b.startsWith(borjan));
        QCOMPARE(hitta<QLabel>("LabelStatus", s)->text(),
                 QStringLiteral("Sparad i %1.").arg(QDir::toNativeSeparators(m_ak->fil(fil))));
        // A folder that cannot be written: said, nothing else changes.
        Dialoger::test().filer = {m_ak->fil(QStringLiteral("finns/inte/") + fil)};
        k->click();
        QVERIFY(Dialoger::test().visade.last().startsWith(
            QStringLiteral("Kan ej spara sammanställningen i ")));
    }
};

// Builds the application and runs every private slot, each between init and cleanup.
QTEST_MAIN(TstSammanstallning)
#include "tst_sammanstallning.moc"
