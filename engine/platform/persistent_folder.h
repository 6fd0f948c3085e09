#pragma once
// Makes what was just written under a folder outlast the program. On the desktop the disk keeps
// it already (the writer flushed it). In the browser files live in memory; the page copies the
// data folder to IndexedDB in one transaction, so a page closed or reloaded meanwhile keeps
// either the previous copy or the new one, never a mix.

#include <string>

namespace engine {

void PersistFolder(const std::string& folder);

}  // namespace engine
