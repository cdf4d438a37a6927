/*
 * A window with one checkbox per nutrient slot from NvRutor, laid out in columns of 17, and
 * checked from G.NvVal when it is built. OK collects the boxes into a new selection, writes it to
 * nvval.txt, stores it and its count in G, hides the window, then signals the change and
 * recalculates.
 */
#include "food/tformnvval.h"

#include "common/filer.h"
#include "common/fonster.h"
#include "common/handelser.h"
#include "common/kontroller.h"
#include "common/tillstand.h"
#include "food/nvkatalog.h"
#include "results/omrakna.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

Tformnvval::Tformnvval(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("Tformnvval"));
    setWindowTitle(QStringLiteral("Val av näringämnen"));
    setWindowFlags(Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowTitleHint |
                   Qt::CustomizeWindowHint);
    Label1 = etikett(this, "Label1", QStringLiteral("Markera de näringsämnen du vill räkna med"),
                     {16, 8, 400, 20});
    QFont f = Label1->font();
    f.setBold(true);
    Label1->setFont(f);
    const auto& rutor = NvRutor();
    constexpr int perKolumn = 17;
    for (std::size_t i = 0; i < rutor.size(); ++i) {
        const NvRuta& r = rutor[i];
        auto* cb = new QCheckBox(QString::fromUtf8(r.rubrik), this);
        // The fat's box alone is named with a capital.
        cb->setObjectName(r.slot == Slot(kFett) ? QStringLiteral("Cbox%1").arg(r.slot)
                                                : QStringLiteral("cbox%1").arg(r.slot));
        // Layout by position in the list: box 20 falls in column 1, row 3, at x = 16 + 190 = 206
        // and y = 36 + 66 = 102.
        const int kol = static_cast<int>(i) / perKolumn;
        const int rad = static_cast<int>(i) % perKolumn;
        cb->setGeometry(16 + kol * 190, 36 + rad * 22, 185, 20);
        // The array is indexed by slot, not by list position, so ruta(slot) finds the box. Slots
        // without a box stay nullptr from the array's {} initialiser. Each r.slot must be below
        // kKatalogStorlek.
        m_rutor[static_cast<std::size_t>(r.slot)] = cb;
    }
    // The button sits 10 pixels below the 17th row, at y = 36 + 374 + 10 = 420. The window is
    // fixed at 36 + 374 + 50 = 460 pixels high.
    Button1 = knapp(this, "Button1", QStringLiteral("OK"), {250, 36 + perKolumn * 22 + 10, 75, 25});
    connect(Button1, &QPushButton::clicked, this, &Tformnvval::SparaNvVal);
    setFixedSize(590, 36 + perKolumn * 22 + 50);
    // The selection the start read from nvval.txt.
    for (int s = 0; s < kKatalogStorlek; ++s) {
        // Slots without a box are skipped, so their stored value is not shown.
        if (QCheckBox* cb = ruta(s)) cb->setChecked(G.NvVal[static_cast<std::size_t>(s)]);
    }
}

QCheckBox* Tformnvval::ruta(int slot) const {
    if (slot < 0 || slot >= kKatalogStorlek) return nullptr;
    return m_rutor[static_cast<std::size_t>(slot)];
}

void Tformnvval::SparaNvVal() {
    // Zero-initialised, so a slot without a box is saved as not chosen.
    NvValTabell val{};
    for (int s = 0; s < kKatalogStorlek; ++s) {
        if (QCheckBox* cb = ruta(s)) val[static_cast<std::size_t>(s)] = cb->isChecked();
    }
    // A failed write keeps the old file; the selection still holds in memory.
    SkrivFilSakert(QStringLiteral("nvval.txt"), SkrivNvVal(val, false));
    // G is updated before the signal and Omrakna, so listeners and the recalculation read the new
    // selection and count.
    G.NvVal = val;
    G.NvValAntal = RaknaNvVal(G.NvVal);
    hide();
    Q_EMIT Handelser().naringsvalAndrat();
    Omrakna();
}
