// initdir.txt: the dialog and database directories.
#include "app/uppstart.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QString dialog = QStringLiteral("fore"), databas = QStringLiteral("fore");
    TolkaInitdir(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)),
                 dialog, databas);
    // Each is one line of the file, never more.
    if (dialog.contains(u'\n') || databas.contains(u'\n')) __builtin_trap();
    return 0;
}
