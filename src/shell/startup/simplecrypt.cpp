/*
 * Turns a text into its cipher form or back, one character at a time, by XOR with the key, the
 * position and the previous plain character. Both directions run through the same loop.
 */
#include "shell/startup/simplecrypt.h"

#include "platform/runtime/codepage.h"
#include "shared/errors/virhesuoja.h"

#include <QList>

namespace kolvek {

namespace {

// The feedback byte's start value; every reader and writer uses the same.
constexpr int Alkuarvo = 0x4B;

// A character whose code comes back negative counts as "?", and deciphering then gives "?" too.
int ansiKoodi(QChar c)
{
    const int k = vb::ansiCode(c);
    return k < 0 ? int('?') : k;
}

// i / 2 rounded to the nearest integer, halves to the even one.
int puolikasParilliseen(int i)
{
    if (i % 2 == 0)
        return i / 2;
    // 3 gives alas 1, which is odd, so 2; 5 gives alas 2, which is even, so 2.
    const int alas = (i - 1) / 2;
    return alas % 2 == 0 ? alas : alas + 1;
}

} // namespace

void SimpleCrypt(QString& selva, QString& salattu, const QString& avain)
{
    suojattu(7394, "LrkAloitus", "SimpleCrypt", OsoitinPalautetaan, [&] {
        const bool salataan = !selva.isEmpty();
        const QString lahde = salataan ? selva : salattu;

        QList<int> k;
        const int avaimenPituus = int(qMin<qsizetype>(avain.size(), 255));
        k.reserve(avaimenPituus);
        for (int j = 0; j < avaimenPituus; ++j)
            k.append(ansiKoodi(avain.at(j)));

        QString tulos;
        tulos.reserve(lahde.size());
        int f = Alkuarvo;
        int j = 0;
        for (int i = 1; i <= int(lahde.size()); ++i) {
            const int c = ansiKoodi(lahde.at(i - 1));
            const int kj = k.isEmpty() ? 0 : k.at(j);
            const int o = c ^ kj ^ f ^ (puolikasParilliseen(i) % 255);
            tulos.append(vb::ansiChar(o));
            // The feedback is the plain character in both directions, c or o; otherwise
            // deciphering would go wrong from the second character.
            f = salataan ? c : o;
            if (!k.isEmpty())
                j = (j + 1) % int(k.size());
        }
        if (salataan)
            salattu = tulos;
        else
            selva = tulos;
    });
}

} // namespace kolvek
