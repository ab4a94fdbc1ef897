#pragma once
// A Finnish domestic account number to its human form, IBAN, BIC and bank
// name; any IBAN checked by the ISO 7064 MOD 97-10 rule and its country named.
// Pure functions; the account converter window builds on them.

#include <QString>

namespace kolvek {

// An account as typed, ready for the checks: tabs removed, blanks trimmed,
// upper case, and no blanks left inside ("fi21 1234 5600 0007 85" gives
// "FI2112345600000785").
QString fe_normalisoiTili(const QString& teksti);

// The human form of a machine-form account ("12345600000785" gives
// "123456-785", "50000120000001" gives "500001-21"). A text of another length
// holding a "-" comes back trimmed; any other text gives "".
QString fe_selvatili(const QString& tili);

// Trimmed, leading "0" characters removed.
QString fe_etunollatpois(const QString& teksti);

// Groups of n characters separated by one blank, trimmed. n < 1 groups nothing.
QString fe_ryhmittele(const QString& teksti, int n);

// Modes of fe_IBAN.
enum IbanTapa { IbanKone = 0, IbanRyhmitelty = 1, IbanTarkistus = 2 };

// Mode 0: the machine IBAN ("FI4040555610000072") of a valid domestic account;
// mode 1: the same in groups of four; mode 2: the argument as given when it
// passes the MOD 97 check (length and country are not checked, inner blanks
// fail it). Empty otherwise.
QString fe_IBAN(const QString& tili, int tapa);

// True when fe_IBAN(tili, 2) is not empty.
bool fe_tarkistaIBAN(const QString& tili);

// True for "FI" + check digits + a valid domestic machine form passing MOD 97.
bool fe_onkoIBANFI(const QString& tili);

// Mode 1: the bank's name; any other mode: the BIC text. Empty for an invalid
// account or a bank group without an entry.
QString fe_BIC(const QString& tili, int tapa);

// The Finnish name of the country of an IBAN or a two-letter code, or the code
// followed by " (tunnistamaton)".
QString fe_ISOMaa(const QString& ibanTaiKoodi);

} // namespace kolvek
