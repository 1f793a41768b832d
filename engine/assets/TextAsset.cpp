/*
 * Wraps a stored file's bytes in an asset named after the file's stem.
 */
#include "engine/assets/TextAsset.h"

#include "engine/assets/AssetKinds.h"

namespace Engine {

std::unique_ptr<TextAsset> TextAsset::Load(const AssetSource& src) {
    return std::make_unique<TextAsset>(src.Path().stem().string(), src.ReadBytes());
}

} // namespace Engine
