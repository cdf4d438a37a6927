# The Debian package, made by CPack from what paket/CMakeLists.txt installs:
#   cmake --build build/release --target package  ->  nutrava_<version>_amd64.deb
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME nutrava)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Nutrava-projektet")
set(CPACK_PACKAGE_CONTACT "Nutrava-projektet <maintainers@users.noreply.c-seed-91d2b369.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The libraries the programs link, found by dpkg-shlibdeps; and what they
# load themselves, which it cannot see: libxlsxwriter for Excel reports (by
# the name found at configure time) and Qt's SQLite driver.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
string(REGEX REPLACE "^lib(.+)\\.so\\.([0-9]+).*$" "lib\\1\\2" xlsxwriter_paket "${XLSXWRITER_SONAME}")
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${xlsxwriter_paket}, libqt6sql6-sqlite, libqt6svg6")
# Qt's own dialogs in Swedish, and the typeface the windows are laid out for.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "kostberäkning med Livsmedelsverkets näringsvärden
Nutrava räknar ut energi och 51 näringsämnen i det en person har ätit under
upp till sju dagar, fyra måltider om dagen, och visar dem mot personens
dagsbehov: staplar i procent av behovet, energifördelningen mellan protein,
fett, kolhydrater och alkohol, matens kostnad, salt, en topplista och goda
råd. Beräkningar och recept sparas som filer och skrivs ut eller exporteras
till PDF, RTF, Excel och HTML.

Paketet innehåller livsmedelstabellerna ur Livsmedelsverkets
livsmedelsdatabas (CC BY 4.0), normer för dagsbehovet och programmet
nutrava-import. Programmet är på svenska.")
include(CPack)
