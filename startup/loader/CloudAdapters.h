#pragma once
// The backend client behind the interfaces of the loader and of the storage manager, and the
// view framework's alert behind the storage manager's dialogs.
#include <memory>

#include "startup/storage/StorageServices.h"

namespace Lumo::Game {

// Save functions through CloudService; the login record read through Loader::Info; the alert of
// the view framework with the application's exit.
Storage::StorageServices MakeStorageServices();

std::shared_ptr<Storage::ISaveCloud> MakeCloudSaveAdapter();

} // namespace Lumo::Game
