#pragma once
// What the report menu of invoice entry hands to the list routines: the
// period, session and today items with their criteria (the text after
// WHERE), the period on screen and the postal labels of invoices.

#include "shared/state/koukut.h"

#include <QString>

namespace kolvek {

// The criteria, with the dates in the short date form.
QString fe_LaskujenEhto(const QString& alku, const QString& loppu);
QString fe_KuittienEhto(const QString& alku, const QString& loppu);
QString fe_OtsikkojenEhto(const QString& alku, const QString& loppu);
QString fe_AlvLaskujenEhto(const QString& alku, const QString& loppu);
QString fe_AlvKuittienEhto(const QString& alku, const QString& loppu);
// This work session's (NykyinenIstunto) invoices, receipts and VAT rows.
QString fe_IstunnonLaskujenEhto();
QString fe_IstunnonKuittienEhto();
QString fe_IstunnonAlvLaskujenEhto();
QString fe_IstunnonAlvKuittienEhto();

using Jaksoehto = QString (*)(const QString& alku, const QString& loppu);
using Listarutiini = Koukku<void(const QString& otsikko, const QString& ehto)>;

// A period item: frmJakso with the kind and caption; after "&OK" the
// routine gets the dialog's title and the criterion of the period.
void JaksonLista(int kutsurivi, const QString& kasittelija, const QString& laji, const QString& kuvateksti,
                 Jaksoehto ehto, const Listarutiini& rutiini);
// A session item: frmOtsikko with the caption and the default title; after
// "&OK" the routine gets the title and the criterion.
void IstunnonLista(int kutsurivi, const QString& kasittelija, const QString& kuvateksti, const QString& oletus,
                   const QString& ehto, const Listarutiini& rutiini);
// A today item: "Laskutetut " and today, the period of today alone.
void TamanPaivanLista(int kutsurivi, const QString& kasittelija, Jaksoehto ehto, const Listarutiini& rutiini);
// "Valitulta jaksolta &ruudulle...": the period's invoices in the report
// window with Laskutettu summed.
void JaksoRuudulle();
// The statement of JaksoRuudulle for a criterion.
QString fe_JaksoRuudulleLause(const QString& ehto);
// "Postit&ustarrat": index 0 this session's documents, 2 the invoices of a
// period; the ledger names and addresses as labels where frmTarratMinne
// says.
void Postitustarrat(int indeksi);

} // namespace kolvek
