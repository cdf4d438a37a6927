#pragma once
// The nutrient catalogue (nvnamn.txt) and the selection of shown nutrients
// (nvval.txt).
#include "common/naring.h"

#include <QByteArray>
#include <QString>

#include <array>

struct NvKatalogResultat {
    enum class Status { Ok, FelIndex, FelDecimaler };
    Status status = Status::Ok;
    int rad = 0;     // line number (from 1) of the fault
    QString felText; // the offending text, for the message
};

// Parses the whole content of nvnamn.txt into the catalogue. Stops at the
// first fault; entries read before it stay. Indexes outside 0..65 are skipped.
NvKatalogResultat TolkaNvKatalog(const QByteArray& innehall, NvKatalogTabell& katalog);

struct NvValResultat {
    bool ok = true;
    int rad = 0;
    QString felText;
};

// Parses nvval.txt: one slot number per line; order and repeats do not
// matter; numbers outside 0..65 are skipped. Stops at a line that is not an
// integer, keeping the flags set before it.
NvValResultat TolkaNvVal(const QByteArray& innehall, NvValTabell& val);

// The text of nvval.txt for a selection: the selected slots ascending, CR LF.
QByteArray SkrivNvVal(const NvValTabell& val, bool medSlot18);

int RaknaNvVal(const NvValTabell& val);

// Slots that have a check box in the selection window (all but 18), with
// their captions, from the list of nutrients.
struct NvRuta {
    int slot;
    const char* rubrik;
    bool iTopplistan;
};
inline constexpr std::size_t kNvRutor = [] {
    std::size_t n = 0;
    for (const Naringsamne& x : kNaringsamnen) n += x.ruta ? 1 : 0;
    return n;
}();
const std::array<NvRuta, kNvRutor>& NvRutor();
