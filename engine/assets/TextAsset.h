#pragma once
// A stored file taken as it is: text (UTF-8) or raw bytes, the same bytes either way. The config
// pack "AllConfigData" is one, read through Bytes().
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/assets/Asset.h"

namespace Engine {

class AssetSource;

class TextAsset final : public Asset {
public:
    TextAsset() = default;
    TextAsset(std::string assetName, std::string contents) : contents_(std::move(contents)) {
        name = std::move(assetName);
    }
    const char* TypeName() const override { return "TextAsset"; }

    const std::string& Text() const { return contents_; }
    std::span<const uint8_t> Bytes() const {
        return {reinterpret_cast<const uint8_t*>(contents_.data()), contents_.size()};
    }
    size_t Size() const { return contents_.size(); }

    static std::unique_ptr<TextAsset> Load(const AssetSource& src);

private:
    std::string contents_;
};

} // namespace Engine
