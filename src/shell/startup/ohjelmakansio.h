#pragma once
// The program folder is writable and per user; the files the program ships
// (resources/) are copied into it when they are missing there, and one
// still as an earlier version shipped it is brought up to date.

#include <QString>

namespace kolvek {

// Where the shipped files are: "resources" beside the executable when it is
// there, otherwise the source tree's folder the build was made from.
QString fe_OhjelmanResurssikansio();

// Creates the program folder when missing and copies every shipped file that
// it lacks (subfolders too). A file already there is never replaced, but
// for what se_PaivitaToimitetut brings up to date: the user's own settings
// win. Returns the number of files copied or brought up to date.
int se_ValmisteleOhjelmakansio(const QString& ohjelmakansio,
                               const QString& resurssikansio = fe_OhjelmanResurssikansio());

// Replaces each file of the folder that is still, byte for byte, an earlier
// version the program shipped of a file it ships now (a layout the program
// changed since) with the version shipped now, under the rights it had. A file
// anyone has changed, a link and another name of a file stay as they are,
// and so does one that cannot be replaced. Returns the number replaced.
int se_PaivitaToimitetut(const QString& kansio, const QString& resurssikansio = fe_OhjelmanResurssikansio());

} // namespace kolvek
