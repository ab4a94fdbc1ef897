#pragma once
// The program folder is writable and per user; the files the program ships
// (resources/) are copied into it when they are missing there.

#include <QString>

namespace kolvek {

// Where the shipped files are: "resources" beside the executable when it is
// there, otherwise the source tree's folder the build was made from.
QString fe_OhjelmanResurssikansio();

// Creates the program folder when missing and copies every shipped file that
// it lacks (subfolders too). A file already there is never replaced: the
// user's own settings win. Returns the number of files copied.
int se_ValmisteleOhjelmakansio(const QString& ohjelmakansio,
                               const QString& resurssikansio = fe_OhjelmanResurssikansio());

} // namespace kolvek
