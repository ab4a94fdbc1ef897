#pragma once
// Compacting a database that other programs may have open. A file put in
// the place of theirs leaves their connections on the old one: what they
// read is stale and what they write is refused. Here the file stays where it
// is and its content is written back through the engine's own lock and
// journal, so their connections read the compacted content and go on.

#include <QString>

namespace jet {

class Database;

// A compact copy of the database into target (3204 when it exists), read
// through the given handle: a handle opened exclusively makes the copy the
// file as it stands under that lock. Rows keep their order and identities.
void CompactInto(const Database& db, const QString& target);

// The database's whole content replaced by that of source, in one write of
// the handle under the engine's journal: on any failure the file is as it
// was. 3356 when another program holds the file.
void ReplaceContent(const Database& db, const QString& source);

} // namespace jet
