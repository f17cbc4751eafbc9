#pragma once

// Assets read through SDL_RWops from a folder (the desktop's art folder) or, given an empty
// folder, from the app's packaged assets on a phone, where SDL resolves relative names.
// What there is comes from the folder's index (asset_index.h), read when the source opens.

#include <string>

#include "platform/assets/asset_source.h"

namespace lockroom {

// Opens the assets of `folder` by reading its index.
OpenedAssets openAssetFolder(const std::string& folder);

}  // namespace lockroom
