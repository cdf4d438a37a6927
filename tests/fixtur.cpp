/*
 * Test fixtures that build food tables from described foods and fill a temporary working
 * directory, which is then made the current directory. Scoped guards cap the file size, make a
 * directory unwritable, or reset the global state, and each undoes its change in its destructor.
 * Foods come from StandardLivsmedel or GenereradeLivsmedel. They become rows through LivsmedelsRad
 * and tables through SkrivFixturTabell, which Arbetskatalog calls for both tables.
 */
#include "tests/fixtur.h"

#include "common/tillstand.h"
#include "food/schema.h"
#include "food/tabellskrivare.h"
#include "person/normtabell.h"

#include <QDir>
#include <QFile>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <stdexcept>

QString DataKatalog() {
    // The source directory is a string literal given at build time, and the path is joined to it
    // by literal concatenation.
    return QStringLiteral(NUTRAVA_KALLKOD "/data");
}

// Returns an empty string when the directory does not exist, and the canonical path otherwise.
QString ReferensdataKatalog() {
    // The same place prepare-workdir reads the exports from.
    const QString d = qEnvironmentVariable("NUTRAVA_REFERENSDATA",
                                           QStringLiteral(NUTRAVA_KALLKOD "/../shared/data"));
    return QDir(d).exists() ? QDir(d).canonicalPath() : QString();
}

// Builds one row in the order of LivsmedelsFalt. Indices 0 to 6 hold the fixed fields, and indices
// 7 to 13 stay empty QVariants. Nutrient slot s goes to index s - 1, and up to four units follow
// as (amount, name) pairs from index 65. For milk's units {port, 120} and {dl, 66}, r[65] = 120,
// r[66] = "port", r[67] = 66 and r[68] = "dl".
std::vector<QVariant> LivsmedelsRad(const FixLivsmedel& l) {
    const auto& falt = LivsmedelsFalt();
    std::vector<QVariant> r(falt.size());
    r[0] = l.kod;
    r[1] = l.namn;
    r[2] = l.portion;
    r[3] = l.enhet;
    r[4] = l.grupp1;
    r[5] = l.grupp2;
    r[6] = l.kgpris;
    // Every nutrient is first set to zero, so a food lists only the slots it has.
    for (int s = 15; s <= 65; ++s) r[static_cast<std::size_t>(s - 1)] = 0.0;
    for (const auto& [slot, v] : l.naring) {
        if (slot < 15 || slot > 65) throw std::out_of_range("slot");
        r[static_cast<std::size_t>(slot - 1)] = v;
    }
    for (std::size_t i = 0; i < l.enheter.size() && i < 4; ++i) {
        r[65 + 2 * i] = l.enheter[i].second;
        r[66 + 2 * i] = l.enheter[i].first;
    }
    return r;
}

// Writes the table to <katalog>/<tabell>.db. SkrivTabell reports failure as a non-empty text,
// which is turned into an exception.
void SkrivFixturTabell(const QString& katalog, const QString& tabell,
                       const std::vector<FixLivsmedel>& foods) {
    std::vector<std::vector<QVariant>> rader;
    for (const auto& l : foods) rader.push_back(LivsmedelsRad(l));
    const QString fel = SkrivTabell(QDir(katalog).filePath(tabell + QStringLiteral(".db")), tabell,
                                    LivsmedelsFalt(), true, rader);
    if (!fel.isEmpty()) throw std::runtime_error(fel.toStdString());
}

// Thirteen foods. Only food 1 has nutrient values, and food 7 also gets a portion, a unit and two
// units.
std::vector<FixLivsmedel> StandardLivsmedel() {
    auto l = [](const char* kod, const char* namn, const char* g1, const char* g2) {
        FixLivsmedel f;
        f.kod = QString::fromUtf8(kod);
        f.namn = QString::fromUtf8(namn);
        f.grupp1 = QString::fromUtf8(g1);
        f.grupp2 = QString::fromUtf8(g2);
        return f;
    };
    std::vector<FixLivsmedel> v;
    v.push_back(l("1", "Nöt talg", "Fett, olja", "Matfett"));
    v.back().naring = {{15, 2746}, {16, 656}, {19, 7}, {20, 71}};
    v.push_back(l("2", "Morot", "Grönsaker, baljväxter, svamp", "Rotfrukter"));
    v.push_back(l("3", "Tomat", "Grönsaker, baljväxter, svamp", "Grönsaker"));
    v.push_back(l("4", "Gurka", "Grönsaker, baljväxter, svamp", "Grönsaker"));
    v.push_back(l("5", "Ärter gröna", "Grönsaker, baljväxter, svamp", "Grönsaker"));
    v.push_back(l("6", "Apelsin", "Frukt, bär", "Frukt"));
    v.push_back(l("7", "Mjölk 3%", "Mejeri", "Mjölk"));
    v.back().enhet = QStringLiteral("glas");
    v.back().portion = 200.0;
    v.back().enheter = {{QStringLiteral("port"), 120.0}, {QStringLiteral("dl"), 66.0}};
    v.push_back(l("8", "Ost hårdost 28%", "Pålägg", "Ost"));
    v.push_back(l("9", "Soppa tomat", "Rätter", "Övrigt"));
    v.push_back(l("10", "Tomatsoppa", "Rätter", "Övrigt"));
    v.push_back(l("11", "Åkerbär", "Frukt, bär", "Bär"));
    v.push_back(l("12", "Kaffe bryggt", "Dryck", "Drycker"));
    v.push_back(l("9001", "RESERV", "", ""));
    return v;
}

// Makes n foods numbered 1 to n from a linear congruential generator. It starts from the same seed
// on every call, and its output is taken from bits 8 to 23 of the state, giving 0 to 65535.
std::vector<FixLivsmedel> GenereradeLivsmedel(int n) {
    static const char* const ord[] = {"Äpple", "Banan", "Morot",   "Ost", "Mjölk",
                                      "Bröd",  "Soppa", "Gröt",    "Lax", "Kyckling",
                                      "Ärter", "Öl",    "Potatis", "Smör"};
    static const char* const bild[] = {"Mjölk",     "Ost",        "Matfett", "Bröd", "Spannmål",
                                       "Potatis",   "Rotfrukter", "Kött",    "Fisk", "Grönsaker",
                                       "Frukt,bär", "Drycker",    "Övrigt"};
    std::vector<FixLivsmedel> v;
    v.reserve(static_cast<std::size_t>(n));
    unsigned x = 12345;
    auto slump = [&x] { return x = x * 1103515245u + 12345u, (x >> 8) & 0xFFFF; };
    for (int i = 1; i <= n; ++i) {
        FixLivsmedel f;
        f.kod = QString::number(i);
        f.namn =
            QStringLiteral("%1 %2 %3")
                .arg(QString::fromUtf8(ord[slump() % 14]), QString::fromUtf8(ord[slump() % 14]))
                .arg(slump() % 1000);
        f.grupp1 = QStringLiteral("Grupp %1").arg(slump() % 28);
        f.grupp2 = QString::fromUtf8(bild[slump() % 13]);
        f.portion = 50.0 + slump() % 200;
        f.kgpris = QStringLiteral("%1,50").arg(10 + slump() % 300);
        // Every slot from 15 to 65 gets a value from 0.00 to 99.99.
        for (int s = 15; s <= 65; ++s) f.naring[s] = (slump() % 10000) / 100.0;
        f.enheter = {{QStringLiteral("port"), 120.0}, {QStringLiteral("dl"), 66.0}};
        v.push_back(std::move(f));
    }
    return v;
}

// Both tables get the same foods. The current directory changes only as the last step, so an
// exception thrown earlier leaves it as it was.
Arbetskatalog::Arbetskatalog(const std::vector<FixLivsmedel>& foods, bool medTextfiler) {
    if (!m_dir.isValid()) throw std::runtime_error("temporary directory");
    SkrivFixturTabell(m_dir.path(), QStringLiteral("fodbas100"), foods);
    SkrivFixturTabell(m_dir.path(), QStringLiteral("fodbas2005"), foods);
    if (medTextfiler) {
        QFile csv(DataKatalog() + QStringLiteral("/normer.csv"));
        if (!csv.open(QIODevice::ReadOnly)) throw std::runtime_error("normer.csv");
        std::vector<std::vector<QVariant>> rader;
        QString fel = TolkaNormCsv(QString::fromUtf8(csv.readAll()), rader);
        // The norm table is written only when the CSV text parses without an error text.
        if (fel.isEmpty()) fel = SkrivNormtabell(m_dir.path(), rader);
        if (!fel.isEmpty()) throw std::runtime_error(fel.toStdString());
        for (const char* n : {"nvnamn.txt", "nvval.txt", "aktiv.txt", "info.txt"})
            QFile::copy(DataKatalog() + u'/' + QString::fromLatin1(n),
                        m_dir.filePath(QString::fromLatin1(n)));
    }
    // The previous directory is kept so that the destructor can make it current again.
    m_foreg = QDir::currentPath();
    QDir::setCurrent(m_dir.path());
}

Arbetskatalog::~Arbetskatalog() {
    QDir::setCurrent(m_foreg);
}

void Arbetskatalog::skriv(const QString& namn, const QByteArray& innehall) const {
    QFile f(m_dir.filePath(namn));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw std::runtime_error("write");
    f.write(innehall);
}

QByteArray Arbetskatalog::las(const QString& namn) const {
    QFile f(m_dir.filePath(namn));
    // A missing or unreadable file gives an empty array, not an exception.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

// Copies files from NUTRAVA_KATALOG, or ~/Nutrava by default. It returns false when there is no
// fodbas100.db there, so a test can skip. An empty list copies every file, and a listed file that
// is not there is skipped.
bool Arbetskatalog::hamtaFranPrepareradKatalog(const QStringList& filer) const {
    const QDir fran(
        qEnvironmentVariable("NUTRAVA_KATALOG", QDir::homePath() + QStringLiteral("/Nutrava")));
    if (!fran.exists(QStringLiteral("fodbas100.db"))) return false;
    const QStringList namn = filer.isEmpty() ? fran.entryList(QDir::Files) : filer;
    for (const QString& n : namn) {
        if (!fran.exists(n)) continue;
        // QFile::copy does not overwrite, so the target is removed first.
        QFile::remove(fil(n));
        if (!QFile::copy(fran.filePath(n), fil(n)))
            throw std::runtime_error("copy " + n.toStdString());
    }
    return true;
}

// Lowers only the soft file-size limit and keeps the hard one. SIGXFSZ is ignored, so a write past
// the limit fails with an error instead of ending the process. The destructor restores the limits
// and the handler.
Storleksgrans::Storleksgrans(unsigned long long byte) {
    rlimit fore{};
    getrlimit(RLIMIT_FSIZE, &fore);
    m_fore[0] = fore.rlim_cur;
    m_fore[1] = fore.rlim_max;
    m_signal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit ny = fore;
    ny.rlim_cur = static_cast<rlim_t>(byte);
    setrlimit(RLIMIT_FSIZE, &ny);
}

Storleksgrans::~Storleksgrans() {
    const rlimit fore{static_cast<rlim_t>(m_fore[0]), static_cast<rlim_t>(m_fore[1])};
    setrlimit(RLIMIT_FSIZE, &fore);
    std::signal(SIGXFSZ, m_signal);
}

// Read and search only for everyone. The effective CAP_DAC_OVERRIDE and CAP_DAC_READ_SEARCH are
// also dropped, so a process holding them cannot write past the mode either. The previous sets are
// saved, and m_satt is set only when capset succeeded, so the destructor restores them only then.
Skrivskydd::Skrivskydd(const QString& katalog) : m_katalog(QFile::encodeName(katalog)) {
    ::chmod(m_katalog.constData(), 0555);
    __user_cap_header_struct huvud{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct fore[2]{};
    if (::syscall(SYS_capget, &huvud, fore) != 0) return;
    std::memcpy(m_fore, fore, sizeof fore);
    fore[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    m_satt = ::syscall(SYS_capset, &huvud, fore) == 0;
}

Skrivskydd::~Skrivskydd() {
    if (m_satt) {
        __user_cap_header_struct huvud{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct fore[2]{};
        std::memcpy(fore, m_fore, sizeof fore);
        ::syscall(SYS_capset, &huvud, fore);
    }
    ::chmod(m_katalog.constData(), 0700);
}

// Tries to create a probe file exclusively. A failure means writing is blocked and returns true; a
// success removes the file and returns false.
bool Skrivskydd::verkar() const {
    const QByteArray prov = m_katalog + "/.prov";
    const int fd = ::open(prov.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0) return true;
    ::close(fd);
    ::unlink(prov.constData());
    return false;
}

// Resets the global state on entry and on exit, and on exit also restores the default locale held
// in m_locale.
Tillstandsvakt::Tillstandsvakt() {
    G.aterstall();
}

Tillstandsvakt::~Tillstandsvakt() {
    G.aterstall();
    QLocale::setDefault(m_locale);
}

// Fills row rad of meal maltid on day dag in G, with code 100 + rad and gram equal to portion
// size. Nutrients are zeroed, then slot s goes to index s - 15, so {16, 5} sets naring[1]. It
// returns the row so that a test can change it further.
Maltidsrad& Matrad(int dag, int maltid, int rad, float gram,
                   std::initializer_list<std::pair<int, float>> naring, float kgpris) {
    Maltidsrad& x = G.Berakning[dag][maltid][rad];
    x.kod.satt(QString::number(100 + rad));
    x.gram = gram;
    x.portionsstorlek = gram;
    x.kgpris = kgpris;
    for (float& v : x.naring) v = 0;
    for (const auto& [slot, v] : naring) x.naring[slot - 15] = v;
    return x;
}
