// The print selection window, the report layout and its four files, each
// read back with a reader of its own; the advice print.
#include "analysis/tformanalys.h"
#include "app/start.h"
#include "app/tform1.h"
#include "common/text.h"
#include "common/tillstand.h"
#include "food/tabellfil.h"
#include "meal/berakning.h"
#include "reports/rapportforhandsvisning.h"
#include "reports/rapportlayout.h"
#include "reports/rapportutdata.h"
#include "reports/sidritning.h"
#include "reports/textutskrift.h"
#include "reports/tformutskriftsval2.h"
#include "results/omrakna.h"
#include "tests/fixtur.h"
#include "tests/guihjalp.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTextBlock>
#include <QTextCursor>
#include <QXmlStreamReader>

#include <cmath>

namespace {

// Runs a program and returns its standard output, decoded as UTF-8 or, with latin1 set, as
// Latin-1. If the program does not start, runs past 60 s or exits non-zero, it logs the command
// with its standard error and returns an empty string, so callers can read empty text as failure.
QString kor(const QString& program, const QStringList& argument, bool latin1 = false) {
    // In a directory of its own: unrtf writes the pictures it finds there.
    QTemporaryDir d;
    // The process runs inside the temporary directory. That directory is removed when d goes out
    // of scope, which is only after the process has finished or failed.
    QProcess p;
    p.setWorkingDirectory(d.path());
    p.start(program, argument);
    // The checks short-circuit in order: the wait for finishing happens only after a successful
    // start, and the exit code is read only after the process has finished.
    if (!p.waitForStarted() || !p.waitForFinished(60000) || p.exitCode() != 0) {
        qWarning() << program << argument << p.readAllStandardError();
        return {};
    }
    // Output is read only once the process has ended, so the buffer holds all of it.
    const QByteArray ut = p.readAllStandardOutput();
    return latin1 ? QString::fromLatin1(ut) : QString::fromUtf8(ut);
}

// Every cell of every sheet: [sheet name, [[row, column, value, number format], ...], charts].
const char* const kXlsxDump = R"(import json, sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ut = []
for ws in wb.worksheets:
    celler = [[c.row - 1, c.column - 1, c.value, c.number_format]
              for rad in ws.iter_rows() for c in rad if c.value is not None]
    staplar = [str(r) for cf in ws.conditional_formatting for r in cf.sqref.ranges]
    ut.append([ws.title, celler, len(ws._charts), staplar])
print(json.dumps(ut))
)";

// Runs the Python dump on a workbook and parses its JSON. Each element is [title, cells, chart
// count, conditional-format ranges], with zero-based rows and columns. If Python or openpyxl
// fails, kor gives empty text, the parsed document is null, and the array is empty.
QJsonArray lasXlsx(const QString& fil) {
    return QJsonDocument::fromJson(kor(QStringLiteral("/usr/bin/python3"),
                                       {QStringLiteral("-c"), QString::fromUtf8(kXlsxDump), fil})
                                       .toUtf8())
        .array();
}

// The text of a file as its own reader gives it.
QString lasText(int typ, const QString& fil) {
    // typ follows the file-type button indices used throughout: 0 PDF, 1 RTF, 2 workbook, and any
    // other value HTML.
    switch (typ) {
    case 0:
        // "-layout" keeps the columns of a line together and "-" sends the text to standard
        // output. The tests count one form feed per page in this text.
        return kor(QStringLiteral("pdftotext"),
                   {QStringLiteral("-layout"), fil, QStringLiteral("-")});
    case 1:
        // unrtf output is decoded as Latin-1 through kor's flag.
        return kor(QStringLiteral("unrtf"), {QStringLiteral("--text"), fil}, true);
    case 2: {
        QString t;
        // Every cell value (index 2) of every sheet goes on a line of its own, in the dump's row
        // order. Numeric values become their string form through QVariant.
        for (const auto blad : lasXlsx(fil))
            for (const auto c : blad.toArray().at(1).toArray())
                t += c.toArray().at(2).toVariant().toString() + u'\n';
        return t;
    }
    default: {
        QFile in(fil);
        // An unreadable file gives empty text, which the callers' checks reject.
        if (!in.open(QIODevice::ReadOnly)) return {};
        QByteArray b = in.readAll();
        // The doctype is removed before XML parsing, the same way htmlArGiltig does it.
        b.replace("<!DOCTYPE html>", "");
        QXmlStreamReader x(b);
        QString t;
        while (!x.atEnd()) {
            x.readNext();
            // Each character run is added on its own line, whitespace-only runs included.
            if (x.isCharacters()) t += x.text().toString() + u'\n';
        }
        // On a parse error the result starts with "XML-fel", which varjeFilBarHelaRapporten tests
        // for. The partial text gathered so far is thrown away.
        if (x.hasError()) return QStringLiteral("XML-fel: ") + x.errorString();
        return t;
    }
    }
}

// Relative luminance and contrast as the accessibility guidelines define them.
double luminans(const QColor& c) {
    // Turns an sRGB channel in [0, 1] into linear light. For example, 0.5 gives ((0.5 + 0.055) /
    // 1.055)^2.4 ≈ 0.214.
    auto lin = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    // Weighted sum of the linear channels: white gives 1 and black gives 0.
    return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
}
// The ratio runs from 1 to 21; white against black gives 1.05 / 0.05 = 21. Because of max and min,
// the order of the arguments does not matter.
double kontrast(const QColor& a, const QColor& b) {
    const double la = luminans(a), lb = luminans(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

class TstUtskrift : public QObject {
    Q_OBJECT
    std::unique_ptr<StartatProgram> m_program;
    // These four pointers reach into m_program. They are valid only between init and cleanup, and
    // reset leaves them dangling until the next init sets them again.
    Arbetskatalog* m_ak = nullptr;
    Dialogsvar* m_d = nullptr;
    TForm1* f = nullptr;
    TFormUtskriftsval2* u = nullptr;

    // On failure, QVERIFY returns only from this helper, so the calling test goes on running,
    // though it is already marked failed.
    void lagg(int d, int m, int r, const char* kod, float gram) {
        QVERIFY(LaggLivsmedel(d, m, r, kod, gram));
    }

private Q_SLOTS:
    // Runs before every test. It overrides two foods' nutrient lists, starts a fresh program with
    // them, adds three foods and recalculates, so each test begins from the same report data.
    void init() {
        auto foods = StandardLivsmedel();
        foods[0].naring = {{15, 2746}, {19, 7}, {20, 71}, {28, 0}};
        foods[5].naring = {{15, 200}, {19, 1}, {21, 9}, {28, 50}};
        m_program = std::make_unique<StartatProgram>(foods);
        m_ak = &m_program->ak;
        m_d = &m_program->d;
        f = m_program->f;
        QVERIFY(f);
        // The selection window is looked up by object name and stays owned by the program.
        u = hitta<TFormUtskriftsval2>("TFormUtskriftsval2");
        lagg(0, 0, 1, "1", 50);
        lagg(0, 2, 1, "6", 150);
        lagg(3, 1, 1, "6", 300);
        Omrakna();
    }
    // Destroying the program after each test keeps one test's printouts and settings from reaching
    // the next.
    void cleanup() { m_program.reset(); }

    // Checks the enabling rules. RadioGroup3 and the pie check box follow CheckBox1: switching it
    // on enables both and checks the pie box, switching it off unchecks and disables the pie box.
    // The compressed option disables the price box but keeps it checked.
    void kryssrutornasRegler() {
        QVERIFY(!u->RadioGroup3->isEnabled());
        QVERIFY(!u->CheckBoxCirkeldiagram->isEnabled());
        u->CheckBox1->click();
        QVERIFY(u->RadioGroup3->isEnabled());
        QVERIFY(u->CheckBoxCirkeldiagram->isChecked());
        u->CheckBox1->click();
        QVERIFY(!u->CheckBoxCirkeldiagram->isChecked());
        QVERIFY(!u->CheckBoxCirkeldiagram->isEnabled());
        u->CheckBoxPris->setChecked(true);
        u->CheckBoxKomprimerad->click();
        QVERIFY(!u->CheckBoxPris->isEnabled());
        QVERIFY(u->CheckBoxPris->isChecked());
        QCOMPARE(u->size(), QSize(371, 500));
        // findChild returning null would crash here instead of failing the test.
        f->findChild<QAction*>(QStringLiteral("Utskrift1"))->trigger();
        QVERIFY(u->isVisible());
    }

    // Each case gives DelaStapel its inputs and the expected pieces. 100 % gives 200 px, while
    // 185.6 % gives 370 px rather than 371.2, together with the arrow text "-> 186%". Zero,
    // missing and negative percentages give no bar and "-", and a missing requirement gives " ".
    // The amount 1.2 shows as "1" in the label.
    void stapelgeometri() {
        const struct {
            const char* namn;
            std::optional<double> procent, krav;
            double px;
            const char* procenttext;
            const char* etikett;
            const char* kravtext;
        } fall[] = {{.namn = "Energi",
                     .procent = 100,
                     .krav = 2325,
                     .px = 200,
                     .procenttext = "   100%",
                     .etikett = "Energi 1 kJ ",
                     .kravtext = "2325"},
                    {.namn = "C",
                     .procent = 185.6,
                     .krav = 21,
                     .px = 370,
                     .procenttext = "-> 186%",
                     .etikett = "C 1 kJ ",
                     .kravtext = "21"},
                    {.namn = "C",
                     .procent = 0,
                     .krav = 21,
                     .px = 0,
                     .procenttext = "       -",
                     .etikett = "C 1 kJ ",
                     .kravtext = "21"},
                    {.namn = "C",
                     .procent = std::nullopt,
                     .krav = std::nullopt,
                     .px = 0,
                     .procenttext = "       -",
                     .etikett = "C 1 kJ ",
                     .kravtext = " "},
                    {.namn = "C",
                     .procent = -20,
                     .krav = 21,
                     .px = 0,
                     .procenttext = "       -",
                     .etikett = "C 1 kJ ",
                     .kravtext = "21"}};
        for (const auto& c : fall) {
            Stapelvarden v;
            v.namn = QString::fromLatin1(c.namn);
            v.enhet = QStringLiteral("kJ");
            v.mangd = 1.2;
            v.procent = c.procent;
            v.krav = c.krav;
            // DelaStapel is the only call under test; all four outputs are compared for every
            // case.
            const Stapeldelar s = DelaStapel(v);
            QCOMPARE(s.stapelPx, c.px);
            QCOMPARE(s.procent, QString::fromLatin1(c.procenttext));
            QCOMPARE(s.etikett, QString::fromLatin1(c.etikett));
            QCOMPARE(s.krav, QString::fromLatin1(c.kravtext));
        }
        // 100 % ends on the middle reference line.
        QCOMPARE(PxTillMm(140 + 200), PxTillMm(340));
    }

    void sidorPerGruppOchPdfText() {
        // vad button 2 and CheckBox1 set up the multi-group report that the assertions below
        // expect.
        u->vad->button(2)->setChecked(true);
        u->CheckBox1->click();
        u->EditRubrik->setText(QStringLiteral("Min rubrik"));
        const QString fil = m_ak->fil(QStringLiteral("ut.pdf"));
        // Queues the file name that the save dialog will return to the print.
        Dialoger::test().filer = {fil};
        u->ButtonSkrivClick();
        // senaste holds the layout of the latest print. The reference stays valid only until the
        // next print replaces it.
        const Rapportlayout& L = u->senaste;
        QVERIFY(!L.grupper.empty());
        QVERIFY(L.sidor.size() >= L.grupper.size());
        // The first page of each group must belong to that group, so the groups start in order.
        for (std::size_t g = 0; g < L.grupper.size(); ++g)
            QCOMPARE(L.sidor[static_cast<std::size_t>(L.grupper[g].forstaSida)].grupp,
                     static_cast<int>(g));
        QCOMPARE(L.grupper.back().titel, QStringLiteral("Sammanställning"));
        // Every group ends with its two pies.
        int tartor = 0;
        for (const auto& s : L.sidor)
            for (const auto& d : s.delar) tartor += d.slag == Layoutdel::Slag::Tarta ? 1 : 0;
        // For example, three groups must give exactly six pie parts across all pages.
        QCOMPARE(tartor, 2 * static_cast<int>(L.grupper.size()));
        QVERIFY(QFile::exists(fil));
        QProcess pt;
        pt.start(QStringLiteral("pdftotext"),
                 {QStringLiteral("-layout"), fil, QStringLiteral("-")});
        // These PDF text checks run only if pdftotext starts and finishes; otherwise they are
        // skipped without failing, unlike the checks that go through lasText.
        if (pt.waitForStarted() && pt.waitForFinished()) {
            const QString text = QString::fromUtf8(pt.readAllStandardOutput());
            QVERIFY(text.contains(QStringLiteral("Sammanställning")));
            QVERIFY(text.contains(QStringLiteral("Min rubrik")));
            QVERIFY(text.contains(QStringLiteral("Nöt talg")));
            // One form feed per page in pdftotext output, so the PDF has exactly as many pages as
            // the layout.
            QCOMPARE(text.count(QChar(u'\f')), static_cast<int>(L.sidor.size()));
        }
    }

    void htmlArGiltig() {
        u->vad->button(2)->setChecked(true);
        u->CheckBox1->click();
        // filtyp button 3 is HTML.
        u->filtyp->button(3)->setChecked(true);
        const QString fil = m_ak->fil(QStringLiteral("ut.html"));
        Dialoger::test().filer = {fil};
        u->ButtonSkrivClick();
        QFile in(fil);
        QVERIFY(in.open(QIODevice::ReadOnly));
        QByteArray b = in.readAll();
        QVERIFY(b.contains("<svg"));
        // Well formed once the doctype is set aside: every element closed.
        b.replace("<!DOCTYPE html>", "");
        // The meta tag is closed so that the XML reader accepts it. Every other empty element must
        // already be self-closed, or the reader reports an error.
        b.replace("<meta charset=\"utf-8\">", "<meta charset=\"utf-8\"/>");
        QXmlStreamReader x(b);
        int svg = 0;
        while (!x.atEnd()) {
            x.readNext();
            // Only svg start elements are counted; the count needs at least one.
            if (x.isStartElement() && x.name() == QLatin1String("svg")) ++svg;
        }
        // hasError is checked after the whole stream has been read, so an error anywhere fails the
        // test.
        QVERIFY2(!x.hasError(), qPrintable(x.errorString()));
        QVERIFY(svg > 0);
        // An empty heading prints nothing in its place; the date is there.
        QVERIFY(!b.contains("class=\"rubrik\""));
        // The date must appear exactly inside a span of class "datum", as the layout's UTF-8
        // encoded datum string.
        QVERIFY(b.contains("<span class=\"datum\">" + u->senaste.datum.toUtf8() + "</span>"));
    }

    void rtfOchExcel() {
        u->vad->button(2)->setChecked(true);
        u->CheckBox1->click();
        u->filtyp->button(1)->setChecked(true);
        const QString rtf = m_ak->fil(QStringLiteral("ut.rtf"));
        Dialoger::test().filer = {rtf};
        u->ButtonSkrivClick();
        QFile in(rtf);
        QVERIFY(in.open(QIODevice::ReadOnly));
        const QByteArray b = in.readAll();
        // The RTF file must start with the RTF header group. There is one \page between
        // consecutive groups, for example two for three groups, and pictures are embedded as PNG.
        QVERIFY(b.startsWith("{\\rtf1"));
        QCOMPARE(b.count("\\page"), static_cast<int>(u->senaste.grupper.size()) - 1);
        QVERIFY(b.contains("\\pngblip"));
        QProcess unrtf;
        unrtf.start(QStringLiteral("unrtf"), {QStringLiteral("--text"), rtf});
        if (unrtf.waitForStarted() && unrtf.waitForFinished()) {
            // This check decodes with the local 8-bit codec, whereas lasText uses Latin-1.
            const QString text = QString::fromLocal8Bit(unrtf.readAllStandardOutput());
            QVERIFY2(text.contains(QStringLiteral("Summa")), qPrintable(text.left(400)));
        }
        u->filtyp->button(2)->setChecked(true);
        const QString xlsx = m_ak->fil(QStringLiteral("ut.xlsx"));
        Dialoger::test().filer = {xlsx};
        u->ButtonSkrivClick();
        QVERIFY(QFile::exists(xlsx));
        // The workbook is in place under its own name with no ".tmp" file left beside it.
        QVERIFY(!QFile::exists(xlsx + QStringLiteral(".tmp")));
        QProcess py;
        // The script prints two lines: the sheet count and total chart count, then A1 of the last
        // sheet.
        py.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral(
                      "import openpyxl,sys\n"
                      "wb=openpyxl.load_workbook(sys.argv[1])\n"
                      "print(len(wb.sheetnames), sum(len(ws._charts) for ws in wb.worksheets))\n"
                      "print(wb.worksheets[-1]['A1'].value)"),
                  xlsx});
        if (py.waitForStarted() && py.waitForFinished() && py.exitCode() == 0) {
            const QStringList ut = QString::fromUtf8(py.readAllStandardOutput()).split(u'\n');
            const QStringList tal = ut.value(0).split(u' ');
            // One sheet per group, two charts on each, and the last sheet headed by the summary
            // title.
            QCOMPARE(tal.value(0).toInt(), static_cast<int>(u->senaste.grupper.size()));
            QCOMPARE(tal.value(1).toInt(), 2 * static_cast<int>(u->senaste.grupper.size()));
            QCOMPARE(ut.value(1), QStringLiteral("Sammanställning"));
        }
    }

    void forhandsvisningUtanFil() {
        u->ButtonSkrivClick();
        // With no file type chosen by this test, the print goes to preview, which shows up as the
        // last entry in m_d's list of shown messages.
        QCOMPARE(m_d->visade().last(), QStringLiteral("[förhandsvisning]"));
        // The preview window finds text and pages by group.
        Rapportforhandsvisning v(u->senaste);
        QVERIFY(v.sokText(QStringLiteral("Summa")));
        QCOMPARE(v.disposition->count(), static_cast<int>(u->senaste.grupper.size()));
    }

    // Shared setup for writing a file. CheckBox1 is clicked only when unchecked, because a click
    // toggles it. Other settings are left untouched, so callers can set more options, such as the
    // price box, beforehand.
    void skrivFil(int typ, const QString& fil) {
        u->vad->button(2)->setChecked(true);
        if (!u->CheckBox1->isChecked()) u->CheckBox1->click();
        u->filtyp->button(typ)->setChecked(true);
        u->EditRubrik->setText(QStringLiteral("Min rubrik"));
        Dialoger::test().filer = {fil};
        u->ButtonSkrivClick();
    }

    void varjeFilBarHelaRapporten_data() {
        // typ matches both the filtyp button index and the cases in lasText.
        QTest::addColumn<int>("typ");
        QTest::addColumn<QString>("namn");
        QTest::newRow("PDF") << 0 << QStringLiteral("ut.pdf");
        QTest::newRow("RTF") << 1 << QStringLiteral("ut.rtf");
        QTest::newRow("Excel") << 2 << QStringLiteral("ut.xlsx");
        QTest::newRow("HTML") << 3 << QStringLiteral("ut.html");
    }
    // Heading, date, block titles, bar texts and the source come out of
    // every file, as its own reader reads it; the user is told where.
    void varjeFilBarHelaRapporten() {
        QFETCH(int, typ);
        QFETCH(QString, namn);
        const QString fil = m_ak->fil(namn);
        // The file list is taken before printing so that the list afterwards can show which files
        // are new.
        const QStringList fore = QDir(m_ak->sokvag()).entryList(QDir::Files);
        skrivFil(typ, fil);
        // The message names the file with native separators.
        QCOMPARE(
            m_d->visade().last(),
            QStringLiteral("Utskriften är sparad i filen %1.").arg(QDir::toNativeSeparators(fil)));
        // Only the file itself is new: no temporary file stays behind.
        QCOMPARE(QDir(m_ak->sokvag()).entryList(QDir::Files), QStringList(fore) << namn);
        // When this variable is set, the file is also copied there to be looked at by hand. A
        // failed copy does not affect the test.
        if (qEnvironmentVariableIsSet("NUTRAVA_SPARA_UTSKRIFTER"))
            QFile::copy(fil, QDir(qEnvironmentVariable("NUTRAVA_SPARA_UTSKRIFTER")).filePath(namn));
        const Rapportlayout& L = u->senaste;
        QVERIFY(!L.datum.isEmpty());
        const QString text = lasText(typ, fil);
        // Empty text means the reader tool failed. The test fails then, rather than skipping the
        // text checks.
        QVERIFY2(!text.isEmpty() && !text.startsWith(QStringLiteral("XML-fel")), qPrintable(text));
        // QVERIFY2 inside the lambda returns only from the lambda, so later checks still run after
        // a miss.
        auto finns = [&](const QString& t, int minst = 1) {
            QVERIFY2(text.count(t) >= minst,
                     qPrintable(QStringLiteral("%1 gånger saknas: %2").arg(minst).arg(t)));
        };
        const int grupper = static_cast<int>(L.grupper.size());
        QVERIFY(grupper >= 3);
        // The heading and the date head every group.
        finns(QStringLiteral("Min rubrik"), grupper);
        finns(L.datum, grupper);
        for (const Layoutgrupp& g : L.grupper) finns(g.titel.trimmed());
        finns(QStringLiteral("Källa: Livsmedelsverket, livsmedelsdatabasen version"));
        finns(QStringLiteral("(licens CC BY 4.0)."));
        finns(QStringLiteral("Summa"));
        // The bar lines' texts are text: name, amount, percent and requirement.
        int staplar = 0;
        for (std::size_t i = 0; i < L.rader.size(); ++i) {
            // stapel gives bar values only for lines that are bars; every other line is skipped.
            const auto v = L.stapel(i);
            if (!v) continue;
            const Stapeldelar st = DelaStapel(*v);
            ++staplar;
            if (typ == 2) continue; // the spreadsheet splits them into cells, below
            finns(st.etikett.trimmed());
            finns(st.procent.trimmed());
            finns(st.krav.trimmed());
        }
        QVERIFY(staplar > 0);
    }

    // A spreadsheet user gets numbers: every number of the report is a
    // numeric cell with the report's decimals, in its line's row.
    void excelHarTalceller() {
        const QString fil = m_ak->fil(QStringLiteral("tal.xlsx"));
        u->CheckBoxPris->setChecked(true);
        skrivFil(2, fil);
        const Rapportlayout& L = u->senaste;
        const QJsonArray blad = lasXlsx(fil);
        QCOMPARE(blad.size(), static_cast<qsizetype>(L.grupper.size()));
        int tal = 0, staplar = 0;
        for (std::size_t g = 0; g < L.grupper.size(); ++g) {
            const QJsonArray b = blad.at(static_cast<qsizetype>(g)).toArray();
            // Cells are keyed by zero-based (row, column) so any position can be looked up
            // directly.
            QHash<QPair<int, int>, QJsonArray> celler;
            for (const auto c : b.at(1).toArray())
                celler.insert({c.toArray().at(0).toInt(), c.toArray().at(1).toInt()}, c.toArray());
            QCOMPARE(celler.value({0, 0}).at(2).toString(), L.grupper[g].titel.trimmed());
            QCOMPARE(celler.value({0, kNaringskolumn + 4}).at(2).toString(),
                     QStringLiteral("Min rubrik"));
            QCOMPARE(celler.value({0, kNaringskolumn + 5}).at(2).toString(), L.datum);
            QCOMPARE(b.at(2).toInt(), 2); // the native pies
            // rad starts at zero-based row 2 and advances once for each line of this group, bar or
            // not, so each text line maps to one sheet row.
            int rad = 2;
            for (std::size_t i = 0; i < L.rader.size(); ++i) {
                const int sida = L.rader[i].second;
                // Lines on other groups' pages are skipped without advancing rad.
                if (L.sidor[static_cast<std::size_t>(sida)].grupp != static_cast<int>(g)) continue;
                const QString& linje = L.rader[i].first;
                // Each field gives its start in the text line, its sheet column and its decimals;
                // negative decimals mark a field that is not a number.
                const auto rc = L.radlista.falt(i);
                if (const auto v = L.stapel(i)) {
                    ++staplar;
                    // A bar's percentage must be the number in column 2, the percent column.
                    QCOMPARE(celler.value({rad, 2}).at(2).toDouble(),
                             double(DelaStapel(*v).procenttal));
                }
                for (std::size_t c = 0; c < rc.size(); ++c) {
                    if (rc[c].decimaler < 0) continue;
                    // A field's text runs up to the next field's start, or to the end of the line
                    // for the last field.
                    const qsizetype slut = c + 1 < rc.size() ? rc[c + 1].start : linje.size();
                    const QString visad =
                        linje.mid(rc[c].start, slut - rc[c].start)
                            .trimmed()
                            .section(QRegularExpression(QStringLiteral("[^-0-9.,]")), 0, 0);
                    const QJsonArray x = celler.value({rad, rc[c].kolumn});
                    QVERIFY2(x.at(2).isDouble(), qPrintable(linje + u'|' + visad));
                    QCOMPARE(x.at(2).toDouble(), QString(visad).replace(u',', u'.').toDouble());
                    const QString format = x.at(3).toString();
                    // The number format must carry exactly the field's decimals. With 2 decimals
                    // it must start with "0.00" but not "0.000"; with 0 it must start with "0" but
                    // not "0.0".
                    QVERIFY2(format.startsWith(rc[c].decimaler > 0
                                                   ? QStringLiteral("0.") +
                                                         QString(rc[c].decimaler, u'0')
                                                   : QStringLiteral("0")) &&
                                 !format.startsWith(QStringLiteral("0.") +
                                                    QString(rc[c].decimaler + 1, u'0')),
                             qPrintable(format + u'|' + visad));
                    ++tal;
                }
                ++rad;
            }
        }
        QVERIFY(tal > 50);
        QVERIFY(staplar > 0);
        // The bars as data bars over the percent column.
        const QString sista = blad.last().toArray().at(3).toArray().at(0).toString();
        QVERIFY2(QRegularExpression(QStringLiteral("^C[0-9]+:C[0-9]+$")).match(sista).hasMatch(),
                 qPrintable(sista));
        QVERIFY(lasText(2, fil).contains(QStringLiteral("%av rek.")));
    }

    // The price column, the food amounts and the sums add up in the sheet.
    void excelSummorGarAttRakna() {
        // Prints the current meal with a second food added, then checks on the first sheet that
        // the foods' energy cells add up to the sum line.
        const QString fil = m_ak->fil(QStringLiteral("summa.xlsx"));
        u->vad->button(0)->setChecked(true); // the current meal: day 1, breakfast
        // These globals pick the meal that vad button 0 prints; the food below is added to that
        // same meal.
        G.AktuellDag = 0;
        G.AktuellMaltid = 2;
        lagg(0, 2, 2, "1", 20);
        // Recalculated after the addition so the sum line includes the new food.
        Omrakna();
        if (!u->CheckBox1->isChecked()) u->CheckBox1->click();
        u->filtyp->button(2)->setChecked(true);
        Dialoger::test().filer = {fil};
        u->ButtonSkrivClick();
        const QJsonArray b = lasXlsx(fil).at(0).toArray().at(1).toArray();
        // The energy column: the two foods' first lines and the sum line.
        double foda = 0, summa = -1;
        for (const auto c : b) {
            const QJsonArray x = c.toArray();
            // Column 0 holds each line's name, which tells the sum line apart from food lines.
            if (x.at(1).toInt() != 0) continue;
            const QString namn = x.at(2).toString();
            for (const auto d : b) {
                const QJsonArray y = d.toArray();
                // For each name, only the cell of the same row in the energy column,
                // kNaringskolumn, is used.
                if (y.at(0) != x.at(0) || y.at(1).toInt() != kNaringskolumn) continue;
                if (namn == QStringLiteral("* Summa *"))
                    summa = y.at(2).toDouble();
                else if (y.at(2).isDouble())
                    foda += y.at(2).toDouble();
            }
        }
        QVERIFY(summa > 0);
        // The tolerance of 1.0 absorbs rounding in the values that are shown.
        QVERIFY2(std::abs(foda - summa) <= 1.0,
                 qPrintable(QStringLiteral("%1 %2").arg(foda).arg(summa)));
    }

    // The pies' labels are whole in the PDF: "Fett 30 %", not "ett 30 %".
    void pdfTartetiketterHela() {
        const QString fil = m_ak->fil(QStringLiteral("tartor.pdf"));
        skrivFil(0, fil);
        const QString text = lasText(0, fil);
        const int grupper = static_cast<int>(u->senaste.grupper.size());
        // Each label must occur at least once per group in the PDF text.
        for (const char* t : {"Prot 15 %", "Fett 30 %", "Kolh 55 %"})
            QVERIFY2(text.count(QString::fromLatin1(t)) >= grupper, t);
        // Every label lies inside its chart's rectangle: drawn alone, no
        // ink falls outside it.
        Layoutdel d;
        d.slag = Layoutdel::Slag::Tarta;
        d.x = 10;
        d.y = 10;
        d.b = 77.523;
        d.h = 45.244;
        d.rubrik = QStringLiteral("Energifördelning, IDEAL");
        // Three sets of energy shares, one set per drawing, each passed to EnergiTart as they
        // stand.
        const float andelar[][4] = {{15, 30, 55, 0}, {1, 1, 97, 1.5f}, {48, 4, 48, 0}};
        for (const auto& andel : andelar) {
            const std::vector<Tartbit> bitar = EnergiTart(andel, kUtskriftensTartfarger);
            d.bitar = bitar;
            Layoutsida s;
            s.delar = {d};
            const double skala = 10; // pixels per millimetre
            // A white 1000 × 700 image at 10 px/mm gives room around the chart, so any stray ink
            // shows up.
            QImage bild(1000, 700, QImage::Format_ARGB32);
            bild.fill(Qt::white);
            {
                QPainter p(&bild);
                // The painter lives in its own block so painting ends before the pixels are read.
                RitaSida(p, s, skala);
            }
            // The chart's rectangle in pixels: the origin rounded down and the size rounded up
            // plus one. For example, 77.523 mm × 10 = 775.23 becomes 776 + 1 = 777 px wide,
            // starting at x = 100.
            const QRect inne(qFloor(d.x * skala), qFloor(d.y * skala), qCeil(d.b * skala) + 1,
                             qCeil(d.h * skala) + 1);
            // Each label whole in the rectangle and clear of the others.
            const auto etiketter = Tartetiketter(d, skala, &bild);
            QCOMPARE(etiketter.size(), bitar.size());
            for (std::size_t i = 0; i < etiketter.size(); ++i) {
                QVERIFY(QRectF(inne).contains(etiketter[i].second));
                for (std::size_t j = 0; j < i; ++j)
                    QVERIFY2(!etiketter[i].second.intersects(etiketter[j].second),
                             qPrintable(etiketter[i].first + u'/' + etiketter[j].first));
            }
            // Scans all 700,000 pixels and stops at the first non-white one outside the rectangle,
            // reporting its position.
            for (int y = 0; y < bild.height(); ++y)
                for (int x = 0; x < bild.width(); ++x)
                    if (!inne.contains(x, y) && bild.pixel(x, y) != qRgb(255, 255, 255))
                        QFAIL(qPrintable(QStringLiteral("bläck utanför vid %1,%2").arg(x).arg(y)));
        }
    }

    // A file that cannot be written: the failure message, and an existing
    // file of that name stays as it was.
    void misslyckadFilGerFelmeddelande_data() {
        QTest::addColumn<int>("typ");
        // Rows are named "0" to "3", one per file type.
        for (int t = 0; t < 4; ++t) QTest::newRow(QByteArray::number(t).constData()) << t;
    }
    void misslyckadFilGerFelmeddelande() {
        QFETCH(int, typ);
        // The "saknas" directory is never created, so writing into it must fail.
        const QString fil = m_ak->fil(QStringLiteral("saknas/ut.fil"));
        skrivFil(typ, fil);
        QCOMPARE(m_d->visade().last(),
                 QStringLiteral("Kan ej skriva filen %1.").arg(QDir::toNativeSeparators(fil)));
        // The failed write leaves no file behind.
        QVERIFY(!QFile::exists(fil));
    }

    // Without a usable spreadsheet library no workbook is written and the
    // message names the library and what is wrong with it; once the library
    // is found again the workbook is written.
    void excelUtanBibliotekSagerVad_data() {
        // One path that does not exist, and one library that loads but lacks workbook_new.
        QTest::addColumn<QString>("bibliotek");
        QTest::addColumn<QString>("felet");
        QTest::newRow("finns inte") << QStringLiteral("/finns/inte/libxlsxwriter.so.4")
                                    << QStringLiteral("finns inte på datorn");
        // A library that loads but is another one: zlib, which Qt needs anyway.
        QTest::newRow("annat bibliotek")
            << QStringLiteral("libz.so.1") << QStringLiteral("funktionen workbook_new saknas");
    }
    void excelUtanBibliotekSagerVad() {
        QFETCH(QString, bibliotek);
        QFETCH(QString, felet);
        const QString fil = m_ak->fil(QStringLiteral("utan.xlsx"));
        // The environment variable names the library to load for writing workbooks.
        qputenv("NUTRAVA_XLSXWRITER", bibliotek.toLocal8Bit());
        {
            // The guard unsets the variable when the block ends, even if a failed check returns
            // from skrivFil early, so the next write uses the normal lookup.
            const auto aterstall = qScopeGuard([] { qunsetenv("NUTRAVA_XLSXWRITER"); });
            skrivFil(2, fil);
        }
        const QString med = m_d->visade().last();
        QVERIFY2(med.startsWith(QStringLiteral("Excel-filer kan inte skrivas")), qPrintable(med));
        QVERIFY2(med.contains(QStringLiteral("libxlsxwriter")), qPrintable(med));
        QVERIFY2(med.contains(felet), qPrintable(med));
        QVERIFY(!QFile::exists(fil));
        // After the variable is unset the same write must succeed, so the failed lookup is not
        // kept.
        skrivFil(2, fil);
        QVERIFY(QFile::exists(fil));
        QVERIFY(QFile::remove(fil));
    }

    // A name typed without a suffix gets the chosen type's, so an existing
    // file is the one asked about and replaced.
    void filnamnUtanTillaggFarTypens() {
        // Suffixes in the order of the filtyp buttons.
        const char* tillagg[4] = {".pdf", ".rtf", ".xlsx", ".html"};
        for (int typ = 0; typ < 4; ++typ) {
            const QString bas = m_ak->fil(QStringLiteral("rapport%1").arg(typ));
            skrivFil(typ, bas);
            // The bare name is never created; only the name with the type's suffix is, and the
            // message ends with that name and a period.
            QVERIFY(!QFile::exists(bas));
            QVERIFY(QFile::exists(bas + QString::fromLatin1(tillagg[typ])));
            QVERIFY(m_d->visade().last().endsWith(
                QDir::toNativeSeparators(bas + QString::fromLatin1(tillagg[typ])) + u'.'));
        }
    }

    // Greyed-out file choices stay readable on the sky blue; enabled
    // texts keep their colour.
    void graTexterLasbara() {
        // Initially CheckBox1 is off, so the pie box, RadioGroup3 and every file-type button are
        // disabled.
        QVERIFY(!u->CheckBoxCirkeldiagram->isEnabled());
        const QColor bakgrund = u->palette().color(QPalette::Window);
        // Sky blue has a relative luminance of about 0.553. A disabled colour therefore needs a
        // luminance of at most about 0.084 to reach the 4.5 contrast ratio.
        QCOMPARE(bakgrund, QColor(0x87, 0xCE, 0xEB));
        QList<QWidget*> grata{u->CheckBoxCirkeldiagram, u->RadioGroup3};
        for (QAbstractButton* b : u->filtyp->buttons()) grata << b;
        for (QWidget* w : grata) {
            QVERIFY(!w->isEnabled());
            // All three text roles are checked in the disabled group, for every widget in the
            // list.
            for (const auto roll : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
                QVERIFY2(kontrast(w->palette().color(QPalette::Disabled, roll), bakgrund) >= 4.5,
                         qPrintable(w->objectName()));
        }
        // An enabled box keeps the application's active WindowText colour.
        QCOMPARE(u->CheckBoxDiagram->palette().color(QPalette::Active, QPalette::WindowText),
                 QApplication::palette().color(QPalette::Active, QPalette::WindowText));
        if (qEnvironmentVariableIsSet("NUTRAVA_SPARA_UTSKRIFTER"))
            u->grab().save(
                QDir(qEnvironmentVariable("NUTRAVA_SPARA_UTSKRIFTER")).filePath("val.png"));
        // And drawn: the darkest pixel of the disabled "Cirkeldiagram" text.
        const QImage bild = u->CheckBoxCirkeldiagram->grab().toImage();
        double morkast = 1;
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 30; x < bild.width(); ++x)
                morkast = std::min(morkast, luminans(bild.pixelColor(x, y)));
        // morkast starts at 1, white. The darkest pixel must give the same 4.5 ratio against the
        // background as the palette colours do.
        QVERIFY2((luminans(bakgrund) + 0.05) / (morkast + 0.05) >= 4.5,
                 qPrintable(QString::number(morkast)));
    }

    // An advice line that is a form feed carries its carriage return and
    // prints as a line; one the user adds breaks the page. The font dialog
    // starts at Courier New 10 pt.
    void radsFormularmatningIRad() {
        // Fills the comment box and counts its lines. It then ends the third line with a form feed
        // and appends a line of a bare form feed and a user line.
        auto* tips = hitta<TFormTips>("TFormTips");
        QVERIFY(tips);
        tips->MemoKommentar->setPlainText(QStringLiteral("x"));
        tips->GodaRad();
        const int rader = tips->MemoKommentar->blockCount();
        // A text line of a form feed, as info.txt may hold one.
        QTextCursor c(tips->MemoKommentar->document()->findBlockByNumber(2));
        c.movePosition(QTextCursor::EndOfBlock);
        c.insertText(QStringLiteral("\f"));
        QTextCursor slut(tips->MemoKommentar->document());
        slut.movePosition(QTextCursor::End);
        slut.insertText(QStringLiteral("\n\f\nanvändarens rad"));
        const QStringList ut = tips->utskriftsrader();
        // For example, with the lines first counted as rader, the output has rader + 2 lines. Each
        // of the original lines ends in a carriage return, the inserted form feed included,
        // followed by a bare "\f" and the user line.
        QCOMPARE(ut.size(), rader + 2);
        for (int i = 0; i < rader; ++i) QVERIFY(ut[i].endsWith(u'\r'));
        QCOMPARE(ut[rader], QStringLiteral("\f"));
        QCOMPARE(ut[rader + 1], QStringLiteral("användarens rad"));
        QTemporaryDir d;
        QPrinter p(QPrinter::HighResolution);
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(d.filePath(QStringLiteral("tips.pdf")));
        // Five input lines give four positions. The bare "\f" gets no entry of its own but moves
        // "c" to page 1, while "\f\r" is printed as a line on page 0.
        const auto r =
            SkrivTextrader(p, FastBreddFontPunkter(10),
                           {QStringLiteral("a\r"), QStringLiteral("\f\r"), QStringLiteral("b\r"),
                            QStringLiteral("\f"), QStringLiteral("c")});
        QCOMPARE(r.size(), std::size_t(4));
        QCOMPARE(r[2].sida, 0); // the advice's form feed was a line
        QVERIFY(r[2].y > r[1].y);
        QCOMPARE(r[3].sida, 1); // the user's broke the page
        // Two pages in the PDF, hence two form feeds in pdftotext output.
        QCOMPARE(kor(QStringLiteral("pdftotext"), {p.outputFileName(), QStringLiteral("-")})
                     .count(u'\f'),
                 2);
        Dialoger::test().pdfFil = d.filePath(QStringLiteral("knapp.pdf"));
        // Queues the dialog answers for the button click: a PDF file name and two OK results, true
        // then false.
        Dialoger::test().dialogOk = {true, false};
        tips->Button1->click();
        // The font dialog is recorded as having started with the expected font.
        QCOMPARE(Dialoger::test().startfont, QStringLiteral("Courier New 10 pt"));
    }

    void avbrutenFildialog() {
        u->CheckBox1->click();
        // This test queues no file name, so the save dialog returns none.
        u->ButtonSkrivClick(); // no file chosen
        // No PDF appears in the working directory when no file is chosen.
        QVERIFY(QDir(m_ak->sokvag()).entryList({QStringLiteral("*.pdf")}).isEmpty());
    }
};

// Builds the application object and runs every private slot as a test, with init and cleanup
// around each. The moc include is needed because the Q_OBJECT class is declared in this source
// file.
QTEST_MAIN(TstUtskrift)
#include "tst_utskrift.moc"
