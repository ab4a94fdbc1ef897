#pragma once
// Before the bytes of a file are copied (vb::FileCopy, a move to another
// disk) the database layer, which sets this at its start, rolls back what
// a stopped program left half written in a database (its journal beside
// it), as opening the database does: else the copy is a damaged database
// with nothing said. It raises, naming the file, when that cannot be done.

#include <QString>
#include <functional>

namespace vb {

void setCopySourceCheck(std::function<void(const QString& file)> check);

} // namespace vb
