// The food database's new edition taken in from the "Livsmedelstabell" menu,
// and the previous one brought back: what the user is asked and told, and
// that the food lists, the food table window, the Copyright box and the
// calculation show the new table at once. Runs on the agency's real exports.
#include "app/start.h"
#include "app/tform1.h"
#include "common/filer.h"
#include "common/fonster.h"
#include "common/tillstand.h"
#include "food/import.h"
#include "food/tabellfil.h"
#include "food/tformtab.h"
#include "food/xlsx.h"
#include "meal/livsmedelsmodell.h"
#include "meal/maltidsredigering.h"
#include "reports/rapportlayout.h"
#include "reports/rapportutdata.h"
#include "results/omrakna.h"
#include "tests/fixtur.h"
#include "tests/guihjalp.h"

#include <QAction>
#include <QDir>
#include <QLocale>
#include <QMenu>
#include <QSqlTableModel>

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

} // namespace

class TstLivsmedelsuppdatering : public QObject {
    Q_OBJECT
    std::unique_ptr<Arbetskatalog> m_ak;
    std::unique_ptr<Dialogsvar> m_d;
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
        f = Starta();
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
    float protein(const Maltidsrad& r) { return r.naring[19 - 15]; }

private Q_SLOTS:
    void init() {
        if (ReferensdataKatalog().isEmpty()) QSKIP("reference data not present");
        QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden));
        m_ak = std::make_unique<Arbetskatalog>();
        m_d = std::make_unique<Dialogsvar>();
    }
    void cleanup() {
        if (f) Avsluta();
        f = nullptr;
        m_d.reset();
        m_ak.reset();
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
        QCOMPARE(protein(rad1), talg->naring(19 - 15));
        QCOMPARE(rad1.gram, fore1.gram);
        QCOMPARE(rad1.tagg.text(), QStringLiteral("t"));
        const Maltidsrad& rad2 = G.Berakning[0][0][2];
        QCOMPARE(rad2.kod.text(), QStringLiteral("7260"));
        QCOMPARE(rad2.livsmedel.text(), QStringLiteral("Egen soppa"));
        QCOMPARE(protein(rad2), 10.0f);
        // The new code is not in the file the calculation came from.
        QVERIFY(G.Andrad);
        QVERIFY(qFuzzyCompare(G.R.MaltidSumma[0][0][19 - 15],
                              (protein(rad1) * rad1.gram + protein(rad2) * rad2.gram) / 100.0f));

        // An Excel report in the same process, after the export was read.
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
        const QString avbruten =
            QStringLiteral("Uppdateringen avbröts; livsmedelstabellen är orörd.");
        QTest::newRow("avbryt vid läsningen")
            << export_(k2025) << QList<int>{30} << int(QMessageBox::Yes) << avbruten;
        QTest::newRow("avbryt vid skrivningen")
            << export_(k2025) << QList<int>{-1, 50} << int(QMessageBox::Yes) << avbruten;
        QTest::newRow("avbryt i sammanfattningen")
            << export_(k2025) << QList<int>{} << int(QMessageBox::No)
            << QStringLiteral("Livsmedelsverkets livsmedelsdatabas version 2025-10-29 ersätter "
                              "version 2022-05-24.");
        QTest::newRow("ingen export")
            << QStringLiteral(NUTRAVA_KALLKOD "/data/normer.csv") << QList<int>{}
            << int(QMessageBox::Yes)
            << QStringLiteral("Filen är en textfil (till exempel CSV), inte en Excel-arbetsbok "
                              "(.xlsx).");
    }
    void ingetAndrasUtanUppdatering() {
        QFETCH(QString, fil);
        QFETCH(QList<int>, avbryt);
        QFETCH(int, svar);
        QFETCH(QString, sist);
        starta(k2022);
        const Maltidsrad fore = G.Berakning[0][0][2];
        for (int a : avbryt) Dialoger::test().avbrytVid.push_back(a);
        uppdatera(fil, {static_cast<QMessageBox::StandardButton>(svar)});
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
};

QTEST_MAIN(TstLivsmedelsuppdatering)
#include "tst_livsmedelsuppdatering.moc"
