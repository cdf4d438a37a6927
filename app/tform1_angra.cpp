// The main window's undo history: the "Redigera" menu, one step per user
// action on the calculation, and showing a step taken back or done again.
#include "app/tform1.h"
#include "common/tillstand.h"
#include "meal/andring.h"
#include "meal/maltidsgrid.h"
#include "results/omrakna.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>
#include <QUndoCommand>
#include <QUndoStack>

#include <utility>

namespace {
// A recorded change on the window's stack. The change has already run when
// it is pushed, so the first redo, which push makes, does nothing.
class Angrasteg : public QUndoCommand {
public:
    explicit Angrasteg(Berakningsandring a) : m_andring(std::move(a)) {
        // The menu would take an ampersand in a food's name for a mnemonic.
        QString meny = m_andring.text();
        meny.replace(u'&', QStringLiteral("&&"));
        setText(m_andring.text() + u'\n' + meny);
    }
    void undo() override {
        m_andring.angra(G);
        if (TForm1* f = Form1()) f->VisaSteg();
    }
    void redo() override {
        if (m_gjord) {
            m_gjord = false;
            return;
        }
        m_andring.gorOm(G);
        if (TForm1* f = Form1()) f->VisaSteg();
    }

private:
    Berakningsandring m_andring;
    bool m_gjord = true;
};

QString valdRadensLivsmedel() {
    if (G.AktuellRad < 1 || G.AktuellRad >= kRader) return {};
    const Maltidsrad& r = G.Berakning[G.AktuellDag][G.AktuellMaltid][G.AktuellRad];
    return r.harLivsmedel() ? r.livsmedel.text() : QString();
}
} // namespace

void TForm1::byggRedigera() {
    Angrastack = new QUndoStack(this);
    Angrastack->setObjectName(QStringLiteral("Angrastack"));
    MenuRedigera = new QMenu(QStringLiteral("Redigera"), this);
    MenuRedigera->setObjectName(QStringLiteral("Redigera1"));
    // Right after "Arkiv", whatever menus follow it.
    const QList<QAction*> menyer = menuBar()->actions();
    const qsizetype arkiv = menyer.indexOf(MenuArkiv->menuAction());
    menuBar()->insertMenu(arkiv >= 0 && arkiv + 1 < menyer.size() ? menyer[arkiv + 1] : nullptr,
                          MenuRedigera);
    // Named "Ångra" and "Gör om" followed by the step, and greyed out when
    // there is none.
    Angra1 = Angrastack->createUndoAction(this, QStringLiteral("Ångra"));
    Angra1->setObjectName(QStringLiteral("Angra1"));
    Angra1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    GorOm1 = Angrastack->createRedoAction(this, QStringLiteral("Gör om"));
    GorOm1->setObjectName(QStringLiteral("GorOm1"));
    GorOm1->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    for (QAction* a : {Angra1, GorOm1}) {
        a->setShortcutContext(Qt::WindowShortcut);
        MenuRedigera->addAction(a);
        // The shortcuts work from anywhere in the window, also while the
        // menu is closed.
        addAction(a);
    }
    // "Andrad" says whether the calculation differs from the one last saved
    // or opened: after every step, undo and redo, and when saved.
    // Bound to the stack alone: it empties itself while the window is
    // being destroyed.
    QUndoStack* stack = Angrastack;
    auto foljRen = [stack] { G.Andrad = !stack->isClean(); };
    connect(stack, &QUndoStack::indexChanged, stack, foljRen);
    connect(stack, &QUndoStack::cleanChanged, stack, foljRen);
}

TForm1::Steg::Steg(TForm1* f, Andringsslag slag) : m_f(f) {
    f->m_stegSlag = static_cast<int>(slag);
    if (f->m_steg) return;
    f->m_steg = this;
    // Most kinds name the food they act on as it was; an added food is
    // named once it is in its row.
    m_fore = valdRadensLivsmedel();
    m_andring = std::make_unique<Berakningsandring>(G, QString());
    m_andradFore = G.Andrad;
}

TForm1::Steg::~Steg() {
    if (m_f->m_steg != this) return;
    m_f->m_steg = nullptr;
    const auto slag = static_cast<Andringsslag>(m_f->m_stegSlag);
    m_andring->sattText(
        Andringstext(slag, slag == Andringsslag::LaggTill ? valdRadensLivsmedel() : m_fore));
    if (m_andring->avsluta(G)) {
        m_f->Angrastack->push(new Angrasteg(std::move(*m_andring)));
    } else {
        // Nothing changed: the mark stays as it was, unless the action saved.
        G.Andrad = m_andradFore && G.Andrad;
    }
}

void TForm1::VisaSteg() {
    ListBoxVikter->hide();
    QToolButton* maltider[kMaltider] = {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4};
    maltider[G.AktuellMaltid]->setChecked(true);
    const int rad = G.AktuellRad;
    const int kolumn = G.AktuellKolumn;
    Omrakna();
    if (rad >= 1)
        StringGridMaltid->valjCell(kolumn, rad);
    else
        StringGridMaltid->setCurrentCell(-1, -1);
    G.AktuellRad = rad;
    G.AktuellKolumn = kolumn;
}

void TForm1::GlomHistorik() {
    Angrastack->clear();
    G.Andrad = false;
}
