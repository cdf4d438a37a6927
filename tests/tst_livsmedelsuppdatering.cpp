// The food database's new edition taken in from the "Livsmedelstabell" menu,
// and the previous one brought back: what the user is asked and told, and
// that the food lists, the food table window, the Copyright box and the
// calculation show the new table at once; an Excel report written in the
// same process before and after the export is read. Runs on the agency's
// real exports.
#include "app/start.h"
#include "app/tform1.h"
#include "common/filer.h"
#include "common/fonster.h"
#include "common/tillstand.h"
#include "food/import.h"
#include "food/tabellfil.h"
#include "food/tformtab.h"
#include "food/xlsxlasare.h"
#include "meal/livsmedelsmodell.h"
#include "meal/maltidsredigering.h"
#include "reports/prislista.h"
#include "reports/rapportlayout.h"
#include "reports/rapportutdata.h"
#include "results/omrakna.h"
#include "tests/fixtur.h"
#include "tests/guihjalp.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QProcess>
#include <QSqlTableModel>

#include <dlfcn.h>

namespace {

QString export_(const char* ar) {
    return ReferensdataKatalog() +
           QStringLiteral("/livsmedelsverket/LivsmedelsDB_%1.xlsx").arg(QString::fromLatin1(ar));
}
const char* const k2022 = "202304122217";
const char* const k2025 = "202511142228";

QByteArray innehall(const QString& fil) {
    QByteArray b;
    LasHelaFilen(fil, b);
    return b;
}

// The reader the tests use: the one named to them, else the program's own.
QString lasarensFil() {
    const QString fil = qEnvironmentVariable("NUTRAVA_XLSXLASARE");
    return fil.isEmpty() ? XlsxlasarensFil(QFileInfo(QStringLiteral(NUTRAVA_PROGRAM)).path()) : fil;
}

// A library this process has loaded, or null; the handle is let go at once.
void* laddat(const QString& bibliotek) {
    void* h = dlopen(QFile::encodeName(bibliotek).constData(), RTLD_NOW | RTLD_NOLOAD);
    if (h) dlclose(h);
    return h;
}

// The file of the library that the search from a handle finds zipOpen in.
QString zipOpenI(const QString& bibliotek) {
    void* h = dlopen(QFile::encodeName(bibliotek).constData(), RTLD_NOW | RTLD_NOLOAD);
    if (!h) return QStringLiteral("(inte laddat)");
    Dl_info info{};
    void* f = dlsym(h, "zipOpen");
    const QString fil = f && dladdr(f, &info)
                            ? QFileInfo(QFile::decodeName(info.dli_fname)).fileName()
                            : QStringLiteral("(saknas)");
    dlclose(h);
    return fil;
}

} // namespace

class TstLivsmedelsuppdatering : public QObject {
    Q_OBJECT
    std::unique_ptr<StartatProgram> m_program;
    Arbetskatalog* m_ak = nullptr;
    Dialogsvar* m_d = nullptr;
    TForm1* f = nullptr;
    QByteArray m_fore; // the table as the user left it

    QAction* meny(const char* namn) { return f->findChild<QAction*>(QString::fromLatin1(namn)); }
    QString tabell() { return m_ak->fil(QStringLiteral("fodbas100.db")); }
    TFormTab* fonster() { return hitta<TFormTab>("TFormTab"); }
    QStringList filer() {
        return QDir(m_ak->sokvag()).entryList({QStringLiteral("fodbas100*")}, QDir::Files);
    }
    // The working directory with the agency's table of the given edition,
    // as the user has worked in it: a price and a reserve record.
    void starta(const char* utgava) {
        Importregler r;
        QVERIFY(LasImportregler(DataKatalog(), r).isEmpty());
        QVERIFY(ImporteraLivsmedelsdatabas(export_(utgava), m_ak->sokvag(),
                                           QStringLiteral("fodbas100"), r)
                    .fel.isEmpty());
        {
            Tabellfil t;
            QVERIFY(t.oppna(m_ak->sokvag(), QStringLiteral("fodbas100")).isEmpty());
            QVERIFY(SkrivFalt(t, QStringLiteral("1"), QStringLiteral("kgpris"),
                              QStringLiteral("99,00")));
            if (QByteArray(utgava) == k2022) {
                QVERIFY(SkrivFalt(t, QStringLiteral("6991"), QStringLiteral("Livsmedel"),
                                  QStringLiteral("Egen soppa")));
                QVERIFY(SkrivFalt(t, QStringLiteral("6991"), QStringLiteral("Grupp2"),
                                  QStringLiteral("Grönsaker")));
                QVERIFY(SkrivFalt(t, QStringLiteral("6991"), QStringLiteral("Protein _g_"), 10.0));
            }
        }
        m_fore = innehall(tabell());
        f = m_program->starta();
        QVERIFY(f);
        f->show();
        // A meal of the agency's food and the user's own.
        for (const char* kod : {"1", "6991"}) {
            if (QByteArray(utgava) == k2025 && QByteArray(kod) == "6991") continue;
            const int rad = LaggTillRad(G, f->TableLivs, QString::fromLatin1(kod), 0, false);
            QVERIFY(rad > 0);
            G.Berakning[0][0][rad].gram = 200;
            G.Berakning[0][0][rad].tagg.satt(QStringLiteral("t"));
        }
        G.Andrad = false;
        Omrakna();
    }
    // The menu entry with the password given, and these answers.
    void uppdatera(const QString& fil, std::initializer_list<QMessageBox::StandardButton> svar) {
        Dialoger::test().inmatningar = {QStringLiteral("vaktrum")};
        Dialoger::test().filer = {fil};
        Dialoger::test().svar = svar;
        m_d->visade().clear();
        meny("UppdateraLivsmedelsdatabas1")->trigger();
    }
    void oforandrad() {
        QCOMPARE(innehall(tabell()), m_fore);
        QCOMPARE(filer(), QStringList{QStringLiteral("fodbas100.db")});
        QCOMPARE(Livsmedelsdatabasversion(f->TableLivs), QStringLiteral("2022-05-24"));
    }
    float protein(const Maltidsrad& r) { return r.naring[kProtein]; }
    // An Excel report written and read back in this process.
    void excelrapport() {
        const QString xlsx = m_ak->fil(QStringLiteral("prislista.xlsx"));
        QString fel;
        QVERIFY2(
            SkrivRapportExcel(LaggUtPrislista({QStringLiteral("Litchi")}, {QStringLiteral("60,00")},
                                              QStringLiteral("2026-01-01")),
                              xlsx, &fel),
            qPrintable(fel));
        XlsxBlad blad;
        QCOMPARE(LasXlsx(xlsx, blad), QString());
        QVERIFY(!blad.rader.empty());
        QCOMPARE(blad.rader[0].value(0), QStringLiteral("Pris per kg"));
        QVERIFY(QFile::remove(xlsx));
    }
    // libxlsxwriter's zip calls go to its libminizip and the reader's to
    // QuaZip: the global scope, searched first, holds no zipOpen at all.
    void zipanropenTillRattBibliotek() {
        QCOMPARE(dlsym(RTLD_DEFAULT, "zipOpen"), nullptr);
        QVERIFY2(zipOpenI(QStringLiteral(NUTRAVA_XLSXWRITER)).startsWith(u"libminizip.so"),
                 qPrintable(zipOpenI(QStringLiteral(NUTRAVA_XLSXWRITER))));
        QVERIFY2(zipOpenI(lasarensFil()).startsWith(u"libquazip1-qt6.so"),
                 qPrintable(zipOpenI(lasarensFil())));
    }

private Q_SLOTS:
    void init() {
        if (ReferensdataKatalog().isEmpty()) QSKIP("reference data not present");
        // The program starts once the agency's table is in the directory.
        m_program =
            std::make_unique<StartatProgram>(StandardLivsmedel(), StartatProgram::Start::Senare);
        m_ak = &m_program->ak;
        m_d = &m_program->d;
    }
    void cleanup() {
        m_program.reset();
        f = nullptr;
    }

    // "Livsmedelstabell" is a menu: the window first, as the entry was.
    void menyn() {
        starta(k2022);
        QMenu* m = f->findChild<QMenu*>(QStringLiteral("MenyLivsmedelstabell"));
        QVERIFY(m);
        QCOMPARE(m->title(), QStringLiteral("Livsmedelstabell"));
        QStringList texter;
        for (QAction* a : m->actions())
            if (!a->isSeparator()) texter << a->text();
        QCOMPARE(texter, (QStringList{QStringLiteral("Visa livsmedelstabellen"),
                                      QStringLiteral("Uppdatera livsmedelsdatabas…"),
                                      QStringLiteral("Återställ föregående livsmedelsdatabas")}));
        meny("Livsmedelstabell1")->trigger();
        QVERIFY(fonster()->isVisible());
        // Both commands want the edit password; a wrong one changes nothing.
        for (const char* namn : {"UppdateraLivsmedelsdatabas1", "AterstallLivsmedelsdatabas1"}) {
            Dialoger::test().inmatningar = {QStringLiteral("fel")};
            m_d->visade().clear();
            meny(namn)->trigger();
            QCOMPARE(m_d->visade(), (QStringList{QStringLiteral("Ange VAKTRUM lösenord"),
                                                 QStringLiteral("Fel lösenord!")}));
        }
        oforandrad();
    }

    void uppdateringOchAterstallning() {
        starta(k2022);
        meny("Livsmedelstabell1")->trigger();
        TFormTab* t = fonster();
        QCOMPARE(t->modell->rowCount(), 2383);
        const Maltidsrad fore1 = G.Berakning[0][0][1];

        uppdatera(export_(k2025), {QMessageBox::Yes});
        const QStringList visade = m_d->visade();
        QCOMPARE(visade.value(0), QStringLiteral("Ange VAKTRUM lösenord"));
        QCOMPARE(visade.value(1), QStringLiteral("Välj Livsmedelsverkets Excel-export"));
        QCOMPARE(visade.value(2), QStringLiteral("Läser Livsmedelsverkets export…"));
        QVERIFY2(visade.value(3).startsWith(
                     QStringLiteral("Livsmedelsverkets livsmedelsdatabas version 2025-10-29 "
                                    "ersätter version 2022-05-24.\n\nNya livsmedel: 267\n")),
                 qPrintable(visade.value(3)));
        QVERIFY(
            visade.value(3).contains(QStringLiteral("Livsmedel där dina egna värden behålls: 1")));
        QVERIFY(visade.value(3).contains(QStringLiteral("Egna livsmedel som får nytt nummer: 1")));
        QCOMPARE(visade.value(4), QStringLiteral("Skriver den nya livsmedelstabellen…"));
        QCOMPARE(visade.value(5),
                 QStringLiteral("Livsmedelstabellen har nu version 2025-10-29 av "
                                "Livsmedelsverkets livsmedelsdatabas. Den tidigare tabellen finns "
                                "kvar som fodbas100-2022-05-24.db och kan tas tillbaka med "
                                "”Återställ föregående livsmedelsdatabas”."));
        QCOMPARE(visade.size(), 6);
        QCOMPARE(innehall(m_ak->fil(QStringLiteral("fodbas100-2022-05-24.db"))), m_fore);

        // Without a restart: the Copyright box, the index and the food
        // lists, the food table window and the calculation.
        meny("Copyright1")->trigger();
        QVERIFY(m_d->visade().last().contains(QStringLiteral("version 2025-10-29")));
        QCOMPARE(G.LivsmedelsAntal, 2575 + 25 + 1 + 50);
        Dialoger::test().inmatningar = {QStringLiteral("litchi")};
        f->SokPaNamn();
        QVERIFY(f->livsModell->stringList().contains(QStringLiteral("Litchi")));
        f->VisaGrupp(QStringLiteral("Grönsaker"));
        QVERIFY(f->livsModell->stringList().contains(QStringLiteral("Egen soppa")));
        QVERIFY(t->isVisible());
        QCOMPARE(t->modell->rowCount(), 2651);
        Tabellfil ny;
        QVERIFY(ny.oppna(m_ak->sokvag(), QStringLiteral("fodbas100")).isEmpty());
        const auto talg = HittaLivsmedel(ny, QStringLiteral("1"));
        QVERIFY(talg);
        QCOMPARE(talg->text(QStringLiteral("kgpris")), QStringLiteral("99,00"));
        const Maltidsrad& rad1 = G.Berakning[0][0][1];
        QCOMPARE(protein(rad1), talg->naring(kProtein));
        QCOMPARE(rad1.gram, fore1.gram);
        QCOMPARE(rad1.tagg.text(), QStringLiteral("t"));
        const Maltidsrad& rad2 = G.Berakning[0][0][2];
        QCOMPARE(rad2.kod.text(), QStringLiteral("7260"));
        QCOMPARE(rad2.livsmedel.text(), QStringLiteral("Egen soppa"));
        QCOMPARE(protein(rad2), 10.0f);
        // The new code is not in the file the calculation came from.
        QVERIFY(G.Andrad);
        QVERIFY(qFuzzyCompare(G.R.MaltidSumma[0][0][kProtein],
                              (protein(rad1) * rad1.gram + protein(rad2) * rad2.gram) / 100.0f));

        // An Excel report in the same process, the first, after the export
        // was read.
        QVERIFY(!laddat(QStringLiteral(NUTRAVA_XLSXWRITER)));
        excelrapport();
        zipanropenTillRattBibliotek();

        // Back: the table as the user left it, and everything showing it.
        const QByteArray uppdaterad = innehall(tabell());
        ny.stang();
        Dialoger::test().inmatningar = {QStringLiteral("vaktrum")};
        Dialoger::test().svar = {QMessageBox::Yes};
        m_d->visade().clear();
        meny("AterstallLivsmedelsdatabas1")->trigger();
        QCOMPARE(m_d->visade().value(1),
                 QStringLiteral("Vill du ta tillbaka livsmedelstabellen med version 2022-05-24 av "
                                "Livsmedelsverkets livsmedelsdatabas (fodbas100-2022-05-24.db)? "
                                "Den nuvarande, version 2025-10-29, sparas som kopia."));
        QCOMPARE(m_d->visade().value(2),
                 QStringLiteral("Livsmedelstabellen har nu version 2022-05-24 av "
                                "Livsmedelsverkets livsmedelsdatabas igen."));
        QCOMPARE(innehall(tabell()), m_fore);
        QCOMPARE(innehall(m_ak->fil(QStringLiteral("fodbas100-2025-10-29.db"))), uppdaterad);
        QCOMPARE(G.LivsmedelsAntal, 2333 + 50);
        QCOMPARE(t->modell->rowCount(), 2383);
        QCOMPARE(G.Berakning[0][0][2].kod.text(), QStringLiteral("6991"));
        QCOMPARE(protein(G.Berakning[0][0][1]), protein(fore1));
        meny("Copyright1")->trigger();
        QVERIFY(m_d->visade().last().contains(QStringLiteral("version 2022-05-24")));
        // Nothing further back.
        Dialoger::test().inmatningar = {QStringLiteral("vaktrum")};
        m_d->visade().clear();
        meny("AterstallLivsmedelsdatabas1")->trigger();
        QCOMPARE(m_d->visade().last(),
                 QStringLiteral("Det finns ingen tidigare livsmedelsdatabas att återställa."));
    }

    // "Avbryt" while reading or writing, "Avbryt" in the summary, a file
    // that is no export: nothing changes.
    void ingetAndrasUtanUppdatering_data() {
        QTest::addColumn<QString>("fil");
        QTest::addColumn<QList<int>>("avbryt");
        QTest::addColumn<int>("svar");
        QTest::addColumn<QString>("sist");
        QTest::addColumn<QString>("lasare"); // NUTRAVA_XLSXLASARE, when another
        const QString avbruten =
            QStringLiteral("Uppdateringen avbröts; livsmedelstabellen är orörd.");
        QTest::newRow("avbryt vid läsningen")
            << export_(k2025) << QList<int>{30} << int(QMessageBox::Yes) << avbruten << QString();
        QTest::newRow("avbryt vid skrivningen") << export_(k2025) << QList<int>{-1, 50}
                                                << int(QMessageBox::Yes) << avbruten << QString();
        QTest::newRow("avbryt i sammanfattningen")
            << export_(k2025) << QList<int>{} << int(QMessageBox::No)
            << QStringLiteral("Livsmedelsverkets livsmedelsdatabas version 2025-10-29 ersätter "
                              "version 2022-05-24.")
            << QString();
        QTest::newRow("ingen export")
            << QStringLiteral(NUTRAVA_KALLKOD "/data/normer.csv") << QList<int>{}
            << int(QMessageBox::Yes)
            << QStringLiteral("Filen är en textfil (till exempel CSV), inte en Excel-arbetsbok "
                              "(.xlsx).")
            << QString();
        // The program's workbook reader missing, no plugin, or another
        // build's: the message names it.
        const QString lasarfel =
            QStringLiteral("Excel-arbetsboken kan inte läsas: programdelen som läser "
                           "Excel-arbetsböcker, %1, ");
        const QString igen = QStringLiteral(" Installera om Nutrava och försök igen.");
        const QString saknas = QStringLiteral("/finns/inte/xlsxlasare.so");
        QTest::newRow("läsaren saknas")
            << export_(k2025) << QList<int>{} << int(QMessageBox::Yes)
            << lasarfel.arg(saknas) + QStringLiteral("finns inte.") + igen << saknas;
        const QString text = QStringLiteral(NUTRAVA_KALLKOD "/data/normer.csv");
        QTest::newRow("läsaren är ingen modul")
            << export_(k2025) << QList<int>{} << int(QMessageBox::Yes)
            << lasarfel.arg(text) + QStringLiteral("kan inte laddas (") << text;
        Dl_info qt{};
        QVERIFY(dladdr(reinterpret_cast<void*>(&qVersion), &qt));
        const QString annan = QFile::decodeName(qt.dli_fname);
        QTest::newRow("läsaren hör till en annan utgåva")
            << export_(k2025) << QList<int>{} << int(QMessageBox::Yes)
            << lasarfel.arg(annan) + QStringLiteral("hör till en annan utgåva av Nutrava.") + igen
            << annan;
    }
    void ingetAndrasUtanUppdatering() {
        QFETCH(QString, fil);
        QFETCH(QList<int>, avbryt);
        QFETCH(int, svar);
        QFETCH(QString, sist);
        QFETCH(QString, lasare);
        starta(k2022);
        const Maltidsrad fore = G.Berakning[0][0][2];
        for (int a : avbryt) Dialoger::test().avbrytVid.push_back(a);
        const QByteArray var = qgetenv("NUTRAVA_XLSXLASARE");
        if (!lasare.isEmpty()) qputenv("NUTRAVA_XLSXLASARE", QFile::encodeName(lasare));
        uppdatera(fil, {static_cast<QMessageBox::StandardButton>(svar)});
        if (var.isNull())
            qunsetenv("NUTRAVA_XLSXLASARE");
        else
            qputenv("NUTRAVA_XLSXLASARE", var);
        QVERIFY2(m_d->visade().last().startsWith(sist), qPrintable(m_d->visade().last()));
        oforandrad();
        QCOMPARE(G.Berakning[0][0][2].kod.text(), fore.kod.text());
        QVERIFY(!G.Andrad);
    }

    // An export older than the table: said, and asked before going on.
    void aldreExportFragar() {
        starta(k2025);
        const QString fraga =
            QStringLiteral("Exporten är version 2022-05-24 av Livsmedelsverkets "
                           "livsmedelsdatabas, äldre än livsmedelstabellens version 2025-10-29. "
                           "Näringsvärdena blir då de äldre.\nVill du ändå fortsätta?");
        uppdatera(export_(k2022), {QMessageBox::No});
        QCOMPARE(m_d->visade().last(), fraga);
        QCOMPARE(innehall(tabell()), m_fore);
        uppdatera(export_(k2022), {QMessageBox::Yes, QMessageBox::Yes});
        QVERIFY(m_d->visade().contains(fraga));
        QCOMPARE(Livsmedelsdatabasversion(f->TableLivs), QStringLiteral("2022-05-24"));
        QCOMPARE(innehall(m_ak->fil(QStringLiteral("fodbas100-2025-10-29.db"))), m_fore);
    }

    // An installed program finds its reader where the package puts it
    // (<prefix>/lib/<multiarch>/nutrava), one in the build tree next to
    // itself: where the tests' copy lies.
    void lasarensPlats() {
        QCOMPARE(XlsxlasarensFil(QStringLiteral("/usr/bin")),
                 QStringLiteral("/usr/" NUTRAVA_MODULKATALOG "/xlsxlasare.so"));
        QCOMPARE(XlsxlasarensFil(QStringLiteral("/opt/nutrava/bin/")),
                 QStringLiteral("/opt/nutrava/" NUTRAVA_MODULKATALOG "/xlsxlasare.so"));
        QCOMPARE(XlsxlasarensFil(QFileInfo(QStringLiteral(NUTRAVA_PROGRAM)).path()),
                 qEnvironmentVariable("NUTRAVA_XLSXLASARE"));
        QVERIFY(QFileInfo(lasarensFil()).isFile());
    }

    // The other order: an Excel report before any workbook is read, then the
    // export read and the table updated, then another report. It runs in a
    // process of its own, where neither library is loaded yet.
    void excelrapportForeOchEfterUppdatering() {
        if (qEnvironmentVariableIsEmpty("NUTRAVA_TEST_EGEN_PROCESS")) {
            QProcess p;
            QProcessEnvironment miljo = QProcessEnvironment::systemEnvironment();
            miljo.insert(QStringLiteral("NUTRAVA_TEST_EGEN_PROCESS"), QStringLiteral("1"));
            p.setProcessEnvironment(miljo);
            p.setProcessChannelMode(QProcess::ForwardedChannels);
            p.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("excelrapportForeOchEfterUppdatering")});
            QVERIFY(p.waitForFinished(280000));
            QCOMPARE(p.exitStatus(), QProcess::NormalExit);
            QCOMPARE(p.exitCode(), 0);
            return;
        }
        QVERIFY(!laddat(QStringLiteral(NUTRAVA_XLSXWRITER)));
        QVERIFY(!laddat(lasarensFil()));
        excelrapport();
        QVERIFY(laddat(QStringLiteral(NUTRAVA_XLSXWRITER)));
        starta(k2022);
        uppdatera(export_(k2025), {QMessageBox::Yes});
        QVERIFY2(m_d->visade().last().startsWith(
                     QStringLiteral("Livsmedelstabellen har nu version 2025-10-29")),
                 qPrintable(m_d->visade().join(u'|')));
        excelrapport();
        zipanropenTillRattBibliotek();
    }
};

QTEST_MAIN(TstLivsmedelsuppdatering)
#include "tst_livsmedelsuppdatering.moc"
