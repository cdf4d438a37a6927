#pragma once
// The password prompt of every place that unlocks reference data.
#include <QString>

// Asks for the password and compares it with the reference; "Fel lösenord!"
// when wrong. Cancel answers no without a message.
bool FragaLosenord(const QString& referens);
