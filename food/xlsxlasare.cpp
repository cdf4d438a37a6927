// The plugin's entry point, around the reader linked into it.
#include "food/xlsxlasare.h"

void NutravaLasXlsx1(const QByteArray& data, XlsxBlad& blad, const Xlsxframsteg& framsteg,
                     QString& fel) {
    fel = LasXlsxData(data, blad, framsteg);
}
