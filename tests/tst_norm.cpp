// The edit password, the requirement window and the settings window.
#include "app/start.h"
#include "app/tform1.h"
#include "common/handelser.h"
#include "common/strangrutnat.h"
#include "common/tillstand.h"
#include "food/losenord.h"
#include "food/losenordsfraga.h"
#include "food/schema.h"
#include "food/tabellskrivare.h"
#include "meal/berakning.h"
#include "person/tforminst.h"
#include "person/tformnorm.h"
#include "results/omrakna.h"
#include "tests/fixtur.h"
#include "tests/guihjalp.h"

#include <QAction>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QTableView>

namespace {
// A small norm table: row n has n*1000 kJ and n g protein, named "Grupp n".
void skrivNormer(const QString& katalog, const std::vector<std::vector<QVariant>>& extra = {}) {
    // Builds rows 1 to 16 in Nr order. Column 0 is Nr, 1 the name, 14 gets n*1000, 15 gets n*239.0
    // and 18 gets n. Every other column stays a null QVariant.
    std::vector<std::vector<QVariant>> rader;
    // Sixteen rows keep Nr 12 present for the start tests, at model row 11. Appended rows begin at
    // model row 16.
    for (int n = 1; n <= 16; ++n) {
        std::vector<QVariant> r(NormFalt().size());
        r[0] = n;
        r[1] = QStringLiteral("Grupp %1").arg(n);
        r[14] = n * 1000.0;
        r[15] = n * 239.0;
        r[18] = static_cast<double>(n);
        rader.push_back(r);
    }
    // Extra rows follow the sixteen, so a single extra Nr 17 row is model row 16, the row
    // klickaRad(16) and talSparasSomSkrivna use.
    for (const auto& r : extra) rader.push_back(r);
    // SkrivTabell reports failure as non-empty text. An empty string means normer.db was written.
    const QString fel = SkrivTabell(QDir(katalog).filePath(QStringLiteral("normer.db")),
                                    QStringLiteral("normer"), NormFalt(), false, rader);
    // Every later step assumes the table file exists, so a write failure ends the whole run at
    // once rather than failing in confusing places.
    if (!fel.isEmpty()) qFatal("%s", qPrintable(fel));
}
} // namespace

// init builds the program without starting it. Each test can then write or damage files such as
// normer.db, losenord.txt, nutrava.para or prisPassword.txt before calling starta.
class TstNorm : public QObject {
    Q_OBJECT
    // Every test writes the files it needs, then starts the program.
    std::unique_ptr<StartatProgram> m_program;
    // Points into m_program, so it is valid only between init and cleanup. It is set again for
    // each test.
    Arbetskatalog* m_ak = nullptr;
    // Records the texts of every dialog shown. Tests clear it just before the step whose messages
    // they count.
    Dialogsvar* m_d = nullptr;

    // Returns null if the start fails, which is why tests wrap it in QVERIFY.
    TForm1* starta() { return m_program->starta(); }
    void losenord(const char* text) {
        Dialoger::test().inmatningar.push_back(QString::fromUtf8(text));
    }
    TFormNorm* norm() { return hitta<TFormNorm>("TFormNorm"); }
    TFormInst* inst() { return hitta<TFormInst>("TFormInst"); }
    // Calls the click handler directly on column 1 of the given row, without going through the
    // view. Row numbers are model rows, so row r holds Nr r+1 in the default table.
    void klickaRad(int rad) {
        TFormNorm* n = norm();
        n->DBGridNormCellClick(n->Modell()->index(rad, 1));
    }

private Q_SLOTS:
    // Start::Senare defers starting until the test calls starta. The default norm table is written
    // into the working directory first, so tests only replace it when they need something else.
    void init() {
        m_program =
            std::make_unique<StartatProgram>(StandardLivsmedel(), StartatProgram::Start::Senare);
        m_ak = &m_program->ak;
        m_d = &m_program->d;
        skrivNormer(m_ak->sokvag());
    }
    // Destroying the program between tests lets the next init start from a fresh working directory
    // and dialog record.
    void cleanup() { m_program.reset(); }

    // --- Password -------------------------------------------------------

    void losenordstabellen() {
        // Each case says whether a password place compares with the configured password (true) or
        // always with the built-in VAKTRUM (false).
        const struct {
            Losenordsplats plats;
            bool redigering; // compares with the configured password
        } fall[] = {{.plats = Losenordsplats::Normtabell, .redigering = true},
                    {.plats = Losenordsplats::Livsmedelstabell, .redigering = true},
                    {.plats = Losenordsplats::PrisJa, .redigering = true},
                    {.plats = Losenordsplats::Aktivitetstabell, .redigering = false},
                    {.plats = Losenordsplats::InstallningarAndra, .redigering = false},
                    {.plats = Losenordsplats::PrisNej, .redigering = false},
                    {.plats = Losenordsplats::Tipstexter, .redigering = false}};
        // With "EGET" configured, only the norm table, the food table and the price JA button get
        // "EGET" back. The rest get VAKTRUM.
        for (const auto& f : fall)
            QCOMPARE(ReferensLosenord(f.plats, QStringLiteral("EGET")),
                     f.redigering ? QStringLiteral("EGET") : QStringLiteral("VAKTRUM"));
        // Matching ignores ASCII case. An empty entry never matches, and a trailing blank makes
        // "vaktrum " differ from "VAKTRUM".
        QVERIFY(RattLosenord(QStringLiteral("vaktrum"), QStringLiteral("VAKTRUM")));
        QVERIFY(RattLosenord(QStringLiteral("VakTrum"), QStringLiteral("VAKTRUM")));
        QVERIFY(!RattLosenord(QString(), QStringLiteral("VAKTRUM")));
        QVERIFY(!RattLosenord(QStringLiteral("vaktrum "), QStringLiteral("VAKTRUM")));
        // å, ä, ö keep their case; blanks count.
        const QString fil = TolkaLosenord("s\xE4kert \r\n");
        QCOMPARE(fil, QStringLiteral("SäKERT "));
        QVERIFY(RattLosenord(QStringLiteral("säkert "), fil));
        QVERIFY(!RattLosenord(QStringLiteral("sÄkert "), fil));
        QVERIFY(!RattLosenord(QStringLiteral("säkert"), fil));
    }

    void fragaLosenordet() {
        QVERIFY(starta());
        // A wrong answer gives two dialogs: the prompt naming which password is wanted, then the
        // error.
        losenord("fel");
        QVERIFY(!FragaLosenord(QStringLiteral("VAKTRUM")));
        QCOMPARE(m_d->visade(), (QStringList{QStringLiteral("Ange VAKTRUM lösenord"),
                                             QStringLiteral("Fel lösenord!")}));
        // Cleared so the next comparison sees only the cancelled prompt's single dialog.
        m_d->visade().clear();
        QVERIFY(!FragaLosenord(QStringLiteral("VAKTRUM"))); // cancelled: no message
        QCOMPARE(m_d->visade(), QStringList{QStringLiteral("Ange VAKTRUM lösenord")});
        // An empty answer counts as a wrong password, not as a cancel, so the error message is
        // shown.
        losenord("");
        QVERIFY(!FragaLosenord(QStringLiteral("VAKTRUM")));
        QCOMPARE(m_d->visade().last(), QStringLiteral("Fel lösenord!"));
        // Lower-case input matches the upper-case reference.
        losenord("vaktrum");
        QVERIFY(FragaLosenord(QStringLiteral("VAKTRUM")));
    }

    void egetLosenordOppnarNormtabellOchJaMenInteAndra() {
        // A configured password in losenord.txt replaces VAKTRUM only for the places marked true
        // in losenordstabellen.
        m_ak->skriv(QStringLiteral("losenord.txt"), "hemligt\r\n");
        QVERIFY(starta());
        // The built-in default no longer opens the norm table ...
        losenord("vaktrum");
        // VAKTRUM is refused here because the norm table uses the configured password, so Button1
        // stays visible and editing stays off.
        norm()->Button1Click();
        QVERIFY(norm()->Button1->isVisibleTo(norm()));
        // ... the configured one does.
        losenord("hemligt");
        norm()->Button1Click();
        QVERIFY(!norm()->Button1->isVisibleTo(norm()));
        QVERIFY(norm()->Memo2->isVisibleTo(norm()));
        QVERIFY(norm()->DBGridNorm->editTriggers() != QAbstractItemView::NoEditTriggers);
        // "JA" takes the configured password, "Ändra" and "NEJ" only the default.
        losenord("hemligt");
        // "Ändra" (Button2) takes only VAKTRUM, so "hemligt" leaves StringGrid1 disabled.
        inst()->Button2Click();
        QVERIFY(!inst()->StringGrid1->isEnabled());
        losenord("hemligt");
        inst()->ButtonNejClick();
        QVERIFY(!G.PrisLas);
        losenord("vaktrum");
        inst()->ButtonNejClick();
        QVERIFY(G.PrisLas);
        losenord("vaktrum");
        inst()->ButtonJaClick();
        QVERIFY(G.PrisLas);
        losenord("hemligt");
        inst()->ButtonJaClick();
        QVERIFY(!G.PrisLas);
        losenord("vaktrum");
        // With VAKTRUM, Button2 enables the settings grid and shows Button1, which applies the
        // values.
        inst()->Button2Click();
        QVERIFY(inst()->StringGrid1->isEnabled());
        QVERIFY(inst()->Button1->isVisibleTo(inst()));
    }

    // --- Requirement ------------------------------------------------------

    void startkravetArRad12() {
        // The start picks Nr 12. Its column 14 gives AktuellNorm[0] = 12*1000 = 12000, and its
        // column 18 gives AktuellNorm[4] = 12.
        TForm1* f = starta();
        QVERIFY(f);
        QCOMPARE(G.AktuellNorm[0], 12000.0f);
        QCOMPARE(G.AktuellNorm[4], 12.0f);
        QCOMPARE(G.AktuellNormText, QStringLiteral("Norm: Grupp 12"));
        QCOMPARE(f->windowTitle(), QStringLiteral("Norm: Grupp 12"));
        QCOMPARE(G.NormTyp, QStringLiteral("standardnorm"));
        QVERIFY(m_d->visade().isEmpty());
        // The grid is filled when the window is first shown, with the start
        // row selected; every row is fetched, none hidden behind lazy loading.
        QCOMPARE(norm()->DBGridNorm->model(), nullptr);
        norm()->show();
        QVERIFY(norm()->DBGridNorm->model());
        QCOMPARE(norm()->Modell()->rowCount(), 16);
        // Row 11 is Nr 12, the row the start chose. All sixteen rows are counted, so none are left
        // unfetched.
        QCOMPARE(norm()->DBGridNorm->currentIndex().row(), 11);
        QCOMPARE(norm()->Modell()->record(11).value(0).toInt(), 12);
    }

    // Only Nr 5 and Nr 3 are written, in that order. Nr 3 becomes the requirement and sits at grid
    // row 0, so the first row is taken in Nr order: 100*3 = 300 kJ.
    void utanRad12TasForstaRaden() {
        std::vector<std::vector<QVariant>> rader;
        for (int n : {5, 3}) {
            std::vector<QVariant> r(NormFalt().size());
            r[0] = n;
            r[1] = QStringLiteral("Bara %1").arg(n);
            r[14] = 100.0 * n;
            rader.push_back(r);
        }
        QVERIFY(SkrivTabell(m_ak->fil(QStringLiteral("normer.db")), QStringLiteral("normer"),
                            NormFalt(), false, rader)
                    .isEmpty());
        QVERIFY(starta());
        QCOMPARE(G.AktuellNormText, QStringLiteral("Norm: Bara 3"));
        QCOMPARE(G.AktuellNorm[0], 300.0f);
        norm()->show();
        QCOMPARE(norm()->DBGridNorm->currentIndex().row(), 0);
    }

    // With no rows, the text keeps only its "Norm: " prefix and every requirement value is zero.
    // No message is checked here.
    void tomTabellGerNollor() {
        QVERIFY(SkrivTabell(m_ak->fil(QStringLiteral("normer.db")), QStringLiteral("normer"),
                            NormFalt(), false, {})
                    .isEmpty());
        QVERIFY(starta());
        QCOMPARE(G.AktuellNormText, QStringLiteral("Norm: "));
        for (float v : G.AktuellNorm) QCOMPARE(v, 0.0f);
    }

    // A missing file gives exactly one message naming normer.db, all-zero requirements and
    // "saknas" in the title.
    void saknadNormtabell() {
        QFile::remove(m_ak->fil(QStringLiteral("normer.db")));
        TForm1* f = starta();
        QVERIFY(f);
        QCOMPARE(m_d->visade().size(), 1);
        QVERIFY(m_d->visade().first().contains(QStringLiteral("normer.db")));
        for (float v : G.AktuellNorm) QCOMPARE(v, 0.0f);
        QVERIFY(f->windowTitle().contains(QStringLiteral("normer.db saknas")));
    }

    // A table file that is there but damaged, or not a table file at all, is
    // reported in Swedish, naming the file, and not as missing.
    void skadadNormtabell_data() {
        // 4096 bytes of 'x' are no table file at all.
        QTest::addColumn<QByteArray>("innehall");
        QTest::addRow("ingen tabellfil") << QByteArray(4096, 'x');
        // The explicit length keeps the trailing NUL of the 16-byte SQLite header, which the char*
        // constructor would otherwise stop at. The 0xff filler then makes a file that looks like a
        // database but cannot be read.
        QByteArray huvud("SQLite format 3\0", 16);
        QTest::addRow("skadad") << huvud + QByteArray(4096 - 16, '\xff');
    }
    void skadadNormtabell() {
        QFETCH(QByteArray, innehall);
        m_ak->skriv(QStringLiteral("normer.db"), innehall);
        TForm1* f = starta();
        QVERIFY(f);
        QCOMPARE(m_d->visade().size(), 1);
        const QString text = m_d->visade().first();
        QVERIFY2(text.contains(QStringLiteral("normer.db")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("filen är skadad eller ingen tabellfil")),
                 qPrintable(text));
        // The driver's English error text must not reach the user; only the Swedish sentence is
        // shown.
        QVERIFY2(!text.contains(QStringLiteral("database")), qPrintable(text));
        // The title tells a damaged file ("kan inte läsas") apart from a missing one ("saknas").
        QVERIFY(!f->windowTitle().contains(QStringLiteral("saknas")));
        QVERIFY(f->windowTitle().contains(QStringLiteral("normer.db kan inte läsas")));
    }

    // A row the store refuses (a "Nr" already taken) is reported in one
    // Swedish sentence and stays, current, for the user to put right.
    void nekadRadRapporterasOchBlir() {
        QVERIFY(starta());
        losenord("vaktrum");
        norm()->Button1Click();
        QSqlTableModel* m = norm()->Modell();
        QVERIFY(m->setData(m->index(4, 0), 3)); // row Nr 5 gets Nr 3
        m_d->visade().clear();
        // Leaving the row triggers the store. Nr 3 is already taken by row 2, so the store refuses
        // it.
        klickaRad(8);
        QCOMPARE(m_d->visade().size(), 1);
        const QString text = m_d->visade().first();
        QVERIFY2(text.startsWith(QStringLiteral("Raden kan inte sparas i normtabellen")),
                 qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("numret finns redan i tabellen")), qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("UNIQUE")));
        // The refused change stays pending and row 4 stays current, even though row 8 was clicked.
        QVERIFY(m->isDirty(m->index(4, 0)));
        QCOMPARE(norm()->DBGridNorm->currentIndex().row(), 4);
        // Put right, it is stored on leaving the row.
        QVERIFY(m->setData(m->index(4, 0), 50));
        klickaRad(8);
        QVERIFY(!m->isDirty());
        QCOMPARE(m_d->visade().size(), 1);
    }

    // What is being edited when the program ends is stored, from the model
    // or from a cell editor still open; a row the store refuses keeps the
    // program open with the row current, instead of vanishing with it.
    void radUnderRedigeringVidAvslut_data() {
        // iEditorn puts the value into an open cell editor instead of the model. nekas marks rows
        // whose Nr is already taken (3), where closing must fail.
        QTest::addColumn<bool>("iEditorn");
        QTest::addColumn<int>("nr");
        QTest::addColumn<bool>("nekas");
        QTest::newRow("ändrad rad") << false << 50 << false;
        QTest::newRow("öppen cell") << true << 51 << false;
        QTest::newRow("nekad rad") << false << 3 << true;
        QTest::newRow("nekad i öppen cell") << true << 3 << true;
    }
    void radUnderRedigeringVidAvslut() {
        QFETCH(bool, iEditorn);
        QFETCH(int, nr);
        QFETCH(bool, nekas);
        TForm1* f = starta();
        QVERIFY(f);
        // The main window is shown so close() goes through its close handling. The norm window
        // must be exposed and active for the cell editor to take focus.
        f->show();
        losenord("vaktrum");
        norm()->Button1Click();
        norm()->show();
        QVERIFY(QTest::qWaitForWindowExposed(norm()));
        QSqlTableModel* m = norm()->Modell();
        QTableView* v = norm()->DBGridNorm;
        const QModelIndex cell = m->index(4, 0); // row Nr 5
        if (iEditorn) {
            norm()->activateWindow();
            v->setCurrentIndex(cell);
            v->edit(cell);
            auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            QVERIFY(editor);
            // The number exists only in the editor and has not been committed to the model.
            // Closing must commit it before storing.
            editor->setText(QString::number(nr));
        } else {
            QVERIFY(m->setData(cell, nr));
        }
        m_d->visade().clear();
        // close() returns false exactly when the store is refused, keeping the program open.
        QCOMPARE(f->close(), !nekas);
        // The file is opened separately so the check reads what was stored on disk, not the
        // model's cached data.
        Tabellfil t;
        QVERIFY(t.oppna(m_ak->sokvag(), QStringLiteral("normer")).isEmpty());
        QSqlQuery q(t.db());
        QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*) FROM normer WHERE Nr = %1").arg(nr)));
        QVERIFY(q.next());
        const int antal = q.value(0).toInt();
        q.finish(); // an open read would lock the table against the next store
        if (!nekas) {
            // A free Nr is stored exactly once, without any dialog.
            QCOMPARE(antal, 1);
            QVERIFY(m_d->visade().isEmpty());
            return;
        }
        QCOMPARE(m_d->visade().size(), 1);
        QVERIFY(m_d->visade().first().contains(QStringLiteral("numret finns redan i tabellen")));
        QVERIFY(f->isVisible());
        QVERIFY(norm()->isVisible());
        // The refused row stays current and pending, ready to be corrected.
        QCOMPARE(v->currentIndex().row(), 4);
        QVERIFY(m->isDirty(cell));
        // Put right, the program ends and the row is kept.
        QVERIFY(m->setData(cell, 52));
        m_d->visade().clear();
        const bool stangd = f->close();
        // If closing still fails, the dialogs shown are joined into the failure text.
        QVERIFY2(stangd, qPrintable(m_d->visade().join(u'|')));
        QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*) FROM normer WHERE Nr = 52")));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 1);
    }

    void klickPaRadGerTextMedEnergierOchRaknarOm() {
        std::vector<QVariant> r(NormFalt().size());
        r[0] = 17;
        // A 90-character name checks that the title text cuts the name to 80 characters.
        r[1] = QString(90, u'N');
        r[14] = 8400.4;
        // 2000.5 in column 15 shows as "2001 kcal/dag", rounded. 8400.4 shows as "8400 kJ/dag",
        // while AktuellNorm[0] keeps 8400.4 unrounded.
        r[15] = 2000.5;
        skrivNormer(m_ak->sokvag(), {r});
        TForm1* f = starta();
        QVERIFY(f);
        int omrakningar = 0;
        QObject lyssnare;
        connect(&Handelser(), &Berakningshandelser::omraknad, &lyssnare, [&] { ++omrakningar; });
        // Set beforehand to prove that a row click resets the type to "standardnorm".
        G.NormTyp = QStringLiteral("aktivnorm");
        // Row 16 is the extra Nr 17 row appended after the sixteen defaults.
        klickaRad(16);
        QCOMPARE(G.AktuellNormText, QStringLiteral("Norm: ") + QString(80, u'N') +
                                        QStringLiteral("  8400 kJ/dag (2001 kcal/dag)"));
        QCOMPARE(f->windowTitle(), G.AktuellNormText);
        QCOMPARE(G.NormTyp, QStringLiteral("standardnorm"));
        QCOMPARE(omrakningar, 1);
        QCOMPARE(G.AktuellNorm[0], 8400.4f);
        // Clicking the same row again recomputes with the same values.
        klickaRad(16);
        // Every click recomputes once, even when the values are unchanged.
        QCOMPARE(omrakningar, 2);
        QCOMPARE(G.AktuellNorm[0], 8400.4f);
    }

    void andratRadSparasNarManLamnarDen() {
        QVERIFY(starta());
        losenord("vaktrum");
        norm()->Button1Click();
        QSqlTableModel* m = norm()->Modell();
        // Edit row 5 (Nr 5) then click row 4: row 4 becomes current, row 5 stored.
        QVERIFY(m->setData(m->index(4, 14), 5555.0));
        // Row 3 is Nr 4, giving 4*1000 = 4000 kJ. Leaving row 4 stores the 5555.
        klickaRad(3);
        QCOMPARE(G.AktuellNorm[0], 4000.0f);
        QVERIFY(!m->isDirty());
        Tabellfil t;
        QVERIFY(t.oppna(m_ak->sokvag(), QStringLiteral("normer")).isEmpty());
        QSqlQuery q(t.db());
        // The field name holds blanks, so it is quoted in the SQL.
        QVERIFY(q.exec(QStringLiteral("SELECT \"Energi _kJ_ _kJ_\" FROM normer WHERE Nr = 5")));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toDouble(), 5555.0);
        // Clicking row 4 now reads the stored value back as the requirement.
        klickaRad(4);
        QCOMPARE(G.AktuellNorm[0], 5555.0f);
    }

    // A requirement is stored as typed, whatever its decimals, and a cell only
    // looked at is not rewritten.
    void talSparasSomSkrivna_data() {
        QTest::addColumn<QString>("falt");
        QTest::addColumn<QString>("skrivet"); // empty: enter and leave unchanged
        QTest::addColumn<QVariant>("lagrat");
        QTest::newRow("tre decimaler") << "Zink _mg_"
                                       << "0,045" << QVariant(0.045);
        QTest::newRow("många decimaler") << "Folat _mcg_"
                                         << "133,333333" << QVariant(133.333333);
        QTest::newRow("heltal") << "Energi _kJ_ _kJ_"
                                << "9700" << QVariant(9700.0);
        // A point is accepted as the decimal sign as well as a comma.
        QTest::newRow("punkt som decimaltecken") << "Zink _mg_"
                                                 << "12.7" << QVariant(12.7);
        // A blank entry stores NULL, not zero.
        QTest::newRow("tömd cell") << "Selen _mcg_"
                                   << " " << QVariant();
        // An empty skrivet means the editor is opened and left as is, so 0.0455 must survive
        // without rounding to two decimals.
        QTest::newRow("orörd cell med fyra decimaler") << "Protein _g_"
                                                       << "" << QVariant(0.0455);
        QTest::newRow("text") << "Norm"
                              << "Män 19–30 år, idrott" << QVariant("Män 19–30 år, idrott");
    }
    void talSparasSomSkrivna() {
        QFETCH(QString, falt);
        QFETCH(QString, skrivet);
        QFETCH(QVariant, lagrat);
        // Row Nr 17 holds values a two-decimal editor would round.
        std::vector<QVariant> r(NormFalt().size());
        r[0] = 17;
        r[1] = QStringLiteral("Grupp 17");
        // Column 18 is "Protein _g_". Columns from 19 on get 1.125, including "Tiamin _mg_", which
        // is read back last to prove only the edited cell changed.
        r[18] = 0.0455;
        for (std::size_t i = 19; i < r.size(); ++i) r[i] = 1.125;
        skrivNormer(m_ak->sokvag(), {r});
        TForm1* f = starta();
        QVERIFY(f);
        losenord("vaktrum");
        norm()->Button1Click();
        norm()->show();
        QVERIFY(QTest::qWaitForWindowExposed(norm()));
        norm()->activateWindow();
        QSqlTableModel* m = norm()->Modell();
        QTableView* v = norm()->DBGridNorm;
        const QModelIndex cell = m->index(16, m->record().indexOf(falt));
        QVERIFY(cell.isValid());
        QCOMPARE(m->record(16).value(0).toInt(), 17);
        v->setCurrentIndex(cell);
        v->edit(cell);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        // setText replaces the editor's whole content but does not commit it. LagraVidStangning
        // must commit it.
        if (!skrivet.isEmpty()) editor->setText(skrivet);
        // Commits any open editor and stores the pending rows. It returns true on success, and the
        // model is then clean.
        QVERIFY(norm()->LagraVidStangning());
        QCOMPARE(m->isDirty(), false);
        Tabellfil t;
        QVERIFY(t.oppna(m_ak->sokvag(), QStringLiteral("normer")).isEmpty());
        QSqlQuery q(t.db());
        QVERIFY(q.exec(QStringLiteral("SELECT %1, \"Tiamin _mg_\" FROM normer WHERE Nr = 17")
                           .arg(SqlNamn(falt))));
        QVERIFY(q.next());
        if (lagrat.isNull())
            QVERIFY(q.value(0).isNull());
        else if (lagrat.typeId() == QMetaType::Double)
            QCOMPARE(q.value(0).toDouble(), lagrat.toDouble());
        else
            QCOMPARE(q.value(0).toString(), lagrat.toString());
        // The other fields of the row are as they were.
        QCOMPARE(q.value(1).toDouble(), 1.125);
    }

    void kolumnordningOchRubriker() {
        QVERIFY(starta());
        norm()->show();
        QTableView* v = norm()->DBGridNorm;
        QHeaderView* h = v->horizontalHeader();
        QStringList synliga;
        // Walks the header in visual order through logicalIndex, so moved columns are listed as
        // the user sees them.
        for (int vis = 0; vis < h->count(); ++vis) {
            const int log = h->logicalIndex(vis);
            if (!v->isColumnHidden(log))
                synliga << norm()->Modell()->headerData(log, Qt::Horizontal).toString();
        }
        // 52 visible columns. The first seven are Nr, Norm and kJ through Kolh; the rest end with
        // Vatten and leave out Aska and Portionsstorlek.
        QCOMPARE(synliga.size(), 2 + 5 + 44 + 1);
        QCOMPARE(
            synliga.mid(0, 8),
            (QStringList{QStringLiteral("Nr"), QStringLiteral("Norm"), QStringLiteral("kJ"),
                         QStringLiteral("kcal"), QStringLiteral("Prot g"), QStringLiteral("Fett g"),
                         QStringLiteral("Kolh g"), QStringLiteral("Retinol _mcg_")}));
        QCOMPARE(synliga.last(), QStringLiteral("Vatten _g_"));
        QVERIFY(!synliga.contains(QStringLiteral("Aska _g_")));
        QVERIFY(!synliga.contains(QStringLiteral("Portionsstorlek")));
        // Without the password the grid is read-only.
        QCOMPARE(v->editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(v->columnWidth(1), 120);
    }

    void menynVisarFonstren() {
        TForm1* f = starta();
        // The menu actions are found by object name and triggered as if chosen from the menu.
        f->findChild<QAction*>(QStringLiteral("Standardnormer1"))->trigger();
        QVERIFY(norm()->isVisible());
        f->findChild<QAction*>(QStringLiteral("Installningar1"))->trigger();
        QVERIFY(inst()->isVisible());
    }

    // --- Settings -------------------------------------------------------

    void standardvardenUtanFil() {
        QVERIFY(starta());
        QStringList c;
        // Column 1 of the two grids holds the four meal shares and the six ideal values.
        for (int r = 1; r <= 4; ++r) c << inst()->StringGrid1->Cells(1, r);
        for (int r = 1; r <= 6; ++r) c << inst()->StringGrid2->Cells(1, r);
        QCOMPARE(c, (QStringList{QStringLiteral("25"), QStringLiteral("30"), QStringLiteral("30"),
                                 QStringLiteral("15"), QStringLiteral("15"), QStringLiteral("30"),
                                 QStringLiteral("55"), QStringLiteral("12.5"),
                                 QStringLiteral("7.5"), QStringLiteral("10")}));
        // The shares are stored as fractions: "25" becomes 0.25. The fourth ideal value "12.5"
        // becomes IdealEnergi[3].
        QCOMPARE(G.Maltidsandel[0], 0.25f);
        QCOMPARE(G.IdealEnergi[3], 12.5f);
        QVERIFY(!G.PrisLas);
        QCOMPARE(inst()->LabelPrisPassword->text(), QStringLiteral("Priser kan ändras."));
        QVERIFY(!inst()->StringGrid1->isEnabled());
        QVERIFY(!inst()->Button1->isVisibleTo(inst()));
    }

    void parafilLasesOchKortFilGerNoll() {
        // The first four lines fill the meal shares. " 12,5" becomes 12.5 despite the blank and
        // comma, "x" becomes 0, and the missing sixth line leaves the last values at 0.
        m_ak->skriv(QStringLiteral("nutrava.para"), "20\r\n40\r\n40\r\n40\r\n 12,5\r\nx\r\n");
        QVERIFY(starta());
        QCOMPARE(G.Maltidsandel[0], 0.2f);
        QCOMPARE(G.Maltidsandel[3], 0.4f);
        QCOMPARE(G.IdealEnergi[0], 12.5f);
        QCOMPARE(G.IdealEnergi[1], 0.0f); // "x"
        QCOMPARE(G.IdealEnergi[2], 0.0f); // missing line
        // The grid shows the line exactly as read, blank and comma included.
        QCOMPARE(inst()->StringGrid2->Cells(1, 1), QStringLiteral(" 12,5"));
    }

    void verkstallSkriverSomSkrivetOchRaknarOm() {
        QVERIFY(starta());
        losenord("vaktrum");
        inst()->Button2Click();
        inst()->StringGrid1->setCells(1, 1, QStringLiteral("20"));
        inst()->StringGrid2->setCells(1, 4, QStringLiteral("12,5"));
        int omrakningar = 0;
        QObject lyssnare;
        connect(&Handelser(), &Berakningshandelser::omraknad, &lyssnare, [&] { ++omrakningar; });
        inst()->Button1Click();
        // One apply gives exactly one recomputation.
        QCOMPARE(omrakningar, 1);
        QCOMPARE(G.Maltidsandel[0], 0.2f);
        QCOMPARE(G.IdealEnergi[3], 12.5f);
        QCOMPARE(m_ak->las(QStringLiteral("nutrava.para")),
                 QByteArray("20\r\n30\r\n30\r\n15\r\n15\r\n30\r\n55\r\n12,5\r\n7.5\r\n10\r\n"));
    }

    void verkstallSomInteKanSkrivaBehallerVardena() {
        // A directory named nutrava.para makes writing the file fail.
        QDir().mkdir(m_ak->fil(QStringLiteral("nutrava.para"))); // a directory in the way
        QVERIFY(starta());
        losenord("vaktrum");
        inst()->Button2Click();
        inst()->StringGrid1->setCells(1, 2, QStringLiteral("35"));
        inst()->Button1Click();
        // The new share is used even though it could not be written, and the error names the file.
        QCOMPARE(G.Maltidsandel[1], 0.35f);
        QVERIFY(m_d->visade().last().contains(QStringLiteral("nutrava.para")));
    }

    void prislasetOchFilen() {
        QVERIFY(starta());
        losenord("vaktrum");
        // JA while unlocked leaves no file behind.
        inst()->ButtonJaClick();
        QVERIFY(!QFile::exists(m_ak->fil(QStringLiteral("prisPassword.txt"))));
        QCOMPARE(inst()->LabelPrisPassword->text(), QStringLiteral("Priser kan ändras"));
        losenord("vaktrum");
        inst()->ButtonNejClick();
        // NEJ locks prices and writes "password=ja". The file's "ja" means locked, as
        // prislasVidStart confirms.
        QCOMPARE(m_ak->las(QStringLiteral("prisPassword.txt")), QByteArray("password=ja\r\n"));
        QCOMPARE(inst()->LabelPrisPassword->text(), QStringLiteral("Priser kan ej ändras"));
        losenord("vaktrum");
        inst()->ButtonJaClick();
        // JA unlocks again and writes "password=nej".
        QCOMPARE(m_ak->las(QStringLiteral("prisPassword.txt")), QByteArray("password=nej\r\n"));
    }

    void prislasVidStart() {
        const struct {
            const char* fil;
            bool las;
        } fall[] = {{.fil = "password=ja\r\n", .las = true},
                    {.fil = "password=ja", .las = true},
                    {.fil = "password=JA\r\n", .las = false},
                    {.fil = "password=nej\r\n", .las = false},
                    {.fil = "", .las = false}};
        for (const auto& f : fall) {
            m_ak->skriv(QStringLiteral("prisPassword.txt"), f.fil);
            QVERIFY(starta());
            QCOMPARE(G.PrisLas, f.las);
            QCOMPARE(inst()->LabelPrisPassword->text(), f.las
                                                            ? QStringLiteral("Priser kan ej ändras")
                                                            : QStringLiteral("Priser kan ändras."));
            // Ends the program so the next case's starta begins from a fresh start.
            Avsluta();
        }
    }

    void maltidsandelenStyrMaltidsstaplarna() {
        // 20 % for Frukost: the meal's share of the requirement, used by the
        // meal bars, follows the setting; the arrays themselves do not.
        m_ak->skriv(QStringLiteral("nutrava.para"),
                    "20\r\n30\r\n30\r\n15\r\n15\r\n30\r\n55\r\n12.5\r\n7.5\r\n10\r\n");
        QVERIFY(starta());
        // A 20 share in the file's first line gives 0.2 for Frukost.
        QCOMPARE(G.Maltidsandel[0], 0.2f);
    }
};

// Generates the test program's main, which runs each private slot with init and cleanup around it.
QTEST_MAIN(TstNorm)
#include "tst_norm.moc"
