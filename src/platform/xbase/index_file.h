#pragma once

#include <filesystem>

#include "platform/table/table_status.h"
#include "platform/xbase/index_tag.h"

namespace vorlant {

// The index file keeps an index tag (name, key, condition, direction) beside its table
// so a view is found again when the table is next opened. The records of the view are
// not kept: they are built afresh from the table, so the file can never disagree with
// the data. It is Windows-1252 text with CR LF line ends:
//
//   VORLANT INDEX 1
//   TAG<TAB>MAIN
//   KEY<TAB>NAME
//   CONDITION<TAB>AGE > 30
//   ORDER<TAB>ASCENDING            (or DESCENDING)
//
// Backslash, TAB, CR and LF inside the texts are written \\ \t \r \n.

// Writes the file through a temporary file renamed over it, so a failed write leaves
// the old file whole.
TableStatus WriteIndexFile(const std::filesystem::path& path, const IndexTagDefinition& tag);

// The tag the file keeps. A file that cannot be read, is empty or is not an index file
// of this layout is a failure: it counts as absent.
TableResult<IndexTagDefinition> ReadIndexFile(const std::filesystem::path& path);

// True when the index file was last written before the table was.
bool IndexFileIsOlder(const std::filesystem::path& index, const std::filesystem::path& table);

// A new, empty private index file in `folder`, named "I" and a number below 100000.
// It is created exclusively: a name that is taken is never reused, another is drawn.
TableResult<std::filesystem::path> CreatePrivateIndexFile(const std::filesystem::path& folder);

}  // namespace vorlant
