/*
 * Checks EAN codes and turns EAN-13 and Code 39 texts into strings of modules. fe_TarkistaEan
 * compares the last digit with fe_EanTarkiste. fe_Ean13Kuvio picks a parity row by the first digit
 * and joins the digits' patterns, which are all derived from the L table. It tests length and
 * digits but not the check digit, so a caller who cares about that calls fe_TarkistaEan as well.
 * Nothing but constant tables is shared between calls.
 */
#include "shared/values/viivakoodit.h"

#include <algorithm>
#include <cstring>

namespace kolvek {

namespace {

// The L set; the G set is the L set reversed and inverted, the R set the
// L set inverted.
const char* const SarjaL[10] = {"0001101", "0011001", "0010011", "0111101", "0100011",
                                "0110001", "0101111", "0111011", "0110111", "0001011"};

// Indexed by the first digit of the code, which has no modules of its own: it shows only in the
// choice of sets for the next six digits.
const char* const Pariteetit[10] = {"AAAAAA", "AABABB", "AABBAB", "AABBBA", "ABAABB",
                                    "ABBAAB", "ABBBAA", "ABABAB", "ABABBA", "ABBABA"};

// Code 39: the characters in the symbology's order and their nine elements
// (bar, space, bar, ... bar), "1" for a wide element.
const char Code39Merkit[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. *$/+%";
// Runs parallel to Code39Merkit: the position of a character there is its index here, so the two
// must change together.
const char* const Code39Elementit[44] = {
    "000110100", "100100001", "001100001", "101100000", "000110001", "100110000", "001110000",
    "000100101", "100100100", "001100100", "100001001", "001001001", "101001000", "000011001",
    "100011000", "001011000", "000001101", "100001100", "001001100", "000011100", "100000011",
    "001000011", "101000010", "000010011", "100010010", "001010010", "000000111", "100000110",
    "001000110", "000010110", "110000001", "011000001", "111000000", "010010001", "110010000",
    "011010000", "010000101", "110000100", "011000100", "010010100", "010101000", "010100010",
    "010001010", "000101010"};

// The digit of a one-character text, -1 for anything else.
int numeroArvo(const QString& teksti)
{
    if (teksti.size() != 1 || teksti[0] < QLatin1Char('0') || teksti[0] > QLatin1Char('9'))
        return -1;
    return teksti[0].unicode() - '0';
}

// An empty text stays empty, which is how the "" for a bad digit passes through sets B and C.
QString kaanteinen(const QString& kuvio)
{
    QString tulos = kuvio;
    for (QChar& c : tulos)
        c = c == QLatin1Char('1') ? QLatin1Char('0') : QLatin1Char('1');
    return tulos;
}

// True for an empty text as well, so the caller tests the length first.
bool vainNumeroita(const QString& teksti)
{
    for (const QChar c : teksti) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

QString code39Merkki(QChar merkki)
{
    // strchr would find the terminator for a zero character and give index 44, past the table.
    // Codes from 128 up are refused because the cast to char could turn them into another
    // character.
    const char* kohta = merkki.unicode() < 128 && merkki.unicode() != 0
                            ? std::strchr(Code39Merkit, char(merkki.unicode()))
                            : nullptr;
    if (!kohta)
        return QString(14, QLatin1Char('0'));
    const char* elementit = Code39Elementit[kohta - Code39Merkit];
    QString kuvio;
    for (int i = 0; i < 9; ++i) {
        // Even positions are bars, odd ones spaces. "0" has the elements 000110100 and gives
        // 101001101101, then the two light modules of the gap.
        const QChar vari = i % 2 == 0 ? QLatin1Char('1') : QLatin1Char('0');
        kuvio += QString(elementit[i] == '1' ? 2 : 1, vari);
    }
    return kuvio + QStringLiteral("00");
}

} // namespace

QString fe_TarkistaEan(const vb::Variant& koodi)
{
    const QString teksti = koodi.toStringOr();
    // Returns before the loop, which indexes thirteen characters.
    if (teksti.size() != 13)
        return QStringLiteral("Ean koodin pituuden tulee olla 13. Pituus on nyt ") + QString::number(teksti.size());
    QString viesti;
    for (int i = 0; i < 13; ++i) {
        const QChar c = teksti[i];
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            viesti = QStringLiteral(" kielletty merkki '") + c + QStringLiteral("' ( ") + QString::number(i + 1)
                     + QStringLiteral("). EAN koodissa voi olla vain numeroita.");
    }
    const QString tarkiste = fe_EanTarkiste(koodi);
    // A later finding replaces an earlier one: of several bad characters the last is reported, and
    // a wrong check digit hides them all.
    if (teksti.right(1) != tarkiste)
        viesti = QStringLiteral("EAN koodin tarkiste väärin, pitää olla ") + tarkiste;
    return viesti;
}

QString fe_EanTarkiste(const vb::Variant& koodi)
{
    QString teksti = koodi.toStringOr();
    if (teksti.size() == 13 || teksti.size() == 8)
        teksti.chop(1);
    else if (teksti.size() != 12 && teksti.size() != 7)
        return QString();
    // Weights 3 and 1 from the rightmost digit; anything else counts 0.
    int summa = 0;
    int paino = 3;
    for (qsizetype i = teksti.size() - 1; i >= 0; --i) {
        const int n = numeroArvo(teksti.mid(i, 1));
        summa += (n < 0 ? 0 : n) * paino;
        paino = 4 - paino;
    }
    // For 1234567 the sum is 3 * (7 + 5 + 3 + 1) + 6 + 4 + 2 = 60; the outer remainder then turns
    // 10 into 0.
    return QString::number((10 - summa % 10) % 10);
}

QString fe_EanPariteetti(const QString& ensimmainen)
{
    const int n = numeroArvo(ensimmainen);
    return n < 0 ? QString() : QString::fromLatin1(Pariteetit[n]);
}

QString fe_EanSarjaA(const QString& numero)
{
    const int n = numeroArvo(numero);
    return n < 0 ? QString() : QString::fromLatin1(SarjaL[n]);
}

// For 0 the L pattern 0001101 is reversed to 1011000 and inverted to 0100111.
QString fe_EanSarjaB(const QString& numero)
{
    QString l = fe_EanSarjaA(numero);
    std::reverse(l.begin(), l.end());
    return kaanteinen(l);
}

QString fe_EanSarjaC(const QString& numero)
{
    return kaanteinen(fe_EanSarjaA(numero));
}

QString fe_Ean13Kuvio(const vb::Variant& koodi)
{
    const QString teksti = koodi.toStringOr();
    // Only digits pass, so the parity text below has six letters and can be indexed.
    if (teksti.size() != 13 || !vainNumeroita(teksti))
        return QString();
    const QString pariteetti = fe_EanPariteetti(teksti.left(1));
    QString kuvio = QStringLiteral("101");
    for (int i = 1; i <= 6; ++i) {
        const QString numero = teksti.mid(i, 1);
        kuvio += pariteetti[i - 1] == QLatin1Char('A') ? fe_EanSarjaA(numero) : fe_EanSarjaB(numero);
    }
    kuvio += QStringLiteral("01010");
    for (int i = 7; i <= 12; ++i)
        kuvio += fe_EanSarjaC(teksti.mid(i, 1));
    // The guards and digits add up to 3 + 6 * 7 + 5 + 6 * 7 + 3 = 95 modules.
    return kuvio + QStringLiteral("101");
}

QString fe_Code39Kuvio(const QString& teksti)
{
    // The asterisks are the start and stop characters, so even an empty text gives 28 modules.
    const QString koko = QStringLiteral("*") + teksti + QStringLiteral("*");
    QString kuvio;
    kuvio.reserve(koko.size() * 14);
    for (const QChar c : koko)
        kuvio += code39Merkki(c);
    return kuvio;
}

} // namespace kolvek
