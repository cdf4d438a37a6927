#include "food/losenordsfraga.h"

#include "common/dialoger.h"
#include "food/losenord.h"

bool FragaLosenord(const QString& referens) {
    const auto svar = Dialoger::Inmatning(QStringLiteral("Ange VAKTRUM lösenord"),
                                          QStringLiteral("LÖSENORD"), /*dold=*/true);
    if (!svar) return false;
    if (RattLosenord(*svar, referens)) return true;
    Dialoger::Meddelande(QStringLiteral("Fel lösenord!"));
    return false;
}
