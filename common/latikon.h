#pragma once
// Icons made the first time they are drawn. An icon read from a file loads
// the plug-ins that can read it (for SVG also Qt's SVG library, for the
// style's PNG icons every image plug-in, JPEG's library included) when the
// icon is made. The start makes icons that many desktops never draw (the
// window icon, the menu bar's overflow arrow), so their files are read when
// a picture of them is first asked for, and not at every start.
#include <QIcon>

#include <functional>

// An icon standing for the one `gor` makes, which is called once, on first
// use. Only for icons known not to be null: the stand-in is not, before it
// has been made.
QIcon LatIkon(std::function<QIcon()> gor);

// The application's style with the menu bar's overflow arrows made lazily;
// every other part of the style is the style the application has now.
void InstalleraLatIkonStil();
