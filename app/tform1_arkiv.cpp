// The main window's keys and the end of "Arkiv": the last calculations and
// "Avsluta".
#include "app/tform1.h"
#include "common/dialoger.h"
#include "files/senaste.h"
#include "meal/maltidsgrid.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QKeySequence>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QShortcut>

#include <functional>

namespace {
// A key that works while the widget itself has the focus, so that an open
// cell editor or another control keeps the key for itself.
void tangent(QWidget* w, Qt::Key key, QObject* mottagare, const std::function<void()>& gor) {
    auto* s = new QShortcut(QKeySequence(key), w);
    s->setContext(Qt::WidgetShortcut);
    QObject::connect(s, &QShortcut::activated, mottagare, gor);
}
} // namespace

void TForm1::byggTangenterOchSenaste() {
    NyBerakning1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    HamtaBerakning1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    Utskrift1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));

    MenuArkiv->addSeparator();
    MenuSenaste = MenuArkiv->addMenu(QStringLiteral("Senaste beräkningar"));
    MenuSenaste->setObjectName(QStringLiteral("SenasteBerakningar1"));
    connect(MenuSenaste, &QMenu::aboutToShow, this, &TForm1::visaSenaste);
    // A menu without entries would not open; the list is filled now as well.
    visaSenaste();
    MenuArkiv->addSeparator();
    Avsluta1 = MenuArkiv->addAction(QStringLiteral("Avsluta"));
    Avsluta1->setObjectName(QStringLiteral("Avsluta1"));
    Avsluta1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    // Through the close event, so the question about unsaved changes comes.
    connect(Avsluta1, &QAction::triggered, this, &QWidget::close);

    // Enter on the food list adds the food as a double-click does; Delete in
    // the meal grid removes the row as "Ta bort rad" does.
    // The food the keyboard's mark is on counts as chosen: the list marks its
    // first food when it gets the focus, before any arrow key selects one.
    for (Qt::Key k : {Qt::Key_Return, Qt::Key_Enter})
        tangent(ListBoxLivs, k, this, [this] {
            const QModelIndex i = ListBoxLivs->currentIndex();
            if (i.isValid())
                ListBoxLivs->selectionModel()->select(i, QItemSelectionModel::ClearAndSelect);
            LaggTillLivsmedel(0, false);
        });
    tangent(StringGridMaltid, Qt::Key_Delete, this, [this] { Button6Click(); });
    // In the unit list Enter chooses as a click does, Escape closes it.
    for (Qt::Key k : {Qt::Key_Return, Qt::Key_Enter})
        tangent(ListBoxVikter, k, this,
                [this] { ListBoxVikterClick(ListBoxVikter->currentRow()); });
    tangent(ListBoxVikter, Qt::Key_Escape, this, [this] {
        ListBoxVikter->hide();
        StringGridMaltid->setFocus();
    });

    // Many foods differ only at the end of their names ("..., rå" and
    // "..., kokt"); a long name is cut in the middle so that both ends show.
    ListBoxLivs->setTextElideMode(Qt::ElideMiddle);
    StringGridMaltid->setTextElideMode(Qt::ElideMiddle);
}

void TForm1::visaSenaste() {
    MenuSenaste->clear();
    const QStringList lista = LasSenaste();
    const QFontMetrics fm(MenuSenaste->font());
    for (int i = 0; i < lista.size(); ++i) {
        const QString fil = lista[i];
        // Long paths are cut in the middle, where the file name stays seen.
        QString text = fm.elidedText(QDir::toNativeSeparators(fil), Qt::ElideMiddle, 420);
        text.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* a = MenuSenaste->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(text));
        a->setToolTip(fil);
        connect(a, &QAction::triggered, this, [this, fil] { HamtaSenaste(fil); });
    }
    if (lista.isEmpty()) MenuSenaste->addAction(QStringLiteral("(inga ännu)"))->setEnabled(false);
}

void TForm1::HamtaSenaste(const QString& fil) {
    if (!QFile::exists(fil)) {
        QStringList lista = LasSenaste();
        lista.removeAll(fil);
        SparaSenaste(lista);
        Dialoger::Meddelande(QStringLiteral("Beräkningen %1 finns inte längre och har tagits bort "
                                            "ur Senaste beräkningar.")
                                 .arg(QDir::toNativeSeparators(fil)));
        return;
    }
    HamtaBerakningFran(fil);
}
