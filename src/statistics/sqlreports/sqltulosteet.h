#pragma once
// What the SQL report tool does with its result: the quick list on the
// printer, the slot's own printouts and own forms, sheet labels, the
// clipboard and a CSV file.

#include <QList>
#include <QString>

namespace kolvek {

class frmSQLtilasto;

// The quick list's column widths in cm for column widths `leveydet` on a
// printable width `w`: each share written with two decimals, the last one
// dropped, less 0.1; each followed by ";".
QString fe_PikalistanLeveydet(const QList<double>& leveydet, double w);
// The subtitle proposal: "question = answer" of each question whose text
// and answer are both filled in, joined by ", ".
QString fe_PikalistanAlaotsikko(const frmSQLtilasto& f);

// mnuLista(e): font 10, 8, 12, 14, entries 4 to 7 on landscape.
void PikalistaTulostimelle(frmSQLtilasto& f, int e);
// mnuOmaTuloste(k): definition "SQL" + slot + "tuloste" + k + ".oma".
void OmatulosteSQL(frmSQLtilasto& f, int k);
// "&Arkkitarrat": the label window over a copy, settings "SQL" + slot.
void ArkkitarratSQL(frmSQLtilasto& f);
// mnuOmaLomakeSQL1(k): the own form "sql" + slot + "-" + k on a non-empty result.
void OmalomakeSQL(frmSQLtilasto& f, int k);
void KopioiSQLLeikepoydalle(frmSQLtilasto& f, bool summineen);
void TallennaSQLCsv(frmSQLtilasto& f);

} // namespace kolvek
