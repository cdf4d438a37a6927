// Saves under faults: a file size limit, a read-only directory and a
// renaming that fails. Whatever the fault, every old file stays byte for
// byte, no temporary file is left, the failure is shown and nothing says
// the save went well. And a save of a calculation killed at any step: the
// next open or start finds the set all old or all new, says so once, and
// leaves nothing behind.
#include "analysis/tformanalys.h"
#include "app/start.h"
#include "app/tform1.h"
#include "common/tillstand.h"
#include "food/tabellfil.h"
#include "food/tformnvval.h"
#include "food/tformtab.h"
#include "meal/berakning.h"
#include "meal/maltidsgrid.h"
#include "person/tformaktiv.h"
#include "person/tformaktskapa.h"
#include "person/tforminst.h"
#include "reports/prislista.h"
#include "reports/rapportforhandsvisning.h"
#include "reports/tformut.h"
#include "reports/tformutskriftsval2.h"
#include "tests/fixtur.h"
#include "tests/guihjalp.h"
#include "tests/sparhjalp.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include <functional>
#include <map>

namespace {

// The fault a row of sparfelLamnarGamlaFilen puts in place while one writer saves; FelInget is the
// control row, where the save must succeed and change every file.
enum Fel { FelInget, FelStorlek, FelSkydd, FelNamnbyte };

// Every file below the directory with its bytes (directories as "<katalog>").
std::map<QString, QByteArray> innehall(const QString& katalog) {
    std::map<QString, QByteArray> ut;
    // Hidden and system entries are walked too, so a leftover dot-file or temporary file still
    // appears; keys are relative to the directory, so snapshots taken before and after a save
    // compare key by key.
    QDirIterator it(katalog, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        QFile q(f);
        // A directory maps to "<katalog>" and a file that cannot be opened maps to "?", so neither
        // drops out of the map; a directory standing in a file's place compares equal as long as
        // it stays a directory.
        ut[QDir(katalog).relativeFilePath(f)] =
            QFileInfo(f).isDir() ? QByteArray("<katalog>")
                                 : (q.open(QIODevice::ReadOnly) ? q.readAll() : QByteArray("?"));
    }
    return ut;
}

} // namespace

// Each test function runs against a program started afresh in init and destroyed in cleanup, so
// the raw pointers below are valid only between the two and point into m_program.
class TstSparfel : public QObject {
    Q_OBJECT
    std::unique_ptr<StartatProgram> m_program;
    Arbetskatalog* m_ak = nullptr;
    Dialogsvar* m_d = nullptr;
    // The main window; avbrottVidVarjeSteg replaces it when it restarts the program.
    TForm1* f = nullptr;

    // Full name of a file in the working directory; every file a writer saves or a fault touches
    // is named through it.
    QString fil(const QString& namn) { return m_ak->fil(namn); }

    // One writer of the program: the files it replaces, how it is run, the
    // message of a failure (none for nvval.txt, which fails silently) and
    // the messages that would claim success. In the messages %1 stands for
    // the first file's full name.
    struct Skrivare {
        const char* namn;
        QStringList filer;
        // Runs with the fault already in place: it queues the dialog answers the save will
        // consume, then starts the save through the program's own handlers.
        std::function<void(TstSparfel&)> spara;
        // When null, no failure message is looked for in either outcome.
        const char* felmeddelande;
        QStringList lyckat;
    };
    // The report of the whole calculation to a file of the given type
    // (0 PDF, 1 RTF, 2 Excel, 3 HTML) named as the writer's file.
    static std::function<void(TstSparfel&)> rapportTillFil(int typ) {
        // typ indexes both the file name table and the filtyp button group, so it must be 0 to 3;
        // the lambda captures it by value.
        return [typ](TstSparfel& t) {
            static const char* const namn[4] = {"rapport.pdf", "rapport.rtf", "rapport.xlsx",
                                                "rapport.html"};
            auto* u = hitta<TFormUtskriftsval2>("TFormUtskriftsval2");
            u->vad->button(2)->setChecked(true);
            // Clicked only when unchecked, so the box ends up checked whatever its starting state.
            if (!u->CheckBox1->isChecked()) u->CheckBox1->click();
            u->filtyp->button(typ)->setChecked(true);
            // Answers queued in Dialoger::test() are consumed by the dialogs the save opens: first
            // the chosen file, then Yes.
            Dialoger::test().filer = {t.fil(QString::fromLatin1(namn[typ]))};
            Dialoger::test().svar = {QMessageBox::Yes};
            u->ButtonSkrivClick();
        };
    }
    // Built once; a row's integer indexes this vector, and the test treats index 0, the
    // calculation, specially by also checking the changed flag and the window title, so that
    // writer must stay first.
    static const std::vector<Skrivare>& skrivare() {
        static const std::vector<Skrivare> s = {
            {.namn = "beräkning",
             .filer = {QStringLiteral("vecka.vaxo"), QStringLiteral("vecka.norm"),
                       QStringLiteral("vecka.akt")},
             .spara =
                 [](TstSparfel& t) {
                     // "vecka" typed without its extension: the question comes first.
                     Dialoger::test().filer = {t.fil(QStringLiteral("vecka"))};
                     Dialoger::test().svar = {QMessageBox::Yes};
                     t.f->findChild<QAction*>(QStringLiteral("SparaBerakning1"))->trigger();
                 },
             .felmeddelande = "Kan ej spara beräkningen",
             .lyckat = {}},
            {.namn = "recept",
             .filer = {QStringLiteral("soppa.recept")},
             .spara =
                 [](TstSparfel& t) {
                     Dialoger::test().filer = {t.fil(QStringLiteral("soppa"))};
                     Dialoger::test().svar = {QMessageBox::Yes};
                     t.f->SparaRecept1Click();
                 },
             .felmeddelande = "Kan ej spara beräkningen",
             .lyckat = {QStringLiteral("Receptet är sparat.")}},
            {.namn = "aktivitetslista",
             .filer = {QStringLiteral("lista.akt")},
             .spara =
                 [](TstSparfel& t) {
                     Dialoger::test().filer = {t.fil(QStringLiteral("lista"))};
                     Dialoger::test().svar = {QMessageBox::Yes};
                     hitta<TFormAktiv>("TFormAktiv")->SparaAktivitetslistaClick();
                 },
             .felmeddelande = "Kan ej spara aktiviteterna.",
             .lyckat = {}},
            {.namn = "aktiv.txt",
             .filer = {QStringLiteral("aktiv.txt")},
             .spara = [](TstSparfel&) { hitta<TFormAktskapa>("TFormAktskapa")->SparaClick(); },
             .felmeddelande = "Kan ej spara aktiv.txt.",
             .lyckat = {QStringLiteral("Aktivitetslistan sparad")}},
            {.namn = "nutrava.para",
             .filer = {QStringLiteral("nutrava.para")},
             .spara = [](TstSparfel&) { hitta<TFormInst>("TFormInst")->Button1Click(); },
             .felmeddelande = "Kan ej spara inställningarna i nutrava.para.",
             .lyckat = {}},
            {.namn = "prisPassword.txt",
             .filer = {QStringLiteral("prisPassword.txt")},
             .spara =
                 [](TstSparfel&) {
                     Dialoger::test().inmatningar = {QStringLiteral("vaktrum")};
                     hitta<TFormInst>("TFormInst")->ButtonNejClick();
                 },
             .felmeddelande = "Kan ej spara prisPassword.txt.",
             .lyckat = {}},
            {.namn = "nvval.txt",
             .filer = {QStringLiteral("nvval.txt")},
             .spara = [](TstSparfel&) { hitta<Tformnvval>("Tformnvval")->SparaNvVal(); },
             .felmeddelande = nullptr,
             .lyckat = {}},
            {.namn = "info.txt",
             .filer = {QStringLiteral("info.txt")},
             .spara = [](TstSparfel&) { hitta<TFormInfotext>("TFormInfotext")->SparaTipstexter(); },
             .felmeddelande = "Kan ej spara tips-texterna",
             .lyckat = {}},
            {.namn = "rapport som PDF",
             .filer = {QStringLiteral("rapport.pdf")},
             .spara = rapportTillFil(0),
             .felmeddelande = "Kan ej skriva filen %1.",
             .lyckat = {QStringLiteral("Utskriften är sparad i filen %1.")}},
            {.namn = "rapport som RTF",
             .filer = {QStringLiteral("rapport.rtf")},
             .spara = rapportTillFil(1),
             .felmeddelande = "Kan ej skriva filen %1.",
             .lyckat = {QStringLiteral("Utskriften är sparad i filen %1.")}},
            {.namn = "rapport som Excel",
             .filer = {QStringLiteral("rapport.xlsx")},
             .spara = rapportTillFil(2),
             .felmeddelande = "Kan ej skriva filen %1.",
             .lyckat = {QStringLiteral("Utskriften är sparad i filen %1.")}},
            {.namn = "rapport som HTML",
             .filer = {QStringLiteral("rapport.html")},
             .spara = rapportTillFil(3),
             .felmeddelande = "Kan ej skriva filen %1.",
             .lyckat = {QStringLiteral("Utskriften är sparad i filen %1.")}},
            // A printer that prints to a file: the preview's print button
            // (here of the price list) and the text printing.
            {.namn = "prislistan till skrivarfil",
             .filer = {QStringLiteral("prislista.pdf")},
             .spara =
                 [](TstSparfel& t) {
                     // The print-to-file printer writes here; the single true accepts the one
                     // dialog the preview's print button opens.
                     Dialoger::test().pdfFil = t.fil(QStringLiteral("prislista.pdf"));
                     Dialoger::test().dialogOk = {true};
                     Rapportforhandsvisning v(LaggUtPrislista({QStringLiteral("Äpple")},
                                                              {QStringLiteral("25")},
                                                              QStringLiteral("2026-01-01")));
                     v.findChild<QPushButton*>(QStringLiteral("skriv"))->click();
                 },
             .felmeddelande = "Kan ej skriva filen %1.",
             .lyckat = {}},
            {.namn = "text till skrivarfil",
             .filer = {QStringLiteral("text.pdf")},
             .spara =
                 [](TstSparfel& t) {
                     Dialoger::test().pdfFil = t.fil(QStringLiteral("text.pdf"));
                     // Two accepted dialogs are queued here, against one for the preview.
                     Dialoger::test().dialogOk = {true, true};
                     auto* u = hitta<TFormUt>("TFormUt");
                     u->Fyll({QStringLiteral("en rad att skriva ut")});
                     u->UtskriftButtonClick();
                 },
             .felmeddelande = "Kan ej skriva filen %1.",
             .lyckat = {}},
        };
        return s;
    }

private Q_SLOTS:
    void init() {
        // A fresh program per test; the pointers are refreshed because cleanup destroyed the
        // previous program.
        m_program = std::make_unique<StartatProgram>();
        m_ak = &m_program->ak;
        m_d = &m_program->d;
        f = m_program->f;
        QVERIFY(f);
        f->show();
    }
    void cleanup() {
        // G is global and outlives the program, so the changed flag a test sets is cleared before
        // the next test starts from it.
        G.Andrad = false;
        m_program.reset();
    }

    // One row per writer and fault: 14 writers by 4 faults give 56 rows, named like "recept,
    // skrivskyddad katalog".
    void sparfelLamnarGamlaFilen_data() {
        QTest::addColumn<int>("skrivare");
        QTest::addColumn<int>("fel");
        const struct {
            int fel;
            const char* namn;
        } fel[] = {{FelInget, "utan fel"},
                   {FelStorlek, "filstorleksgräns"},
                   {FelSkydd, "skrivskyddad katalog"},
                   {FelNamnbyte, "namnbyte misslyckas"}};
        for (int s = 0; s < static_cast<int>(skrivare().size()); ++s)
            for (const auto& e : fel)
                QTest::addRow("%s, %s", skrivare()[static_cast<std::size_t>(s)].namn, e.namn)
                    << s << e.fel;
    }
    void sparfelLamnarGamlaFilen() {
        QFETCH(int, skrivare);
        QFETCH(int, fel);
        const Skrivare& s = TstSparfel::skrivare()[static_cast<std::size_t>(skrivare)];
        // Something to save, and old files that differ from what would be written.
        const auto post = HittaLivsmedel(f->TableLivs, QStringLiteral("7"));
        QVERIFY(post.has_value());
        FyllRadFranLivsmedel(G.Berakning[0][0][1], QStringLiteral("7"), *post);
        G.Berakning[0][0][1].gram = 250;
        G.Andrad = true;
        // A known title: a successful calculation save replaces it with the file's name, a failed
        // one must leave it.
        f->setWindowTitle(QStringLiteral("före"));
        for (int k = 0; k < s.filer.size(); ++k) {
            // A renaming that fails: the last file's name is taken by a directory,
            // so the files before it are replaced first and must come back.
            if (fel == FelNamnbyte && k == s.filer.size() - 1) {
                QFile::remove(fil(s.filer[k]));
                QVERIFY(QDir().mkdir(fil(s.filer[k])));
            } else {
                // Each old file holds its own name, e.g. "gammalt innehåll vecka.vaxo\r\n", so a
                // rewritten file or two swapped files show in the snapshot.
                m_ak->skriv(s.filer[k], "gammalt innehåll " + s.filer[k].toUtf8() + "\r\n");
            }
        }
        // Taken after the old files are in place and before any fault guard exists, so it holds
        // exactly what a failed save must leave.
        const auto fore = innehall(m_ak->sokvag());
        m_d->visade().clear();
        {
            // The guards live only inside this block: leaving it lifts the limit and the read-only
            // state before the directory is read back.
            std::unique_ptr<Storleksgrans> grans;
            std::unique_ptr<Skrivskydd> skydd;
            if (fel == FelStorlek) grans = std::make_unique<Storleksgrans>(4);
            if (fel == FelSkydd) {
                skydd = std::make_unique<Skrivskydd>(m_ak->sokvag());
                // A row whose directory stays writable would prove nothing, so it is skipped
                // rather than passed.
                if (!skydd->verkar()) QSKIP("the directory cannot be made read-only here");
            }
            s.spara(*this);
        }
        const auto efter = innehall(m_ak->sokvag());
        const QStringList& visade = m_d->visade();
        const QString forsta = QDir::toNativeSeparators(fil(s.filer.first()));
        // Fills %1 by plain replacement, so "Kan ej skriva filen %1." becomes the message naming
        // the native full path of that writer's first file.
        const auto text = [&](const QString& t) { return QString(t).replace("%1", forsta); };
        if (fel == FelInget) {
            // Each file must differ from its planted old content, which is unique per file.
            for (const QString& namn : s.filer)
                QVERIFY2(efter.at(namn) != fore.at(namn), qPrintable(namn));
            // A PDF written is one its own reader takes.
            for (const QString& namn : s.filer) {
                if (!namn.endsWith(QLatin1String(".pdf"))) continue;
                QProcess pdf;
                // pdftotext must be on the path: if it cannot start, waitForFinished returns false
                // and the row fails.
                pdf.start(QStringLiteral("pdftotext"), {fil(namn), QStringLiteral("-")});
                QVERIFY(pdf.waitForFinished());
                QVERIFY2(pdf.exitStatus() == QProcess::NormalExit && pdf.exitCode() == 0,
                         qPrintable(namn));
                QVERIFY2(!pdf.readAllStandardOutput().trimmed().isEmpty(), qPrintable(namn));
            }
            // No temporary file left; a saved calculation is also noted
            // among the recent ones.
            for (const auto& [namn, bytes] : efter)
                QVERIFY2(fore.count(namn) || namn == QLatin1String("senaste.txt"),
                         qPrintable(namn));
            if (s.felmeddelande)
                QVERIFY2(!visade.contains(text(QString::fromUtf8(s.felmeddelande))),
                         qPrintable(visade.join(u'|')));
            // Only the calculation writer clears the changed flag and puts the saved file's name
            // at the head of the title.
            if (skrivare == 0) {
                QVERIFY(!G.Andrad);
                QVERIFY(f->windowTitle().startsWith(
                    QDir::toNativeSeparators(fil(QStringLiteral("vecka.vaxo")))));
            }
            return;
        }
        // Byte for byte as before, and nothing added: no temporary file.
        QCOMPARE(efter, fore);
        if (s.felmeddelande)
            QVERIFY2(visade.contains(text(QString::fromUtf8(s.felmeddelande))),
                     qPrintable(visade.join(u'|')));
        // No message may claim success, with %1 filled the same way.
        for (const QString& lyckat : s.lyckat)
            QVERIFY2(!visade.contains(text(lyckat)), qPrintable(visade.join(u'|')));
        if (skrivare == 0) {
            // A failed calculation save keeps both the changed flag and the title set before it.
            QVERIFY(G.Andrad);
            QCOMPARE(f->windowTitle(), QStringLiteral("före"));
        }
    }

    // Every renaming, sync, link and unlink of a save of B over A in turn
    // kills the saving process; those up to the record's renaming come
    // before the set is committed (all old), those after it come after.
    void avbrottVidVarjeSteg_data() {
        QTest::addColumn<QString>("anrop");
        QTest::addColumn<int>("n");
        QTest::addColumn<bool>("nyare");
        QTest::addColumn<bool>("vidStart");
        // The helper's calls are traced once, in a throwaway directory, to learn the order of
        // calls a save makes.
        QTemporaryDir d;
        const QStringList anrop =
            SparhjalpensAnrop(d.path(), QStringLiteral("rename,fsync,link,unlink"));
        if (anrop.isEmpty()) QSKIP("strace cannot trace the helper here");
        std::map<QString, int> antal;
        bool efter = false;
        for (QString a : anrop) {
            // A trailing '*' marks the record's renaming; efter turns true only after that call's
            // own rows are added, so a kill at the marked call still expects the old set.
            const bool logg = a.endsWith(u'*');
            if (logg) a.chop(1);
            // n counts occurrences per call name, so the third rename gets n 3 and the rows
            // "rename 3, öppna" and "rename 3, start".
            const int n = ++antal[a];
            for (const bool start : {false, true})
                QTest::addRow("%s %d, %s", qPrintable(a), n, start ? "start" : "öppna")
                    << a << n << efter << start;
            if (logg) efter = true;
        }
        // Without a marked call every row would expect the old set and the split would go
        // untested.
        QVERIFY(efter);
        // n 99 is the row the test treats as uninterrupted: exit code 0 and no message are
        // expected.
        QTest::addRow("utan avbrott") << QStringLiteral("rename") << 99 << true << false;
    }
    void avbrottVidVarjeSteg() {
        QFETCH(QString, anrop);
        QFETCH(int, n);
        QFETCH(bool, nyare);
        QFETCH(bool, vidStart);
        const QString k = m_ak->sokvag();
        // Save A without interruption first, so the directory holds a complete old set before B is
        // killed.
        QCOMPARE(KorSparhjalp(k, 'A'), 0);
        auto vantat = innehall(k);
        // Expected directory: the snapshot after A, with the files of whichever save should
        // survive laid over it.
        for (const auto& [namn, bytes] : SparningensFiler(nyare ? 'B' : 'A')) vantat[namn] = bytes;
        // The run is killed at the n-th occurrence of the call and must report 137; the
        // uninterrupted row must report 0.
        QCOMPARE(KorSparhjalp(k, 'B', anrop, n), n == 99 ? 0 : 137);
        m_d->visade().clear();
        if (vidStart) {
            // The restart meets the interrupted set at start; the old window is gone, so f takes
            // the new one.
            f = m_program->startaOm();
            QVERIFY(f);
        }
        Dialoger::test().filer = {fil(QStringLiteral("vecka.vaxo"))};
        f->findChild<QAction*>(QStringLiteral("HamtaBerakning1"))->trigger();
        // Told once, at start or on opening, whichever came first.
        const QString tidigare =
            QStringLiteral("tidigare sparningen; det som sparades sist kom inte med.");
        const QString text =
            QStringLiteral("Sparningen av beräkningen %1 avbröts innan den var klar. Den är nu "
                           "lagad och innehåller den %2")
                .arg(QDir::toNativeSeparators(fil(QStringLiteral("vecka.vaxo"))),
                     nyare ? QStringLiteral("senaste sparningen.") : tidigare);
        // The entry "Öppna beräkning" left by the opening is dropped, so only the repair message
        // is compared.
        m_d->visade().removeAll(QStringLiteral("Öppna beräkning"));
        // Exactly one message whether the repair happened at start or on opening, and none for the
        // uninterrupted row.
        QCOMPARE(m_d->visade(), n == 99 ? QStringList() : QStringList{text});
        auto efter = innehall(k);
        // senaste.txt is left out on both sides, so only the saved set and any leftovers are
        // compared.
        efter.erase(QStringLiteral("senaste.txt"));
        vantat.erase(QStringLiteral("senaste.txt"));
        QCOMPARE(efter, vantat);
        // The calculation and its requirement come from the one save.
        QCOMPARE(G.Berakning[0][0][1].kod.text(),
                 nyare ? QStringLiteral("1") : QStringLiteral("7"));
        QCOMPARE(G.Berakning[2][1][1].tom(), !nyare);
        QCOMPARE(G.Aktivitetslistan.alder, nyare ? QStringLiteral("30") : QStringLiteral("60"));
        QCOMPARE(G.NormTyp, QStringLiteral("aktivnorm"));
    }
};

QTEST_MAIN(TstSparfel)
#include "tst_sparfel.moc"
