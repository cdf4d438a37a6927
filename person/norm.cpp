#include "person/norm.h"

#include "common/handelser.h"
#include "common/text.h"
#include "common/tillstand.h"
#include "person/aktivitet.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

void LasNormRad(const QSqlRecord& post, float norm[kNaring]) {
    for (int p = 0; p < kNaring; ++p) {
        const QVariant v = post.value(Slot(p) - 1);
        bool ok = false;
        const double d = v.isNull() ? 0.0 : v.toDouble(&ok);
        norm[p] = ok ? static_cast<float>(d) : 0.0f;
    }
}

void ValjNormrad(Tillstand& t, const QSqlRecord& post) {
    LasNormRad(post, t.AktuellNorm);
    t.AktuellNormText =
        NormTextRad(post.value(1).toString(), t.AktuellNorm[kEnergiKj], t.AktuellNorm[kEnergiKcal]);
    t.NormTyp = QStringLiteral("standardnorm");
    Q_EMIT Handelser().normAndrad(t.AktuellNormText);
}

void ValjAktivitetsnorm(Tillstand& t, const Tabellfil& normtabell) {
    t.AktuellNormText = RaknaAktiviteterKarna(
        t.Aktivitetslistan, t.Aktivitetsvarde, t.AktuellNorm, t.IdealEnergi,
        [&normtabell](int nr, float n[kNaring]) { return LasNormradNr(normtabell, nr, n); });
    t.NormTyp = QStringLiteral("aktivnorm");
    // The caption says what the text is; the text itself, as it is saved
    // with the calculation, does not.
    Q_EMIT Handelser().normAndrad(QStringLiteral("Norm: ") + t.AktuellNormText);
}

QString NormTextStart(const QString& namn) {
    return QStringLiteral("Norm: ") + namn.left(80);
}

QString NormTextRad(const QString& namn, float kJ, float kcal) {
    return QStringLiteral("Norm: %1  %2 kJ/dag (%3 kcal/dag)")
        .arg(namn.left(80), QString::number(AvrundaHeltal(kJ)),
             QString::number(AvrundaHeltal(kcal)));
}

bool LasNormradNr(const Tabellfil& tabell, int nr, float norm[kNaring]) {
    if (!tabell.arOppen()) return false;
    QSqlQuery q(tabell.db());
    q.prepare(QStringLiteral("SELECT * FROM normer WHERE \"Nr\" = ?"));
    q.addBindValue(nr);
    if (!q.exec() || !q.next()) return false;
    LasNormRad(q.record(), norm);
    return true;
}

int LasStartnorm(const Tabellfil& tabell, float norm[kNaring], QString& namn) {
    if (!tabell.arOppen()) return -1;
    QSqlQuery q(tabell.db());
    q.setForwardOnly(true);
    QSqlRecord forsta, post;
    int rad = -1, rader = 0;
    if (q.exec(QStringLiteral("SELECT * FROM normer ORDER BY 1")))
        for (; q.next(); ++rader) {
            if (rader == 0) forsta = q.record();
            if (q.value(0).toInt() == 12) {
                post = q.record();
                rad = rader;
            }
        }
    if (rad < 0 && rader > 0) {
        rad = 0;
        post = forsta;
    }
    if (rad >= 0) {
        LasNormRad(post, norm);
        namn = post.value(1).toString();
    }
    return rad;
}

Normtabellen& Normer() {
    // Never destroyed, as the food tables: the connection must not be torn
    // down after Qt's own globals at exit.
    static auto* n = new Normtabellen;
    return *n;
}

QString LasNormtabell(Tillstand& t, const QString& katalog) {
    for (float& v : t.AktuellNorm) v = 0.0f;
    Normtabellen& n = Normer();
    n.startrad = -1;
    const QString fel = n.TableNorm.oppna(katalog, QStringLiteral("normer"));
    if (!fel.isEmpty()) {
        // A file that is there but cannot be used is not called missing.
        t.AktuellNormText =
            n.TableNorm.filFanns()
                ? QStringLiteral("Norm: ingen normtabell (normer.db kan inte läsas)")
                : QStringLiteral("Norm: ingen normtabell (normer.db saknas)");
        return fel + QStringLiteral("\nProgrammet räknar utan dagsbehov.");
    }
    QString namn;
    n.startrad = LasStartnorm(n.TableNorm, t.AktuellNorm, namn);
    t.AktuellNormText = NormTextStart(namn);
    return {};
}
