#pragma once
// The program's own dialogs shown for real, as a user meets them, so that
// window tests can look at them: the progress window, the summary before a
// food table update, the message at start, a question, the password box, and
// a message and a question too long for any screen.
#include "common/dialoger.h"
#include "food/losenordsfraga.h"
#include "food/uppdatering.h"
#include "food/uppdateringsdialog.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <iterator>

inline const char* const kDialoger[] = {
    "Framstegsfonster", "Uppdateringsdialog", "Startmeddelande", "Fraga",
    "Losenord",         "LangtMeddelande",    "LangFraga"};

// A summary with long lists, as a new edition of the agency's database gives.
inline Uppdateringssammanfattning langSammanfattning() {
    Uppdateringssammanfattning s;
    s.tabellensUtgava = QStringLiteral("2022-05-24");
    s.nyUtgava = QStringLiteral("2025-10-29");
    s.livsmedel = 2571;
    for (int i = 0; i < 40; ++i) {
        const QString kod = QString::number(7000 + i);
        s.tillagda.push_back({kod, QStringLiteral("Havredryck berikad med kalcium och vitaminer "
                                                  "nummer %1")
                                       .arg(i)});
        s.omdopta.push_back({QString::number(100 + i), QStringLiteral("Fil 3 %% fett"),
                             QStringLiteral("Filmjölk naturell 3 %% fett berikad %1").arg(i)});
        s.nyaNaringsvarden.push_back(
            {QString::number(200 + i), QStringLiteral("Blåbär %1").arg(i)});
    }
    return s;
}

// Calculations repaired at start, each told in a paragraph: six, which fit
// every screen, or forty, which are higher than any.
inline QString startmeddelande(int antal = 6) {
    QStringList t;
    for (int i = 1; i <= antal; ++i)
        t << QStringLiteral("Sparandet av /home/anna/Kostberäkningar/vecka %1.vaxo avbröts "
                            "2026-03-%2 10:14, och beräkningen är återställd till den senast "
                            "sparade.")
                 .arg(i)
                 .arg(1 + (i - 1) % 28, 2, 10, QLatin1Char('0'));
    return t.join(QStringLiteral("\n\n"));
}

// Opens the dialog named in kDialoger with test mode off, calls medan with it
// while it shows, and then closes it with Escape, as a user would.
inline void visaDialog(const QString& vilken, const std::function<void(QWidget*)>& medan) {
    if (std::none_of(std::begin(kDialoger), std::end(kDialoger),
                     [&](const char* n) { return vilken == QLatin1String(n); })) {
        medan(nullptr);
        return;
    }
    Dialoger::test().aktiv = false;
    if (vilken == QLatin1String("Framstegsfonster")) {
        Dialoger::Framstegsfonster f(QStringLiteral("Skriver den nya livsmedelstabellen…"));
        f.satt(40);
        QWidget* d = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->objectName() == vilken) d = w;
        medan(d);
    } else {
        QTimer::singleShot(0, [&] {
            QWidget* d = QApplication::activeModalWidget();
            const bool visas = d && QTest::qWaitForWindowExposed(d);
            medan(visas ? d : nullptr);
            // Unless medan has answered it already.
            if (d && d->isVisible()) QTest::keyClick(d, Qt::Key_Escape);
        });
        if (vilken == QLatin1String("Uppdateringsdialog"))
            FragaOmUppdatering(langSammanfattning());
        else if (vilken == QLatin1String("Startmeddelande"))
            Dialoger::Meddelande(startmeddelande());
        else if (vilken == QLatin1String("Fraga"))
            Dialoger::Fraga(QStringLiteral("Vill du spara ändringarna?"),
                            QMessageBox::Yes | QMessageBox::No);
        else if (vilken == QLatin1String("Losenord"))
            FragaLosenord(QString());
        else if (vilken == QLatin1String("LangtMeddelande"))
            Dialoger::Meddelande(startmeddelande(40));
        else if (vilken == QLatin1String("LangFraga"))
            Dialoger::Fraga(startmeddelande(40) +
                                QStringLiteral("\n\nVill du öppna den första beräkningen?"),
                            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    }
    Dialoger::test().aktiv = true;
}
